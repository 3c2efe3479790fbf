// Writes the records of a query into a sheet, one to a row, under the layout directives that the query carries.
// docs/result-set-directives.md describes the directives.
#pragma once

#include "data/ado_query.h"

#include <QString>

#include <cstdint>

namespace zorvik {

class TSheetBase;

/// The query that is filled out, with the options of the fill. A Tag of 1 hides zeros.
class TQueryOutObj : public TADOQuery {
public:
    using TADOQuery::TADOQuery;

    static constexpr int DefaultRowsPerPage = 65535;

    /// Switches the placeholder mode on: a field goes where this named range reads "<FIELD>".
    bool UseFormatArea = false;
    QString FormatAreaName;
    bool PublicInformation = false;
    /// The field that stands for a picture, which the media library finds.
    QString MediaField;

    int RowsPerPage() const { return FRowsPerPage > 0 ? FRowsPerPage : DefaultRowsPerPage; }
    void SetRowsPerPage(int rows) { FRowsPerPage = rows; }

private:
    int FRowsPerPage = -1;
};

/// Fills the current sheet from (col, row), whose row is the pattern for the rows that are inserted. The query stays on
/// its first result set. After an Error the cells written so far remain.
void ExecuteQueryOut(TSheetBase& sheet, int col, int row, TQueryOutObj& query, std::uint8_t argC, bool fieldNameNotes);

} // namespace zorvik
