#include "data/embedded/jet_sql.h"

#include "data/embedded/column_types.h"
#include "data/sql_tokens.h"
#include "platform/error.h"
#include "platform/format.h"

#include <algorithm>

namespace zorvik {
namespace {

using Kind = JetStatement::Kind;

bool IsAnyOf(const SqlTokens& tokens, qsizetype index, std::initializer_list<const char*> texts)
{
    return std::ranges::any_of(texts, [&](const char* text) { return tokens.Is(index, text); });
}

/// How the token changes the nesting of parentheses and CASE expressions.
int Nesting(const SqlTokens& tokens, qsizetype index)
{
    return IsAnyOf(tokens, index, {"(", "CASE"}) - IsAnyOf(tokens, index, {")", "END"});
}

/// Where the arithmetic expression begins that ends before this index.
qsizetype OperandStart(const SqlTokens& tokens, qsizetype end)
{
    int depth = 0;
    for (qsizetype at = end - 1; at >= 0; --at) {
        depth -= Nesting(tokens, at);
        const bool boundary = IsAnyOf(tokens, at, {",",     "=",    "<",    ">",   "SELECT", "DISTINCT", "ALL",
                                                   "WHERE", "AND",  "OR",   "NOT", "IS",     "LIKE",     "BETWEEN",
                                                   "WHEN",  "THEN", "ELSE", "BY",  "ON",     "HAVING"});
        if (depth < 0 || (depth == 0 && boundary))
            return at + 1;
    }
    return 0;
}

/// Where the arithmetic expression ends that begins at this index: at the first token that doesn't continue it.
qsizetype OperandEnd(const SqlTokens& tokens, qsizetype at)
{
    bool complete = false;
    for (int depth = 0; at < tokens.size(); ++at) {
        const bool joins = IsAnyOf(tokens, at, {"+", "-", "*", "/", "%", "|", "."});
        if (depth == 0 && complete && !joins && !tokens.Is(at, "("))
            break;
        depth += Nesting(tokens, at);
        complete = !joins;
    }
    return at;
}

/// SQLite's "||" won't do for "&": it binds tighter than arithmetic, so that 'n=' & a+b would add b to a text.
void TranslateJoins(SqlTokens& tokens)
{
    for (qsizetype at = 0; at < tokens.size(); ++at) {
        if (!tokens.Is(at, "&"))
            continue;
        tokens[at].Text = ",";
        tokens.InsertSql(OperandEnd(tokens, at + 1), ")");
        tokens.InsertSql(OperandStart(tokens, at), QString(JoinFunction) + u'(');
    }
}

bool IsWording(const SqlToken& token)
{
    return token.Type == SqlToken::Kind::Literal && !ParseNumber(token.Text.mid(1).chopped(token.Text.size() > 1));
}

/// Jet divides integers without cutting off the fraction, and joins texts with "&" and "+"; SQLite would accept all
/// three and silently give something else.
void TranslateOperators(SqlTokens& tokens)
{
    TranslateJoins(tokens);
    for (qsizetype at = 0; at < tokens.size(); ++at) {
        if (tokens.Is(at, "/"))
            tokens[at].Text = "*1.0/";
        else if (tokens.Is(at, "+") && (IsWording(tokens.value(at - 1)) || IsWording(tokens.value(at + 1))))
            tokens[at].Text = "||";
    }
}

/// From the back, so that an insertion moves nothing that is still to be looked at.
void TranslateTop(SqlTokens& tokens)
{
    for (qsizetype select = tokens.size() - 1; select >= 0; --select) {
        const qsizetype top = select + (IsAnyOf(tokens, select + 1, {"DISTINCT", "ALL"}) ? 2 : 1);
        if (!tokens.Is(select, "SELECT") || !tokens.Is(top, "TOP") || !ParseInteger(tokens.value(top + 1).Text))
            continue;
        if (tokens.Is(top + 2, "PERCENT"))
            throw Error("不支持 TOP n PERCENT 形式的查询。");
        const QString limit = "LIMIT " + tokens[top + 1].Text;
        tokens.remove(top, 2);

        // In a union, the limit belongs to its own member and a final ORDER BY to the whole.
        const bool laterMember = IsAnyOf(tokens, select - 1, {"UNION", "ALL"});
        const qsizetype end =
            laterMember ? tokens.FindInScope(select, {"UNION", "ORDER"}) : tokens.FindInScope(select, {"UNION"});
        if (laterMember || tokens.Is(end, "UNION")) {
            tokens.InsertSql(end, limit + ")");
            tokens.InsertSql(select, "SELECT * FROM (");
        } else {
            tokens.InsertSql(end, limit);
        }
    }
}

/// Makes the text column defined from this index on ignore trailing blanks. Gives the index of the definition's end.
qsizetype TranslateColumn(SqlTokens& tokens, qsizetype name)
{
    const qsizetype end = tokens.FindInScope(name, {","});
    if (IsAnyOf(tokens, name, {"PRIMARY", "UNIQUE", "CONSTRAINT", "FOREIGN", "CHECK"}))
        return end;
    // SQLite would turn "007" into 7 in a column of this type.
    if (tokens.Is(name + 1, "MEMO"))
        tokens[name + 1].Text = "TEXT";
    const std::optional<TFieldDef> field = FieldOfDeclaredType(tokens.Text(name + 1, end));
    const bool mayHoldText = !field || KindOfFieldType(field->DataType) == Value::Kind::Text;
    if (mayHoldText && tokens.FindInScope(name, {",", "COLLATE"}) == end)
        tokens.InsertSql(end, "COLLATE RTRIM");
    return tokens.FindInScope(name, {","});
}

JetStatement TranslateCreateTable(SqlTokens& tokens)
{
    qsizetype at = tokens.FindInScope(0, {"(", "AS"});
    const QString table = tokens[at - 1].Name();
    if (tokens.Is(at, "("))
        do
            at = TranslateColumn(tokens, at + 1);
        while (tokens.Is(at, ","));
    return {Kind::CreateTable, tokens.Text(), table};
}

JetStatement TranslateAlterTable(SqlTokens& tokens)
{
    constexpr qsizetype Table = 2;
    constexpr qsizetype Verb = 3;
    const qsizetype column = Verb + (tokens.Is(Verb + 1, "COLUMN") ? 2 : 1);
    if (!IsAnyOf(tokens, Verb, {"ADD", "ALTER"}) || !tokens.IsName(column))
        return {Kind::Other, tokens.Text()};
    TranslateColumn(tokens, column);
    if (tokens.Is(Verb, "ADD"))
        return {Kind::Other, tokens.Text()};
    return {Kind::AlterColumn, tokens.Text(column, tokens.size()), tokens[Table].Name(), tokens[column].Name()};
}

JetStatement Translate(SqlTokens tokens)
{
    if (IsAnyOf(tokens, 0, {"BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE"}))
        throw Error("此处不能使用事务语句。");
    if (tokens.Is(0, "DELETE") && tokens.Is(1, "*"))
        tokens.removeAt(1);

    QString intoTable;
    if (const qsizetype into = tokens.FindInScope(0, {"INTO"}); tokens.Is(0, "SELECT") && tokens.IsName(into + 1)) {
        intoTable = tokens[into + 1].Name();
        tokens.remove(into, 2);
    }
    TranslateTop(tokens);
    TranslateOperators(tokens);

    if (!intoTable.isEmpty())
        return {Kind::SelectInto, tokens.Text(), intoTable};
    if (IsAnyOf(tokens, 0, {"SELECT", "WITH"}))
        return {Kind::Select, tokens.Text()};
    if (tokens.Is(0, "CREATE") && tokens.Is(1, "TABLE"))
        return TranslateCreateTable(tokens);
    if (tokens.Is(0, "ALTER") && tokens.Is(1, "TABLE"))
        return TranslateAlterTable(tokens);
    return {Kind::Other, tokens.Text()};
}

} // namespace

std::vector<JetStatement> TranslateJetSql(const QString& sql)
{
    std::vector<JetStatement> statements;
    for (const SqlTokens& tokens : SqlTokens(sql).Statements())
        statements.push_back(Translate(tokens));
    return statements;
}

} // namespace zorvik
