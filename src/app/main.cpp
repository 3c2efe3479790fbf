/*
 * Builds the main window behind a splash picture and prepares it under a guard, then shows it and
 * runs the event loop, or exits with a failure code if the preparation did not succeed.
 */
#include "framework/splash_form.h"
#include "platform/application.h"
#include "platform/guard.h"
#include "platform/icons.h"
#include "platform/paths.h"
#include "platform/show_at_once.h"
#include "workbench/windows/form_main.h"

#include <cstdlib>
#include <memory>

namespace zorvik {
namespace {

std::unique_ptr<TFormMain> CreateMainFormBehindSplash()
{
    // A local object, so the splash goes as soon as the window is built.
    TFormStartImage splash;
    splash.LoadPicture(ProgramPath("qelmorav.jpg"));
    splash.CenterOnScreen();
    ShowAtOnce(splash);
    return std::make_unique<TFormMain>();
}

} // namespace
} // namespace zorvik

int main(int argc, char** argv)
{
    using namespace zorvik;
    const Application application(argc, argv);
    Application::setApplicationName("Zorvik");
    Application::setWindowIcon(Icon("x-office-spreadsheet"));

    // Declared after the application, so that the window is destroyed before it, as Qt needs.
    std::unique_ptr<TFormMain> form;
    const bool started = RunGuarded([&] {
        form = CreateMainFormBehindSplash();
        SetMainForm(form.get());
        const CursorScope hourglass;
        form->FormShow();
    });
    if (!started)
        return EXIT_FAILURE;
    form->show();
    return Application::exec();
}
