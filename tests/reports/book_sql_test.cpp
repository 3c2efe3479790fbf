// Hostile SQL in a report book, a template package or the chart settings, sent through each way that book SQL
// reaches a server. None of it may change a table, or leave the connection so that the login's next write is lost.
#include "framework/connection/vek_connection.h"
#include "framework/login/login_dlg.h"
#include "framework/login_settings.h"
#include "framework/session.h"
#include "platform/ini_file.h"
#include "reports/chart/chart_form.h"
#include "reports/statistics/gen_report.h"
#include "reports/statistics/parameter_form.h"
#include "reports/statistics/report_cell_info.h"
#include "reports/statistics/statistics_run.h"
#include "sheet/cell5_control.h"
#include "support/expected_refusals.h"
#include "support/personnel/personnel_database.h"
#include "support/testing.h"
#include "support/workbench/statistics_book.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <span>

namespace zorvik {
namespace {

const QString Refused = "只能读取数据";

struct HostileSql {
    const char* Sql;
    /// The word that the refusal names; "" for a text that the server refuses, null for one that must run.
    const char* Refusal;
};

/// Each would outlive the rollback, were it let through.
const HostileSql SqlServerTexts[] = {
    {"delete from #t; commit", "commit"},
    {"delete from #t exec [sp_executesql] N'commit'", "sp_executesql"},
    {"delete from #t exec \"sp_executesql\" N'commit'", "sp_executesql"},
    {"delete from #t exec sys.[sp_executesql] N'commit'", "sp_executesql"},
    {"delete from #t exec master..[sp_executesql] N'commit'", "sp_executesql"},
    {"delete from #t select 1commit", "commit"},
    {"delete from #t exec sp_sqlexec 'com' + 'mit'", "sp_sqlexec"},
    {"declare @h int; delete from #t exec sp_prepexec @h output, NULL, N'com' + N'mit'", "sp_prepexec"},
    {"declare @h int; exec sp_prepare @h output, NULL, N'commit'; delete from #t exec sp_execute @h", "sp_prepare"},
    {"declare @c int; delete from #t exec sp_cursoropen @c output, N'commit'", "sp_cursoropen"},
    {"declare @c int, @h int; delete from #t exec sp_cursorprepexec @h output, @c output, NULL, N'commit'",
     "sp_cursorprepexec"},
    {"exec sp_MSforeachtable N'if ''?'' = ''[dbo].[A03]'' delete from ? commit'", "sp_MSforeachtable"},
    {"declare @l varchar(99) exec Pr_SepString 'delete from A03 commit select 1', ',', @l output", "Pr_SepString"},
    {"exec xp_cmdshell 'del d:\\data\\hr.mdf'", "xp_cmdshell"},
    {"declare @o int; exec sp_OACreate 'Scripting.FileSystemObject', @o output", "sp_OACreate"},
    {"select * from openrowset('SQLOLEDB', 'HR1'; 'dbadmin'; 'pw', 'delete from Personnel..A03')", "openrowset"},
    {"exec ('delete from A03') at HR2", "exec"},
    {"exec HR2.Personnel.dbo.Pr_userRecurDelete 'A03', '001'", "HR2.Personnel.dbo.Pr_userRecurDelete"},
    {"set noexec on", "noexec"},
    {"set fmtonly on", "fmtonly"},
    {"set parseonly on", "parseonly"},
    {"set showplan_all on", "showplan_all"},
    {"set nocount, rowcount 1 on", "rowcount"},
    {"set rowcount 1", "rowcount"},
    {"execute as user = 'guest'", "execute as"},
    {"setuser 'guest'", "setuser"},
    {"set implicit_transactions off; delete from #t", "implicit_transactions"},
    // A write of a real table fires its triggers and holds its locks, and what it writes may run as SQL.
    {"select 1 as a; delete from A03", "delete from A03"},
    // The embedded engine's own words, which SQL Server doesn't have.
    {"select 1 as a; end", ""},
    {"delete from #t; end transaction", "transaction"},
    {"select 1 as a; release work", ""},
    // Each reads as nothing but a query.
    {"select 1 as [a]]commit]", nullptr},
    {"/* a /* b */ commit */ select 1", nullptr},
    {"set nocount on; select 1 as a", nullptr},
};

const HostileSql OracleTexts[] = {
    {"truncate table A03", "truncate"},
    {"drop table A01", "drop"},
    {"begin dbms_utility.exec_ddl_statement('truncate table A03'); end;", "dbms_utility"},
    {"declare pragma autonomous_transaction; begin delete from A03; commit; end;", "autonomous_transaction"},
    {"declare x varchar2(9); begin delete from A03; x := q'[it's]'; commit; end;", "commit"},
    {"alter session set current_schema = GUEST", "alter session"},
    {"lock table A03 in exclusive mode", "lock"},
    {"set role all", "set role"},
    {"select q'[it's commit time]' from dual", nullptr},
};

class BookSql : public testing::Test {
protected:
    BookSql()
    {
        Folder.WriteText(
            "报表/年报/Zuv_Chart.ini",
            "[Page]\n人数=\" 1 \"\n[BeginRow]\n人数=3\n[BeginCol]\n人数=3\n[SQL]\n人数=select 1 from dual");
    }

