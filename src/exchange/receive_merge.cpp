#include "exchange/receive_merge.h"

#include "data/ado_connection.h"
#include "data/sql_text.h"
#include "exchange/received_file.h"
#include "exchange/unit_data_copier.h"
#include "framework/wait_form.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/guard.h"
#include "platform/prompts.h"
#include "workbench/core/parameter_sheet.h"
#include "workbench/core/report_sets.h"
#include "workbench/core/unit_maintenance.h"
#include "workbench/core/unit_procedures.h"
#include "workbench/core/unit_tree.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <utility>

namespace zorvik {
namespace {

const QString Hint = "提示";
const QString Waiting = "正在接收数据...";

bool Confirm(const QString& question)
{
    return Prompt().Message({question, Hint, MessageIcon::Information, MessageButtons::YesNo}) == Answer::Yes;
}

std::optional<Unit> FindUnit(TADOConnection& connection, const QString& table, const QString& condition,
                             const Values& parameters)
{
    const std::vector<Unit> units =
        ReadUnits(connection.Query("select * from " + table + " where " + condition + " order by objid", parameters));
    return units.empty() ? std::nullopt : std::optional(units.front());
}

QString UnitName(TADOConnection& connection, const QString& table, int objId)
{
    return connection.Scalar("select objjc from " + table + " where objid=?", {objId}).AsTrimmed();
}

/// One merge, inside the transactions of its caller.
class Merge {
public:
    Merge(TADOConnection& registry, TADOConnection& report, const MergeRequest& request);

    MergeOutcome Run(WaitScope& wait);
    /// Takes back the changes to the registry after they were committed.
    void RestoreRegistry();

private:
    /// What became of a received unit, and its objid here when that is Done.
    struct Placed {
        MergeOutcome Outcome = MergeOutcome::Failed;
        int ObjId = 0;
    };

    Placed ReceiveUnit(int targetParent, int receivedId);
    Placed ReceiveKnownUnit(const Unit& received, const Unit& known, int targetParent);
    bool AskToRename(const QString& question, const Unit& received, bool codeClashes) const;
    QString GetParentUnitName(const Unit& known) const;
    void RemoveSubtree(int objId);
    void KeepUnitsOfOtherSets();
    void PutBackRegistryRows(const QSet<int>& ids);
    int TakeObjId(const QString& code);
    Placed Store(const Unit& received, int objId, int parentId);
    void InsertReceivedUnitRow(const Unit& received, int objId, int parentId);

