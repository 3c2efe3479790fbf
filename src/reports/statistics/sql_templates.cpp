/*
 * Puts parameter values and page conditions into SQL templates, and rewrites that SQL token by
 * token rather than by plain text search. Both kinds of marker go through Substitute, which first
 * brings the quotes around markers to one kind, then finds where each marker stands and escapes or
 * checks its value accordingly. The rewriting functions share Rewritten, which refuses an open
 * quote before it changes anything. Apart from the table metadata that GetUsedTableNames asks, the
 * functions work on their arguments alone.
 */
#include "reports/statistics/sql_templates.h"

#include "data/sql_text.h"
#include "data/sql_tokens.h"
#include "framework/metadata/database_object.h"
#include "platform/error.h"
#include "platform/text_file.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace zorvik {
namespace {

using Kind = SqlToken::Kind;

bool IsDoubleQuoted(const SqlToken& token)
{
    return token.Text.startsWith('"');
}

// An open quote swallows the rest of the text, so testing the last token is enough. Doubled quotes
// inside a literal keep the count even: 'it''s' has four, while the same literal without its end
// has three and throws.
SqlTokens ClosedTokens(const QString& sql)
{
    SqlTokens tokens(sql);
    if (!tokens.isEmpty() && (tokens.last().Type == Kind::Literal || IsDoubleQuoted(tokens.last())) &&
        tokens.last().Text.count(tokens.last().Text.front()) % 2 != 0) {
        throw Error("引号不成对：" + sql.trimmed());
    }
    return tokens;
}

QString Rewritten(const QString& sql, const std::function<void(SqlTokens&, qsizetype)>& rewrite)
{
    SqlTokens tokens = ClosedTokens(sql);
    // What follows the last token belongs to none, so it is set aside here; once tokens change,
    // their length no longer tells where it began.
    const QString tail = sql.mid(tokens.Text().size());
    // The size is read anew on each pass because rewrite may remove tokens after i.
    for (qsizetype i = 0; i < tokens.size(); ++i)
        rewrite(tokens, i);
    return tokens.Text() + tail;
}

void MakeSingleQuoted(SqlToken& token)
{
    if (IsDoubleQuoted(token))
        token.Text = QuotedStr(token.Name());
}

enum class Place { Code, Literal, Comment };

// Walks the tokens with a running offset; a position before a token's start lies in the skipped
// text in front of it. A marker counts as Literal only when it is strictly between the quotes: in
// A='x' the literal covers 2 to 5, and x at 3 to 4 passes both tests.
Place PlaceOf(const SqlTokens& tokens, qsizetype from, qsizetype to)
{
    qsizetype end = 0;
    for (const SqlToken& token : tokens) {
        const qsizetype start = end + token.Lead.size();
        end = start + token.Text.size();
        if (from < start)
            return Place::Comment;
        if (from < end)
            return token.Type == Kind::Literal && from > start && to < end ? Place::Literal : Place::Code;
    }
    return Place::Comment;
}

/// What a marker stands for.
struct Insertion {
    QString Text;
    /// It is the author's SQL rather than a value.
    bool IsSql = false;
};

// Outside quotes there is nothing to escape with, so the form of the value is limited instead.
// (?1) repeats the first group, so "12, -3.5" passes as a list while "1+2" is an Error. An empty
// value passes.
void RequireBareValue(const QString& marker, const QString& value)
{
    static const QRegularExpression numbers(QRegularExpression::anchoredPattern(R"(( *[-+]?\d+(\.\d+)? *)(,(?1))*)"));
    if (!value.isEmpty() && !IsPlainIdentifier(value) && !numbers.match(value).hasMatch())
        throw Error("参数“" + marker + "”在这里只能是数字或名称，不能是“" + value + "”。");
}

QString Substitute(const QString& sql, const QRegularExpression& marker,
                   const std::function<Insertion(const QRegularExpressionMatch&)>& lookUp)
{
    // SQL without a marker comes back as it was, and an open quote in it raises no Error here.
    if (!sql.contains(marker))
        return sql;
    // With one kind of literal left, there is one way to keep a value inside it.
    const QString text = Rewritten(sql, [&](SqlTokens& tokens, qsizetype i) {
        if (tokens[i].Text.contains(marker))
            MakeSingleQuoted(tokens[i]);
    });
    const SqlTokens tokens(text);
    QString result;
    qsizetype done = 0;
    // Matches are taken from the text as it was before any insertion, so a value that looks like a
    // marker is not matched.
    for (const QRegularExpressionMatch& match : marker.globalMatch(text)) {
        const Place place = PlaceOf(tokens, match.capturedStart(), match.capturedEnd());
        // The marker stays in the comment: done does not move, so the next copy takes it along.
        if (place == Place::Comment)
            continue;
        Insertion insertion = lookUp(match);
        // O'Brien goes in as O''Brien, so its quote does not end the literal.
        if (place == Place::Literal)
            insertion.Text.replace('\'', "''");
        else if (!insertion.IsSql)
            RequireBareValue(match.captured(), insertion.Text);
        result += text.mid(done, match.capturedStart() - done);
        // Two minus signs in a row would begin a comment.
        if (place == Place::Code && result.endsWith('-'))
            result += ' ';
        result += insertion.Text;
        done = match.capturedEnd();
    }
    return result + text.mid(done);
}

} // namespace

