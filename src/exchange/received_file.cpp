#include "exchange/received_file.h"

#include "data/ado_query.h"
#include "exchange/archive/folder_archive.h"
#include "exchange/work_folder.h"
#include "framework/dataset_copier.h"
#include "framework/wait_form.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/guard.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "sheet/sheet_base.h"
#include "workbench/core/parameter_sheet.h"
#include "workbench/core/unit_tree.h"

#include <algorithm>
#include <iterator>

namespace zorvik {
namespace {

const QString TemporaryPrefix = ReceivedTables.Named({});

/// 0 for a name that is no page table's.
int PageNumberOf(const QString& name)
{
    const int page = ParseInteger(name.mid(1)).value_or(0);
    return page > 0 && name.compare(PageTableName(page), Qt::CaseInsensitive) == 0 ? page : 0;
}

} // namespace

ReceivedFile::ReceivedFile(TADOConnection& connection, const QString& fileName, const QString& year,
                           const WorkFolder& work)
    : FConnection(connection)
{
    DropTablesByPrefix(FConnection, TemporaryPrefix);
    {
        const WaitScope wait("正在解压", WaitScope::NoProgressBar, WaitScope::Appear::WhenSlow);
        UnpackArchive(fileName, work.Path(), UnpackQuestions::Ask);
    }
    if (!FileExists(work.Path("A01"))) {
        ShowInformation("文件格式不正确，无法接收。\r\n请确认您选择的文件为正确的上报文件。\r\n文件：\"" + fileName +
                        '"');
        throw SilentAbort();
    }

    Transaction transaction(FConnection);
    LoadTables(work);
    FindTopUnit();
    RequireYear(year);
    transaction.Commit();
}

ReceivedFile::~ReceivedFile()
{
    RunIgnoringErrors([this] {
        const CursorScope hourglass;
        DropTablesByPrefix(FConnection, TemporaryPrefix);
    });
}

void ReceivedFile::LoadTables(const WorkFolder& work)
{
    const QStringList names = ListFiles(work.Path());
    WaitScope wait("正在解压", static_cast<int>(names.size()));
    for (const QString& name : names) {
        wait.Step("正在解压缩表" + name + "的数据");
        if (!ExtensionOf(name).isEmpty())
            continue;
        TADOQuery rows;
        rows.LoadFromFile(work.Path(name));
        CopyDataSetToTableDefault(rows, ReceivedTables.Named(name), &FConnection);
        if (const int page = PageNumberOf(name))
            FPages.push_back(page);
    }
}

void ReceivedFile::FindTopUnit()
{
    const std::vector<Unit> units =
        ReadUnits(FConnection.Query("select objid,parentid from " + ReceivedTables.Units()));
    if (units.empty())
        throw Error("上报文件中没有单位信息，请检查上报文件");
    const UnitTree tree(units);
    FTopUnitId = tree.Roots().front();
    // A repeated objid, a second top unit and a circle each leave some row outside this subtree or give it a parent.
    if (tree.Subtree(FTopUnitId).size() != units.size() || tree.Find(tree.Find(FTopUnitId)->ParentId))
        throw Error("上报文件中的单位不是一个单位及其下级单位，无法接收。请下级单位重新上报。");
}

void ReceivedFile::RequireYear(const QString& year) const
{
    QStringList years;
    for (const int page : FPages) {
        for (Record row : FConnection.Query("select distinct stattime from " + ReceivedTables.Page(page)))
            years.append(row[0].AsTrimmed());
    }
    years.removeDuplicates();
    if (!years.isEmpty() && !years.contains(year))
        throw Error(Format("上报文件中是%s年的数据，没有当前统计年份%s年的数据，无法接收。", years.join("、"), year));
}

QStringList ReceivedFile::Misfits(TSheetBase& book, int pageCount) const
{
    QStringList lines;
    for (int page = 1; page <= pageCount; ++page) {
        const QString name = book.GetSheetLabel(page);
        const QString table = PageTableName(page);
        const PageGeometry area = ReadPageGeometry(book, page);
        const std::vector<int> columns =
            FConnection.TableExists(table) ? StoredDataColumns(FConnection, table, area.ColCount) : std::vector<int>();
        if (std::ranges::find(FPages, page) == FPages.end())
            lines << Format("文件中没有“%s”的数据。", name);
        else if (HasFiguresOutside(page, columns, area.RowCount))
            lines << Format("文件中“%s”的行或列比本表多，多出的数字将不计入报表。", name);
    }
    for (const int page : FPages) {
        if (page > pageCount)
            lines << Format("当前报表没有第%d页，文件中这一页的数字将不被接收。", page);
    }
    return lines;
}

bool ReceivedFile::HasFiguresOutside(int page, const std::vector<int>& columns, int rowCount) const
{
    const QString table = ReceivedTables.Page(page);
    QStringList placed;
    std::ranges::transform(columns, std::back_inserter(placed), DataColumnName);
    QStringList conditions;
    for (const QString& field : FConnection.GetFieldNames(table)) {
        if (!IsDataColumn(field))
            continue;
        conditions << FConnection.QuoteName(field) + "<>0" +
                          (placed.contains(field, Qt::CaseInsensitive) ? " and rowno>" + QString::number(rowCount)
                                                                       : "");
    }
    return !conditions.isEmpty() &&
           FConnection.Scalar("select count(*) from " + table + " where " + conditions.join(" or ")).AsInteger() > 0;
}

} // namespace zorvik
