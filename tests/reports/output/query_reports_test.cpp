/*
 * Puts query results out in three ways against a sample installation: a form that fills a sheet, a
 * report dialog that exports and prints, and a direct export to Excel. A test writes the SQL and
 * template files first, scripts the answers to the prompts, and then makes the call. Results are
 * read back from the sheet, the files and the recorded messages.
 */
#include "data/ado_query.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "reports/output/dataset_to_excel.h"
#include "reports/output/sql_report.h"
#include "reports/output/sum_report.h"
#include "sheet/cell5_control.h"
#include "support/outside_readers.h"
#include "support/testing.h"
#include "support/workbench/sample_installation.h"
#include "workbench/core/report_sets.h"

#include <QDir>
#include <QPushButton>

namespace zorvik {
namespace {

class QueryReports : public testing::Test {
protected:
    ~QueryReports() override
    {
        // The whole folder of an opened file goes, so it must hold nothing but the export.
        for (const QString& path : std::as_const(User.Opened))
            QDir(FolderOf(path)).removeRecursively();
    }

    // A report on the sample's template, under a folder name that itself holds ".sql".
    QString WriteReport(const QString& sql) const
    {
        const QString path = Installation.WriteText("a.sql.d/r.SQL", sql);
        // The template lies beside the query as r.cll. Replacing the first .sql in the path
        // instead of the extension would change the folder a.sql.d and miss it.
        WriteFileBytes(WithExtension(path, ".cll"), ReadFileBytes(ProgramPath("报表输出/单位填报情况.cll")));
        return path;
    }

    int UnitCount() const { return Db->Scalar("select count(*) from A01").AsInteger(); }

