#include "framework/html_help.h"

#include "platform/application.h"
#include "platform/error.h"
#include "platform/paths.h"
#include "platform/plugin_api.h"
#include "platform/plugin_library.h"
#include "platform/text_encoding.h"

#include <QWidget>

namespace zorvik {
namespace {

constexpr unsigned DisplayTopic = 0;
constexpr unsigned Initialize = 0x1C;

class HelpViewer {
public:
    HelpViewer()
    {
        if (!FLibrary.IsLoaded())
            throw Error("HHCtrl.OCX not installed!\r HTMLHELP cannot displayed!");
        if (!Entry)
            throw Error("Function HTMLHELP cannot loaded!");
        Entry(0, nullptr, Initialize, reinterpret_cast<std::uintptr_t>(&FCookie));
    }

private:
    PluginLibrary FLibrary{"HHCTRL.OCX"};
    std::uintptr_t FCookie = 0;

public:
    decltype(HtmlHelpA)* const Entry = FLibrary.Resolve<decltype(HtmlHelpA)>("HtmlHelpA");
};

} // namespace

std::intptr_t CallHtmlHelp(std::uintptr_t owner, const QString& fileName, unsigned command, std::uintptr_t data)
{
    // A construction that throws is tried again at the next call.
    static HelpViewer viewer;
    return viewer.Entry(owner, EncodeCp936(fileName).constData(), command, data);
}

void ShowHelpTopic(const QString& topic)
{
    CallHtmlHelp(MainForm() ? MainForm()->winId() : 0, ProgramPath("ZERADOV.chm") + "::/" + topic, DisplayTopic, 0);
}

} // namespace zorvik
