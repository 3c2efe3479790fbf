// The temporary view of the records that meet one report row's condition, and the cells' statements over it.
#pragma once

#include "data/recordset.h"
#include "reports/statistics/note_definitions.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zorvik {

class TADOConnection;

/// A name that no other workstation uses, and on SQL Server no other instance of the program.
QString GetTempViewName(bool isSqlServer);
/// On an open SQL Server connection only; never throws.
void DropTempView(TADOConnection& connection);

struct CellQuery {
    QString CellSql;
    /// The statistic note; empty on Oracle, which has no reverse lookup.
    QString Note;
};

/// The view is made anew for each row, so a cell's statement is good only until the next CreateRowView.
class RowView {
public:
    RowView(TADOConnection& connection, bool isSqlServer);

    /// False when the row has no condition, or with `quick` on SQL Server when no record meets it.
    bool CreateRowView(const QString& rowCondition, const QString& pageCondition, bool quick);
    /// The column must have an aggregate.
    CellQuery BuildCellQuery(const ColumnDefinition& column);

private:
    /// The key relations that tie further tables to the view's, and to each other.
    QString BuildJoinClause(const QStringList& otherTables);

    TADOConnection& FConnection;
    const bool FIsSqlServer;
    const QString FName;
    QStringList FTables;
    QString FCondition;
    /// Parent table, child table and key field; read when first needed.
    std::optional<Recordset> FRelations;
};

} // namespace zorvik
