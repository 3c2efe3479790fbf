// One connection to a personnel database, with the server's SQL dialect hidden behind virtual operations.
#pragma once

#include "data/ado_query.h"

#include <QString>

#include <memory>

namespace zorvik {

/// A statement together with the values of its "?" marks.
struct SqlStatement {
    QString Text;
    Values Parameters;
};

/// The table in which a personnel database describes its own tables and fields.
inline const QString PhysicalStructureTable = "VEKST_FIELDCONT1";

enum class DatabaseKind { SqlServer = 0, Oracle = 1 };

enum class ServerPath { NoParentFolder = 0, File = 1, Missing = 2, Folder = 3 };

/// Values from callers are bound as parameters. A table or column name that has to stand in a statement must be a
/// plain identifier; any other is an Error before anything runs. So is an operation that the dialect lacks.
class TVekConnection {
public:
    virtual ~TVekConnection() = default;
    Q_DISABLE_COPY_MOVE(TVekConnection)

    TADOConnection& GetADOConnection() const { return FConnection; }
    bool Connected() const { return FConnection.Connected(); }

    /// The two shared queries come back closed, so take what you need from one before the next operation.
    TADOQuery& GetReadQuery();
    TADOQuery& GetWorkQuery(bool readOnly);
    TADOQuery NewQuery(bool readOnly) const;
    /// The record count of the statement, which stays open on the read query.
    int OpenCount(const QString& sql);
    /// The first value of the first row; null without rows.
    Value ExecScalar(const QString& sql, const Values& parameters = {});

    // The session, as read when the object was made.
    const QString& GetDatabaseName() const { return FSession.DatabaseName; }
    const QString& GetUserName() const { return FSession.UserName; }
    bool IsOwner() const { return FSession.IsOwner; }
    virtual void LoadSessionInfo() = 0;

    virtual DatabaseKind GetDatabaseKind() const = 0;
    virtual QString GetProviderName() const = 0;
    /// Empty when the database has none of the framework's tables.
    virtual QString GetStructureVersion() = 0;
    virtual QString GetStructureSubVersion() { return {}; }
    virtual QString SubstringExpr(const QString& expression, int start, int length) const = 0;

    // The statements behind the metadata model.
    QString GetCodesSQL() const;
    virtual QString GetIndicatorsSQL() const = 0;
    QString GetLogicalFieldsSQL() const;
    QString GetLogicalLabelsSQL() const;
    virtual SqlStatement GetFieldListSQL(const QString& structureTable) = 0;
    virtual SqlStatement GetTableFieldListSQL(const QString& tableName, const QString& structureTable) = 0;
    SqlStatement GetTableListSQL(const QString& structureTable) const;
    SqlStatement GetTableListSQLByName(const QString& tableName, const QString& structureTable) const;
    SqlStatement GetTableListSQLByObjID(int objId, const QString& structureTable) const;
    virtual SqlStatement GetTableListSQLByParent(int parentId, const QString& structureTable) const;

    virtual bool DropTableIfExists(const QString& name) = 0;
    virtual bool TableHasData(const QString& tableName) = 0;
    /// Readies `query` to list the codes of an indicator; the caller opens it.
    virtual void SetCodeTableSQL(TADOQuery& query, const QString& fieldName) = 0;
    virtual QString GetCodeTableCaption(const QString& fieldName) = 0;

    // The arguments of these three belong to the database's stored procedures and are only passed on.
    virtual QString TableAddFilter(const QString& tableName, int number, const QString& filter) = 0;
    virtual bool UserRecurUpdate(const QString& a, const QString& b, const QString& c, quint8 flag,
                                 const QString& d) = 0;
    virtual int UserRecurDelete(const QString& key, const QString& value, const QString& extra);

    /// Shows the one-row answer of a framework procedure. True when it had nothing to say.
    virtual bool ShowResultMessage(TADOQuery& dataSet);
    /// False on any error.
    virtual bool ExecSQL(const QString& sql);
    virtual int CountFields(int parentId);
    virtual ServerPath ServerFileExists(const QString& path);
    virtual QString GetTableCaption(int objId);
    virtual bool TableExists(const QString& name);
    bool FieldObjectExists(const QString& tableName, const TFieldDef& field);
    virtual bool FieldExists(const QString& tableName, const QString& fieldName);
    virtual bool DataSetHasField(const TADOQuery& dataSet, const QString& fieldName) const;
    /// Also finds the table of "H" + a coded field, the column that holds the code's caption. Empty when none has it.
    virtual QString FindTableOfField(const QString& fieldName);

protected:
    struct SessionInfo {
        QString UserName;
        QString DatabaseName;
        bool IsOwner = false;
    };

    explicit TVekConnection(TADOConnection& connection);

    /// The table list of the structure rows "C" that meet `filter`.
    virtual SqlStatement TableList(const QString& structureTable, SqlStatement filter) const = 0;
    /// The select list of the table list, over the rows C, their parents P and their logical rows V.
    QString TableListColumns() const;
    /// The column USERRIGHT: the login user's right on the structure row C.
    QString RightsColumn() const;

    SessionInfo FSession;

private:
    [[noreturn]] void Unsupported(const QString& operation) const;

    TADOConnection& FConnection;
    TADOQuery FReadQuery;
    TADOQuery FWorkQuery;
};

/// The dialect for the provider of an open connection, which must outlive it. Null, after a message, for a provider
/// that has none.
std::unique_ptr<TVekConnection> CreateConnectionObject(TADOConnection& connection);

/// Whether the connection's provider is SQL Server's, in any letter case.
bool IsSqlServerConnection(const TADOConnection& connection);
/// Whether the connection's provider is one of Oracle's, in any letter case.
bool IsOracleConnection(const TADOConnection& connection);

} // namespace zorvik
