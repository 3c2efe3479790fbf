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
#include "workbench/core/unit_tree.h"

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

} // namespace zorvik
