/*
 * Checks that questions, messages and errors reach the user, and that the scripted prompts fail a
 * test when a message is missing or not expected. Qt dialogs run their own event loop and block
 * the caller, so timers set beforehand answer them from inside that loop.
 */
#include "platform/guard.h"
#include "platform/icons.h"
#include "platform/qt_prompts.h"
#include "support/testing.h"

#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest-spi.h>

namespace zorvik {
namespace {

TEST(Guard, ShowsErrorsAndKeepsSilentAboutAborts)
{
    ScriptedPrompts prompts;
    QLineEdit edit;
    QObject::connect(&edit, &QLineEdit::textChanged, Guarded([](const QString& text) { throw Error(text); }));
    // Set first, because setText runs the slot before it returns.
    prompts.ExpectMessage("磁盘已满");
    edit.setText("磁盘已满");
    EXPECT_EQ(prompts.Messages.last().Icon, MessageIcon::Error);

    EXPECT_FALSE(RunGuarded([] { throw SilentAbort(); }));
    EXPECT_TRUE(RunGuarded([] {}));
}

TEST(ScriptedPrompts, FailOnQuestionsUnexpectedOrNeverAsked)
{
    EXPECT_NONFATAL_FAILURE(AskYesNo("保存吗？"), "保存吗？");
    // The temporary ends with this statement, its message still unshown.
    EXPECT_NONFATAL_FAILURE(ScriptedPrompts().ExpectMessage("完毕"), "完毕");
}

TEST(QtPrompts, MessageBoxSpeaksChineseAndClosingItMeansCancel)
{
    QString cancelText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        cancelText = box->button(QMessageBox::Cancel)->text();
        // With a Cancel button present, Qt takes closing the box as pressing it.
        box->close();
    });
    EXPECT_EQ(QtPrompts().Message({"保存吗？", "信息", MessageIcon::Question, MessageButtons::YesNoCancel}),
              Answer::Cancel);
    EXPECT_THAT(cancelText, HasText("取消"));
}

TEST(QtPrompts, AnyWindowIsModalUntilItCloses)
{
    QWidget window;
    bool wasModal = false;
    QTimer::singleShot(0, [&] {
        wasModal = QApplication::activeModalWidget() == &window;
        window.close();
    });
    QtPrompts().Modal(window);
    EXPECT_TRUE(wasModal);
}

TEST(QtPrompts, SavingAsksBeforeReplacingAFileOfAnotherLetterCase)
{
    const TempProgramFolder folder;
    ScriptedPrompts prompts;
    const QString existing = folder.WriteText("Pay.xls", "figures");
    // Fires at every turn of the event loop, so it accepts the dialog again after the first
    // answer, No, has left it open.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText("PAY");
            dialog->accept();
        }
    });
    user.start();
    prompts.ExpectMessage("Pay.xls 已存在", Answer::No);
    prompts.ExpectMessage("Pay.xls 已存在", Answer::Yes);
    // PAY gains the default extension and becomes PAY.xls, which differs from Pay.xls only in
    // case; the result has the existing spelling.
    EXPECT_EQ(QtPrompts().ChooseFileToSave({.InitialPath = folder.Path(), .DefaultExtension = "xls"}), existing);
}

TEST(ShellOpen, ReportsAMissingFile)
{
    const TempProgramFolder folder;
    ScriptedPrompts prompts;
    const QString path = folder.WriteText("ErrorList.txt", "");
    ShellOpen(folder.Path() + "\\errorlist.TXT");
    EXPECT_THAT(ErrorOf([&] { ShellOpen(folder.Path("none.txt")); }), HasText("none.txt"));
    EXPECT_EQ(prompts.Opened, QStringList{path});
}

TEST(Application, HasIconsAndChineseType)
{
    EXPECT_FALSE(Icon("document-save").pixmap(22).isNull());
    // A theme lookup may shorten a name at its dashes; this one must not end up as document-save.
    EXPECT_TRUE(Icon("document-save-no-such-icon").isNull());
    EXPECT_EQ(QFontInfo(QFont("宋体")).family(), "Noto Serif CJK SC");
}

} // namespace
} // namespace zorvik