QString SubstituteParameterNames(const QString& sql, const StatParams& params)
{
    QStringList names;
    for (const TVekStatParam& param : params)
        names.append(param.Name);
    // An empty pattern would match at every position.
    if (names.isEmpty())
        return sql;
    // The longest first, so that "年份" is not read as "年" and a stray character.
    std::ranges::stable_sort(names, std::greater(), &QString::size);
    for (QString& name : names)
        name = QRegularExpression::escape(name);
    // A match is one of the names letter for letter, so find cannot miss; of two parameters with
    // the same name the first supplies the value.
    return Substitute(sql, QRegularExpression(names.join('|')), [&](const QRegularExpressionMatch& match) {
        return Insertion{std::ranges::find(params, match.captured(), &TVekStatParam::Name)->Value};
    });
}

QString ExpandQueryMarkers(const QString& sql, const StatParams& params, const QString& pageCondition)
{
    static const QRegularExpression marker("#veks_([^#]*)#", QRegularExpression::CaseInsensitiveOption);
    return Substitute(sql, marker, [&](const QRegularExpressionMatch& match) {
        // The filter is tested before the parameters, so a parameter of that name is not reached.
        // 1=1 keeps a template such as "where A=1 and #veks_filter#" valid when there is no page
        // condition.
        if (match.captured(1).compare("filter", Qt::CaseInsensitive) == 0)
            return Insertion{pageCondition.trimmed().isEmpty() ? "1=1" : pageCondition.trimmed(), true};
        const TVekStatParam* param = FindStatParam(params, match.captured(1));
        return Insertion{param ? param->Value : QString()};
    });
}

QString ExpandConditionExpression(const QStringList& lines)
{
    static const QString symbols = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString condition;
    for (const QChar c : lines.value(0)) {
        if (const qsizetype line = symbols.indexOf(c.toUpper()) + 1; line > 0 && line < lines.size())
            condition += lines[line];
        else if (c == '*')
            condition += " AND ";
        else if (c == '+')
            condition += " OR ";
        else if (c == '~')
            condition += " NOT ";
        else
            condition += c;
    }
    return condition;
}

// Two conditions get parentheses so that an OR inside one does not reach into the other: "A=1 or
// B=2" with "C=3" gives " (A=1 or B=2) and (C=3) ". With neither there is no "Where" either.
QString CombineConditions(const QString& a, const QString& b, bool withWhere)
{
    const bool hasA = !a.trimmed().isEmpty(), hasB = !b.trimmed().isEmpty();
    if (!hasA && !hasB)
        return {};
    const QString combined = hasA && hasB ? " (" + a + ") and (" + b + ") " : ' ' + (hasA ? a : b) + ' ';
    return withWhere ? " Where " + combined : combined;
}

// The keyword must be given in upper case, because it is compared with the upper-cased line. Lines
// are compared whole, so "FROM T1" does not end a clause.
QString ExtractClause(const QString& keyword, const QString& text)
{
    static const QStringList keywords = {"SELECT", "FROM", "WHERE", "GROUP BY", "ORDER BY"};
    QStringList clause;
    bool inside = false;
    for (const QString& line : SplitLines(text)) {
        if (!inside)
            inside = line.toUpper() == keyword;
        else if (keywords.contains(line.toUpper()))
            break;
        else
            clause.append(line);
    }
    return JoinLines(clause);
}

// The FROM clause is not read, so a table named there and nowhere else is missing from the result.
// Of several spellings of one name the first is kept.
QStringList GetUsedTableNames(const QString& sql)
{
    QStringList tables;
    for (const char* keyword : {"SELECT", "WHERE"}) {
        const SqlTokens tokens = ClosedTokens(ExtractClause(keyword, sql));
        for (qsizetype i = 0; i < tokens.size(); ++i) {
            // Authors write literals in double quotes too, so a quoted name counts only before a dot.
            const bool isName = tokens[i].Type == Kind::Word || (tokens.IsName(i) && tokens.Is(i + 1, "."));
            const QString name = tokens[i].Name();
            if (isName && !tables.contains(name, Qt::CaseInsensitive) && TableStructure().IsKnownTable(name))
                tables.append(name);
        }
    }
    tables.sort(Qt::CaseInsensitive);
    return tables;
}

QStringList RemoveListedNames(QStringList names, const QStringList& unwanted)
{
    names.removeIf([&](const QString& name) { return unwanted.contains(name, Qt::CaseInsensitive); });
    return names;
}

QString WithSingleQuotes(const QString& sql)
{
    return Rewritten(sql, [](SqlTokens& tokens, qsizetype i) { MakeSingleQuoted(tokens[i]); });
}

// Whole tokens are compared, so the word inside a longer literal is left alone.
QString WithOracleFunctions(const QString& sql)
{
    return Rewritten(sql, [](SqlTokens& tokens, qsizetype i) {
        if (tokens.Is(i, "substring"))
            tokens[i].Text = "substr";
    });
}

// EMP.NAME takes up three tokens: the first becomes EMP_NAME, and the dot and the field are
// removed. The new name follows the spelling in the SQL, not that in the list.
QString FlattenQualifiedNames(const QString& sql, const QStringList& tables)
{
    return Rewritten(sql, [&](SqlTokens& tokens, qsizetype i) {
        if (tokens.IsName(i) && tokens.Is(i + 1, ".") && tokens.IsName(i + 2) &&
            tables.contains(tokens[i].Name(), Qt::CaseInsensitive)) {
            tokens[i].Text = tokens[i].Name() + '_' + tokens[i + 2].Name();
            tokens.remove(i + 1, 2);
        }
    });
}

} // namespace zorvik
