// Copies one received unit's rows from the temporary tables into the set's own.
#pragma once

#include "exchange/receive_merge.h"

#include <QString>

#include <vector>

namespace zorvik {

class UnitDataCopier {
public:
    /// Looks at the tables once, for all units of a merge.
    UnitDataCopier(TADOConnection& connection, const ColumnCounts& columns, const QString& year);

    /// Replaces the allowances and plans of `newId`, and its page rows and notes of the year.
    void CopyReceivedUnitData(int receivedId, int newId) const;

private:
    struct Copy {
        QString Delete;
        QString Insert;
        bool ByYear = false;
    };

    void Add(const QString& table, const QString& columns, bool byYear);

    TADOConnection& FConnection;
    const QString FYear;
    std::vector<Copy> FCopies;
};

} // namespace zorvik
