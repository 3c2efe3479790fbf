/*
 * Runs Transact-SQL batches on SQLite, imitating the server's control flow, transactions and
 * errors. RunBatch goes over the tokens twice with Step, first to check every statement and then
 * to run them. Step handles IF, BEGIN and TRY blocks and passes a single statement to Check or to
 * Run, from which RunSimple picks the handler for its first word. Handlers rewrite what SQLite
 * lacks and end in the base class, for whose statements Translate supplies SQLite's spelling.
 * FDoomed is shared by all of this: Run sets it after a failed definition inside TRY, and writing,
 * COMMIT, SAVE and the end of the batch consult it.
 */
#include "support/personnel/sql_server_session.h"

#include "platform/error.h"
#include "support/personnel/transact_sql_batch.h"

#include <QScopeGuard>

#include <algorithm>
#include <array>

namespace zorvik {
namespace {

/// Words that begin statements in SQLite's dialect and not in SQL Server's.
constexpr std::array SqliteWords = {"analyze", "attach",  "detach",    "explain", "pragma", "reindex",
                                    "release", "replace", "savepoint", "vacuum",  "values"};

/// The options that SET knows.
constexpr char SetOptions[] =
    "ansi_defaults ansi_null_dflt_off ansi_null_dflt_on ansi_nulls ansi_padding ansi_warnings arithabort arithignore "
    "concat_null_yields_null context_info cursor_close_on_commit datefirst dateformat deadlock_priority fips_flagger "
    "fmtonly forceplan identity_insert implicit_transactions language lock_timeout nocount noexec numeric_roundabort "
    "offsets parseonly query_governor_cost_limit quoted_identifier remote_proc_transactions rowcount showplan_all "
    "showplan_text showplan_xml statistics textsize transaction xact_abort";

// The constructor defines a function of this name that throws the server's message, and RunData
// hands the name to WithRecursionLimit. Both must use the same one.
const char* const RecursionExhausted = "recursion_exhausted";

/// What a transaction that an error has doomed refuses.
const char* const Uncommittable =
    "The current transaction cannot be committed and cannot support operations that write "
    "to the log file. Roll back the transaction.";

bool IsAnyOf(const SqlTokens& tokens, qsizetype index, std::initializer_list<const char*> words)
{
    return std::ranges::any_of(words, [&](const char* word) { return tokens.Is(index, word); });
}

// RunBatch asks this so as not to take such a word for a procedure's name, and Check so as to
// refuse it.
bool IsSqliteWord(const SqlTokens& tokens, qsizetype index)
{
    return std::ranges::any_of(SqliteWords, [&](const char* word) { return tokens.Is(index, word); });
}

/// The names of SET a, b, c ON, and the index of what they are set to.
std::pair<QStringList, qsizetype> SetNames(const SqlTokens& statement)
{
    // For SET ansi_nulls, nocount ON the names stand at 1 and 3, and the index returned is 4, that
    // of ON. Without any name the list is empty, which Set refuses.
    QStringList names;
    qsizetype at = 1;
    for (; statement.IsName(at); at += 2) {
        names.append(statement[at].Text.toLower());
        if (!statement.Is(at + 1, ","))
            return {names, at + 1};
    }
    return {names, at};
}

/// SELECT, INSERT, UPDATE or DELETE, also after a WITH; else the statement's first word.
QString MainVerb(const SqlTokens& statement)
{
    // The search stays outside parentheses, so the SELECT inside a common table expression is
    // passed over: WITH T AS (SELECT ...) DELETE ... gives "delete".
    const qsizetype verb =
        statement.Is(0, "with") ? statement.FindInScope(1, {"select", "insert", "update", "delete"}) : 0;
    return statement.value(verb).Text.toLower();
}

/// Whether a query, or a query inside it, has a FROM clause; the FROM of TRIM(' ' FROM x) is none.
bool HasFromClause(const SqlTokens& query)
{
    // For each open parenthesis, whether it is TRIM's.
    QList<bool> inTrim;
    // Only the innermost open parenthesis decides. In trim((select a from t)) the FROM stands in a
    // parenthesis that isn't TRIM's own, and so it counts.
    for (qsizetype i = 0; i < query.size(); ++i) {
        if (query.Is(i, "("))
            inTrim.append(query.Is(i - 1, "trim"));
        else if (query.Is(i, ")") && !inTrim.isEmpty())
            inTrim.removeLast();
        else if (query.Is(i, "from") && (inTrim.isEmpty() || !inTrim.last()))
            return true;
    }
    return false;
}

/// Whether the statement writes, which a doomed transaction refuses.
bool Writes(const SqlTokens& statement)
{
    const QString verb = MainVerb(statement);
    // SELECT INTO creates a table, so it counts as writing.
    if (verb == "select")
        return statement.FindInScope(0, {"into"}) < statement.size();
    // EXEC isn't listed, because the statements of a text that it runs come through Run one by one
    // and are tested there.
    static const QStringList writing = {"alter", "create", "delete", "drop", "insert", "merge", "truncate", "update"};
    return writing.contains(verb);
}

/// Whether TRY catches the error: not one by which the stand-in says what it doesn't run.
bool IsCaught(const Error& error)
{
    return !MessageOf(error).startsWith("The test server");
}

/// The target or the source of a MERGE: a table or a parenthesized query, and its alias, which a table may go without.
std::pair<QString, QString> MergeTable(const SqlTokens& part)
{
    // `at` moves past the table and then past AS. For dbo.T as X it goes from 0 to 2 at the dot,
    // to 3 after T and to 4 after AS, where the last of the five tokens is the alias.
    qsizetype at = 0;
    if (part.Is(0, "(")) {
        at = part.FindInScope(1, {}) + 1;
    } else {
        while (part.IsName(at) && part.Is(at + 1, "."))
            at += 2;
        if (!part.IsName(at++))
            throw Error("The test server runs MERGE of a table, from a table or a query.");
    }
    const QString table = part.Text(0, at);
    if (part.Is(at, "as"))
        ++at;
    // A query without an alias doesn't return here and fails the next test, as no token is left
    // for the alias.
    if (at == part.size() && !part.Is(0, "("))
        return {table, {}};
    if (at + 1 != part.size() || !part.IsName(at))
        throw Error("The test server runs MERGE of a table, from a table or a query.");
    return {table, part[at].Text};
}

} // namespace

SqlServerSession::SqlServerSession(PersonnelDatabase& server, const QString& user, const QString& catalog)
    : ServerSession(server, SqlDialect::TransactSql, user), FCatalog(catalog)
{
    // Called from this constructor because a virtual call made in the base class's constructor
    // wouldn't reach this class's override.
    CreateCatalogue(FDatabase);
    // The first three are written without parentheses in Transact-SQL; Translate adds them, so
    // that they reach these functions.
    for (const char* name : {"system_user", "current_user", "session_user", "user_name", "suser_sname"})
        Define(name, [this](const QStringList&) { return LoginName(); });
    Define("db_name", [this](const QStringList&) { return FCatalog; });
    // The role asked for is ignored here and in the next function: an owner is a member of every
    // role, and anybody else of none.
    Define("is_member", [this](const QStringList&) { return static_cast<int>(IsOwner()); });
    Define("is_srvrolemember", [this](const QStringList&) { return static_cast<int>(IsOwner()); });
    Define("quotename", [](const QStringList& name) { return QString('[' + name[0] + ']'); });
    // indexOf counts from 0 and gives -1 for no match, so adding 1 gives the server's positions:
    // 'b' in 'abc' is 2, and a missing text is 0.
    Define("charindex",
           [](const QStringList& texts) { return texts[1].indexOf(texts[0], 0, Qt::CaseInsensitive) + 1; });
    // An object's id is its name in lower case.
    Define("object_id", [this](const QStringList& name) {
        const bool inTempDb = name[0].startsWith("tempdb..");
        const QString id = name[0].section('.', -1).remove('[').remove(']').toLower();
        // The tempdb.. prefix and the # must go together: tempdb..#t is found, while a bare #t or
        // tempdb..t gives null. For dbo.[Staff] the id is staff. An unknown object gives null too.
        return !KindOf(id).isEmpty() && inTempDb == id.startsWith('#') ? Value(id) : Value();
    });
    Define("objectproperty", [this](const QStringList& arguments) {
        // Any property other than IsView is answered as the question whether the object is a
        // procedure. An unknown object has an empty kind and gives 0.
        return static_cast<int>(KindOf(arguments[0]) == (arguments[1] == "IsView" ? "V" : "P"));
    });
    // The count is tested first, so without a transaction the answer is 0 whatever FDoomed holds.
    Define("xact_state", [this](const QStringList&) { return Transaction().Count == 0 ? 0 : FDoomed ? -1 : 1; });
    Define(RecursionExhausted, [](const QStringList& limit) -> Value {
        throw Error("The statement terminated. The maximum recursion " + limit.value(0) +
                    " has been exhausted before statement completion.");
    });
}

void SqlServerSession::CreateCatalogue(SqliteDatabase& database)
{
    // Tables are U, views V and procedures P. The id is the lower-case name that object_id
    // returns, so the two can be compared directly. From the temporary schema only names with #
    // are taken, which keeps these catalogue views themselves out of the list.
    database.Run("create temp view sysobjects as "
                 "select name collate nocase as name, lower(name) as id, kind as xtype, kind as type from "
                 "(select name, iif(type = 'view', 'V', 'U') as kind from main.sqlite_master "
                 " union all select name, 'U' from temp.sqlite_master where name like '#%' "
                 " union all select name, 'P' from sysprocedures)");
    database.Run("create temp view syscolumns as select C.name collate nocase as name, lower(T.name) as id, "
                 "C.cid as colorder from main.sqlite_master T, pragma_table_info(T.name) C where T.type = 'table'");
    database.Run(R"(create temp view sysfiles as select 'd:\data\hr.mdf' as filename)");
}

QString SqlServerSession::KindOf(const QString& id)
{
    // The id has to be in lower case already, since it is compared exactly with lower(name).
    const Recordset objects = FDatabase.Run("select xtype from sysobjects where id = ?", {id});
    return objects.IsEmpty() ? QString() : objects[0][0].AsString();
}

Value SqlServerSession::SystemVariable(const QString& name) const
{
    if (name.compare("@@trancount", Qt::CaseInsensitive) == 0)
        return Transaction().Count;
    // Of the options, only NOCOUNT (512) is kept as the server keeps it.
    if (name.compare("@@options", Qt::CaseInsensitive) == 0)
        return CountsRows() ? 0 : 512;
    return ServerSession::SystemVariable(name);
}

bool SqlServerSession::BeginsTransaction(const SqlTokens& statement) const
{
    // The server's list for IMPLICIT_TRANSACTIONS ON; BEGIN TRANSACTION is RunTransactionStatement's.
    // A SELECT that reads no table begins nothing, as SELECT GETDATE() doesn't.
    const QString verb = MainVerb(statement);
    if (verb == "select")
        return HasFromClause(statement);
    static const QStringList listed = {"create", "delete", "drop",   "fetch",    "grant", "insert",
                                       "merge",  "open",   "revoke", "truncate", "update"};
    // ALTER needs its second word: ALTER TABLE begins a transaction, ALTER VIEW doesn't.
    return listed.contains(verb) || (statement.Is(0, "alter") && statement.Is(1, "table"));
}

bool SqlServerSession::CountsRows() const
{
    // Until SET NOCOUNT has run the value is empty, and rows are counted. The setting is part of
    // FContext, so one made in a text run by EXEC ends with that text.
    return FContext.Settings.Others.value("nocount").compare("on", Qt::CaseInsensitive) != 0;
}

void SqlServerSession::RunBatch(const SqlTokens& batch)
{
    // A copy, because EXEC may be put in front: sp_who 'x' becomes exec sp_who 'x'. SQLite's own
    // words, END and ELSE are left alone, so that the checking pass refuses them instead of a
    // procedure of that name being looked for.
    SqlTokens tokens = batch;
    // The first statement of a batch may call a procedure without EXEC.
    if (tokens.IsName(0) && !IsStatementWord(tokens, 0) && !IsSqliteWord(tokens, 0) &&
        !IsAnyOf(tokens, 0, {"end", "else", "with"}))
        tokens.InsertSql(0, "exec");
    // The server reads the whole batch before it runs any of it.
    for (qsizetype at = 0; at < tokens.size();)
        at = Step(tokens, at, false);
    const auto run = [&] {
        for (qsizetype at = 0; at < tokens.size();)
            at = Step(tokens, at, true);
    };
    // A nested text leaves a doomed transaction as it is, since a CATCH in the batch that called
    // it may still ask for XACT_STATE() and roll back.
    if (FNesting > 0)
        return run();
    // At the end of the outermost batch the server rolls back a transaction that can only be rolled back.
    try {
        run();
    } catch (const Error&) {
        // The client gets the error that broke the batch, not the message below.
        if (FDoomed)
            EndTransaction(false);
        throw;
    }
    // Reached when a CATCH has taken the error but nothing has rolled the transaction back.
    if (FDoomed) {
        EndTransaction(false);
        throw Error("Uncommittable transaction is detected at the end of the batch. The transaction is rolled back.");
    }
}

// Handles one statement or block from `at` on and gives the index after it. With `run` false it
// only checks, but it walks the same tokens, and that is how branches not taken are skipped and
// the ends of blocks found.
qsizetype SqlServerSession::Step(const SqlTokens& tokens, qsizetype at, bool run)
{
    if (tokens.Is(at, ";"))
        return at + 1;
    // An END or ELSE that belongs to an open block or IF is consumed by the code for that block,
    // so one met here is misplaced. Past the end, the last token is the one blamed.
    if (at >= tokens.size() || tokens.Is(at, "end") || tokens.Is(at, "else"))
        RefuseSyntax(tokens.value(at, tokens.last()));
    if (tokens.Is(at, "if")) {
        // For IF this is the end of the condition, where the body begins. No tokens between the
        // two means that the condition is missing.
        const qsizetype body = StatementEnd(tokens, at);
        if (body == at + 1 || !IsStatementWord(tokens, body))
            RefuseSyntax(tokens.value(body, tokens.last()));
        // The condition is evaluated only when running. For IF 1 = 2 SELECT 1 ELSE SELECT 2,
        // `holds` is false, so the first SELECT is merely checked and the second one runs. In the
        // checking pass neither runs.
        const bool holds = run && Evaluate(Slice(tokens, at + 1, body)).AsBoolean();
        qsizetype next = Step(tokens, body, holds);
        if (tokens.Is(next, "else")) {
            if (tokens.Is(next - 1, ";"))
                RefuseSyntax(tokens[next]);
            next = Step(tokens, next + 1, run && !holds);
        }
        return next;
    }
    if (tokens.Is(at, "begin") && tokens.Is(at + 1, "try"))
        return TryCatch(tokens, at, run);
    if (tokens.Is(at, "begin") && tokens.Is(at + 1, "catch"))
        RefuseSyntax(tokens[at + 1]);
    // BEGIN TRAN and BEGIN DISTRIBUTED TRAN are single statements without an END, so they go on to
    // the code below.
    if (tokens.Is(at, "begin") && !IsAnyOf(tokens, at + 1, {"tran", "transaction", "distributed"})) {
        // The loop ends at the END of this very block, because Step takes inner blocks whole.
        // Running out of tokens means that END is missing.
        for (++at; !tokens.Is(at, "end"); at = Step(tokens, at, run)) {
            if (at >= tokens.size())
                RefuseSyntax(tokens.last());
        }
        // A semicolon after END isn't consumed here; the next Step takes it as an empty statement.
        return at + 1;
    }
    const qsizetype end = StatementEnd(tokens, at);
    const SqlTokens statement = Slice(tokens, at, end);
    if (run) {
        Run(statement);
    } else {
        Check(statement);
        // These two rules concern what follows the statement, which Check can't see in its slice.
        // The checking pass covers every token, so the running pass needn't repeat them.
        if (tokens.Is(end, "with"))
            throw Error("Incorrect syntax near the keyword 'with'. If this statement is a common table expression, "
                        "the previous statement must be terminated with a semicolon.");
        if (statement.Is(0, "merge") && !tokens.Is(end, ";"))
            throw Error("A MERGE statement must be terminated by a semi-colon (;).");
    }
    // The semicolon counts as part of the statement, so the index returned is already that of the
    // next one.
    return tokens.Is(end, ";") ? end + 1 : end;
}

// Goes from statement to statement rather than looking for the next END, which might close an
// inner block or a CASE.
qsizetype SqlServerSession::BlockEnd(const SqlTokens& tokens, qsizetype from)
{
    qsizetype at = from;
    while (!tokens.Is(at, "end")) {
        if (at >= tokens.size())
            RefuseSyntax(tokens.last());
        at = Step(tokens, at, false);
    }
    return at;
}

qsizetype SqlServerSession::TryCatch(const SqlTokens& tokens, qsizetype at, bool run)
{
    // BEGIN TRY statements END TRY BEGIN CATCH [statements] END CATCH, with nothing between END TRY and BEGIN CATCH.
    const qsizetype tryFrom = at + 2;
    // An empty TRY block is refused; an empty CATCH block is allowed and just swallows the error.
    if (tokens.Is(tryFrom, "end"))
        RefuseSyntax(tokens[tryFrom]);
    // Both blocks are walked without running even in the running pass, because the place of CATCH
    // must be known before a statement of TRY can fail.
    const qsizetype tryEnd = BlockEnd(tokens, tryFrom);
    if (!tokens.Is(tryEnd + 1, "try"))
        RefuseSyntax(tokens.value(tryEnd + 1, tokens.last()));
    if (!tokens.Is(tryEnd + 2, "begin") || !tokens.Is(tryEnd + 3, "catch"))
        RefuseSyntax(tokens.value(tryEnd + 2, tokens.last()));
    const qsizetype catchFrom = tryEnd + 4;
    const qsizetype catchEnd = BlockEnd(tokens, catchFrom);
    if (!tokens.Is(catchEnd + 1, "catch"))
        RefuseSyntax(tokens.value(catchEnd + 1, tokens.last()));
    const qsizetype next = tokens.Is(catchEnd + 2, ";") ? catchEnd + 3 : catchEnd + 2;
    if (!run)
        return next;

    bool caught = false;
    {
        // A counter, since TRY blocks nest. The inner braces make the guard lower it before CATCH
        // runs, so a failed definition in CATCH dooms the transaction only if another TRY is
        // around it.
        ++FTrying;
        const auto leave = qScopeGuard([this] { --FTrying; });
        try {
            for (qsizetype i = tryFrom; i < tryEnd;)
                i = Step(tokens, i, true);
        } catch (const Error& error) {
            if (!IsCaught(error))
                throw;
            // The remaining statements of TRY are skipped; those that ran before the error keep
            // their effect unless CATCH rolls them back.
            caught = true;
        }
    }
    // An error in CATCH goes to the caller.
    for (qsizetype i = catchFrom; caught && i < catchEnd;)
        i = Step(tokens, i, true);
    return next;
}

void SqlServerSession::Run(const SqlTokens& statement)
{
    // Reading goes on in a doomed transaction: a SELECT without INTO passes this test.
    if (FDoomed && Writes(statement))
        throw Error(Uncommittable);
    try {
        RunSimple(statement);
    } catch (const Error& error) {
        // Inside TRY the server dooms the transaction at most errors of a definition, and at any error under
        // XACT_ABORT ON, which the stand-in doesn't run.
        if (FTrying > 0 && Transaction().Count > 0 && IsCaught(error) &&
            IsAnyOf(statement, 0, {"create", "alter", "drop"}))
            FDoomed = true;
        // The error goes on to TryCatch after FDoomed is set, so that the first statement of CATCH
        // already sees XACT_STATE() as -1. When EXEC of a text fails this way, the definition
        // inside it has set the flag, and the outer EXEC changes nothing.
        throw;
    }
}

void SqlServerSession::Check(const SqlTokens& statement)
{
    if (statement.Is(0, "with") && statement.Is(1, "recursive"))
        RefuseSyntax(statement[1]);
    if (IsSqliteWord(statement, 0) || !IsStatementWord(statement, 0))
        RefuseSyntax(statement[0]);
    if (statement.Is(0, "insert") && statement.Is(1, "or"))
        RefuseSyntax(statement[1]);
    for (const SqlToken& token : statement) {
        // The error names the backquote itself, not the whole quoted name.
        if (token.Type == SqlToken::Kind::QuotedName && token.Text.startsWith('`'))
            RefuseSyntax({SqlToken::Kind::Symbol, "`"});
    }
    if (statement.Is(0, "create") && statement.Is(1, "table"))
        RequireColumnTypes(statement);
}

void SqlServerSession::RunSimple(const SqlTokens& statement)
{
    const SqlTokens rest = Slice(statement, 1, statement.size());
    if (statement.Is(0, "declare")) {
        for (const SqlTokens& declaration : Split(rest, ",")) {
            if (!declaration.value(0).Text.startsWith('@') || IsAnyOf(declaration, 1, {"table", "cursor"}))
                throw Error("The test server declares scalar variables only.");
            // Both searches stay outside parentheses. In @n decimal(10, 2) = 5 the comma doesn't
            // split the declaration, and the value is 5. The type is not used, and without "=" the
            // variable is null.
            const qsizetype equals = declaration.FindInScope(1, {"="});
            const Value value =
                equals < declaration.size() ? Evaluate(Slice(declaration, equals + 1, declaration.size())) : Value();
            Declare(declaration.first().Text, value);
        }
    } else if (statement.Is(0, "set")) {
        Set(statement);
    } else if (statement.Is(0, "exec") || statement.Is(0, "execute")) {
        Exec(rest);
    } else if (IsAnyOf(statement, 0, {"begin", "commit", "rollback", "save"})) {
        // A BEGIN that opens a block has been handled by Step, so one that arrives here begins a
        // transaction.
        RunTransactionStatement(statement);
    } else if (statement.Is(0, "print")) {
        // A message for the client, which the provider doesn't pass on.
        Evaluate(rest);
    } else if (statement.Is(0, "truncate")) {
        if (!rest.Is(0, "table"))
            RefuseSyntax(rest.value(0, statement[0]));
        // SQLite has no TRUNCATE, so TRUNCATE TABLE t runs as delete from t. Both verbs are on the
        // list in BeginsTransaction, so implicit mode treats them alike.
        RunData(Tokenize("delete from " + rest.Text(1, rest.size())));
    } else if (statement.Is(0, "merge")) {
        RunMerge(statement);
    } else if (IsAnyOf(statement, 0, {"select", "insert", "update", "delete", "with", "create", "alter", "drop"})) {
        RunData(statement);
    } else {
        // The message begins with the words that IsCaught looks for, so a TRY around such a
        // statement can't hide it.
        throw Error("The test server doesn't run " + statement[0].Text.toUpper() + " statements.");
    }
}

void SqlServerSession::RunData(const SqlTokens& statement)
{
    const SqlTokens tokens = WithRecursionLimit(statement, RecursionExhausted);
    // The "=" tells SELECT @a = x, which assigns, from SELECT @a, which answers the client with a
    // value.
    if (tokens.Is(0, "select") && tokens.value(1).Text.startsWith('@') && tokens.Is(2, "="))
        return AssignBySelect(tokens);
    RunForClient(tokens);
}

void SqlServerSession::AssignBySelect(const SqlTokens& statement)
{
    // SELECT @a = x, @b = y FROM ...: the values of the last row, none without rows; no result for the client.
    const qsizetype from = statement.FindInScope(1, {"from", "where", "group", "order"});
    QStringList variables, expressions;
    for (const SqlTokens& assignment : Split(Slice(statement, 1, from), ",")) {
        if (!assignment.value(0).Text.startsWith('@') || !assignment.Is(1, "="))
            throw Error(
                "A SELECT statement that assigns a value to a variable must not be combined with data-retrieval "
                "operations.");
        variables.append(assignment[0].Text);
        expressions.append(assignment.Text(2, assignment.size()));
    }
    // SELECT @a = x, @b = y FROM t runs as select x,y from t. RunStatement gives the rows back
    // here instead of keeping them for the client, and begins the implicit transaction where one
    // is due.
    const Recordset rows =
        RunStatement(Tokenize("select " + expressions.join(',') + statement.Text(from, statement.size())));
    // Without rows the variables keep the values they had; they aren't set to null.
    if (rows.IsEmpty())
        return;
    for (qsizetype i = 0; i < variables.size(); ++i)
        Variable(variables[i]) = rows[rows.RecordCount() - 1][static_cast<int>(i)];
}

void SqlServerSession::RunMerge(const SqlTokens& statement)
{
    // MERGE [INTO] target [[AS] alias] USING source [[AS] alias] ON condition, with WHEN MATCHED THEN UPDATE or
    // DELETE and WHEN NOT MATCHED [BY TARGET] THEN INSERT. The rows not matched are inserted first, and the rows
    // matched are then only those that the target had before.
    const qsizetype sourceAt = statement.FindInScope(1, {"using"});
    // Each search starts where the one before ended, and one that finds nothing gives the
    // statement's size. A missing USING, ON or WHEN therefore shows up in the single test of
    // `firstWhen`.
    const qsizetype on = statement.FindInScope(sourceAt, {"on"});
    const qsizetype firstWhen = statement.FindInScope(on, {"when"});
    if (firstWhen == statement.size())
        RefuseSyntax(statement.last());
    const auto [target, targetAlias] = MergeTable(Slice(statement, statement.Is(1, "into") ? 2 : 1, sourceAt));
    const auto [source, sourceAlias] = MergeTable(Slice(statement, sourceAt + 1, on));
    if (statement.FindInScope(firstWhen, {"output", "option"}) < statement.size())
        throw Error("The test server doesn't run MERGE with OUTPUT or OPTION.");
    // The parentheses keep an OR in the condition together when further conditions are added with
    // AND.
    const QString matching = '(' + statement.Text(on + 1, firstWhen) + ')';
    const auto as = [](const QString& table, const QString& alias) {
        return ' ' + table + (alias.isEmpty() ? QString() : " as " + alias);
    };
    const QString targetAs = as(target, targetAlias), sourceAs = as(source, sourceAlias);

    QStringList inserts, changes;
    for (qsizetype at = firstWhen; at < statement.size();) {
        const qsizetype next = statement.FindInScope(at + 1, {"when"});
        const SqlTokens clause = Slice(statement, at + 1, next);
        at = next;
        const bool matched = clause.Is(0, "matched");
        // `then` is where AND or THEN may stand: 1 after MATCHED, 2 after NOT MATCHED and 4 after
        // NOT MATCHED BY TARGET. NOT MATCHED BY SOURCE keeps 2 and ends in the error below, as its
        // action is no INSERT.
        qsizetype then = matched ? 1 : 2;
        if (!matched && (!clause.Is(0, "not") || !clause.Is(1, "matched")))
            RefuseSyntax(clause.value(0, statement.last()));
        if (!matched && clause.Is(2, "by") && clause.Is(3, "target"))
            then = 4;
        const QString also =
            clause.Is(then, "and") ? " and (" + clause.Text(then + 1, clause.FindInScope(then, {"then"})) + ')' : "";
        then = clause.FindInScope(then, {"then"});
        const SqlTokens action = Slice(clause, then + 1, clause.size());
        const qsizetype values = action.FindInScope(1, {"values"});
        if (matched && action.Is(0, "update") && action.Is(1, "set")) {
            // For target T, source S and ON T.id = S.id, UPDATE SET n = S.n becomes update T set n
            // = S.n from S where (T.id = S.id).
            changes.append("update" + targetAs + " set " + action.Text(2, action.size()) + " from" + sourceAs +
                           " where " + matching + also);
        } else if (matched && action.Is(0, "delete") && action.size() == 1) {
            // SQLite's DELETE can't join another table, so the source goes into a subquery.
            changes.append("delete from" + targetAs + " where exists (select 1 from" + sourceAs + " where " + matching +
                           also + ')');
        } else if (!matched && action.Is(0, "insert") && action.Is(values + 1, "(")) {
            // The values become the columns of a SELECT from the source: INSERT (id) VALUES (S.id)
            // turns into insert into T (id) select S.id from S, for the source rows without a
            // match in the target.
            const qsizetype close = action.FindInScope(values + 2, {});
            inserts.append("insert into " + target + action.Text(1, values) + " select " +
                           action.Text(values + 2, close) + " from" + sourceAs + " where not exists (select 1 from" +
                           targetAs + " where " + matching + ')' + also);
        } else {
            throw Error("The test server runs MERGE with WHEN MATCHED THEN UPDATE or DELETE and WHEN NOT MATCHED THEN "
                        "INSERT only.");
        }
    }
    // The statement as a whole is one of the server's list; its parts run in the transaction that it begins.
    if (Transaction().Implicit && Transaction().Count == 0 && BeginsTransaction(statement))
        BeginTransaction();
    // Read before the inserts, because by default SQLite numbers a new row one above the largest
    // rowid. With rows 1 to 7 in the target `last` is 7, a row inserted next gets 8, and the
    // changes below stop at 7.
    const Value last = RunTranslated(Tokenize("select max(rowid) from " + target))[0][0];
    for (const QString& insert : inserts)
        RunTranslated(Tokenize(insert));
    for (const QString& change : changes) {
        // A null `last` means that the target was empty before the statement, so there is no
        // earlier row to update or delete.
        if (!last.IsNull())
            RunTranslated(Tokenize(change + " and " + (targetAlias.isEmpty() ? target : targetAlias) +
                                   ".rowid <= " + last.AsString()));
    }
}

void SqlServerSession::RunTransactionStatement(const SqlTokens& statement)
{
    // `at` ends on the name, if there is one: 2 in SAVE TRAN a, 3 in BEGIN DISTRIBUTED TRAN a.
    // Without a name the token is empty, and so is `name`.
    qsizetype at = statement.Is(1, "distributed") ? 2 : 1;
    if (IsAnyOf(statement, at, {"tran", "transaction", "work"}))
        ++at;
    QString name = statement.value(at).Name();
    if (name.startsWith('@'))
        name = Variable(name).AsString();
    TransactionState& transaction = Transaction();
    if (statement.Is(0, "begin")) {
        // In implicit mode it begins the implicit transaction too, and @@TRANCOUNT goes from 0 to 2.
        if (transaction.Implicit && transaction.Count == 0)
            BeginTransaction();
        BeginTransaction();
    } else if (statement.Is(0, "save")) {
        if (name.isEmpty())
            RefuseSyntax(statement.last());
        if (transaction.Count == 0)
            throw Error("Cannot issue SAVE TRANSACTION when there is no active transaction.");
        if (FDoomed)
            throw Error(Uncommittable);
        Savepoint(name);
    } else if (transaction.Count == 0) {
        // BEGIN and SAVE have been dealt with above, so this is a COMMIT or ROLLBACK with nothing
        // open.
        throw Error("The " + statement[0].Text.toUpper() +
                    " TRANSACTION request has no corresponding BEGIN TRANSACTION.");
    } else if (statement.Is(0, "commit")) {
        if (FDoomed)
            throw Error(Uncommittable);
        // Only the outermost COMMIT commits, and then everything since the transaction began.
        if (transaction.Count > 1)
            --transaction.Count;
        else
            EndTransaction(true);
    } else if (FDoomed && transaction.Savepoints.contains(name)) {
        // A doomed transaction can only be undone as a whole. ROLLBACK without a name, or with one
        // that is no savepoint, passes this test and does that in the next branch, where
        // RollbackToSavepoint is tried in the condition itself.
        throw Error("The current transaction cannot be committed and cannot be rolled back to a savepoint. Roll back "
                    "the entire transaction.");
    } else if (name.isEmpty() || !RollbackToSavepoint(name)) {
        // A ROLLBACK without a savepoint undoes the whole transaction, whatever the level.
        EndTransaction(false);
    }
}

void SqlServerSession::Set(const SqlTokens& statement)
{
    if (statement.value(1).Text.startsWith('@')) {
        // SET @v = value, or SET @v += value and the other compound assignments
        const QString& variable = statement[1].Text;
        // In @n += 5 the operator and "=" are separate tokens at 2 and 3, so the value starts at 4
        // instead of 3.
        const bool compound = statement.Is(3, "=") && IsAnyOf(statement, 2, {"+", "-", "*", "/", "%", "&", "|", "^"});
        if (!statement.Is(2, "=") && !compound)
            RefuseSyntax(statement.value(2, statement.last()));
        const SqlTokens expression = Slice(statement, compound ? 4 : 3, statement.size());
        // The parentheses keep the right side whole: with @n at 4, SET @n *= 2 + 3 gives 4 * (2 +
        // 3) = 20 and not 11.
        const Value value =
            compound ? Evaluate(Tokenize(variable + ' ' + statement[2].Text + " (" + expression.Text() + ')'))
                     : Evaluate(expression);
        Variable(variable) = value;
        return;
    }
    const auto [names, at] = SetNames(statement);
    if (names.isEmpty())
        RefuseSyntax(statement.last());
    // Used for IMPLICIT_TRANSACTIONS only, where anything but ON means off. The other options keep
    // their text: SET TRANSACTION ISOLATION LEVEL READ COMMITTED is stored under "transaction" as
    // the words after it.
    const bool on = statement.Is(at, "on");
    Options& options = FContext.Settings;
    for (const QString& name : names) {
        // The list is split into words so that only a whole name matches, not a piece of one.
        if (!QString(SetOptions).split(' ').contains(name))
            throw Error("'" + name + "' is not a recognized SET option.");
        // Options by which a statement is not run, or not wholly, and XACT_ABORT, whose rollbacks the stand-in
        // doesn't make: no SQL of the program or of a test sets them.
        if (QString("noexec parseonly fmtonly rowcount xact_abort").split(' ').contains(name) ||
            name.startsWith("showplan_"))
            throw Error("The test server doesn't run SET " + name.toUpper() + '.');
        // Kept with the transaction and not in FContext, so a text run by EXEC that sets it leaves
        // it set for its caller.
        if (name == "implicit_transactions")
            Transaction().Implicit = on;
        else
            options.Others.insert(name, statement.Text(at, statement.size()).trimmed());
    }
}

SqlTokens SqlServerSession::Translate(SqlTokens tokens) const
{
    // "+" joins texts; a variable is taken for a text unless it holds a number.
    const auto isText = [&](qsizetype i) {
        // The callers ask about the neighbours of "+", which may lie before the first token or
        // after the last.
        if (i < 0 || i >= tokens.size())
            return false;
        // A variable that is null or not declared has the kind Null and so passes for a text. With
        // @n holding 2, @n + 1 stays an addition, while @n + 'x' is a joining because of the
        // literal.
        const QString& text = tokens[i].Text;
        const Value::Kind kind = text.startsWith('@') && !text.startsWith("@@")
                                     ? Variables().value(text.toLower()).GetKind()
                                     : Value::Kind::Null;
        return tokens[i].Type == SqlToken::Kind::Literal ||
               (text.startsWith('@') && kind != Value::Kind::Integer && kind != Value::Kind::Float);
    };
    // The server's DELETE t and INSERT t.
    if (tokens.Is(0, "delete") && !tokens.Is(1, "from") && !tokens.Is(1, "top"))
        tokens.InsertSql(1, "from");
    if (tokens.Is(0, "insert") && !tokens.Is(1, "into"))
        tokens.InsertSql(1, "into");
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens.Is(i, "top")) {
            // SELECT TOP 5 a FROM t becomes select a from t limit 5. The end of the scope is the
            // closing parenthesis in a subquery, so LIMIT stays inside it. It is inserted first,
            // behind `i`, which leaves the positions of TOP and its count valid for the removal.
            const bool parenthesized = tokens.Is(i + 1, "(");
            const qsizetype count = parenthesized ? i + 2 : i + 1;
            tokens.InsertSql(tokens.FindInScope(i, {}), "limit " + tokens.value(count).Text);
            // Stepping back makes the loop look at the token that has moved into TOP's place.
            tokens.remove(i--, parenthesized ? 4 : 2);
        } else if (tokens.IsNamed(i, u"dbo") && tokens.Is(i + 1, ".")) {
            // "main" is SQLite's name for the database it has opened. The dot is required, so a
            // column called dbo keeps its name.
            tokens[i].Text = "main";
        } else if (tokens.Is(i, "+") && (isText(i - 1) || isText(i + 1) || tokens.Is(i + 1, "case"))) {
            tokens[i].Text = "||";
        } else if (tokens.Is(i, "trim") && tokens.Is(i + 1, "(")) {
            // TRIM(characters FROM text) is SQLite's trim(text, characters).
            const qsizetype close = tokens.FindInScope(i + 2, {});
            const qsizetype from = tokens.FindInScope(i + 2, {"from"});
            // Without a FROM the search ends at the closing parenthesis, and the call stays as it
            // is. TRIM('x' FROM n) becomes trim(n, 'x'); `i` still points to TRIM, so the moved
            // tokens are translated in the turns that follow.
            if (from < close) {
                SqlTokens trim = Slice(tokens, 0, i + 2);
                trim.append(tokens.mid(from + 1, close - from - 1));
                trim.append({SqlToken::Kind::Symbol, ","});
                trim.append(tokens.mid(i + 2, from - i - 2));
                trim.append(tokens.mid(close));
                tokens = trim;
            }
        } else if (tokens.Is(i, "isnull")) {
            // In SQLite ISNULL is an operator after a value; the function of two arguments is
            // ifnull.
            tokens[i].Text = "ifnull";
        } else if (IsAnyOf(tokens, i, {"system_user", "current_user", "session_user"})) {
            tokens[i].Text += "()";
        } else if (tokens[i].Type == SqlToken::Kind::Word && tokens[i].Text.startsWith('#')) {
            // Tables with # live in SQLite's temp database, which belongs to one connection, so
            // sessions don't see each other's. ExecuteSql looks for them there when it drops those
            // that a text has left.
            tokens[i].Text = "temp." + SqliteName(tokens[i].Text);
        }
    }
    return tokens;
}

std::unique_ptr<Provider> OpenSqlServerSession(PersonnelDatabase& server, const QString& user, const QString& catalog)
{
    return std::make_unique<SqlServerSession>(server, user, catalog);
}

} // namespace zorvik
