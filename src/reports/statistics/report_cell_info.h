// Applies statistics parameters and page formulas to a report book.
#pragma once

#include "reports/statistics/run_parameters.h"

#include <QString>

class QWidget;

namespace zorvik {

class TSheetBase;

enum class FormulaMode {
    /// Installs the page's formula templates.
    Install = 0,
    /// Recalculates the page; a data cell that can't be calculated shows "错" and keeps its formula.
    Recalculate = 1,
    Both = -1
};

/// None of these changes the book's current sheet.
class TReportCellInfo {
public:
    TReportCellInfo() = delete;

    struct ParamText {
        QString Head;
        QString Rest;
    };
    /// The first line of a note and the lines after it, both trimmed.
    static ParamText SplitParamText(const QString& text);
    static bool IsParamName(const StatParams& params, const QString& noteText);
    static QString GetParamValue(const StatParams& params, const QString& noteText);

    /// The parameters that the notes below the page rows of the parameter sheet declare, each name once.
    static StatParams ScanParamCells(TSheetBase& sheet);
    /// Writes the values into those cells, and so gives each page its own.
    static void ReplaceParamsInSheet(TSheetBase& sheet, const StatParams& params);
    static void RefreshParamFormulas(TSheetBase& sheet);
    /// The names and values in the parameter columns of a page's row.
    static StatParams ReadPageParams(TSheetBase& sheet, int page);

    /// A page below 0 is the current sheet. Manual calculation is off afterwards.
    static void ApplyPageFormulas(TSheetBase& sheet, int page, FormulaMode mode);

    static bool PreviewDllExists();
    /// Gives a window its normal size in the middle of the screen; then maximises it, or restores its state.
    static void ResetReportWindow(QWidget& form, bool maximise);
};

inline const QString PreviewLibraryName = "LibTAVO.dll";

} // namespace zorvik