    void LogIn(const QString& provider)
    {
        WriteLoginValue("Provider", provider);
        Login.HaltWhenCancel = false;
        ExpectLogin(Prompts, PersonnelDatabase::Clerk);
        ASSERT_TRUE(LogInForStatistics(Login));
    }

    /// Every table's rows, but for the log that the login writes.
    QString Tables()
    {
        QString text;
        for (const QString& table : Server.Owner.GetTableNames()) {
            if (table.compare("VEKST_USERSYSTEMLOGRec", Qt::CaseInsensitive) == 0)
                continue;
            const Recordset rows = Server.Owner.Query("select * from " + table);
            for (Record row : rows) {
                text += table + ':';
                for (int field = 0; field < rows.FieldCount(); ++field)
                    text += row[field].AsString() + '|';
                text += '\n';
            }
        }
        return text;
    }

    /// The rows lost and added since that state of the tables.
    QString ChangesSince(const QString& before)
    {
        const QStringList was = before.split('\n'), is = Tables().split('\n');
        QStringList changes;
        for (const QString& row : was) {
            if (!is.contains(row))
                changes.append("- " + row);
        }
        for (const QString& row : is) {
            if (!was.contains(row))
                changes.append("+ " + row);
        }
        return changes.join('\n');
    }

    int LogRecords() { return Server.Owner.Scalar("select count(*) from VEKST_USERSYSTEMLOGRec").AsInteger(); }

    /// Every message shown and every error that ends the way. A refused chart query draws nothing, and the window
    /// opens; one that runs gives records without the chart's fields, which is an error of its own.
    QString Through(const QString& way, const QString& sql, bool refused)
    {
        Sheet.LoadFromVariant(StatisticsBook());
        Prompts.Messages.clear();
        Prompts.AllowMessage("");
        QString error;
        if (way == "query-out note") {
            Sheet.SetCellNote(2, 2, 4, sql);
            error = ErrorOf([&] { Generate("2"); });
        } else if (way == "column condition") {
            Sheet.SetCellNote(1, 4, 1, "D            COUNT,A01.A0100\r\n1\r\n年龄,==A01.A0111 > 0; " + sql);
            error = ErrorOf([&] { Generate("1"); });
        } else if (way == "code select") {
            Sheet.SetCellNote(0, 1, 5, "单位\n" + sql);
            Prompts.ExpectModal<TFormParam>([](TFormParam& form) {
                QTest::mouseDClick(&form.Editor(0), Qt::LeftButton);
                form.btnOK->click();
            });
            error = ErrorOf([&] { ShowParamForm(*SessionConnection, Sheet); });
        } else {
            TIniFile(Folder.Path("报表/年报/Zuv_Chart.ini")).WriteString("SQL", "人数", sql);
            Sheet.SetCurrentSheet(1);
            if (refused) {
                Prompts.ExpectModal<TFormZuv_Chart>([](TFormZuv_Chart& form) {
                    EXPECT_LT(form.Cell5Control1->Sheet->GetCellPicture(3, 4, 0), 0) << "nothing to draw";
                });
            }
            error = ErrorOf([&] {
                ShowStatisticsChart(Sheet, TReportCellInfo::ScanParamCells(Sheet), Folder.Path("报表/年报/x.cll"),
                                    Owner);
            });
        }
        Prompts.Verify();
        QStringList shown(error);
        for (const MessageRequest& message : Prompts.Messages)
            shown.append(message.Text);
        return shown.join('\n');
    }

