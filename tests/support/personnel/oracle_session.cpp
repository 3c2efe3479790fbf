// The stand-in's Oracle SQL: one statement a call, "(+)" joins, the transaction statements, and DDL, which commits
// before and after itself and so ends even a read-only transaction. PL/SQL blocks run variables, SELECT ... INTO, IF,
// EXECUTE IMMEDIATE and procedure calls.
#include "data/sql_text.h"
#include "platform/error.h"
#include "support/personnel/personnel_database.h"
#include "support/personnel/server_session.h"

#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <array>

namespace zorvik {
namespace {

/// Oracle commits before and after each of these.
constexpr std::array Definitions = {"create", "alter",   "drop",  "truncate", "rename",  "grant",
                                    "revoke", "comment", "audit", "noaudit",  "analyze", "purge"};

// ALTER SESSION and ALTER SYSTEM begin like definitions but don't define anything, so they must
// not cause the commits that RunDefinition makes.
bool IsDefinition(const SqlTokens& statement)
{
    if (statement.Is(0, "alter") && (statement.Is(1, "session") || statement.Is(1, "system")))
        return false;
    return std::ranges::any_of(Definitions, [&](const char* word) { return statement.Is(0, word); });
}

// RunBatch sends a PL/SQL block to RunBlock and other text to RunSql. RunBlock binds the block's
// variables and walks its statements through RunStatements, RunIf and RunPlSql. EXECUTE IMMEDIATE
// leads back from there to RunSql or RunBlock by way of RunDynamic. Translate rewrites Oracle's
// SQL for SQLite.
class OracleSession final : public ServerSession {
public:
    OracleSession(PersonnelDatabase& server, const QString& user) : ServerSession(server, SqlDialect::Oracle, user)
    {
        // A virtual call in a constructor reaches the version of the class under construction,
        // which is the one below.
        CreateCatalogue(FDatabase);
    }

private:
    void CreateCatalogue(SqliteDatabase& database) override
    {
        // One row with one column named user, so that "select user from dual" gives the login name
        // in capitals, as Oracle does.
        database.Run("create temp view dual as select " + QuotedStr(LoginName().toUpper()) + " as user");
        database.Run("create temp view user_tables as "
                     "select upper(name) as table_name from main.sqlite_master where type = 'table'");
        // SQLite counts columns from 0 and Oracle from 1, hence cid + 1: the first column gets
        // column_id 1. Names are given in capitals, as Oracle stores unquoted ones.
        database.Run("create temp view user_tab_columns as select upper(T.name) as table_name, "
                     "upper(C.name) as column_name, C.cid + 1 as column_id "
                     "from main.sqlite_master T, pragma_table_info(T.name) C where T.type = 'table'");
    }

    void RunBatch(const SqlTokens& batch) override
    {
        // An empty text is null, bound or written.
        for (const SqlToken& token : batch) {
            if (token.Text.startsWith("@parameter") && Variable(token.Text) == Value(""))
                Variable(token.Text) = {};
        }
        if (batch.Is(0, "begin") || batch.Is(0, "declare"))
            RunBlock(batch);
        else if (!batch.isEmpty())
            RunSql(batch, true);
    }

