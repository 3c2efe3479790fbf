/*
 * Works the text window through its actions, found by object name, with the answers to its dialogs
 * queued beforehand. One test saves the same text as rich text and plain text and prints it to a
 * PDF; the other goes through the outcomes of closing the window after a change.
 */
#include "reports/window/info_form.h"

#include "platform/files.h"
#include "platform/text_file.h"
#include "support/outside_readers.h"
#include "support/testing.h"

#include <QAction>
#include <QMenu>
#include <QTextEdit>

namespace zorvik {
namespace {

class TextWindow : public testing::Test {
protected:
    TextWindow() { Form.show(); }

    // The name must be that of an action in the form, because the pointer found is dereferenced at
    // once.
    QAction& Item(const char* name) const { return *Form.findChild<QAction*>(name); }

    TempProgramFolder Folder;
    ScriptedPrompts Prompts;
    // Braces, a backslash, a line break and a non-ASCII character are the parts of a text that RTF
    // has to escape or convert.
    TfrmInfo Form{"select {1}\r\n名\\", nullptr};
};

TEST_F(TextWindow, SavesRichOrPlainTextByTheFileNameAndPrints)
{
    Item("AlignRight").trigger();
    EXPECT_FALSE(Item("AlignLeft").isChecked());
    Prompts.ExpectFile(Folder.Path("a.RTF"));
    Item("FileSave").trigger();
    EXPECT_THAT(ReadFileBytes(Folder.Path("a.RTF")).toStdString(),
                testing::ContainsRegex(R"(^\{\\rtf1.*\\qr.* select \\\{1\\\}\}.*\\ql.* \\u21517\?\\\\\})"));

    Prompts.ExpectFile(Folder.Path("a.txt"));
    Item("FileSave").trigger();
    EXPECT_EQ(ReadTextFile(Folder.Path("a.txt")), "select {1}\r\n名\\");
    EXPECT_EQ(Form.windowTitle(), "输出保存  - " + Folder.Path("a.txt"));

    Prompts.ExpectPrint(Folder.Path("a.pdf"));
    Item("FilePrint").trigger();
    EXPECT_THAT(PdfPages(Folder.Path("a.pdf")).value(0), HasText("select"));
    EXPECT_TRUE(Form.close());
}

TEST_F(TextWindow, StaysOpenUntilAChangeIsSavedOrGivenUp)
{
    Form.findChild<QMenu*>("EditMenu")->aboutToShow();
    EXPECT_FALSE(Item("EditCut").isEnabled() || Item("EditDelete").isEnabled());
    Item("EditSelectAll").trigger();
    Item("EditDelete").trigger();
    EXPECT_EQ(Form.Text(), "");

    // Cancel, a save with no file chosen and a save into a missing folder each leave the window
    // open; answering No closes it with the change given up.
    Prompts.ExpectMessage("是否保存", Answer::Cancel);
    EXPECT_FALSE(Form.close());
    Prompts.ExpectMessage("是否保存", Answer::Yes);
    Prompts.ExpectFile(std::nullopt);
    EXPECT_FALSE(Form.close());
    Prompts.ExpectMessage("是否保存", Answer::Yes);
    Prompts.ExpectFile(Folder.Path("missing/a.txt"));
    Prompts.ExpectMessage("a.txt");
    EXPECT_FALSE(Form.close());
    Prompts.ExpectMessage("是否保存", Answer::No);
    EXPECT_TRUE(Form.close());
}

} // namespace
} // namespace zorvik
