/*
 * A small text editor window whose text is handed back to the caller. ShowTextDialog opens it
 * modally and reads the text once it closes. The menus act on Editor directly or go through Save,
 * Print and ChooseFont. The document's modified flag links them to closing: editing sets it, Save
 * clears it and closeEvent asks MayClose about it. The printer is made at first use and shared by
 * page setup and printing.
 */
#include "reports/window/info_form.h"

#include "platform/files.h"
#include "platform/guard.h"
#include "platform/icons.h"
#include "platform/named_widget.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/text_file.h"
#include "reports/window/rich_text_file.h"

#include <QActionGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QTextEdit>

#include <functional>

namespace zorvik {
namespace {

const QString Caption = "输出保存";
constexpr QSize WindowSize(640, 480);

// An empty icon name gives an item without an icon, and an empty shortcut one without a key.
QAction* AddItem(QMenu* menu, const char* name, const QString& caption, const QString& icon, const QString& shortcut,
                 std::function<void()> handler)
{
    QAction* item = menu->addAction(icon.isEmpty() ? QIcon() : Icon(icon), caption);
    item->setObjectName(name);
    item->setShortcut(QKeySequence(shortcut));
    OnClick(item, std::move(handler));
    return item;
}

} // namespace

TfrmInfo::TfrmInfo(const QString& text, QWidget* parent)
    : QMainWindow(parent), Editor(NewNamed<QTextEdit>("Editor", this))
{
    setWindowTitle(Caption);
    resize(WindowSize);
    setCentralWidget(Editor);
    // Pasted text loses its formatting; font and alignment can still be set from the menu.
    Editor->setAcceptRichText(false);
    Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Editor->setPlainText(text);
    // The text handed in counts as saved, so closing without an edit asks nothing.
    Editor->document()->setModified(false);
    BuildFileMenu();
    BuildEditMenu();
    BuildCharacterMenu();
}

TfrmInfo::~TfrmInfo() = default;

// The editor separates lines with a bare line feed; the caller and the plain text file are given
// CR LF.
QString TfrmInfo::Text() const
{
    return Editor->toPlainText().replace('\n', "\r\n");
}

void TfrmInfo::BuildFileMenu()
{
    QMenu* menu = menuBar()->addMenu("文件(&F)");
    AddItem(menu, "FileSave", "保存", "document-save", "Ctrl+S", [this] { Save(); });
    AddItem(menu, "FilePrint", "打印", "document-print", "Ctrl+P", [this] { Print(); });
    // Print uses the same printer object, so the settings made here hold there.
    AddItem(menu, "FilePrintSetup", "打印设置", "configure", {}, [this] {
        QPageSetupDialog dialog(&Printer(), this);
        ShowModal(dialog);
    });
    menu->addSeparator();
    AddItem(menu, "FileExit", "退出", "application-exit", {}, [this] { close(); });
}

void TfrmInfo::BuildEditMenu()
{
    QMenu* menu = menuBar()->addMenu("编辑(&E)");
    menu->setObjectName("EditMenu");
    QAction* cut = AddItem(menu, "EditCut", "剪切", "edit-cut", "Ctrl+X", [this] { Editor->cut(); });
    QAction* copy = AddItem(menu, "EditCopy", "拷贝", "edit-copy", "Ctrl+C", [this] { Editor->copy(); });
    QAction* paste = AddItem(menu, "EditPaste", "粘贴", "edit-paste", "Ctrl+V", [this] { Editor->paste(); });
    QAction* erase = AddItem(menu, "EditDelete", "删除", "edit-delete", "Ctrl+D",
                             [this] { Editor->textCursor().removeSelectedText(); });
    AddItem(menu, "EditSelectAll", "全选", "edit-select-all", "Ctrl+A", [this] { Editor->selectAll(); });

    // Runs as the menu opens, from the menu bar and as the context menu alike, since both show the
    // same menu.
    const auto enable = [=, this] {
        for (QAction* item : {cut, copy, erase})
            item->setEnabled(Editor->textCursor().hasSelection());
        paste->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    };
    connect(menu, &QMenu::aboutToShow, menu, enable);
    // An item that stayed disabled after the menu closed would leave its key dead.
    connect(Editor, &QTextEdit::copyAvailable, erase, &QAction::setEnabled);
    Editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Editor, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& at) { menu->popup(Editor->viewport()->mapToGlobal(at)); });
}

