// The Oracle dialect of the connection object.
#pragma once

#include "framework/connection/vek_connection.h"

namespace zorvik {

class TVekConnectionOracle final : public TVekConnection {
public:
    explicit TVekConnectionOracle(TADOConnection& connection);

    void LoadSessionInfo() override;
    DatabaseKind GetDatabaseKind() const override { return DatabaseKind::Oracle; }
    QString GetProviderName() const override { return OracleProviderName; }
    QString GetStructureVersion() override;
    QString SubstringExpr(const QString& expression, int start, int length) const override;

    QString GetIndicatorsSQL() const override;
    /// These two make three work tables anew in the user's schema, always from VEKST_FIELDCONT1.
    SqlStatement GetFieldListSQL(const QString& structureTable) override;
    SqlStatement GetTableFieldListSQL(const QString& tableName, const QString& structureTable) override;

    /// The name must be spelt as the dictionary holds it, which is normally in upper case.
    bool DropTableIfExists(const QString& name) override;
    bool TableHasData(const QString& tableName) override;
    void SetCodeTableSQL(TADOQuery& query, const QString& fieldName) override;
    QString GetCodeTableCaption(const QString& fieldName) override;
    QString TableAddFilter(const QString& tableName, int number, const QString& filter) override;
    bool UserRecurUpdate(const QString& a, const QString& b, const QString& c, quint8 flag, const QString& d) override;

private:
    SqlStatement TableList(const QString& structureTable, SqlStatement filter) const override;
    /// Of all tables when the name is empty.
    SqlStatement FieldList(const QString& tableName);
};

} // namespace zorvik
