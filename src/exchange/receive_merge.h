// Merges received units into the unit registry and the current set's database: all of them or none.
#pragma once

#include <QString>

#include <functional>
#include <map>

namespace zorvik {

class ReceivedFile;
class TADOConnection;
class TSheetBase;

/// A received unit whose code or name clashes with a known unit's.
struct UnitClash {
    /// Its objid in the temporary unit table.
    int ObjId = 0;
    QString Code;
    QString Name;
    /// Otherwise only the name may be changed.
    bool CodeClashes = false;
};

/// The number of data columns of each page to merge, by page number.
using ColumnCounts = std::map<int, int>;

/// For the pages that both the file and the receiver's book have, from that book.
ColumnCounts ReadColumnCounts(const ReceivedFile& file, TSheetBase& book);

struct MergeRequest {
    /// The received top unit, and the unit of this installation that it goes under.
    int ReceivedId = 0;
    int TargetParent = 0;
    QString Year;
    QString SetName;
    ColumnCounts Columns;
    /// Lets the clerk change the unit through RenameReceivedUnit; false when the clerk gives up.
    std::function<bool(const UnitClash&)> AskToRename;
};

enum class MergeOutcome { Failed, Done, Declined };

/// Asks the clerk about conflicts and tells the outcome. `report` holds the temporary tables. Unless the outcome is
/// Done, and also when an error escapes, both databases are as before.
MergeOutcome MergeReceivedUnits(TADOConnection& report, const MergeRequest& request);

/// Changes the unit in the temporary unit table; an empty code or name stays as it is.
void RenameReceivedUnit(const QString& code, const QString& name, TADOConnection& connection, int objId);

} // namespace zorvik
