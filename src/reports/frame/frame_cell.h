// A book in a frame that fills it from result sets: as a plain list, or as bands of statistics areas.
// docs/result-set-directives.md describes the directives.
#pragma once

#include <QWidget>

class QProgressBar;
class QStatusBar;

namespace zorvik {

class TADOQuery;
class TCell5Control;
class TSheetBase;

class TFrameCell : public QWidget {
public:
    explicit TFrameCell(QWidget* parent = nullptr);

    TCell5Control* const Cell5;
    TSheetBase& Sheet() const;

    /// Lays the records out on the current sheet as their directive columns say. Without a statistics area they are
    /// written one to a row, and the start row is the pattern for the rest. Both fills grow the sheet as needed, set
    /// `endRow` to the row after the last one used, and answer the current sheet.
    int FillQueryWithSpecials(int startCol, int startRow, int flag, TADOQuery& query, int& endRow, int& endCol);
    /// Writes the records one to a row, going on to new sheets after row 9999.
    int FillQueryIntoSheet(int startCol, int startRow, bool quiet, bool fieldNameNotes, bool showProgress,
                           bool useTemplateRow, TADOQuery& query, int& endRow, int& endCol);

private:
    QStatusBar* const FStatusBar;
    QProgressBar* const FGauge;
};

} // namespace zorvik
