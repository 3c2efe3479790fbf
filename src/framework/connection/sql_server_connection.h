// The SQL Server dialect of the connection object.
#pragma once

#include "framework/connection/vek_connection.h"

namespace zorvik {

class TVekConnectionSqlServer final : public TVekConnection {
public:
    explicit TVekConnectionSqlServer(TADOConnection& connection);

    void LoadSessionInfo() override;
    DatabaseKind GetDatabaseKind() const override { return DatabaseKind::SqlServer; }
    QString GetProviderName() const override { return SqlServerProviderName; }
    QString GetStructureVersion() override;
    QString GetStructureSubVersion() override;
    QString SubstringExpr(const QString& expression, int start, int length) const override;

    QString GetIndicatorsSQL() const override;
    SqlStatement GetFieldListSQL(const QString& structureTable) override;
    SqlStatement GetTableFieldListSQL(const QString& tableName, const QString& structureTable) override;
    SqlStatement GetTableListSQLByParent(int parentId, const QString& structureTable) const override;

    bool DropTableIfExists(const QString& name) override;
    /// False on any error, and for a table without a primary key.
    bool TableHasData(const QString& tableName) override;
    void SetCodeTableSQL(TADOQuery& query, const QString& fieldName) override;
    QString GetCodeTableCaption(const QString& fieldName) override;
    QString TableAddFilter(const QString& tableName, int number, const QString& filter) override;
    bool UserRecurUpdate(const QString& a, const QString& b, const QString& c, quint8 flag, const QString& d) override;
    int UserRecurDelete(const QString& key, const QString& value, const QString& extra) override;

    bool ShowResultMessage(TADOQuery& dataSet) override;
    bool ExecSQL(const QString& sql) override;
    int CountFields(int parentId) override;
    ServerPath ServerFileExists(const QString& path) override;
    QString GetTableCaption(int objId) override;
    bool TableExists(const QString& name) override;
    bool FieldExists(const QString& tableName, const QString& fieldName) override;
    bool DataSetHasField(const TADOQuery& dataSet, const QString& fieldName) const override;
    QString FindTableOfField(const QString& fieldName) override;

private:
    SqlStatement TableList(const QString& structureTable, SqlStatement filter) const override;
    SqlStatement FieldList(const QString& structureTable, SqlStatement filter) const;
    void DetectStructure();

    QString FStructureVersion;
    QString FStructureSubVersion;
};

} // namespace zorvik
