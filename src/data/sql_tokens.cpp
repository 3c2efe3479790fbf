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

qsizetype SkipBlanksAndComments(QStringView sql, qsizetype at)
{
    while (at < sql.size()) {
        if (sql[at].isSpace())
            ++at;
        else if (sql.sliced(at).startsWith(u"--"))
            at = After(sql, at, u"\n");
        else if (sql.sliced(at).startsWith(u"/*"))
            at = After(sql, at + 2, u"*/");
        else
            break;
    }
    return at;
}

/// A doubled quote stands for itself.
qsizetype AfterQuoted(QStringView sql, qsizetype at)
{
    const QStringView quote = sql.sliced(at, 1);
    do
        at = After(sql, at + 1, quote);
    while (sql.sliced(at).startsWith(quote));
    return at;
}

std::pair<SqlToken::Kind, qsizetype> Scan(QStringView sql, qsizetype at)
{
    const QChar first = sql[at];
    if (first == u'\'')
        return {SqlToken::Kind::Literal, AfterQuoted(sql, at)};
    if (first == u'"' || first == u'`')
        return {SqlToken::Kind::QuotedName, AfterQuoted(sql, at)};
    if (first == u'[')
        return {SqlToken::Kind::QuotedName, After(sql, at, u"]")};
    if (!IsWordCharacter(first))
        return {SqlToken::Kind::Symbol, at + 1};
    return {SqlToken::Kind::Word, std::find_if_not(sql.begin() + at, sql.end(), IsWordCharacter) - sql.begin()};
}

} // namespace

bool SqlToken::Is(const char* text) const
{
    return Text.compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
}

QString SqlToken::Name() const
{
    return Type == Kind::QuotedName ? Text.mid(1, Text.size() - 2) : Text;
}

SqlTokens::SqlTokens(QStringView sql)
{
    qsizetype done = 0;
    for (qsizetype start; (start = SkipBlanksAndComments(sql, done)) < sql.size();) {
        const auto [kind, end] = Scan(sql, start);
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
