// A help viewer that appends each call to the file named by ZORVIK_PLUGIN_LOG.

#include "platform/plugin_api.h"

#include <cstdlib>
#include <fstream>

std::intptr_t HtmlHelpA(std::uintptr_t, const char* fileName, unsigned command, std::uintptr_t)
{
    std::ofstream(std::getenv("ZORVIK_PLUGIN_LOG"), std::ios::app)
        << command << ' ' << (fileName ? fileName : "-") << '\n';
    return 1;
}
