// A subordinate's ".exd" file as temporary tables of the current set's database, ready for review and merge.
#pragma once

#include "workbench/core/tables.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zorvik {

class TSheetBase;
class WorkFolder;

/// The names of the temporary tables.
inline constexpr TableSet ReceivedTables{.Received = true};

/// The temporary tables live as long as this object.
class ReceivedFile {
public:
    /// Unpacks the file and fills the tables. A file that is damaged, that holds no single tree of units or that has
    /// figures only of other years is refused with a message, by an Error or a SilentAbort, and leaves no table behind.
    ReceivedFile(TADOConnection& connection, const QString& fileName, const QString& year, const WorkFolder& work);
    ~ReceivedFile();
    Q_DISABLE_COPY_MOVE(ReceivedFile)

    /// The sender's objid of the unit whose parent is not in the file.
    int TopUnitId() const { return FTopUnitId; }
    /// The numbers of the pages that the file holds.
    const std::vector<int>& Pages() const { return FPages; }

    /// One line for each page that the file lacks, or whose figures don't all have a place in the receiver's book.
    /// A file doesn't name its report set, so this is the only sign that it belongs to another.
    QStringList Misfits(TSheetBase& book, int pageCount) const;

private:
    bool HasFiguresOutside(int page, const std::vector<int>& columns, int rowCount) const;
    void LoadTables(const WorkFolder& work);
    void FindTopUnit();
    void RequireYear(const QString& year) const;

    TADOConnection& FConnection;
    int FTopUnitId = 0;
    std::vector<int> FPages;
};

} // namespace zorvik