    SampleInstallation Installation;
    ScriptedPrompts User;
    // Opened from Installation, so it has to be declared after it, and is then destroyed before
    // it.
    const std::unique_ptr<TADOConnection> Db = Installation.OpenSet();
    const QString SumQuery = "报表/" + Sample::WageSet + "/SumReportsOut.sql";
};

TEST_F(QueryReports, TheSumReportGrowsToItsLastRecordAndField)
{
    Installation.WriteText(SumQuery, "select 1, 2, 3, 4, 5, 6, null, forder from A01 order by objid");
    TfrmSumReportOut report(nullptr, *Db, ReportSetFolder(Sample::WageSet));
    ASSERT_TRUE(report.FormShow());
    const TSheetBase& sheet = *report.Cell5Control1->Sheet;
    // The first field of the first record lands in column 3, row 7. Eight fields reach column 10
    // and twelve units reach row 18; the counts include index 0, hence 11 and 19.
    EXPECT_EQ(sheet.GetCellText(3, 7, 1) + '|' + sheet.GetCellText(9, 7, 1), "1|");
    EXPECT_EQ(sheet.GetCellText(10, 18, 1), "103002");
    EXPECT_EQ(sheet.GetColCount(1), 11);
    EXPECT_EQ(sheet.GetRowCount(1), 19);
}

TEST_F(QueryReports, TheSumReportNeedsItsFilesAndAStartAndOnlyReads)
{
    TfrmSumReportOut report(nullptr, *Db, ReportSetFolder(Sample::WageSet));
    Installation.WriteText(SumQuery, "delete from A01");
    EXPECT_THROW(report.FormShow(), Error);
    EXPECT_EQ(UnitCount(), 12);

    // The query file still holds the delete that threw above. With start row 0 the form shows
    // without an error, so the query is not reached.
    TIniFile(ReportSetFile(Sample::WageSet, SetFile::Config)).WriteInteger("sum", "开始行", 0);
    EXPECT_TRUE(report.FormShow());

    QFile::remove(Installation.Path(SumQuery));
    User.ExpectMessage("配置文件没有找到。");
    EXPECT_FALSE(report.FormShow());
}

TEST_F(QueryReports, AnSqlReportFillsItsMarkersGrowsExportsAndPrints)
{
    const auto click = [](TFrmReport& report, const char* name) { report.findChild<QPushButton*>(name)->click(); };
    User.ExpectModal<TFrmReport>([&](TFrmReport& report) {
        // The three clicks take the file answers below in their order.
        for (int i = 0; i < 3; ++i)
            click(report, "BtnExport");
        click(report, "Btnprint");
    });
    for (const char* name : {"report", "my.xls.bak"}) {
        User.ExpectFile(Installation.Path(name));
        User.ExpectMessage("保存成功");
    }
    User.ExpectFile(Installation.Path("没有/report"));
    User.ExpectMessage("保存失败");
    User.ExpectPrint(Installation.Path("report.pdf"));

    // The quote in 20'6 has to be doubled inside the literal, or the statement breaks. The unit's
    // marker is found in either case.
    const QString sql = "select objjc, '#nf#', 3, 4, 5, 6, 7, #Dw# from A01 where parentid = #DW# order by objid";
    ShowSqlReport(nullptr, *Db, WriteReport(sql), "20'6", Sample::Direct);

    // The reader counts from zero, so row 3 of 4 is the last. The name "report" has gained .xls,
    // while my.xls.bak keeps its own extension.
    EXPECT_EQ(
        FromExcel(Installation.Path("report.xls"), "sheet.nrows, sheet.row_values(3), xf(3, 0).border.left_line_style"),
        R"((4, ['市人民医院', "20'6", '3', '4', '5', '6', '7', '2'], 1))");
    EXPECT_TRUE(FileExists(Installation.Path("my.xls.bak")));
    const auto failed = std::ranges::find(User.Messages, "保存失败", &MessageRequest::Text);
    ASSERT_NE(failed, User.Messages.end());
    EXPECT_EQ(failed->Caption, "信息");
    EXPECT_EQ(failed->Icon, MessageIcon::Information);
    EXPECT_THAT(PdfPages(Installation.Path("report.pdf")).join(""), HasText("市第一中学"));
}

TEST_F(QueryReports, AnSqlReportOnlyReadsAndNeedsItsTemplate)
{
    const QString path = WriteReport("delete from A01");
    User.ExpectMessage("输出报表时发生错误");
    ShowSqlReport(nullptr, *Db, path, Sample::Year, Sample::City);
    EXPECT_EQ(UnitCount(), 12);

    QFile::remove(WithExtension(path, ".cll"));
    ShowSqlReport(nullptr, *Db, path, Sample::Year, Sample::City);
}

TEST_F(QueryReports, ADataSetGoesToExcelFromItsCurrentRecord)
{
    TADOQuery query(Db.get(), "select forder, objid / 2.0 from A01 where objid <= 3 order by objid");
    query.Open();
    // Skips objid 1, so the export begins at 2 / 2.0 = 1.0, followed by 3 / 2.0 = 1.5. The offsets
    // 1, 1 leave the first row and column empty.
    query.Next();
    ExportDataSetToExcel({}, query, 1, 1);
    EXPECT_EQ(FromExcel(User.Opened.value(0), "[sheet.row_values(r) for r in range(sheet.nrows)], "
                                              "[xf(r, 1).border.bottom_line_style for r in (1, 2)]"),
              "([['', '', ''], ['', '101', 1.0], ['', '102', 1.5]], [1, 0])");

    // What stands below the template's pattern row moves down.
    ExportDataSetToExcel(ProgramPath("反馈意见.cel"), query, 1, 0);
    EXPECT_EQ(FromExcel(User.Opened.value(1), "sheet.col_values(1, 0, 4)"), "['使用意见反馈表', 1.0, 1.5, '联系人']");

    query.Open("select 1 where 0");
    ExportDataSetToExcel({}, query, 0, 0);
    EXPECT_EQ(FromExcel(User.Opened.value(2), "sheet.nrows"), "0");
    // Columns count from 1, so 52 is AZ. Values outside the range are held to its ends: 0 gives A
    // and 703 gives ZZ.
    EXPECT_EQ(ExcelColumnName(0) + ExcelColumnName(52) + ExcelColumnName(703), "AAZZZ");
}

} // namespace
} // namespace zorvik
