// What a database engine offers to TADOConnection, and the registry that finds an engine by provider name.
#pragma once

#include "data/connection_string.h"
#include "data/recordset.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace zorvik {

/// A text for SQL Server's sp_executesql: the statement, the declaration of its parameters @P1, @P2... and their
/// values.
struct ExecuteSqlCall {
    QString Statement;
    /// Empty without parameters.
    QString Declarations;
    Values Parameters;

    /// "exec sp_executesql ?, ?, ..." and its parameters in order, the statement first.
    QString Sql() const;
    Values Arguments() const;
};

/// One open link to a database. Parameters are marked "?" and bound in order. Failures throw Error.
class Provider {
public:
    virtual ~Provider() = default;

    /// Runs the text and gives every result set it produces.
    virtual std::vector<Recordset> Query(const QString& sql, const Values& parameters) = 0;
    /// Runs the text and gives the number of rows it changed.
    virtual int Execute(const QString& sql, const Values& parameters) = 0;
    /// The user's tables, without the engine's own.
    virtual QStringList TableNames() = 0;

    /// Level 1 is the outermost transaction.
    virtual void Begin(int level) = 0;
    virtual void Commit(int level) = 0;
    virtual void Rollback(int level) = 0;

    /// Engines whose rights are the server's business ignore this.
    virtual void SetReadOnly(bool) {}

    /// As Query and Execute, for SQL Server's sp_executesql: the statement and the declaration go to the server as
    /// Unicode text parameters, which no driver reads or rewrites.
    virtual std::vector<Recordset> QueryUnread(const ExecuteSqlCall& call)
    {
        return Query(call.Sql(), call.Arguments());
    }
    virtual int ExecuteUnread(const ExecuteSqlCall& call) { return Execute(call.Sql(), call.Arguments()); }

    /// The server's kind in its driver's words ("Microsoft SQL Server", "Oracle", "SQLite"), as ODBC's
    /// SQL_DBMS_NAME gives it; empty when the link can't tell.
    virtual QString DbmsName() const { return {}; }
};

/// Opens a link or throws Error.
using ProviderFactory = std::function<std::unique_ptr<Provider>(const ConnectionOptions&)>;

/// The factory for a provider name in any letter case; throws Error for an unknown name.
ProviderFactory FindProvider(const QString& name);

/// While it lives, connections opened with this provider name use the factory, even if the name is a built-in one.
class ProviderRegistration {
public:
    ProviderRegistration(const QString& name, ProviderFactory factory);
    ~ProviderRegistration();
    Q_DISABLE_COPY_MOVE(ProviderRegistration)

private:
    QString FName;
    ProviderFactory FPrevious;
};

} // namespace zorvik