    /// One statement of SQL, sent by the client or run by EXECUTE IMMEDIATE.
    void RunSql(const SqlTokens& statement, bool forClient)
    {
        if (statement.Is(0, "set") && statement.Is(1, "transaction")) {
            // Exactly these four words are taken. A fifth, such as a NAME clause, is refused
            // rather than ignored.
            if (!statement.Is(2, "read") || !statement.Is(3, "only") || statement.size() > 4)
                throw Error("The test server runs SET TRANSACTION READ ONLY only.");
            return MakeTransactionReadOnly();
        }
        if (statement.Is(0, "commit") || statement.Is(0, "rollback") || statement.Is(0, "savepoint"))
            return RunTransactionStatement(statement);
        // ALTER SESSION, SET ROLE and LOCK TABLE, which no SQL of the program or of a test sends.
        if ((statement.Is(0, "alter") && statement.Is(1, "session")) ||
            (statement.Is(0, "set") && statement.Is(1, "role")) ||
            (statement.Is(0, "lock") && statement.Is(1, "table")))
            throw Error("The test server doesn't run " + statement.Text(0, 2).trimmed().toUpper() + '.');
        if (IsDefinition(statement))
            return RunDefinition(statement);
        // SQLite would run WITH RECURSIVE, which Oracle doesn't know, so it has to be refused
        // before it gets there.
        if (statement.Is(0, "with") && statement.Is(1, "recursive"))
            RefuseSyntax(statement[1]);
        // FindInScope gives size() when it finds nothing, and the tests for a missing word in this
        // class rely on that. SQLite itself would answer a SELECT without FROM.
        if (statement.Is(0, "select") && statement.FindInScope(0, {"from"}) == statement.size())
            throw Error("ORA-00923: FROM keyword not found where expected");
        if (statement.Is(0, "select") || statement.Is(0, "with")) {
            // Rows go to the client only for a statement it sent itself. A SELECT run by EXECUTE
            // IMMEDIATE is carried out and its rows are dropped.
            if (forClient)
                RunForClient(statement);
            else
                RunStatement(statement);
            return;
        }
        if (statement.Is(0, "insert") || statement.Is(0, "update") || statement.Is(0, "delete") ||
            statement.Is(0, "merge"))
            return RunChange(statement);
        RefuseSyntax(statement[0]);
    }

    void RunChange(const SqlTokens& statement)
    {
        // The check comes first, so in a read-only transaction the change doesn't reach the
        // database. Changes from plain SQL and from blocks both pass here.
        if (Transaction().ReadOnly)
            throw Error("ORA-01456: may not perform insert/delete/update operation inside a READ ONLY transaction");
        RunStatement(statement);
    }

    void RunTransactionStatement(const SqlTokens& statement)
    {
        const qsizetype to = statement.FindInScope(1, {"to"});
        if (statement.Is(0, "savepoint")) {
            // Points at the word that stands where the name should be, or at SAVEPOINT itself when
            // nothing follows.
            if (!statement.IsName(1))
                RefuseSyntax(statement.value(1, statement[0]));
            // A savepoint can be the first statement of a transaction and then has to open it.
            if (Transaction().Count == 0)
                BeginTransaction();
            Savepoint(statement[1].Name());
        } else if (statement.Is(0, "rollback") && to < statement.size()) {
            // The word SAVEPOINT is optional. In "rollback to savepoint a" TO is at 1 and the name
            // at 3, in "rollback to a" the name is at 2.
            const qsizetype name = statement.Is(to + 1, "savepoint") ? to + 2 : to + 1;
            if (!RollbackToSavepoint(statement.value(name).Name()))
                throw Error("ORA-01086: savepoint '" + statement.value(name).Text.toUpper() +
                            "' never established in this session or is invalid");
        } else if (Transaction().Count > 0) {
            // COMMIT passes true and keeps the changes, a plain ROLLBACK passes false. With no
            // transaction open, either one does nothing.
            EndTransaction(statement.Is(0, "commit"));
        }
    }

    void RunDefinition(const SqlTokens& statement)
    {
        // The program defines with CREATE, ALTER and DROP only.
        if (!statement.Is(0, "create") && !statement.Is(0, "alter") && !statement.Is(0, "drop"))
            throw Error("The test server doesn't run " + statement[0].Text.toUpper() + '.');
        // This and the other refusals stand before the commit below, so a definition refused here
        // leaves the open transaction as it was.
        if (statement.Text().contains("@parameter"))
            throw Error("ORA-01027: bind variables not allowed for data definition operations");
        if (statement.Is(0, "create") && statement.Is(1, "table"))
            RequireColumnTypes(statement);
        // The commit before: it ends the transaction, and with it its being read-only.
        if (Transaction().Count > 0)
            EndTransaction(true);
        // The definition commits on its own, and the next statement begins a new transaction.
        const bool implicit = std::exchange(Transaction().Implicit, false);
        // The guard puts the setting back even when the definition throws. Otherwise the session
        // would go on without implicit transactions.
        const auto restore = qScopeGuard([this, implicit] { Transaction().Implicit = implicit; });
        RunForClient(statement);
    }

