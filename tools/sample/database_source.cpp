/*
 * Creates a database and fills it from a source that mixes SQL statements, page tables derived
 * from a report book, and rows of figures. SourceRunner handles the lines in order and remembers
 * the unfinished statement and the table chosen last. BuildDatabase commits only after the filling
 * has returned, so an exception leaves the transaction uncommitted.
 */
#include "sample/database_source.h"

#include "data/database_file.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "sample/book_source.h"
#include "workbench/core/parameter_sheet.h"
#include "workbench/core/tables.h"

namespace zorvik {
namespace {

class SourceRunner {
public:
    explicit SourceRunner(TADOConnection& database) : FDatabase(database) {}

    void Run(const SourceLine& line)
    {
        // An open statement comes first, so that a continuation line beginning with a number or
        // with “pages” still counts as SQL.
        if (!FStatement.isEmpty())
            ContinueStatement(line.Text);
        else if (line.Command() == "pages")
            CreatePageTables(FDatabase, BuildBook(ReadSource(JoinPath(FolderOf(line.File), line.Argument()))));
        else if (line.Command() == "figures")
            StartFigures(line.Argument().split(' '));
        else if (ParseNumber(line.Command()))
            InsertFigures(line.Text);
        else
            ContinueStatement(line.Text);
    }

    void Finish() const
    {
        if (!FStatement.isEmpty())
            throw Error("语句缺少结尾的分号：" + FStatement);
    }

private:
    void ContinueStatement(const QString& text)
    {
        FStatement += text + '\n';
        // Only a semicolon at the end of a line closes a statement; one in the middle does not.
        if (text.endsWith(';'))
            FDatabase.Execute(std::exchange(FStatement, {}));
    }

    void StartFigures(const QStringList& words)
    {
        FTable = words.value(0);
        FUnit = StrToInt(words.value(1));
        FYear = words.value(2);
        // Row numbers restart with each “figures” line, and the first row gets 1.
        FRowNo = 0;
    }

    void InsertFigures(const QString& text)
    {
        // After “figures T 3 2026”, the line “5 7” is inserted as 3, “2026”, 1, 5, 7.
        Values row{FUnit, FYear, ++FRowNo};
        for (const QString& figure : text.split(' ', Qt::SkipEmptyParts))
            row.emplace_back(StrToFloat(figure));
        InsertPageRow(FDatabase, FTable, row);
    }

    TADOConnection& FDatabase;
    QString FStatement;
    QString FTable;
    QString FYear;
    int FUnit = 0;
    int FRowNo = 0;
};

} // namespace

void BuildDatabase(const QString& path, const QString& password, const std::function<void(TADOConnection&)>& fill)
{
    CreateDatabase(path, password);
    TADOConnection database(EmbeddedConnectionString(path, password));
    Transaction transaction(database);
    fill(database);
    transaction.Commit();
}

void RunDatabaseSource(TADOConnection& database, const Source& source)
{
    SourceRunner runner(database);
    ForEachLine(source, [&](const SourceLine& line) { runner.Run(line); });
    runner.Finish();
}

void CreatePageTables(TADOConnection& database, const Workbook& reportBook)
{
    // Sheet 0 is passed over, as page numbers start at 1.
    for (int page = 1; page < reportBook.SheetCount(); ++page) {
        const Cell& count = reportBook.CellAt({ParameterColumn::ColCount, ParameterRow(page), ParameterSheet});
        database.Execute(BuildPageTableDDL(PageTableName(page), RoundHalfEven(count.Content.Number())));
    }
}

void InsertPageRow(TADOConnection& database, const QString& table, const Values& row)
{
    // Three values give “,?,?,?”, and dropping the first comma leaves “?,?,?”. The statement names
    // no columns, so the values must follow the table's column order.
    const QString marks = QString(",?").repeated(std::ssize(row)).mid(1);
    database.Execute("insert into " + table + " values (" + marks + ")", row);
}

} // namespace zorvik
