/*
 * Finds where Transact-SQL statements end when no semicolon parts them, and rewrites recursive
 * common table expressions so that their depth is limited. StatementEnd walks from a statement's
 * first word and asks GoesOn about each later word that could begin a statement. The answers
 * change the Reading of that walk, so words must be put to it once and in order.
 * WithRecursionLimit first takes the OPTION clause out, then copies the WITH list, turning each
 * recursive expression into a counted one and a plain one under the old name.
 */
#include "support/personnel/transact_sql_batch.h"

#include "platform/error.h"

#include <algorithm>
#include <array>

namespace zorvik {
namespace {

/// The reserved words that begin statements.
constexpr std::array StatementWords = {
    "alter",    "backup",  "begin",      "break",      "bulk",     "checkpoint",  "close",    "commit",
    "continue", "create",  "dbcc",       "deallocate", "declare",  "delete",      "deny",     "drop",
    "exec",     "execute", "fetch",      "goto",       "grant",    "if",          "insert",   "kill",
    "merge",    "open",    "print",      "raiserror",  "readtext", "reconfigure", "restore",  "return",
    "revert",   "revoke",  "rollback",   "save",       "select",   "set",         "setuser",  "shutdown",
    "truncate", "update",  "updatetext", "use",        "waitfor",  "while",       "writetext"};

// The range is half open: the token at `to` is left out, and from == to gives an empty list.
SqlTokens Slice(const SqlTokens& tokens, qsizetype from, qsizetype to)
{
    SqlTokens part;
    part.append(tokens.mid(from, to - from));
    return part;
}

// With no words to look for, the search stops at the bracket that closes the scope, or at the size
// when there is none. Callers that step past the result must allow for that.
qsizetype Closing(const SqlTokens& tokens, qsizetype open)
{
    return tokens.FindInScope(open + 1, {});
}

bool IsAnyOf(const SqlTokens& tokens, qsizetype index, std::initializer_list<const char*> words)
{
    return std::ranges::any_of(words, [&](const char* word) { return tokens.Is(index, word); });
}

/// What is known of the statement being read, so as to tell the keywords that go on with it.
struct Reading {
    // The statement's first word in lower case. It changes on the way: "with" gives place to the
    // word of the main statement, so the rules for INSERT or UPDATE hold after a WITH as well.
    QString Kind;
    /// INSERT: whether its rows (VALUES, SELECT or EXEC) have come.
    bool HasSource = false;
    /// UPDATE: whether its SET has come.
    bool HasSet = false;
};

// Tells whether the word at `i` belongs to the statement being read. HasSource and HasSet let a
// part come once: in "insert into t select 1 select 2" the first SELECT is the source, the second
// a new statement.
bool GoesOn(Reading& reading, const SqlTokens& tokens, qsizetype i)
{
    const QString& kind = reading.Kind;
    const bool granting = kind == "grant" || kind == "revoke" || kind == "deny";
    const auto mainStatement = [&] {
        // The statement that a WITH leads to.
        if (kind != "with")
            return false;
        reading.Kind = tokens[i].Text.toLower();
        return true;
    };
    // MERGE has INSERT, UPDATE, DELETE and SET inside its own clauses, so no keyword can mark its
    // end; it needs its semicolon.
    if (kind == "merge")
        return true;
    if (tokens.Is(i, "select")) {
        // The preceding word is tested first, so a SELECT after UNION leaves Kind alone. "as"
        // covers CREATE VIEW, "for" a cursor's declaration.
        if (IsAnyOf(tokens, i - 1, {"union", "all", "except", "intersect", "as", "for"}) || mainStatement())
            return true;
        return kind == "insert" && !std::exchange(reading.HasSource, true);
    }
    // "on" stands before the word in ON DELETE and ON UPDATE of a foreign key.
    if (IsAnyOf(tokens, i, {"insert", "update", "delete"}))
        return mainStatement() || granting || tokens.Is(i - 1, "on");
    if (tokens.Is(i, "with")) {
        // CREATE VIEW ... AS WITH ...
        if (!tokens.Is(i - 1, "as"))
            return false;
        reading.Kind = "with";
        return true;
    }
    if (tokens.Is(i, "set"))
        return (kind == "update" && !std::exchange(reading.HasSet, true)) || kind == "alter";
    if (tokens.Is(i, "exec") || tokens.Is(i, "execute"))
        return (kind == "insert" && !std::exchange(reading.HasSource, true)) || granting;
    if (tokens.Is(i, "drop") || tokens.Is(i, "alter"))
        return kind == "alter";
    // DROP TABLE IF EXISTS, and OFFSET n ROWS FETCH NEXT m ROWS ONLY
    if (tokens.Is(i, "if"))
        return kind == "drop" && tokens.Is(i + 1, "exists");
    if (tokens.Is(i, "fetch"))
        return tokens.Is(i - 1, "rows") || tokens.Is(i - 1, "row");
    return false;
}

/// The members of a UNION of selects, each with whether ALL joins it to the one before.
QList<std::pair<SqlTokens, bool>> Members(const SqlTokens& select)
{
    QList<std::pair<SqlTokens, bool>> members;
    // The first member follows no UNION; true keeps it from being refused for a missing ALL.
    bool all = true;
    for (qsizetype from = 0; from < select.size();) {
        const qsizetype to = select.FindInScope(from, {"union"});
        members.append({Slice(select, from, to), all});
        all = select.Is(to + 1, "all");
        // Steps over UNION or UNION ALL. After the last member `to` is the size, so `from` passes
        // it and the loop ends.
        from = to + (all ? 2 : 1);
    }
    return members;
}

void Append(SqlTokens& tokens, const QString& sql)
{
    tokens.InsertSql(tokens.size(), sql);
}

void Append(SqlTokens& tokens, const SqlTokens& more)
{
    tokens.append(more);
}

/// Whether the token names the common table expression as a table: after FROM or JOIN, or as a qualifier. A column
/// may have the same name.
bool IsReference(const SqlTokens& tokens, qsizetype i, const QString& name)
{
    return tokens.IsNamed(i, name) && (tokens.Is(i + 1, ".") || tokens.Is(i - 1, "from") || tokens.Is(i - 1, "join"));
}

bool References(const SqlTokens& tokens, const QString& name)
{
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (IsReference(tokens, i, name))
            return true;
    }
    return false;
}

/// A recursive member with its level counted, and stopped beyond the limit.
SqlTokens CountedMember(SqlTokens member, const QString& name, const QString& levels, int limit, const char* exhausted)
{
    for (qsizetype i = 0; i < member.size(); ++i) {
        if (IsReference(member, i, name))
            member[i] = {SqlToken::Kind::QuotedName, levels, member[i].Lead};
    }
    // Anchor rows have level 0. With a limit of 2, rows at levels 0 and 1 lead to 1 and 2, and a
    // row at level 2 that would lead further calls `exhausted`(2) instead. A limit of 0 counts
    // without stopping.
    const QString next = limit == 0
                             ? QString("[recursion level] + 1")
                             : QString("case when [recursion level] >= %1 then %2(%1) else [recursion level] + 1 end")
                                   .arg(limit)
                                   .arg(exhausted);
    // The level goes before the member's own FROM, as the last column of its select list, to match
    // the column list of the counted expression.
    member.InsertSql(member.FindInScope(1, {"from"}), ", " + next);
    return member;
}

// Gives MAXRECURSION, or the server's default of 100, and removes the whole OPTION clause, other
// hints included, as SQLite has no such clause.
int TakeRecursionLimit(SqlTokens& statement)
{
    int limit = 100;
    const qsizetype option = statement.FindInScope(0, {"option"});
    if (option == statement.size())
        return limit;
    if (!statement.Is(option + 1, "("))
        throw Error("Incorrect syntax near 'option'.");
    const qsizetype close = Closing(statement, option + 1);
    for (qsizetype i = option + 2; i < close; ++i) {
        if (statement.Is(i, "maxrecursion")) {
            bool number = false;
            limit = i + 1 < close ? statement[i + 1].Text.toInt(&number) : 0;
            if (!number || limit < 0 || limit > 32767)
                throw Error("Incorrect syntax near 'maxrecursion'.");
        }
    }
    statement.remove(option, std::min(close + 1, statement.size()) - option);
    return limit;
}

} // namespace