    void RunBlock(const SqlTokens& block)
    {
        QSet<QString> locals;
        qsizetype begin = 0;
        // Without DECLARE the block starts with BEGIN at 0 and has no locals.
        if (block.Is(0, "declare")) {
            begin = block.FindInScope(1, {"begin"});
            for (const SqlTokens& declaration : Split(Slice(block, 1, begin), ";")) {
                if (declaration.Is(0, "pragma") && declaration.Is(1, "autonomous_transaction"))
                    throw Error("The test server doesn't run autonomous transactions.");
                if (declaration.Is(0, "pragma"))
                    continue;
                // The assignment sign arrives as two tokens, ":" and "=", so the value starts two
                // places after the colon. In "n number := 5" the colon is at 2 and the 5 at 4. A
                // variable without a value starts as null.
                const qsizetype assign = declaration.FindInScope(1, {":"});
                Declare('@' + declaration[0].Text, assign < declaration.size()
                                                       ? Evaluate(Slice(declaration, assign + 2, declaration.size()))
                                                       : Value());
                // Kept in lower case because PL/SQL names ignore case; the search in the body
                // lowers its words as well.
                locals.insert(declaration[0].Text.toLower());
            }
        }
        // Looks for END from the back, which finds the block's own END and not an END IF within
        // it, and allows a name after it.
        qsizetype end = block.size() - 1;
        while (end > begin && !block.Is(end, "end"))
            --end;
        if (!block.Is(begin, "begin") || end <= begin)
            throw Error("PLS-00103: Encountered the symbol \"end-of-file\"");
        SqlTokens body = Slice(block, begin + 1, end);
        // The block's variables, where its statements name them, are bound like parameters.
        for (qsizetype i = 0; i < body.size(); ++i) {
            // A word after a dot is a column or member, and one before a parenthesis is a call, so
            // both keep their text even if a local has the same name. Elsewhere a local n becomes
            // @n.
            if (body[i].Type == SqlToken::Kind::Word && locals.contains(body[i].Text.toLower()) &&
                !body.Is(i - 1, ".") && !body.Is(i + 1, "("))
                body[i].Text = '@' + body[i].Text;
        }
        RunStatements(body);
    }

    void RunStatements(const SqlTokens& body)
    {
        for (qsizetype at = 0; at < body.size();) {
            if (body.Is(at, ";")) {
                ++at;
            } else if (body.Is(at, "if")) {
                at = RunIf(body, at);
            } else if (body.Is(at, "begin") || body.Is(at, "declare")) {
                throw Error("The test server runs no PL/SQL block within another.");
            } else {
                // The last statement may lack its semicolon: end is then body.size(), and at moves
                // past it, which ends the loop.
                const qsizetype end = body.FindInScope(at, {";"});
                RunPlSql(Slice(body, at, end));
                at = end + 1;
            }
        }
    }

    /// IF condition THEN statements [ELSE statements] END IF; gives the place after it.
    qsizetype RunIf(const SqlTokens& body, qsizetype at)
    {
        const qsizetype then = body.FindInScope(at, {"then"});
        qsizetype otherwise = -1, endIf = -1;
        // depth counts the IFs opened within this one. In "if a then if b then x; else y; end if;
        // end if;" the inner IF raises it to 1, so the inner ELSE is passed over. The first END IF
        // brings it back to 0, and the second is taken as the end.
        for (qsizetype i = then + 1, depth = 0; i < body.size() && endIf < 0; ++i) {
            // The IF in END IF must not count as a new one.
            if (body.Is(i, "if") && !body.Is(i - 1, "end"))
                ++depth;
            else if (body.Is(i, "end") && body.Is(i + 1, "if") && depth-- == 0)
                endIf = i;
            else if (depth == 0 && body.Is(i, "elsif"))
                throw Error("The test server runs IF ... ELSE ... END IF without ELSIF.");
            else if (depth == 0 && body.Is(i, "else") && otherwise < 0)
                otherwise = i;
        }
        if (then == body.size() || endIf < 0)
            throw Error("PLS-00103: Encountered the symbol \"end-of-file\"");
        // Only the chosen branch is run; the other is neither evaluated nor checked beyond the
        // search for its end.
        if (Evaluate(Slice(body, at + 1, then)).AsBoolean())
            RunStatements(Slice(body, then + 1, otherwise < 0 ? endIf : otherwise));
        else if (otherwise >= 0)
            RunStatements(Slice(body, otherwise + 1, endIf));
        // Goes on after the semicolon that follows END IF, so RunStatements meets the next
        // statement.
        return body.FindInScope(endIf, {";"}) + 1;
    }

