#include "exchange/unit_data_copier.h"

#include "data/ado_connection.h"
#include "exchange/received_file.h"

#include <algorithm>
#include <iterator>

namespace zorvik {

UnitDataCopier::UnitDataCopier(TADOConnection& connection, const ColumnCounts& columns, const QString& year)
    : FConnection(connection), FYear(year)
{
    Add("A02", "X002,X003,X004,statsum,statavg,statpernum,statmonnum", false);
    Add("A04", "X002,X003,X004,X005,X006,X007,X008,X009,X010,X011,X012,X013", false);
    for (const auto& [page, count] : columns) {
        const QString table = PageTableName(page);
        if (!FConnection.TableExists(table))
            continue;
        std::vector<int> shared;
        std::ranges::set_intersection(StoredDataColumns(FConnection, table, count),
                                      StoredDataColumns(FConnection, ReceivedTables.Page(page), count),
                                      std::back_inserter(shared));
        Add(table, "stattime,rowno" + JoinDataColumns(shared, ",%1"), true);
    }
    if (FConnection.TableExists("NoteTb"))
        Add("NoteTb", "stattime,sheet,Col,Row,valuestr", true);
}

void UnitDataCopier::Add(const QString& table, const QString& columns, bool byYear)
{
    const QString condition = byYear ? " where statunit=? and stattime=?" : " where statunit=?";
    FCopies.push_back({"delete from " + table + condition,
                       QString("insert into %1 (statunit,%2) select ?,%2 from %3%4")
                           .arg(table, columns, ReceivedTables.Named(table), condition),
                       byYear});
}

void UnitDataCopier::CopyReceivedUnitData(int receivedId, int newId) const
{
    for (const Copy& copy : FCopies) {
        FConnection.Execute(copy.Delete, copy.ByYear ? Values{newId, FYear} : Values{newId});
        FConnection.Execute(copy.Insert, copy.ByYear ? Values{newId, receivedId, FYear} : Values{newId, receivedId});
    }
}

} // namespace zorvik
