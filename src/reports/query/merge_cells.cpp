/*
 * Merges runs of equal values in a filled list. Prepare stores the sheet, query and settings and
 * cuts the records into groups by the primary field; Merge then merges those groups and the runs
 * in the secondary fields. Prepare must come first, and Merge does nothing when it has left no
 * groups.
 */
#include "reports/query/merge_cells.h"

#include "data/ado_query.h"
#include "sheet/sheet_base.h"

#include <algorithm>

namespace zorvik {

void TMergeCellQuery::Prepare(TSheetBase& sheet, const TADOQuery& query, int startCol, int startRow,
                              const QList<int>& shownFields, int recordCount)
{
    // Cleared before the first return, so that a Prepare without a directive does not leave the
    // groups of an earlier one active.
    FGroups.clear();
    const Recordset* properties = query.PeekNextRecordset();
    if (!query.Active() || !properties || properties->IsEmpty())
        return;

    FSheet = &sheet;
    FDataQuery = &query;
    FProperties = Directive::Of((*properties)[0], "zudav_MergeProperty");
    FShownFields = shownFields;
    FStartCol = startCol;
    FStartRow = startRow;
    FRecordCount = recordCount;
    FSecondaryCount = FProperties.Integer("MergeFieldcount").value_or(1);

    const QString primary = FProperties.Text("PriMergeField");
    FPrimaryField = primary.isEmpty() ? -1 : query.IndexOf(primary);
    // Each group starts right after the one before, so the groups cover records 1 to recordCount
    // in order and without gaps. The values A, A, B give groups 1 to 2 and 3 to 3.
    for (int first = 1; FPrimaryField >= 0 && first <= recordCount; first = FGroups.back().LastRec + 1) {
        const int groupNo = static_cast<int>(FGroups.size()) + 1;
        FGroups.push_back({groupNo, EndOfRun(FPrimaryField, first, recordCount), primary, first});
    }
}

void TMergeCellQuery::Merge() const
{
    for (const TPriMergeCell& group : FGroups)
        MergeRecords(FPrimaryField, group.FirstRec, group.LastRec);

    for (int k = 1; Active() && k <= FSecondaryCount; ++k) {
        const QString name = SecondaryFieldName(k);
        const int field = name.isEmpty() ? -1 : FDataQuery->IndexOf(name);
        for (int first = 1; field >= 0 && first <= FRecordCount;) {
            // A run is held to the length of the group it starts in, not to that group's end.
            const int last = EndOfRun(field, first, std::min(FRecordCount, first + GroupLength(first) - 1));
            MergeRecords(field, first, last);
            first = last + 1;
        }
    }
}

int TMergeCellQuery::GroupLength(int recNo) const
{
    // The binary search needs the groups in ascending order. It finds the first one that ends at
    // or after the record: with groups 1 to 2 and 3 to 5, record 4 gives the second, of length 3.
    const auto group = std::ranges::lower_bound(FGroups, recNo, {}, &TPriMergeCell::LastRec);
    return group == FGroups.end() || recNo < group->FirstRec ? 0 : group->LastRec - group->FirstRec + 1;
}

QString TMergeCellQuery::SecondaryFieldName(int k) const
{
    return FProperties.Text("Mergefield" + QString::number(k));
}

int TMergeCellQuery::EndOfRun(int field, int first, int limit) const
{
    const QString value = FDataQuery->RecordAt(first)[field].AsString();
    int last = first;
    // The limit is tested first, so no record beyond it is read.
    while (last < limit && value.compare(FDataQuery->RecordAt(last + 1)[field].AsString(), Qt::CaseInsensitive) == 0)
        ++last;
    return last;
}

void TMergeCellQuery::MergeRecords(int field, int first, int last) const
{
    const int position = static_cast<int>(FShownFields.indexOf(field));
    // A field that is not shown has no column to merge, though a hidden primary field still bounds
    // the secondary runs. Record 1 lies in FStartRow: with a start row of 4, records 2 to 3 merge
    // rows 5 to 6.
    if (position >= 0 && last > first)
        FSheet->MergeCells(FStartCol + position, FStartRow + first - 1, FStartCol + position, FStartRow + last - 1);
}

void MergeEqualCells(TSheetBase& sheet, const TADOQuery& query, int startCol, int startRow,
                     const QList<int>& shownFields, int recordCount)
{
    TMergeCellQuery pass;
    pass.Prepare(sheet, query, startCol, startRow, shownFields, recordCount);
    if (pass.Active())
        pass.Merge();
}

} // namespace zorvik