    void RunPlSql(const SqlTokens& statement)
    {
        if (statement.isEmpty() || statement.Is(0, "null"))
            return;
        if (statement.Is(0, "commit") || statement.Is(0, "rollback") || statement.Is(0, "savepoint"))
            return RunTransactionStatement(statement);
        if (statement.Is(0, "execute") && statement.Is(1, "immediate")) {
            if (statement.FindInScope(2, {"into", "using"}) < statement.size())
                throw Error("The test server runs EXECUTE IMMEDIATE without INTO and USING.");
            return RunDynamic(Evaluate(Slice(statement, 2, statement.size())).AsString());
        }
        if (statement.Is(0, "select"))
            return RunSelectInto(statement);
        // RunBlock has already put "@" before the block's variables, so an assignment to one
        // starts with it, followed by ":" and "=".
        if (statement.value(0).Text.startsWith('@') && statement.Is(1, ":") && statement.Is(2, "=")) {
            // The right side is worked out before the variable is written, so n := n + 1 reads the
            // old n.
            const Value value = Evaluate(Slice(statement, 3, statement.size()));
            Variable(statement[0].Text) = value;
            return;
        }
        if (statement.Is(0, "insert") || statement.Is(0, "update") || statement.Is(0, "delete"))
            return RunChange(statement);
        // PL/SQL takes definitions only as text through EXECUTE IMMEDIATE. This must stand before
        // the last line, which would take the word for a procedure name.
        if (IsDefinition(statement))
            throw Error("PLS-00103: Encountered the symbol \"" + statement[0].Text.toUpper() + "\"");
        CallProcedure(statement);
    }

    /// The text of EXECUTE IMMEDIATE: one statement, or a block.
    void RunDynamic(const QString& text)
    {
        // The text is split into fresh tokens, so variables of the surrounding block are not bound
        // in it, just as in Oracle.
        const SqlTokens statement = Tokenize(text);
        if (statement.Is(0, "begin") || statement.Is(0, "declare"))
            RunBlock(statement);
        else if (!statement.isEmpty())
            RunSql(statement, false);
    }

    void RunSelectInto(const SqlTokens& statement)
    {
        const qsizetype into = statement.FindInScope(1, {"into"}), from = statement.FindInScope(into, {"from"});
        if (into == statement.size())
            throw Error("PLS-00428: an INTO clause is expected in this SELECT statement");
        // Cuts out the INTO part, which SQLite doesn't know: "select a, b into x, y from t" is run
        // as "select a, b from t", and x and y are kept as targets.
        SqlTokens query = Slice(statement, 0, into);
        query.append(Slice(statement, from, statement.size()));
        const Recordset rows = RunStatement(query);
        // Both errors come before the first assignment, so the variables keep their values when
        // there isn't exactly one row.
        if (rows.IsEmpty())
            throw Error("ORA-01403: no data found");
        if (rows.RecordCount() > 1)
            throw Error("ORA-01422: exact fetch returns more than requested number of rows");
        const QList<SqlTokens> targets = Split(Slice(statement, into + 1, from), ",");
        // Targets and columns are matched by their place in the list, not by name.
        for (qsizetype i = 0; i < targets.size(); ++i)
            Variable(targets[i].value(0).Text) = rows[0][static_cast<int>(i)];
    }

