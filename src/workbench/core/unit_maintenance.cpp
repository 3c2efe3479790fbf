/*
 * Keeps the units of the report sets in line with a master list held in a database of its own.
 * Open comes first. ChooseSet then ticks in the master the units that the set holds, the ticks and
 * details are edited there, and Synchronise carries the result into a set's database. One shared
 * connection serves the sets in turn, except for the current set, whose existing connection is
 * used. Ids are assigned above the highest one found in any database, so that a unit has the same
 * id everywhere.
 */
#include "workbench/core/unit_maintenance.h"

#include "data/database_file.h"
#include "data/sql_text.h"
#include "platform/error.h"
#include "platform/paths.h"
#include "spreadsheet/io/book_file.h"
#include "workbench/core/program_settings.h"
#include "workbench/core/report_sets.h"
#include "workbench/core/tables.h"
#include "workbench/core/unit_procedures.h"

#include <QScopeGuard>

#include <algorithm>
#include <functional>
#include <utility>

namespace zorvik {
namespace {

QString DatabaseOf(const QString& set)
{
    return ReportSetFile(set, SetFile::Database);
}

void ReadOtherSets(const QString& currentSet, const std::function<void(TADOConnection&)>& read)
{
    for (const QString& set : ListReportFolders()) {
        // Compares the database files rather than the set names. The current set is left out
        // because it already has a connection.
        if (DatabaseOf(set) == DatabaseOf(currentSet))
            continue;
        // The marker is looked up before BuildConnectionString takes it off. The guard is declared
        // before the connection and so runs after the connection is destroyed, which matters
        // because the marker may go only on a file that nobody has open.
        const auto leaveAsFound = qScopeGuard([&, wasMasked = IsDatabaseMasked(DatabaseOf(set))] {
            if (wasMasked)
                MaskJetHeader(DatabaseOf(set));
        });
        TADOConnection connection(BuildConnectionString(ReportSetFolder(set)));
        read(connection);
    }
}

} // namespace

QStringList ListReportFolders()
{
    QStringList sets = ListReportSets();
    // A database is enough here. A set without a report book is kept, for its unit ids count as
    // well.
    sets.removeIf([](const QString& set) { return !FileExists(DatabaseOf(set)); });
    return sets;
}

int HighestUnitIdAnywhere(TADOConnection& master, TADOConnection& current, const QString& currentSet)
{
    // With 40 in the master, 42 in the current set and 57 in another, the result is 57 and AddUnit
    // assigns 58.
    int highest = std::max(HighestUnitId(master), HighestUnitId(current));
    ReadOtherSets(currentSet, [&](TADOConnection& set) { highest = std::max(highest, HighestUnitId(set)); });
    return highest;
}

QSet<int> UnitsOfOtherSets(const QString& currentSet)
{
    QSet<int> ids;
    ReadOtherSets(currentSet, [&](TADOConnection& set) {
        for (const int id : set.QueryIntegers("select objid from A01"))
            ids << id;
    });
    return ids;
}

// Ticks count only for the chosen set. Say a set holds 1, 5 and 9, and the master has 1, an
// unticked 5 and a ticked 7. The chosen set loses 5 and 9 and gains 7, whereas any other set loses
// just 9. Units that stay take over changed details from the master.
void SyncFolderUnits(const UnitTree& master, TADOConnection& folder, const QString& bookPath, bool isChosenFolder)
{
    // Against a master that has lost its units, every unit of every set would look deleted.
    if (!master.Find(RootUnitId))
        throw Error("单位体系中没有汇总单位。");
    // The book is read for its number of pages, sheet 0 not counted. This precedes the
    // transaction, so an unreadable book stops the work before the database is changed.
    const int lastPage = LoadBookFile(bookPath, DatabasePassword()).SheetCount() - 1;
    const QString year = ReadStatYear();

    Transaction transaction(folder);
    QSet<int> held;
    QList<int> doomed;
    for (const Unit& unit : ReadUnits(folder.Query("select * from A01"))) {
        held << unit.ObjId;
        const Unit* original = master.Find(unit.ObjId);
        // The root stays even when it is unticked, because its rows are the template for new
        // units.
        if (!original || (isChosenFolder && !original->SearchFlag && unit.ObjId != RootUnitId))
            doomed << unit.ObjId;
        else if (!HaveSameDetails(*original, unit))
            WriteUnitDetails(folder, *original);
    }
    DeleteUnitData(folder, doomed, lastPage);
    for (const int root : master.Roots())
        for (const int id : master.Subtree(root))
            if (isChosenFolder && master.Find(id)->SearchFlag && !held.contains(id))
                InsertUnit(folder, *master.Find(id), year, lastPage);
    transaction.Commit();
}

UnitMaintenance::UnitMaintenance(TADOConnection& currentConnection, QString currentSet)
    : FCurrentConnection(currentConnection), FCurrentSet(std::move(currentSet))
{
}

void UnitMaintenance::Open()
{
    // With no set chosen, the ticks of an earlier session are not applied to a set by mistake.
    FChosenSet.clear();
    ADOConnection.Open(UnitDataConnectionString());
}

void UnitMaintenance::Close()
{
    ConnectionReport.Close();
    ADOConnection.Close();
}

void UnitMaintenance::ChooseSet(const QString& set)
{
    const QList<int> ids = ConnectFolder(set).QueryIntegers("select distinct objid from A01");
    // One statement both ticks the units of the set and unticks all others.
    ADOConnection.Execute(QString("update A01 set searchflag = objid in (%1)").arg(IdList(ids)));
    // The choice changes only after both queries have succeeded. By then ConnectFolder has closed
    // the connection to the previous set, so its file can be marked idle.
    if (const QString previous = std::exchange(FChosenSet, set); !previous.isEmpty())
        MaskIfIdle(previous);
}

void UnitMaintenance::TickAll(bool ticked)
{
    ADOConnection.Execute("update A01 set searchflag = ? where objid <> ?", {ticked, RootUnitId});
}

UnitMaintenance::Conflict UnitMaintenance::UpdateUnitDetails(const Unit& unit)
{
    const Conflict conflict = FindConflict(unit);
    if (conflict == Conflict::None)
        WriteUnitDetails(ADOConnection, unit);
    return conflict;
}

UnitMaintenance::Conflict UnitMaintenance::AddUnit(Unit unit)
{
    // FindConflict leaves out the row with the unit's own id, so an id brought along by the caller
    // must not remain. The real id is determined after the check, as that means opening the
    // databases of the other sets.
    unit.ObjId = NextFreeId;
    if (const Conflict conflict = FindConflict(unit); conflict != Conflict::None)
        return conflict;
    unit.ObjId = HighestUnitIdAnywhere(ADOConnection, FCurrentConnection, FCurrentSet) + 1;

    Transaction transaction(ADOConnection);
    InsertUnit(ADOConnection, unit, {}, 0);
    // Without its ancestors the unit would hang loose in the chosen set.
    SetSearchFlag(ADOConnection, unit.ObjId, true);
    transaction.Commit();
    return Conflict::None;
}

UnitMaintenance::Conflict UnitMaintenance::AddUnitToCurrentSet(const Unit& unit, int lastPage)
{
    if (const Conflict conflict = AddUnit(unit); conflict != Conflict::None)
        return conflict;
    // AddUnit has just assigned an id above all existing ones, so the highest id is the new unit.
    const Unit added = ReadUnits(ADOConnection.Query("select * from A01 order by objid desc limit 1")).at(0);
    // If the current set does not take the unit, it is removed from the master again, so that the
    // two do not disagree.
    if (!CreateUnit(FCurrentConnection, false, added, ReadStatYear(), lastPage))
        DeleteUnitSubtree(ADOConnection, added.ObjId, false);
    return Conflict::None;
}

void UnitMaintenance::Synchronise(const QString& set)
{
    // Closes the set's database after a failure too. The connection of the current set is a
    // different object and stays open.
    const auto disconnect = qScopeGuard([this] { ConnectionReport.Close(); });
    SyncFolderUnits(ReadTree(), ConnectFolder(set), ReportSetFile(set, SetFile::Reports), set == FChosenSet);
}

bool UnitMaintenance::IsCurrent(const QString& set) const
{
    return DatabaseOf(set) == DatabaseOf(FCurrentSet);
}

TADOConnection& UnitMaintenance::ConnectFolder(const QString& set)
{
    // The reference returned for an earlier set may be this same object, so it must not be used
    // after the next call.
    ConnectionReport.Close();
    if (IsCurrent(set))
        return FCurrentConnection;
    ConnectionReport.Open(BuildConnectionString(ReportSetFolder(set)));
    return ConnectionReport;
}

/// Masking itself refuses a file that is still open.
void UnitMaintenance::MaskIfIdle(const QString& set)
{
    if (!IsCurrent(set))
        MaskJetHeader(DatabaseOf(set));
}

UnitMaintenance::Conflict UnitMaintenance::FindConflict(const Unit& unit)
{
    const auto anotherHas = [&](const QString& condition, Values values) {
        // The id is appended last to match the final placeholder. It keeps a unit from conflicting
        // with itself when it is saved with its code unchanged.
        values.emplace_back(unit.ObjId);
        return !ADOConnection.Query("select objid from A01 where " + condition + " and objid <> ?", values).IsEmpty();
    };
    // A code must be unique among all units, a name only under the same parent. When both clash,
    // the code is reported.
    if (anotherHas("forder = ?", {unit.Forder}))
        return Conflict::Code;
    return anotherHas("objjc = ? and parentid = ?", {unit.Objjc, unit.ParentId}) ? Conflict::SiblingName
                                                                                 : Conflict::None;
}

} // namespace zorvik
