// A statistics run into the report window, from the login on.
#pragma once

#include "framework/login/login_dlg.h"
#include "framework/session.h"
#include "reports/statistics/page_selection_form.h"
#include "reports/statistics/parameter_form.h"
#include "reports/statistics/statistics_run.h"
#include "reports/window/report_out_form.h"
#include "sheet/cell5_control.h"
#include "support/personnel/personnel_database.h"
#include "support/testing.h"
#include "support/workbench/statistics_book.h"
#include "workbench/core/page_tree.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace zorvik {

// Logs in once in the constructor, after which each call of Run goes through a whole statistics
// run. Run queues the answers before RunStatistics opens the first dialog, and the test's own
// checks execute while the report window is open.
class ReportWindowTest : public testing::Test {
protected:
    ReportWindowTest()
    {
        Source.LoadFromVariant(StatisticsBook());
        Login.HaltWhenCancel = false;
        ExpectLogin(Prompts, PersonnelDatabase::Clerk);
        EXPECT_TRUE(LogInForStatistics(Login));
    }

    /// Generates these pages and hands the window to `act`.
    void Run(const QList<int>& pages, const std::function<void(TCellSheet&)>& act, const QString& expectedError = {})
    {
        Prompts.ExpectModal<TFormSelPage>([pages](TFormSelPage& form) {
            // The form starts with the current page chosen, so the choice is cleared before the
            // listed pages are ticked. An empty list leaves none ticked.
            form.btnAllNotSelect->click();
            for (const int page : pages)
                SelectSheetNode(*form.findChild<QTreeWidget*>(), page, true);
            form.btnOK->click();
        });
        Prompts.ExpectModal<TFormParam>([this](TFormParam& form) {
            // Selecting the old value first makes the typed unit replace it instead of being added
            // to it.
            form.Editor(0).selectAll();
            QTest::keyClicks(&form.Editor(0), Unit);
            form.btnOK->click();
        });
        if (!expectedError.isEmpty())
            Prompts.ExpectMessage(expectedError);
        Prompts.ExpectModal<TfrmReportOut>([&](TfrmReportOut& form) {
            // Set before act runs, because Button and Click reach the window through this pointer.
            Form = &form;
            act(*form.Cell5Control1->Sheet);
        });
        // True is expected even with an expectedError: the failure appears as a message and the
        // window still opens.
        EXPECT_TRUE(RunStatistics(Source, *SessionConnection, true, RunMode::IntoReportWindow));
        Prompts.Verify();
    }

    QAction& Button(const char* name) const { return *Form->findChild<QAction*>(name); }
    void Click(const char* name) const { Button(name).trigger(); }

    TempProgramFolder Folder;
    ScriptedPrompts Prompts;
    TVEKLoginDlg Login;
    PersonnelDatabase Server;
    TCell5Control Control;
    TCellSheet& Source = *Control.Sheet;
    // Typed into the first parameter field by Run, so a test that needs another unit sets it
    // beforehand.
    QString Unit = "01";
    TfrmReportOut* Form = nullptr;
};

} // namespace zorvik