// An index outside the tokens gives false, so neighbours can be asked about freely. A quoted name
// such as [select] is not a Word and never counts.
bool IsStatementWord(const SqlTokens& tokens, qsizetype index)
{
    if (index < 0 || index >= tokens.size() || tokens[index].Type != SqlToken::Kind::Word)
        return false;
    if (tokens.Is(index, "with")) {
        // WITH name [(columns)] AS (...), not the WITH of a hint or an option.
        const qsizetype as = tokens.Is(index + 2, "(") ? Closing(tokens, index + 2) + 1 : index + 2;
        return tokens.IsName(index + 1) && tokens.Is(as, "as") && tokens.Is(as + 1, "(");
    }
    return std::ranges::any_of(StatementWords, [&](const char* word) { return tokens.Is(index, word); });
}

// Gives the index of the first token after the statement: the semicolon, END or ELSE itself, which
// is not consumed, the first word of the next statement, or the size.
qsizetype StatementEnd(const SqlTokens& tokens, qsizetype at)
{
    Reading reading{tokens.value(at).Text.toLower()};
    int depth = 0, cases = 0;
    for (qsizetype i = at + 1; i < tokens.size(); ++i) {
        if (tokens.Is(i, "(")) {
            ++depth;
        } else if (tokens.Is(i, ")")) {
            depth = std::max(depth - 1, 0);
        } else if (depth > 0) {
            // Nothing inside brackets ends a statement, so subqueries are passed over.
            continue;
        } else if (tokens.Is(i, "case")) {
            ++cases;
        } else if (tokens.Is(i, "end") && cases > 0) {
            // This must come before the test for a block's END: in "set @a = case when 1 = 1 then
            // 2 else 3 end end" the first END closes the CASE, the second ends the statement.
            --cases;
        } else if (cases > 0) {
            continue;
        } else if (tokens.Is(i, ";") || tokens.Is(i, "end") || tokens.Is(i, "else")) {
            return i;
        } else if (tokens.Is(i, "values")) {
            // After VALUES the INSERT is complete, so a SELECT or EXEC that follows begins a new
            // statement.
            reading.HasSource = true;
        } else if (IsStatementWord(tokens, i) && (reading.Kind == "if" || !GoesOn(reading, tokens, i))) {
            // For an IF this is the end of the condition: "if @a = 1 select 2" stops at SELECT.
            return i;
        }
    }
    return tokens.size();
}

