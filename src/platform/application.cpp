#include "platform/application.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

namespace zorvik {
namespace {

constexpr int InterfaceFontPixels = 13;

QPointer<QWidget> mainForm;

QPalette LightPalette()
{
    QPalette palette(QColor(0xEF, 0xF0, 0xF1));
    palette.setColor(QPalette::Highlight, QColor(0x2F, 0x78, 0xC4));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xF6, 0xF8, 0xFA));
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x9A, 0x9D, 0xA1));
    return palette;
}

void UseChineseFonts()
{
    // Report books name the Windows fonts; left alone, these would fall back to a face without Chinese.
    for (const char* serif : {"宋体", "新宋体", "仿宋", "仿宋_GB2312", "楷体", "楷体_GB2312"})
        QFont::insertSubstitution(serif, "Noto Serif CJK SC");
    QFont::insertSubstitution("黑体", "Noto Sans CJK SC");

    // At the size of menus and labels the sans-serif face is far easier to read.
    QFont font("Noto Sans CJK SC");
    font.setPixelSize(InterfaceFontPixels);
    QApplication::setFont(font);
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationVersion(ZORVIK_VERSION);
    setStyle("Fusion");
    // Cell colours and icons are made for a light window.
    setPalette(LightPalette());
    UseChineseFonts();

    QLocale chinese(QLocale::Chinese, QLocale::China);
    chinese.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(chinese);
    if (FTranslator.load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&FTranslator);
    InstallPrompts(&FPrompts);
}

Application::~Application()
{
    InstallPrompts(nullptr);
}

void UseNoDisplay()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    // Qt warns at every start where no desktop session has named a runtime folder.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        static const QTemporaryDir runtimeFolder;
        qputenv("XDG_RUNTIME_DIR", runtimeFolder.path().toUtf8());
    }
}

QWidget* MainForm()
{
    return mainForm;
}

void SetMainForm(QWidget* form)
{
    mainForm = form;
}

} // namespace zorvik
