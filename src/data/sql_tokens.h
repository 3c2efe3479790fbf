// Splits SQL into tokens, so that it can be recognised and rewritten without ever touching a literal or a comment.
#pragma once

#include "data/sql_lexer.h"

#include <QList>
#include <QString>

namespace zorvik {

struct SqlToken {
    using Kind = SqlLexeme::Kind;

    Kind Type = Kind::Symbol;
    QString Text;
    /// The blanks and comments before the token.
    QString Lead;

    /// Whether this is that keyword (in any letter case) or symbol. A quoted name is never a keyword.
    bool Is(const char* text) const;
    bool IsName() const { return Type == Kind::Word || Type == Kind::QuotedName; }
    /// Whether this is a bare or quoted name that reads as this one, in any letter case: [sp_who] and "sp_who" are
    /// sp_who.
    bool IsNamed(QStringView name) const;
    /// The name without its quotes, a doubled closing quote read as one.
    QString Name() const;
    /// What a literal stands for, without its quotes and prefix.
    QString LiteralText() const;
};

class SqlTokens : public QList<SqlToken> {
public:
    SqlTokens() = default;
    explicit SqlTokens(QStringView sql, SqlDialect dialect = SqlDialect::Plain);

    /// False outside the list.
    bool Is(qsizetype index, const char* text) const { return index >= 0 && index < size() && at(index).Is(text); }
    bool IsName(qsizetype index) const { return index >= 0 && index < size() && at(index).IsName(); }
    bool IsNamed(qsizetype index, QStringView name) const
    {
        return index >= 0 && index < size() && at(index).IsNamed(name);
    }

    /// The first of these keywords or symbols from an index on, passing over nested parentheses. Without one,
    /// the end of the scope: the parenthesis that closes it, or size().
    qsizetype FindInScope(qsizetype from, std::initializer_list<const char*> texts) const;

    /// The text of the tokens from the first index up to, not including, the second.
    QString Text(qsizetype from, qsizetype to) const;
    QString Text() const { return Text(0, size()); }

    void InsertSql(qsizetype index, const QString& sql);
    /// The statements between semicolons, without empty ones.
    QList<SqlTokens> Statements() const;
};

} // namespace zorvik
