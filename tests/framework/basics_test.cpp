/*
 * Checks small parts of the framework one by one: login settings, the local address, the wait
 * form, the splash form and the help viewer. Tests that touch settings or plugins first create a
 * TempProgramFolder, which must outlive their calls.
 */
#include "framework/html_help.h"
#include "framework/login_settings.h"
#include "framework/session.h"
#include "framework/splash_form.h"
#include "framework/wait_form.h"
#include "platform/text_file.h"
#include "support/testing.h"

#include <QApplication>
#include <QHostAddress>
#include <QLabel>
#include <QProgressBar>

namespace zorvik {
namespace {

TEST(LoginSettings, HaveDefaultsAndKeepRecentNamesSortedOnce)
{
    const TempProgramFolder folder;
    EXPECT_EQ(ReadLoginProvider(), "SQLOLEDB.1");
    EXPECT_EQ(ReadLoginValue(LoginKey::ServerName), ".");
    EXPECT_EQ(ReadRecentUsers(), "");

    // "Server1" differs from "server1" only in case and is not listed again. The order ignores
    // case too, and a name with a blank is quoted.
    for (const char* name : {"c", "server1", "B", "Server1", "a b"})
        AddRecentServer(name);
    EXPECT_EQ(ReadRecentServers(), R"("a b",B,c,server1)");
}

TEST(LocalAddress, IsNeverTheLoopbackThatAllComputersShare)
{
    const QHostAddress loopback("127.0.1.1");
    // The loopback and the link-local IPv6 address are passed over, although they come first.
    EXPECT_EQ(FirstOutwardAddress({loopback, QHostAddress("fe80::1"), QHostAddress("192.0.2.7")}), "192.0.2.7");
    EXPECT_EQ(FirstOutwardAddress({loopback}), "");
}

TEST(WaitForm, ClampsNegativesAndShowsAHiddenBar)
{
    TFormWait form;
    form.ProgressBar1->hide();
    SetWaitProgress(form, -5, -1, -2);
    EXPECT_FALSE(form.ProgressBar1->isHidden());
    EXPECT_EQ(form.ProgressBar1->value(), 0);
    EXPECT_EQ(form.ProgressBar1->maximum(), 0);
    EXPECT_EQ(form.Step, 0);
}

TEST(WaitForm, BelongsToTheOutermostScopeAndGoesWhenAnErrorEndsIt)
{
    // The inner scope is a temporary that ends with its own statement. It changes the label but
    // not the bar, which stays at the outer scope's step 1.
    EXPECT_THROW(
        {
            WaitScope outer("正在汇总数据...", 3);
            outer.Step("甲");
            WaitScope("正在读取数据...", 12).Step("乙");
            EXPECT_TRUE(FormWait().isVisible());
            EXPECT_EQ(FormWait().Label1->text(), "乙");
            EXPECT_EQ(FormWait().ProgressBar1->value(), 1);
            throw Error("失败");
        },
        Error);
    EXPECT_FALSE(FormWait().isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(SplashForm, CentresWithHalvesToEven)
{
    // (1024 - 409) / 2 is 307.5 and becomes 308, while (1022 - 409) / 2 is 306.5 and becomes 306.
    // Plain rounding up would give 307 there.
    EXPECT_EQ(TFormStartImage::CentredPosition({1024, 768}, {409, 241}), QPoint(308, 264));
    EXPECT_EQ(TFormStartImage::CentredPosition({1022, 766}, {409, 241}), QPoint(306, 262));
}

TEST(HtmlHelp, TriesAgainUntilTheViewerLoadsAndInitialisesItOnce)
{
    const TempProgramFolder folder;
    qputenv("ZORVIK_PLUGIN_LOG", folder.Path("log").toUtf8());
    const auto show = [] { ShowHelpTopic("a.htm"); };
    // Neither failure may be remembered, or the viewer installed further down would not be tried.
    EXPECT_THAT(ErrorOf(show), HasText("HHCtrl.OCX not installed!"));
    folder.InstallPlugin("no_entry_points", "HHCTRL.OCX");
    EXPECT_EQ(ErrorOf(show), "Function HTMLHELP cannot loaded!");

    folder.InstallPlugin("help_viewer", "HHCTRL.OCX");
    show();
    show();
    const QString topic = "0 " + folder.Path("ZERADOV.chm") + "::/a.htm";
    // The first line stands for the initialisation and appears once, though the topic was shown
    // twice.
    EXPECT_EQ(SplitLines(ReadTextFile(folder.Path("log"))), QStringList({"28 -", topic, topic}));
}

} // namespace
} // namespace zorvik