void TfrmInfo::BuildCharacterMenu()
{
    QMenu* menu = menuBar()->addMenu("字符(&C)");
    auto* alignments = new QActionGroup(menu);
    // The inner handler runs after this function has returned, so it takes alignment by value; the
    // outer lambda may use references because it is called only here.
    const auto addAlignment = [&](const char* name, const QString& caption, Qt::Alignment alignment) {
        QAction* item = AddItem(menu, name, caption, {}, {}, [this, alignment] { Editor->setAlignment(alignment); });
        item->setCheckable(true);
        return alignments->addAction(item);
    };
    addAlignment("AlignLeft", "左对齐", Qt::AlignLeft)->setChecked(true);
    addAlignment("AlignRight", "右对齐", Qt::AlignRight);
    addAlignment("AlignCenter", "居中", Qt::AlignHCenter);
    menu->addSeparator();

    QAction* wrap = AddItem(menu, "WordWrap", "字符回转", {}, {}, [this] {
        // The mode before the click decides: NoWrap means that wrapping is now being turned on.
        // Wrapped lines fit the width, so the horizontal bar is shown just without wrapping.
        const bool on = Editor->lineWrapMode() == QTextEdit::NoWrap;
        Editor->setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
        Editor->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    });
    wrap->setCheckable(true);
    // Agrees with the mode a QTextEdit starts in, WidgetWidth.
    wrap->setChecked(true);
    AddItem(menu, "ChooseFont", "字体", "dialog-text-and-font", {}, [this] { ChooseFont(); });
}

// False means that no file was chosen, and MayClose then keeps the window open. The name and the
// modified flag change after the write, so a write that throws leaves the text marked as unsaved.
bool TfrmInfo::Save()
{
    const std::optional<QString> file =
        Prompt().ChooseFileToSave({.Filter = "Rich 文件 (*.rtf)|*.rtf|文本文件(*.txt)|*.txt|所有文件|*.*",
                                   .InitialPath = FFileName,
                                   .DefaultExtension = "rtf"});
    if (!file)
        return false;
    // The chosen name decides the format, not the filter: "a.RTF" is written as rich text, "a.log"
    // as plain text without font or alignment.
    if (ExtensionOf(*file).toLower() == ".rtf")
        WriteFileBytes(*file, ToRichText(*Editor->document()));
    else
        WriteTextFile(*file, Text());
    FFileName = *file;
    setWindowTitle(Caption + "  - " + FFileName);
    Editor->document()->setModified(false);
    return true;
}

// Yes closes the window only if Save went through, so cancelling the file dialog brings the user
// back to the text.
bool TfrmInfo::MayClose()
{
    if (!Editor->document()->isModified())
        return true;
    const Answer answer = AskYesNoCancel("文本内容有变更，但没有保存，是否保存？", "提示");
    return answer == Answer::No || (answer == Answer::Yes && Save());
}

void TfrmInfo::closeEvent(QCloseEvent* event)
{
    // Refused beforehand, so that an exception from saving leaves the window open with its text.
    event->ignore();
    RunGuarded([&] { event->setAccepted(MayClose()); });
}

void TfrmInfo::Print()
{
    Printer().setDocName(FFileName);
    if (Prompt().ChoosePrinter(Printer(), true))
        Editor->print(&Printer());
}

void TfrmInfo::ChooseFont()
{
    QFontDialog dialog(Editor->currentFont(), this);
    // With a selection the font applies to it, otherwise to what is typed next at the cursor.
    if (ShowModal(dialog))
        Editor->setCurrentFont(dialog.selectedFont());
}

QPrinter& TfrmInfo::Printer()
{
    if (!FPrinter)
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *FPrinter;
}

// Returns the text as edited even when the user answered No to saving; that answer concerns the
// file, not the result.
QString ShowTextDialog(const QString& text, QWidget* owner)
{
    TfrmInfo form(text, owner);
    ShowModal(form);
    return form.Text();
}

} // namespace zorvik