// "with t (a) as (select 1 union all select a + 1 from t) select a from t" becomes [t levels] (a,
// [recursion level]), which recurses on itself, then t (a) as (select a from [t levels]), then the
// same main SELECT.
SqlTokens WithRecursionLimit(SqlTokens statement, const char* exhausted)
{
    const int limit = TakeRecursionLimit(statement);
    if (!statement.Is(0, "with"))
        return statement;

    SqlTokens result = Slice(statement, 0, 1);
    qsizetype at = 1;
    for (;;) {
        const qsizetype as = statement.Is(at + 1, "(") ? Closing(statement, at + 1) + 1 : at + 1;
        if (!statement.IsName(at) || !statement.Is(as, "as") || !statement.Is(as + 1, "("))
            throw Error("Incorrect syntax near 'with'.");
        const qsizetype bodyEnd = Closing(statement, as + 1);
        const SqlTokens body = Slice(statement, as + 2, bodyEnd);
        const QString name = statement[at].Name();
        if (!References(body, name)) {
            Append(result, Slice(statement, at, bodyEnd + 1));
        } else {
            if (as == at + 1)
                throw Error("The test server runs a recursive common table expression only with its column list.");
            const QString columns = statement.Text(at + 2, as - 1);
            const QString levels = '[' + name + " levels]";
            Append(result, ' ' + levels + " (" + columns + ", [recursion level]) as (");
            bool first = true;
            for (const auto& [member, all] : Members(body)) {
                const bool recursive = References(member, name);
                if (recursive && !all)
                    throw Error("Recursive common table expression '" + name +
                                "' does not contain a top-level UNION ALL operator.");
                if (!std::exchange(first, false))
                    Append(result, " union all");
                if (recursive) {
                    Append(result, CountedMember(member, name, levels, limit, exhausted));
                } else {
                    // Wrapping the anchor adds the level 0 after its columns, whatever form its
                    // own select list has.
                    Append(result, " select *, 0 from (");
                    Append(result, member);
                    Append(result, ") as [anchor]");
                }
            }
            Append(result, "), ");
            Append(result, Slice(statement, at, as));
            // The old name returns without the level column, so the rest of the statement can stay
            // as written.
            Append(result, " as (select " + columns + " from " + levels + ')');
        }
        at = bodyEnd + 1;
        if (!statement.Is(at, ","))
            break;
        Append(result, ",");
        ++at;
    }
    Append(result, Slice(statement, at, statement.size()));
    return result;
}

} // namespace zorvik
