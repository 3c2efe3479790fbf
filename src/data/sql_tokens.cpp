#include "data/sql_tokens.h"

#include <algorithm>

namespace zorvik {
namespace {

bool IsWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'$' || (c.unicode() > 0x7F && !c.isSpace());
}

qsizetype After(QStringView sql, qsizetype from, QStringView closing)
{
    const qsizetype found = sql.indexOf(closing, from);
    return found < 0 ? sql.size() : found + closing.size();
}

/// The end of a block comment. SQL Server lets them nest; the others end at the first "*/".
qsizetype AfterBlockComment(QStringView sql, qsizetype at, SqlDialect dialect)
{
    if (dialect != SqlDialect::TransactSql)
        return After(sql, at + 2, u"*/");
    int depth = 0;
    while (at < sql.size()) {
        if (sql.sliced(at).startsWith(u"/*")) {
            ++depth;
            at += 2;
        } else if (sql.sliced(at).startsWith(u"*/")) {
            at += 2;
            if (--depth == 0)
                return at;
        } else {
            ++at;
        }
    }
    return at;
}

qsizetype SkipBlanksAndComments(QStringView sql, qsizetype at, SqlDialect dialect)
{
    while (at < sql.size()) {
        if (sql[at].isSpace()) {
            ++at;
        } else if (sql.sliced(at).startsWith(u"--")) {
            // The servers end a line at a carriage return as well.
            while (at < sql.size() && sql[at] != u'\n' && sql[at] != u'\r')
                ++at;
        } else if (sql.sliced(at).startsWith(u"/*")) {
            at = AfterBlockComment(sql, at, dialect);
        } else {
            break;
        }
    }
    return at;
}

/// A doubled quote stands for itself.
qsizetype AfterQuoted(QStringView sql, qsizetype at, QChar closing)
{
    do
        at = After(sql, at + 1, QStringView(&closing, 1));
    while (at < sql.size() && sql[at] == closing);
    return at;
}

QChar ClosingQuoteOf(QChar opening)
{
    return opening == u'[' ? QChar(u']') : opening;
}

/// Oracle's q'<text>': the text ends at the delimiter that follows it and a quote, and the four brackets close
/// with their partners.
qsizetype AfterAlternativeQuoted(QStringView sql, qsizetype quote)
{
    static constexpr std::pair<char16_t, char16_t> Pairs[] = {{u'[', u']'}, {u'{', u'}'}, {u'<', u'>'}, {u'(', u')'}};
    char16_t closing = sql[quote + 1].unicode();
    for (const auto& [open, close] : Pairs) {
        if (closing == open)
            closing = close;
    }
    const char16_t end[] = {closing, u'\''};
    return After(sql, quote + 2, QStringView(end, 2));
}

/// Where Oracle's alternative quoting begins at this index, the index of its quote; else -1.
qsizetype AlternativeQuote(QStringView sql, qsizetype at)
{
    qsizetype q = at;
    if (sql[q] == u'n' || sql[q] == u'N')
        ++q;
    if (q >= sql.size() || (sql[q] != u'q' && sql[q] != u'Q'))
        return -1;
    const qsizetype quote = q + 1;
    return quote + 1 < sql.size() && sql[quote] == u'\'' && !sql[quote + 1].isSpace() ? quote : -1;
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsHexDigit(QChar c)
{
    return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

/// Digits with an exponent, or SQL Server's 0x... A letter after them begins the next token.
qsizetype AfterNumber(QStringView sql, qsizetype at, SqlDialect dialect)
{
    const auto skip = [&](qsizetype from, auto isPart) {
        while (from < sql.size() && isPart(sql[from]))
            ++from;
        return from;
    };
    if (dialect == SqlDialect::TransactSql && sql.sliced(at).startsWith(u"0x", Qt::CaseInsensitive))
        return skip(at + 2, IsHexDigit);
    at = skip(at, IsDigit);
    if (at < sql.size() && (sql[at] == u'e' || sql[at] == u'E')) {
        const qsizetype sign = at + 1 < sql.size() && (sql[at + 1] == u'+' || sql[at + 1] == u'-') ? 1 : 0;
        if (at + 1 + sign < sql.size() && IsDigit(sql[at + 1 + sign]))
            return skip(at + 1 + sign, IsDigit);
    }
    return at;
}

std::pair<SqlToken::Kind, qsizetype> Scan(QStringView sql, qsizetype at, SqlDialect dialect)
{
    const QChar first = sql[at];
    const bool nextIsQuote = at + 1 < sql.size() && sql[at + 1] == u'\'';
    if (first == u'\'')
        return {SqlToken::Kind::Literal, AfterQuoted(sql, at, first)};
    if (dialect != SqlDialect::Plain && (first == u'n' || first == u'N') && nextIsQuote)
        return {SqlToken::Kind::Literal, AfterQuoted(sql, at + 1, u'\'')};
    if (dialect == SqlDialect::Oracle) {
        if (const qsizetype quote = AlternativeQuote(sql, at); quote >= 0)
            return {SqlToken::Kind::Literal, AfterAlternativeQuoted(sql, quote)};
    }
    if (first == u'"' || first == u'`' || (first == u'[' && dialect == SqlDialect::TransactSql))
        return {SqlToken::Kind::QuotedName, AfterQuoted(sql, at, ClosingQuoteOf(first))};
    if (first == u'[')
        return {SqlToken::Kind::QuotedName, After(sql, at, u"]")};
    if (IsDigit(first))
        return {SqlToken::Kind::Word, AfterNumber(sql, at, dialect)};
    // SQL Server's money: $1 or ¥1 is a number, so that $1commit ends in a keyword.
    const bool currency = first == u'$' || first.category() == QChar::Symbol_Currency;
    if (dialect == SqlDialect::TransactSql && currency && at + 1 < sql.size() && IsDigit(sql[at + 1]))
        return {SqlToken::Kind::Symbol, at + 1};
    if (!IsWordCharacter(first))
        return {SqlToken::Kind::Symbol, at + 1};
    return {SqlToken::Kind::Word, std::find_if_not(sql.begin() + at, sql.end(), IsWordCharacter) - sql.begin()};
}

} // namespace

bool SqlToken::Is(const char* text) const
{
    return Text.compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
}

bool SqlToken::IsNamed(QStringView name) const
{
    return IsName() && Name().compare(name, Qt::CaseInsensitive) == 0;
}

QString SqlToken::Name() const
{
    if (Type != Kind::QuotedName)
        return Text;
    const QString closing = ClosingQuoteOf(Text.front());
    return Text.mid(1, Text.size() - 2).replace(closing + closing, closing);
}

QString SqlToken::LiteralText() const
{
    if (Type != Kind::Literal)
        return Text;
    const qsizetype quote = Text.indexOf(u'\'');
    if (quote > 0 && (Text[quote - 1] == u'q' || Text[quote - 1] == u'Q'))
        return Text.mid(quote + 2, Text.size() - quote - 4);
    return Text.mid(quote + 1, Text.size() - quote - 2).replace("''", "'");
}

SqlTokens::SqlTokens(QStringView sql, SqlDialect dialect)
{
    qsizetype done = 0;
    for (qsizetype start; (start = SkipBlanksAndComments(sql, done, dialect)) < sql.size();) {
        const auto [kind, end] = Scan(sql, start, dialect);
        append({kind, sql.sliced(start, end - start).toString(), sql.sliced(done, start - done).toString()});
        done = end;
    }
}

qsizetype SqlTokens::FindInScope(qsizetype from, std::initializer_list<const char*> texts) const
{
    int depth = 0;
    for (qsizetype index = from; index < size(); ++index) {
        const SqlToken& token = at(index);
        if (depth == 0 && std::ranges::any_of(texts, [&](const char* text) { return token.Is(text); }))
            return index;
        if (token.Is("("))
            ++depth;
        else if (token.Is(")") && --depth < 0)
            return index;
    }
    return size();
}

QString SqlTokens::Text(qsizetype from, qsizetype to) const
{
    QString text;
    for (qsizetype index = from; index < std::min(to, size()); ++index)
        text += at(index).Lead + at(index).Text;
    return text;
}

void SqlTokens::InsertSql(qsizetype index, const QString& sql)
{
    if (index < size() && at(index).Lead.isEmpty())
        (*this)[index].Lead = " ";
    for (const SqlToken& token : SqlTokens(QString(u' ' + sql)))
        insert(index++, token);
}

QList<SqlTokens> SqlTokens::Statements() const
{
    QList<SqlTokens> statements(1);
    for (const SqlToken& token : *this) {
        if (token.Is(";"))
            statements.emplaceBack();
        else
            statements.last().append(token);
    }
    statements.removeIf([](const SqlTokens& statement) { return statement.isEmpty(); });
    return statements;
}

} // namespace zorvik
