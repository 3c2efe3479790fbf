// The statistics generator: fills the pages of a report book from a personnel database, by the definitions in the
// pages' notes (docs/statistics.md).
#pragma once

#include "reports/statistics/run_parameters.h"

#include <QPointer>
#include <QString>

#include <vector>

namespace zorvik {

class StatisticsProgressForm;

struct TCountCellNoteRec {
    int Page = 0;
    int Col = 0;
    int Row = 0;
    /// See statistic_note.h.
    QString Note;
};

/// The framework's TableStructure must have been initialised.
class TGenReport {
public:
    TGenReport();
    ~TGenReport();
    Q_DISABLE_COPY_MOVE(TGenReport)

    /// The book's figures are stored by their position, so no list may push any row of a data area down.
    bool FiguresAreStored = false;

    /// With `quick`, rows that no record meets are left as they are. A failing query-out cell is reported and passed
    /// over; any other error ends the run. Sheets over which a long result continues go to the end of the book, each
    /// with a row of its own in the parameter sheet, so that every page keeps its number.
    void Execute(const TCellPageParamRec& rec, const StatParams& params, bool quick);

    /// The statistic notes of the last run. An empty note is not added, and a cell without one gives the empty text.
    void AddCellNote(int page, int col, int row, const QString& note);
    QString FindCellNote(int page, int col, int row) const;
    void ClearCellNotes() { FNotes.clear(); }

    StatisticsProgressForm& GetProgressForm();
    /// The bar is shown only when `max` is above 0.
    void ShowProgress(const QString& text, int max);
    void SetProgress(int position);
    void ReshowProgress();
    void CloseProgress();

private:
    struct PageRun;

    void GeneratePage(const TCellPageParamRec& rec, int page, bool quick);
    void ComputeStatistics(const PageRun& run, bool quick);
    void RunQueryOutCells(const PageRun& run);
    /// Moves the column and the row to the last cell that was filled.
    void RunQueryOutCell(const PageRun& run, const QString& note, int& col, int& row);
    /// Throws when rows inserted below `row` would take cells away from where they are looked for.
    void RequireRoomForList(const PageRun& run, int row) const;

    std::vector<TCountCellNoteRec> FNotes;
    QPointer<StatisticsProgressForm> FProgress;
};

/// Into a book whose figures are stored.
void GenerateStatistics(const TCellPageParamRec& rec, const StatParams& params, bool quick);

} // namespace zorvik
