// The fill that makes room for its records: it inserts rows, pages over copies of the sheet, carries the template row's
// merged cells and formulas down, and follows the layout directives.
#pragma once

#include "reports/query/directive.h"
#include "reports/query/query_out_business.h"

namespace zorvik {

class TQueryOutMuchData : public TQueryOutBusiness {
public:
    using TQueryOutBusiness::TQueryOutBusiness;

    /// Each cell gets its field's name as its note.
    bool FieldNameNotes = true;

protected:
    void Prepare(CellAddress& at) override;
    void BeforeRecord(CellAddress& at) override;
    void WriteFieldHook(const QString& fieldName, CellAddress at) override;
    void NextRecord(CellAddress& at) override;
    void AfterFill(CellAddress& at) override;

private:
    void CopyMergedTemplateRow();
    void InsertPagesAndRows();
    int RecordsOnSheet(int sheet) const;
    void ApplyRowLayout(CellAddress at);
    void ApplyCellColors(const QString& fieldName, CellAddress at);
    void FillTemplateFormulas(int lastSheet);
    void MergeEqualCellsQueryOut();
    QList<int> ShownFields() const;

    bool FTemplateRowMerged = false;
    /// That of the current record.
    Directive FLayout;
};

} // namespace zorvik
