/*
 * Copies the lexer's lexemes into a list of tokens, then searches, rewrites and splits that list.
 * Each token carries in Lead what stood before it, so joining Lead and Text over a range gives
 * back its source text.
 */
#include "data/sql_tokens.h"

#include <algorithm>

namespace zorvik {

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
    // For q'[it's]' the quote is at 1, so the content starts at 3 and has 9 - 1 - 4 = 4
    // characters. Nothing is doubled in this form.
    if (quote > 0 && (Text[quote - 1] == u'q' || Text[quote - 1] == u'Q'))
        return Text.mid(quote + 2, Text.size() - quote - 4);
    return Text.mid(quote + 1, Text.size() - quote - 2).replace("''", "'");
}

SqlTokens::SqlTokens(QStringView sql, SqlDialect dialect)
{
    SqlLexer lexer(sql, dialect);
    // The lexemes only view the text, which may be a temporary, as in InsertSql, so each token
    // takes copies.
    for (SqlLexeme lexeme; lexer.Next(lexeme);)
        append({lexeme.Type, lexeme.Text.toString(), lexeme.Lead.toString()});
}

qsizetype SqlTokens::FindInScope(qsizetype from, std::initializer_list<const char*> texts) const
{
    int depth = 0;
    for (qsizetype index = from; index < size(); ++index) {
        const SqlToken& token = at(index);
        // Tested before the depth changes, so a parenthesis can be searched for too. In "a(b,c),d"
        // the comma at index 3 is nested, and index 6 is the answer.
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
    // Without a blank here, the last inserted word would run into this token.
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