    /// name(arguments): a variable given as an argument takes what the procedure leaves in its place.
    void CallProcedure(const SqlTokens& statement)
    {
        qsizetype at = 0;
        // Skips the owner and the package: for owner.package.name, at goes from 0 to 2 to 4, and
        // the last name is the one called.
        while (statement.Is(at + 1, ".") && statement.IsName(at + 2))
            at += 2;
        if (!statement.IsName(at))
            RefuseSyntax(statement[at]);
        // With no words to look for, the search stops at the end of the scope, the parenthesis
        // that closes the arguments. Without a parenthesis, close is at + 1 and the argument list
        // stays empty.
        const qsizetype close = statement.Is(at + 1, "(") ? statement.FindInScope(at + 2, {}) : at + 1;
        const QList<SqlTokens> written =
            close > at + 1 ? Split(Slice(statement, at + 2, close), ",") : QList<SqlTokens>();
        Values arguments;
        for (const SqlTokens& argument : written)
            arguments.push_back(Evaluate(argument));
        Call(statement[at].Name(), arguments);
        for (qsizetype i = 0; i < written.size(); ++i) {
            const QString& variable = written[i].value(0).Text;
            // Just an argument that is a lone block variable can take a value back. An expression
            // such as @n + 1 has no place for it, and the client's own parameters are left as
            // sent.
            if (written[i].size() == 1 && variable.startsWith('@') && !variable.startsWith("@parameter"))
                Variable(variable) = arguments[static_cast<size_t>(i)];
        }
    }

    /// The table whose column carries the "(+)" of a condition; empty when there is none.
    static QString OuterTableOf(const SqlTokens& condition)
    {
        // A table, a dot and a column stand before the "(", so the search can start at 3. In "a.id
        // = b.id(+)" the parenthesis is at 7 and the table b at 4.
        for (qsizetype i = 3; i < condition.size(); ++i) {
            if (condition.Is(i, "(") && condition.Is(i + 1, "+") && condition.Is(i + 2, ")"))
                return condition[i - 3].Text;
        }
        return {};
    }

    SqlTokens Translate(SqlTokens tokens) const override
    {
        // One call carries one statement, so a semicolon is refused, even at the end.
        if (std::ranges::any_of(tokens, [](const SqlToken& token) { return token.Is(";"); }))
            throw Error("ORA-00911: invalid character");
        // Oracle has SUBSTR only, while SQLite may know both names and would let the wrong one
        // pass.
        if (std::ranges::any_of(tokens, [](const SqlToken& token) { return token.Is("substring"); }))
            throw Error("ORA-00904: \"SUBSTRING\": invalid identifier");
        for (SqlToken& token : tokens) {
            if (token.Type == SqlToken::Kind::Literal && token.Text == "''")
                token = {SqlToken::Kind::Word, "null", token.Lead};
        }
        if (!tokens.Text().contains("(+)"))
            return tokens;

        // Without ORDER BY, order is tokens.size(), so the conditions run to the end and nothing
        // is added after them.
        const qsizetype from = tokens.FindInScope(0, {"from"}), where = tokens.FindInScope(from, {"where"});
        const qsizetype order = tokens.FindInScope(where, {"order"});
        // The empty key collects the conditions without "(+)". It starts with "1", which is true
        // in SQLite, so the WHERE written below has a condition even when the joins take the rest.
        QHash<QString, QStringList> conditionsByOuterTable = {{"", {"1"}}};
        for (const SqlTokens& condition : Split(Slice(tokens, where + 1, order), "and"))
            conditionsByOuterTable[OuterTableOf(condition)].append(condition.Text().remove("(+)"));

        QString tables;
        for (const SqlTokens& table : Split(Slice(tokens, from + 1, where), ",")) {
            // The last word of a table's entry is its alias, or its name if it has none, and that
            // is what the conditions use. "from a, b where a.id = b.id(+) and a.x = 1" becomes
            // "from a left join b on a.id = b.id where 1 and a.x = 1".
            if (const QStringList on = conditionsByOuterTable.value(table.last().Text); !on.isEmpty())
                tables += " left join " + table.Text() + " on " + on.join(" and ");
            else
                tables += (tables.isEmpty() ? "" : ",") + table.Text();
        }
        // The select list before FROM and the ORDER BY are taken over as written, and the new text
        // is split into tokens again for the caller.
        return Tokenize(tokens.Text(0, from + 1) + tables + " where " + conditionsByOuterTable[""].join(" and ") +
                        tokens.Text(order, tokens.size()));
    }
};

} // namespace

std::unique_ptr<Provider> OpenOracleSession(PersonnelDatabase& server, const QString& user)
{
    return std::make_unique<OracleSession>(server, user);
}

} // namespace zorvik
