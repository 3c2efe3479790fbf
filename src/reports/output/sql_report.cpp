/*
 * Runs a query kept in a text file and writes its records into the first sheet of the matching
 * template, in a dialog that can export or print the result. ShowSqlReport fetches the records
 * before FormShow opens the template and shows the dialog only after both, so when the query or
 * the template fails, the user gets a message and no window. The dialog keeps no records: export
 * and print work on the book in Cell51 as it stands.
 */
#include "reports/output/sql_report.h"

#include "data/ado_connection.h"
#include "platform/busy.h"
#include "platform/error.h"
#include "platform/guard.h"
#include "platform/icons.h"
#include "platform/named_widget.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/text_file.h"
#include "reports/output/print_area.h"
#include "spreadsheet/io/excel_export.h"
#include "spreadsheet/view/cell5.h"
#include "spreadsheet/view/printing.h"

#include <QBoxLayout>
#include <QPushButton>

namespace zorvik {
namespace {

constexpr QSize RestoredSize(1000, 680);
// Record n, counted from 0, goes to row 2 + n.
constexpr int FirstRecordRow = 2;

// The year is taken by value because replace changes it in place. Its quotes are doubled so that
// it can stand inside a quoted SQL literal.
Recordset RunReportQuery(TADOConnection& connection, const QString& sqlPath, QString year, int unitId)
{
    QString sql = ReadTextFile(sqlPath);
    sql.replace("#DW#", QString::number(unitId), Qt::CaseInsensitive);
    sql.replace("#NF#", year.replace('\'', "''"), Qt::CaseInsensitive);
    const CursorScope busy;
    const ReadOnlyScope readOnly(connection);
    return connection.Query(sql);
}

// New lines take the formats of the template's last one.
void GrowTo(Document& book, Lines lines, int last)
{
    if (const int count = book.Structure().SheetAt(0).Along(lines).Count; last >= count)
        book.InsertLines(0, lines, count, last + 1 - count);
}

} // namespace

QStringList ListSqlReports()
{
    const QString folder = ProgramPath("报表输出");
    QStringList paths;
    for (const QString& name : ListFiles(folder, "*.sql"))
        paths << JoinPath(folder, name);
    return paths;
}

void ShowSqlReport(QWidget* parent, TADOConnection& connection, const QString& sqlPath, const QString& year, int unitId)
{
    const QString templatePath = WithExtension(sqlPath, ".cll");
    if (!FileExists(sqlPath) || !FileExists(templatePath))
        return;
    try {
        TFrmReport report(parent);
        report.FormShow(templatePath, RunReportQuery(connection, sqlPath, year, unitId));
        ShowModal(report);
    } catch (const Error& error) {
        ShowInformation("输出报表时发生错误，错误信息如下：\r\n" + MessageOf(error), "提示");
    }
}

TFrmReport::TFrmReport(QWidget* parent) : QDialog(parent, Qt::Window), Cell51(NewNamed<TCell5>("Cell51", this))
{
    setWindowTitle("报表输出");
    resize(RestoredSize);
    setWindowState(Qt::WindowMaximized);
    auto* buttons = new QHBoxLayout;
    const auto add = [&](const char* name, const QString& caption, const char* icon, std::function<void()> handler) {
        auto* button = new QPushButton(Icon(icon), caption);
        button->setObjectName(name);
        // Push buttons in a QDialog are auto-default, so Enter could otherwise press one of them
        // while the user works in the sheet.
        button->setAutoDefault(false);
        OnClick(button, std::move(handler));
        buttons->addWidget(button);
    };
    add("BtnExport", "导  出", "document-export-table", [this] { BtnExportClick(); });
    add("Btnprint", "打  印", "document-print", [this] { BtnprintClick(); });
    add("BtnClose", "关  闭", "dialog-close", [this] { BtnCloseClick(); });
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(Cell51, 1);
}

void TFrmReport::FormShow(const QString& templatePath, const Recordset& records)
{
    Document& book = Cell51->Doc();
    book.Open(templatePath, {});
    Cell51->SetCurrentSheet(0);
    // Without records the template is shown as it is, with its size and print area unchanged.
    if (records.IsEmpty())
        return;
    // Fields fill columns 1 to FieldCount. The sheet must reach the last column and row before any
    // value is written.
    GrowTo(book, Lines::Cols, records.FieldCount());
    // Three records take rows 2 to 4.
    const Span rows{FirstRecordRow, FirstRecordRow + records.RecordCount() - 1};
    GrowTo(book, Lines::Rows, rows.Last);
    ExtendPrintArea(book, 0, rows);
    // What has been written stays when a value cannot be, and the user is told that the report ends short.
    RunGuarded([&] {
        // Records are written row by row, so a failure leaves complete rows above the one it
        // struck.
        for (int n = 0; n < records.RecordCount(); ++n)
            for (int field = 0; field < records.FieldCount(); ++field)
                book.SetValue({field + 1, FirstRecordRow + n, 0}, records[n][field].AsString());
    });
}

void TFrmReport::BtnExportClick()
{
    // A cancelled dialog gives no value; that becomes an empty name and ends the export without a
    // message.
    QString fileName =
        Prompt().ChooseFileToSave({.Filter = "Excel文件(*.xls)|*.xls", .DefaultExtension = "xls"}).value_or(QString());
    if (fileName.isEmpty())
        return;
    if (!FileNameOf(fileName).contains(".xls", Qt::CaseInsensitive)) {
        // The suffix is added, not substituted: report.txt becomes report.txt.xls.
        fileName += ".xls";
        // The file dialog has asked about another name.
        if (FileExists(fileName) && !AskYesNo(QString("“%1”已经存在，是否覆盖？").arg(fileName)))
            return;
    }
    try {
        ExportExcel(Cell51->Doc().Book(), fileName);
    } catch (const Error&) {
        return ShowInformation("保存失败");
    }
    ShowInformation("保存成功");
}

void TFrmReport::BtnprintClick()
{
    PrintSheet(Cell51->Doc().Book(), 0, true);
}

} // namespace zorvik
