// Splits SQL into tokens, so that it can be recognised and rewritten without ever touching a literal or a comment.
#pragma once

#include <QList>
#include <QString>

namespace zorvik {

struct SqlToken {
    enum class Kind {
        /// A keyword, a bare name or a number.
        Word,
        /// [name], "name" or `name`
        QuotedName,
        Literal,
        Symbol,
    };

    Kind Type = Kind::Symbol;
    QString Text;
    /// The blanks and comments before the token.
    QString Lead;

    /// Whether this is that keyword (in any letter case) or symbol.
    bool Is(const char* text) const;
    bool IsName() const { return Type == Kind::Word || Type == Kind::QuotedName; }
    /// The name without its quotes.
    QString Name() const;
};

class SqlTokens : public QList<SqlToken> {
public:
    SqlTokens() = default;
    explicit SqlTokens(QStringView sql);

    /// False outside the list.
    bool Is(qsizetype index, const char* text) const { return index >= 0 && index < size() && at(index).Is(text); }
    bool IsName(qsizetype index) const { return index >= 0 && index < size() && at(index).IsName(); }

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
