// The plain fill of the result-set frame: one record to a row and one field to a column, below a template row.
#pragma once

#include "reports/query/directive.h"
#include "spreadsheet/formula/formula.h"
#include "spreadsheet/model/address.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace zorvik {

class TADOQuery;
class TSheetBase;

/// A formula of the template row.
struct TCellFormula {
    int Col = 0;
    int Row = 0;
    int Sheet = 0;
    FormulaPtr Formula;
};

struct ListFillOptions {
    /// A quiet fill shows zeros whatever the query's Tag says.
    bool Quiet = false;
    bool FieldNameNotes = false;
    /// Rows are inserted for the records, each like the start row. Otherwise the rows below it are written over.
    bool UseTemplateRow = true;
    /// With a template row, the records beyond row 9999 go to new sheets, unless that would falsify a formula.
    bool SpillOver = true;
    /// From 0 to 100.
    std::function<void(int percent)> OnProgress;
};

class ListFill {
public:
    /// `start` lies on the current sheet.
    ListFill(TSheetBase& sheet, CellPos start, TADOQuery& query, ListFillOptions options);

    /// Answers the cell below and to the right of the last one written. Its sheet is left current.
    CellPos Execute();

private:
    /// Row formats hold until a later record gives others; those never given stay the template's.
    struct RowFormats {
        std::optional<int> FontSize, FontStyle, Height;
        std::optional<QColor> TextColor, BackColor;
    };

    CellAddress PlaceOf(int recNo) const;
    void SaveTemplateFormulas();
    void MakeRoomForRows();
    void WritePlainRow(CellAddress at);
    void WriteLayoutRow(CellAddress at);
    void ApplyLayout(const Directive& layout, const QString& fieldName, CellAddress at);
    void WriteValue(int field, CellAddress at);
    void CopyTemplateFormulas();
    QString FormulaForRow(const FormulaPtr& formula, int row) const;
    void MergeEqualCellsFrame();
    void Report(int percent) const;

    TSheetBase& FSheet;
    TADOQuery& FQuery;
    const ListFillOptions FOptions;
    const CellAddress FStart;
    /// The indices of the fields that take a column.
    QList<int> FFields;
    int FRecordsOnFirstSheet = 0;
    QList<TCellFormula> FFormulas;
    RowFormats FRowFormats;
};

} // namespace zorvik