    TADOConnection& FRegistry;
    TADOConnection& FReport;
    const MergeRequest& FRequest;
    const Recordset FRegistryBefore;
    std::optional<UnitDataCopier> FCopier;
    /// The objids of the descendants that an overwrite removed, by code.
    QHash<QString, int> FRemoved;
    /// Every objid whose registry row was removed or written.
    QSet<int> FTouched;
    /// Looked up when the first new unit comes, since that opens every set.
    std::optional<int> FLastId;
};

Merge::Merge(TADOConnection& registry, TADOConnection& report, const MergeRequest& request)
    : FRegistry(registry), FReport(report), FRequest(request), FRegistryBefore(registry.Query("select * from A01"))
{
}

MergeOutcome Merge::Run(WaitScope& wait)
{
    FCopier.emplace(FReport, FRequest.Columns, FRequest.Year);
    const UnitTree received(
        ReadUnits(FReport.Query("select objid,parentid from " + ReceivedTables.Units() + " order by objid")));
    if (!received.Find(FRequest.ReceivedId)) {
        ShowInformation("上报文件中没有单位信息，请检查上报文件", Hint);
        return MergeOutcome::Failed;
    }

    QHash<int, int> newIds;
    for (const int id : received.Subtree(FRequest.ReceivedId)) {
        wait.SetText(Waiting);
        const Placed placed = ReceiveUnit(newIds.value(received.Find(id)->ParentId, FRequest.TargetParent), id);
        if (placed.Outcome != MergeOutcome::Done)
            return placed.Outcome;
        newIds[id] = placed.ObjId;
    }
    KeepUnitsOfOtherSets();
    return MergeOutcome::Done;
}

Merge::Placed Merge::ReceiveUnit(int targetParent, int receivedId)
{
    // Each turn but the last ends with the clerk renaming the unit.
    for (;;) {
        const Unit unit = FindUnit(FReport, ReceivedTables.Units(), "objid=?", {receivedId}).value();
        const std::optional<Unit> known = FindUnit(FRegistry, "A01", "forder=?", {unit.Forder});
        if (known && known->Objjc == unit.Objjc)
            return ReceiveKnownUnit(unit, *known, targetParent);
        if (!known && !FindUnit(FRegistry, "A01", "objjc=? and parentid=?", {unit.Objjc, targetParent}))
            return Store(unit, TakeObjId(unit.Forder), targetParent);

        const QString question =
            known ? Format("单位[ %s ]的信息和节点[%s]下的单位[%s]编码存在重复，是否修改当前上报单位数据？", unit.Objjc,
                           GetParentUnitName(*known), known->Objjc)
                  : Format("当前接收单位中存在不同编码的单位[ %s ],是否修改当前上报单位名称？", unit.Objjc);
        if (!AskToRename(question, unit, known.has_value()))
            return {MergeOutcome::Declined};
    }
}

Merge::Placed Merge::ReceiveKnownUnit(const Unit& received, const Unit& known, int targetParent)
{
    if (known.ParentId != targetParent) {
        const QString parent = GetParentUnitName(known);
        ShowInformation(
            parent.isEmpty()
                ? Format("单位[ %s ] 和当前接收单位完全相同，接收不能继续进行，请检查！", known.Objjc)
                : Format("在单位[ %s ] 下面存在和当前接收单位完全相同的单位，接收不能继续进行，请检查！", parent),
            Hint);
        return {MergeOutcome::Failed};
    }

    const QString subject = received.ObjId == RootUnitId
                                ? Format("单位[ %s ]与当接收单位重复，", received.Objjc)
                                : Format("单位[%s]下已经存在编码为[ %s ]的单位[ %s ],", GetParentUnitName(known),
                                         received.Forder, received.Objjc);
    if (!Confirm(subject + "是否进行覆盖？选择[ 是 ]进行覆盖，选择[ 否 ]退出接收"))
        return {MergeOutcome::Declined};
    RemoveSubtree(known.ObjId);
    return Store(received, known.ObjId, known.ParentId);
}

bool Merge::AskToRename(const QString& question, const Unit& received, bool codeClashes) const
{
    return Confirm(question + "\r\n如果选择“否”，将退出本次接收！") &&
           FRequest.AskToRename({received.ObjId, received.Forder, received.Objjc, codeClashes});
}

/// From the registry, since the unit may be known there without reporting in this set.
QString Merge::GetParentUnitName(const Unit& known) const
{
    return UnitName(FRegistry, "A01", known.ParentId);
}

void Merge::RemoveSubtree(int objId)
{
    const UnitTree units = UnitTree::Read(FRegistry);
    DeleteUnitSubtree(FRegistry, objId, true);
    DeleteUnitSubtree(FReport, objId, true);
    for (const int id : units.Subtree(objId)) {
        // The set may have the unit without the ones between it and the top.
        FReport.Execute("delete from A01 where objid=?", {id});
        FTouched.insert(id);
        if (id != objId && !FRemoved.contains(units.Find(id)->Forder))
            FRemoved.insert(units.Find(id)->Forder, id);
    }
}

/// A file speaks for one report set. A descendant that it lacks may still report in another, and were it gone from the
/// registry, the next save of the unit maintenance would delete all its figures there.
void Merge::KeepUnitsOfOtherSets()
{
    QSet<int> gone = FTouched;
    for (const int id : FRegistry.QueryIntegers("select objid from A01"))
        gone.remove(id);
    if (gone.isEmpty())
        return;

    // A set that can't be read might hold any of them.
    QSet<int> held = gone;
    RunIgnoringErrors([&] { held &= UnitsOfOtherSets(FRequest.SetName); });
    const UnitTree before(ReadUnits(FRegistryBefore));
    QSet<int> kept = held;
    for (const int id : std::as_const(held)) {
        for (const int ancestor : before.Ancestors(id)) {
            if (!gone.contains(ancestor))
                break;
            kept << ancestor;
        }
    }
    PutBackRegistryRows(kept);
}

void Merge::PutBackRegistryRows(const QSet<int>& ids)
{
    const QString insert = "insert into A01 values (" + Placeholders(FRegistryBefore.FieldCount()) + ')';
    for (Record row : FRegistryBefore) {
        if (ids.contains(row["objid"].AsInteger()))
            FRegistry.Execute(insert, row.AllValues());
    }
}

/// A unit that comes back keeps its objid, and with it its other years and its place in other report sets.
int Merge::TakeObjId(const QString& code)
{
    if (FRemoved.contains(code))
        return FRemoved.take(code);
    if (!FLastId) {
        FLastId = HighestUnitIdAnywhere(FRegistry, FReport, FRequest.SetName);
        // The units removed so far may yet come back.
        for (const int id : std::as_const(FTouched))
            FLastId = std::max(*FLastId, id);
    }
    return ++*FLastId;
}

Merge::Placed Merge::Store(const Unit& received, int objId, int parentId)
{
    FTouched.insert(objId);
    InsertReceivedUnitRow(received, objId, parentId);
    FCopier->CopyReceivedUnitData(received.ObjId, objId);
    return {MergeOutcome::Done, objId};
}

void Merge::InsertReceivedUnitRow(const Unit& received, int objId, int parentId)
{
    Values row{objId, parentId, received.Objjc};
    for (const QString& text : {received.FuZeRen, received.TianBaoRen, received.Phone, received.Address,
                                received.ZipCode, received.EMail, received.Forder, received.DWXZ, received.HYFL}) {
        row.emplace_back(text + ' ');
    }
    for (TADOConnection* connection : {&FRegistry, &FReport}) {
        connection->Execute("insert into A01 (searchflag,visible,objid,parentid,objjc,FuZeRen,TianBaoRen,Phone,Address,"
                            "ZipCode,EMail,forder,DWXZ,HYFL) values (1,1,?,?,?,?,?,?,?,?,?,?,?,?)",
                            row);
    }
}

void Merge::RestoreRegistry()
{
    Transaction transaction(FRegistry);
    FRegistry.Execute("delete from A01 where objid in (" + IdList(FTouched.values()) + ')');
    PutBackRegistryRows(FTouched);
    transaction.Commit();
}

/// The outcome, and the top unit's name as the clerk left it.
std::pair<MergeOutcome, QString> MergeInTransactions(TADOConnection& report, const MergeRequest& request)
{
    TADOConnection registry(UnitDataConnectionString());
    WaitScope wait(Waiting, WaitScope::NoProgressBar);
    Transaction registryTransaction(registry);
    Transaction reportTransaction(report);
    Merge merge(registry, report, request);
    MergeOutcome outcome = MergeOutcome::Failed;
    try {
        outcome = merge.Run(wait);
    } catch (const Error& error) {
        ShowInformation("接收数据的时候错误，错误代码：" + MessageOf(error), Hint);
    }
    const QString name = UnitName(report, ReceivedTables.Units(), request.ReceivedId);
    if (outcome != MergeOutcome::Done)
        return {outcome, name};

    // The registry goes first: after a crash between the two it knows the units, and receiving them again overwrites.
    registryTransaction.Commit();
    try {
        reportTransaction.Commit();
    } catch (const Error&) {
        RunIgnoringErrors([&] { merge.RestoreRegistry(); });
        throw;
    }
    return {outcome, name};
}

} // namespace

ColumnCounts ReadColumnCounts(const ReceivedFile& file, TSheetBase& book)
{
    ColumnCounts counts;
    for (const int page : file.Pages()) {
        if (page <= LastPage(book))
            counts[page] = ReadPageGeometry(book, page).ColCount;
    }
    return counts;
}

MergeOutcome MergeReceivedUnits(TADOConnection& report, const MergeRequest& request)
{
    const auto [outcome, receivedUnitName] = MergeInTransactions(report, request);
    const QString subject = Format("[%s]%s年[%s]的数据", receivedUnitName, request.Year, request.SetName);
    if (outcome == MergeOutcome::Done)
        ShowInformation(subject + "已成功接收到相应的单位下！");
    else if (outcome == MergeOutcome::Declined)
        ShowInformation("用户放弃接收数据！");
    else
        ShowInformation(subject + "接收到到相应的单位下失败！请重试。");
    return outcome;
}

void RenameReceivedUnit(const QString& code, const QString& name, TADOConnection& connection, int objId)
{
    if (!code.isEmpty())
        connection.Execute("update " + ReceivedTables.Units() + " set forder=? where objid=?", {code, objId});
    if (!name.isEmpty())
        connection.Execute("update " + ReceivedTables.Units() + " set objjc=? where objid=?", {name, objId});
}

} // namespace zorvik
