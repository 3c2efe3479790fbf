// The report book of a set, showing one unit's figures for the statistics year: loading, saving, calculating, summing
// and deleting them. Each operation that writes to the database does all of its work or none.
#pragma once

#include "sheet/sheet_base.h"
#include "workbench/core/cell_colours.h"
#include "workbench/core/tables.h"

#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace zorvik {

class UnitBook {
public:
    // The sheet and the connection must outlive the book.
    UnitBook(TSheetBase& sheet, TADOConnection& connection, TableSet tables);

    // Opens the books of the set that the connection is on, and keeps them as snapshots. Show must follow.
    void OpenSet(const QString& setName);

    // Drops them, before the connection goes to another set: a book must never meet the database of another.
    void CloseSet();

    // Starts afresh from the book that fits the unit, on the page that was current, and loads the unit.
    void Show(int unitId, bool hasSubordinates);

    // Loads a unit into the book as it is, dropping unsaved entries. A book that has lost its shape starts afresh.
    void Load(int unitId);

    // False before the first load and after one that failed: the figures on screen then belong to nobody.
    bool IsLoaded() const { return FOwner.has_value(); }

    // Throws while rows, columns or sheets are added or missing: cells then no longer mean what the parameter sheet
    // says.
    void RequireShape() const;

    // Disowns the figures on screen, as when no unit is left to show.
    void Forget();

    // The entries, on any page, that are no numbers and that a save would turn into zeros.
    std::vector<CellAddress> TextEntries() const;
    // Stores the book for the unit and the year it was loaded with. After a failure it is still modified.
    void Save();

    // Calculates the pages of the set's sort order.
    void CalculateAll();

    // Replaces the unit's figures by the sums over its subordinates, calculates every page and stores the result.
    void SumSubordinates();

    enum class DeleteScope { CurrentPage, AllPages, AllUnits };
    // Sets the stored figures to 0 and empties their cells.
    void DeleteData(DeleteScope scope);

    // Runs a statistics run, whose queries may write lists: in rows inserted below the data areas and on sheets added
    // behind the pages. The figures can still be saved afterwards; the lists are not stored, and last until Show.
    void Generate(const std::function<void()>& run);
    // A list takes the place of its query, so such a book can't be generated again.
    bool HoldsLists() const { return FHoldsLists; }
    // Without the sheets that lists have added.
    int PageCount() const;

    // For the book that is shown now.
    CellStatePainter Painter() const { return {FSheet, FColours}; }

private:
    const SheetSnapshot& ShownDocument() const { return FShowsSumBook ? SumReportsDocument : ReportsDocument; }
    void RestoreSnapshot();
    std::vector<QSize> Shape() const;
    const UnitYear& Owner() const;
    SheetSnapshot TakeSnapshot(const QString& fileName);
    void Calculate(const std::vector<int>& pages);
    void SumAndStore(const UnitYear& parent);
    std::vector<int> StoredPages() const;

    TSheetBase& FSheet;
    TADOConnection& FConnection;
    const TableSet FTables;
    const CellColours FColours = LoadCellColours();
    QString FSetName;
    SheetSnapshot ReportsDocument;
    SheetSnapshot SumReportsDocument; // empty when the set has no sum book
    bool FShowsSumBook = false;
    bool FHoldsLists = false;
    std::vector<QSize> FShape;
    std::optional<UnitYear> FOwner;
};

// Puts a sheet's modified flag back at the end of the scope, around work that is no edit.
class KeepModified {
public:
    explicit KeepModified(TSheetBase& sheet) : FSheet(sheet), FModified(sheet.GetModified()) {}
    ~KeepModified() { FSheet.SetModified(FModified); }
    Q_DISABLE_COPY_MOVE(KeepModified)

private:
    TSheetBase& FSheet;
    const bool FModified;
};

} // namespace zorvik
