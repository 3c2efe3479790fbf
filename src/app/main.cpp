#include "framework/splash_form.h"
#include "platform/application.h"
#include "platform/paths.h"

int main(int argc, char** argv)
{
    zorvik::Application application(argc, argv);
    zorvik::TFormStartImage splash;
    splash.LoadPicture(zorvik::ProgramPath("qelmorav.jpg"));
    splash.CenterOnScreen();
    splash.show();
    return application.exec();
}
