// make-sample FOLDER [--units N]: writes the sample installation, or one with the benchmark set of N units.

#include "platform/application.h"
#include "platform/format.h"
#include "sample/sample.h"

#include <iostream>

int main(int argc, char** argv)
{
    using namespace zorvik;
    // Must run before the application object is created, because Qt chooses its display platform
    // there.
    UseNoDisplay();
    const Application application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    try {
        // A leading dash is refused, so a lone option is not taken for a folder name.
        if (arguments.size() == 1 && !arguments[0].startsWith('-')) {
            WriteSample(arguments[0]);
            AddSampleWordTemplates(arguments[0]);
        } else if (arguments.size() == 3 && arguments[1] == "--units") {
            // The number is converted inside the try block, so an error thrown there ends with a
            // message and exit code 1.
            WriteBenchmarkSample(arguments[0], StrToInt(arguments[2]));
        } else {
            std::cerr << "usage: make-sample FOLDER [--units N]\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "make-sample: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
