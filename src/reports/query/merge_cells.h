// Merges the equal cells below one another in a filled list, as the second result set of its query directs.
#pragma once

#include "data/recordset.h"
#include "reports/query/directive.h"

#include <QList>
#include <QString>

#include <vector>

namespace zorvik {

class TADOQuery;
class TSheetBase;

/// Consecutive records with equal primary values. Records count from 1.
struct TPriMergeCell {
    int GroupNo = 0;
    int LastRec = 0;
    QString FieldName;
    int FirstRec = 0;
};

/// One pass over the current sheet. The query must outlive it, and is not moved.
class TMergeCellQuery {
public:
    /// `shownFields` are the indices of the fields in the columns from `startCol` on. Only the first `recordCount`
    /// records lie on the sheet.
    void Prepare(TSheetBase& sheet, const TADOQuery& query, int startCol, int startRow, const QList<int>& shownFields,
                 int recordCount);
    /// Whether a primary field has been found.
    bool Active() const { return !FGroups.empty(); }
    void Merge() const;

    /// 0 when no group holds the record.
    int GroupLength(int recNo) const;
    QString SecondaryFieldName(int k) const;

private:
    /// The last record of the run of equal values that starts at `first` and may not pass `limit`.
    int EndOfRun(int field, int first, int limit) const;
    void MergeRecords(int field, int first, int last) const;

    TSheetBase* FSheet = nullptr;
    const TADOQuery* FDataQuery = nullptr;
    Directive FProperties;
    QList<int> FShownFields;
    int FStartCol = 0;
    int FStartRow = 0;
    int FRecordCount = 0;
    int FSecondaryCount = 0;
    int FPrimaryField = -1;
    std::vector<TPriMergeCell> FGroups;
};

/// The whole pass, for the query-out engine and the result-set frame alike; nothing happens without a directive.
void MergeEqualCells(TSheetBase& sheet, const TADOQuery& query, int startCol, int startRow,
                     const QList<int>& shownFields, int recordCount);

} // namespace zorvik
