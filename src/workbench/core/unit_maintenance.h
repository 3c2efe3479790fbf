// Editing the master tree of units, and bringing the report sets in line with it.
#pragma once

#include "data/ado_connection.h"
#include "workbench/core/unit_tree.h"

#include <QStringList>

#include <QSet>

namespace zorvik {

/// The names of the set folders that hold a database.
QStringList ListReportFolders();

/// Every new unit's id must lie above this: a set keeps a unit that has left the master, or its figures, and a new unit
/// with that id would inherit them. Throws Error, naming the file, when some set's database cannot be read.
int HighestUnitIdAnywhere(TADOConnection& master, TADOConnection& current, const QString& currentSet);

/// The ids of the units that report in any other set than that one. Throws like HighestUnitIdAnywhere.
QSet<int> UnitsOfOtherSets(const QString& currentSet);

/// Brings one set in line with the master's units, all or nothing: its units get their details, and those that the
/// master lacks go, with all their data. The chosen set ends up with exactly the ticked units.
void SyncFolderUnits(const UnitTree& master, TADOConnection& folder, const QString& bookPath, bool isChosenFolder);

/// Edits reach the master at once and a set only through Synchronise. The master's searchflag holds the ticks: the
/// units that the chosen set is to contain. Failures throw Error.
class UnitMaintenance {
public:
    enum class Conflict { None, Code, SiblingName };
    /// What the user is told of a conflict in adding a unit.
    static inline const QString CannotAdd = "同一级单位中发现编码相同或名称相同的单位，无法继续添加！";

    /// The current set is always reached through the connection that already has it open.
    UnitMaintenance(TADOConnection& currentConnection, QString currentSet);

    /// The master database.
    TADOConnection ADOConnection;

    void Open();
    void Close();
    UnitTree ReadTree() { return UnitTree::Read(ADOConnection); }

    /// Ticks the set's units in place of any unsaved ticks, and masks the set chosen before.
    /// When it fails, the earlier choice stands with its ticks.
    void ChooseSet(const QString& set);
    /// Empty until a choice has succeeded.
    const QString& ChosenSet() const { return FChosenSet; }

    /// Unit 1 keeps its tick.
    void TickAll(bool ticked);

    /// Writes nothing when another unit has the code, or a sibling the name.
    Conflict UpdateUnitDetails(const Unit& unit);
    /// Adds the unit below its ParentId, ticked like its ancestors, under an id of which no set holds anything.
    Conflict AddUnit(Unit unit);
    /// Adds the unit to the current set at once, with empty rows on its pages, and to the master: a unit that the
    /// master lacks would be deleted by the next synchronisation. A failure in the set is shown and undoes both.
    Conflict AddUnitToCurrentSet(const Unit& unit, int lastPage);

    void Synchronise(const QString& set);

private:
    bool IsCurrent(const QString& set) const;
    TADOConnection& ConnectFolder(const QString& set);
    void MaskIfIdle(const QString& set);
    Conflict FindConflict(const Unit& unit);

    TADOConnection& FCurrentConnection;
    const QString FCurrentSet;
    /// One of the other sets at a time.
    TADOConnection ConnectionReport;
    QString FChosenSet;
};

} // namespace zorvik
