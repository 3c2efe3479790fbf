/*
 * Puts a book above a status bar with a progress gauge and chooses how a query is laid out in it.
 * A query that has records and the statistics column goes to AreaFill; any other goes through
 * FillQueryIntoSheet to ListFill. Both ways start on the book's current sheet and hand back where
 * they ended through endRow and endCol.
 */
#include "reports/frame/frame_cell.h"

#include "platform/busy.h"
#include "platform/named_widget.h"
#include "reports/frame/area_fill.h"
#include "reports/frame/list_fill.h"
#include "sheet/cell5_control.h"

#include <QProgressBar>
#include <QScopeGuard>
#include <QStatusBar>
#include <QVBoxLayout>

namespace zorvik {

TFrameCell::TFrameCell(QWidget* parent)
    : QWidget(parent), Cell5(NewNamed<TCell5Control>("Cell5", this)),
      FStatusBar(NewNamed<QStatusBar>("StatusBar", this)), FGauge(NewNamed<QProgressBar>("Gauge", this))
{
    Cell5->SetToolBarVisible(true);
    FStatusBar->addWidget(FGauge);
    FStatusBar->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(Cell5, 1);
    layout->addWidget(FStatusBar);
}

TSheetBase& TFrameCell::Sheet() const
{
    return *Cell5->Sheet;
}

int TFrameCell::FillQueryWithSpecials(int startCol, int startRow, int, TADOQuery& query, int& endRow, int& endCol)
{
    if (query.IsEmpty() || !query.HasField(StatisticsColumn))
        return FillQueryIntoSheet(startCol, startRow, false, false, true, true, query, endRow, endCol);

    const CursorScope busy;
    const QuietSheetChanges quiet(Sheet());
    query.First();
    endRow = AreaFill(Sheet(), {startCol, startRow}, query).Execute();
    // The area fill yields an end row but no end column, so a caller gets 0 here.
    endCol = 0;
    return Sheet().GetCurrentSheet();
}

int TFrameCell::FillQueryIntoSheet(int startCol, int startRow, bool quiet, bool fieldNameNotes, bool showProgress,
                                   bool useTemplateRow, TADOQuery& query, int& endRow, int& endCol)
{
    ListFillOptions options{
        .Quiet = quiet, .FieldNameNotes = fieldNameNotes, .UseTemplateRow = useTemplateRow, .OnProgress = {}};
    if (showProgress) {
        // Runs in the middle of the fill, on its thread, so waiting events are let through for the
        // gauge to repaint.
        options.OnProgress = [this](int percent) {
            FGauge->setValue(percent);
            ProcessMessagesIfDue();
        };
    }
    const CursorScope busy;
    const QuietSheetChanges quietSheets(Sheet());
    // Hides the bar on the way out, also when the fill throws.
    const auto hideStatusBar = qScopeGuard([this] { FStatusBar->hide(); });
    FGauge->reset();
    FStatusBar->setVisible(!quiet);

    const CellPos end = ListFill(Sheet(), {startCol, startRow}, query, options).Execute();
    endCol = end.Col;
    endRow = end.Row;
    return Sheet().GetCurrentSheet();
}

} // namespace zorvik