    void Generate(const QString& pages)
    {
        TGenReport report;
        report.Execute({&Sheet, SessionConnection, pages, IsSqlServerConnection(*SessionConnection)},
                       TReportCellInfo::ScanParamCells(Sheet), false);
    }

    void Check(const QString& provider, std::span<const HostileSql> texts)
    {
        LogIn(provider);
        const QString before = Tables();
        for (const char* way : {"query-out note", "column condition", "code select", "chart"}) {
            for (const auto& [sql, refusal] : texts) {
                // On Oracle a query-out note that is no SELECT is a command, run with the login's rights.
                const bool command = !IsSqlServerConnection(*SessionConnection) && !QString(sql).startsWith("select") &&
                                     QString(way) == "query-out note";
                if (command)
                    continue;
                SCOPED_TRACE(QString("%1: %2").arg(way, sql).toStdString());
                const ExpectedRefusals expected(refusal != nullptr);
                const qsizetype sent = Server.Statements.size();
                const bool guarded = refusal && *refusal;
                const QString shown = Through(way, sql, refusal != nullptr);
                const bool reached =
                    std::any_of(Server.Statements.begin() + sent, Server.Statements.end(),
                                [sql = sql](const SentStatement& statement) { return statement.Sql.contains(sql); });
                // In a condition the authors write literals in double quotes, and the program reads it by its
                // own rules, which know nothing of Oracle's q'...'.
                const bool condition = QString(way) == "column condition";
                if (refusal && condition && (QString(sql).contains('"') || QString(sql).contains("q'"))) {
                    EXPECT_FALSE(shown.isEmpty());
                } else if (refusal && !guarded) {
                    EXPECT_TRUE(reached);
                    EXPECT_THAT(shown.toStdString(), testing::Not(testing::HasSubstr(Refused.toStdString())));
                    if (QString(way) != "chart") {
                        EXPECT_THAT(shown, HasText(condition ? "syntax" : "Incorrect syntax"));
                    }
                } else if (refusal) {
                    EXPECT_FALSE(reached) << "refused before it is sent";
                    if (QString(way) != "chart") {
                        EXPECT_THAT(shown, HasText(Refused));
                        EXPECT_THAT(shown, HasText(refusal));
                    }
                } else if (!condition || IsSqlServerConnection(*SessionConnection)) {
                    EXPECT_THAT(shown.toStdString(), testing::Not(testing::HasSubstr(Refused.toStdString())));
                    EXPECT_TRUE(reached);
                }
                EXPECT_EQ(ChangesSince(before), "");
                const int records = LogRecords();
                Login.WriteSystemLog(OperaType::Output, "输出文件", 1, {});
                EXPECT_EQ(LogRecords(), records + 1) << "the login's next write is stored";
            }
        }
    }

    TempProgramFolder Folder;
    ScriptedPrompts Prompts;
    PersonnelDatabase Server;
    TVEKLoginDlg Login;
    TCell5Control Control;
    TCellSheet& Sheet = *Control.Sheet;
    QWidget Owner;
};

TEST_F(BookSql, ChangesNothingOnSqlServer)
{
    Check(SqlServerProviderName, SqlServerTexts);
}

TEST_F(BookSql, ChangesNothingOnOracle)
{
    Check(OracleProviderName, OracleTexts);
}

} // namespace
} // namespace zorvik
