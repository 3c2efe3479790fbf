// The stand-in's Transact-SQL: the system catalogue, and batches of statements separated by semicolons, with
// DECLARE, SET, IF, BEGIN ... END and EXEC.
#include "platform/error.h"
#include "support/personnel/personnel_database.h"
#include "support/personnel/server_session.h"

namespace zorvik {
namespace {

class SqlServerSession final : public ServerSession {
public:
    SqlServerSession(PersonnelDatabase& server, const QString& user, const QString& catalog) : ServerSession(server)
    {
        // An object's id is its name in lower case.
        FDatabase.Run("create temp view sysobjects as "
                      "select name collate nocase as name, lower(name) as id, kind as xtype, kind as type from "
                      "(select name, iif(type = 'view', 'V', 'U') as kind from main.sqlite_master "
                      " union all select name, 'U' from temp.sqlite_master where name like '#%' "
                      " union all select name, 'P' from sysprocedures)");
        FDatabase.Run(
            "create temp view syscolumns as select C.name collate nocase as name, lower(T.name) as id, "
            "C.cid as colorder from main.sqlite_master T, pragma_table_info(T.name) C where T.type = 'table'");
        FDatabase.Run(R"(create temp view sysfiles as select 'd:\data\hr.mdf' as filename)");

        const int isOwner = user == PersonnelDatabase::Admin.User;
        Define("system_user", [user](const QStringList&) { return user; });
        Define("db_name", [catalog](const QStringList&) { return catalog; });
        Define("is_member", [isOwner](const QStringList&) { return isOwner; });
        Define("is_srvrolemember", [isOwner](const QStringList&) { return isOwner; });
        Define("quotename", [](const QStringList& name) { return QString('[' + name[0] + ']'); });
        Define("charindex",
               [](const QStringList& texts) { return texts[1].indexOf(texts[0], 0, Qt::CaseInsensitive) + 1; });
        Define("object_id", [this](const QStringList& name) {
            const bool inTempDb = name[0].startsWith("tempdb..");
            const QString id = name[0].section('.', -1).remove('[').remove(']').toLower();
            return !KindOf(id).isEmpty() && inTempDb == id.startsWith('#') ? Value(id) : Value();
        });
        Define("objectproperty", [this](const QStringList& arguments) {
            return static_cast<int>(KindOf(arguments[0]) == (arguments[1] == "IsView" ? "V" : "P"));
        });
    }

private:
    QString KindOf(const QString& id)
    {
        const Recordset objects = FDatabase.Run("select xtype from sysobjects where id = ?", {id});
        return objects.IsEmpty() ? QString() : objects[0][0].AsString();
    }

    void RunBatch(const SqlTokens& batch) override
    {
        // Only a batch's first statement may call a procedure without EXEC.
        const bool bareCall = !batch.isEmpty() && batch.first().Text.startsWith("Pr_");
        const SqlTokens tokens = bareCall ? Tokenize("exec " + batch.Text()) : batch;
        for (qsizetype at = 0; at < tokens.size();)
            at = Step(tokens, at, true);
    }

    /// Runs, or only passes over, the statement that begins at `at`, and gives the place of the next.
    qsizetype Step(const SqlTokens& tokens, qsizetype at, bool run)
    {
        if (tokens.Is(at, "if")) {
            const qsizetype body = tokens.FindInScope(at + 1, {"begin", "drop", "exec", "set"});
            return Step(tokens, body, run && Evaluate(Slice(tokens, at + 1, body)).AsBoolean());
        }
        if (tokens.Is(at, "begin")) {
            for (++at; !tokens.Is(at, "end"); at = Step(tokens, at, run)) {
                if (at >= tokens.size())
                    throw Error("BEGIN without END.");
            }
            return at + 1;
        }
        const qsizetype end = tokens.FindInScope(at, {";"});
        if (run && end > at)
            RunSimple(Slice(tokens, at, end));
        return end + 1;
    }

    void RunSimple(const SqlTokens& statement)
    {
        const SqlTokens rest = Slice(statement, 1, statement.size());
        if (statement.Is(0, "declare")) {
            for (const SqlTokens& declaration : Split(rest, ","))
                Declare(declaration.first().Text);
        } else if (statement.Is(0, "set") && rest.Is(1, "=")) {
            const Value value = Evaluate(Slice(rest, 2, rest.size()));
            Variable(rest.first().Text) = value;
        } else if (statement.Is(0, "exec") || statement.Is(0, "execute")) {
            Exec(rest);
        } else {
            RunForClient(statement);
        }
    }

    /// (text), or [@code =] name arguments
    void Exec(const SqlTokens& call)
    {
        if (call.Is(0, "("))
            return RunBatch(Tokenize(Evaluate(call).AsString()));
        qsizetype name = call.Is(1, "=") ? 2 : 0;
        while (call.Is(name, ".") || call.Is(name + 1, "."))
            ++name;
        const QList<SqlTokens> written = Split(Slice(call, name + 1, call.size()), ",");
        Values arguments;
        for (const SqlTokens& argument : written) {
            if (argument.size() != (argument.Is(1, "output") ? 2 : 1))
                throw Error("An argument of a procedure can't be an expression.");
            arguments.push_back(Evaluate(Slice(argument, 0, 1)));
        }
        const int code = Call(call[name].Text, arguments);
        for (qsizetype i = 0; i < written.size(); ++i) {
            if (written[i].Is(1, "output"))
                Variable(written[i].first().Text) = arguments[static_cast<size_t>(i)];
        }
        if (call.Is(1, "="))
            Variable(call.first().Text) = code;
    }

    SqlTokens Translate(SqlTokens tokens) const override
    {
        const auto isText = [&](qsizetype i) {
            return i >= 0 && i < tokens.size() &&
                   (tokens[i].Type == SqlToken::Kind::Literal || tokens[i].Text.startsWith('@'));
        };
        for (qsizetype i = 0; i < tokens.size(); ++i) {
            if (tokens.Is(i, "top")) {
                tokens.InsertSql(tokens.FindInScope(i, {}), "limit " + tokens[i + 1].Text);
                tokens.remove(i--, 2);
            } else if (tokens.Is(i, "dbo") && tokens.Is(i + 1, ".")) {
                tokens[i].Text = "main";
            } else if (tokens.Is(i, "N") && isText(i + 1) && tokens[i + 1].Lead.isEmpty()) {
                tokens[i].Text.clear();
            } else if (tokens.Is(i, "+") && (isText(i - 1) || isText(i + 1) || tokens.Is(i + 1, "case"))) {
                tokens[i].Text = "||";
            } else if (tokens.Is(i, "isnull")) {
                tokens[i].Text = "ifnull";
            } else if (tokens.Is(i, "system_user")) {
                tokens[i].Text += "()";
            } else if (tokens[i].Text.startsWith('#')) {
                tokens[i].Text = "temp." + SqliteName(tokens[i].Text);
            }
        }
        return tokens;
    }
};

} // namespace

std::unique_ptr<Provider> OpenSqlServerSession(PersonnelDatabase& server, const QString& user, const QString& catalog)
{
    return std::make_unique<SqlServerSession>(server, user, catalog);
}

} // namespace zorvik
