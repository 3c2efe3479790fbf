// Reads SQL into lexemes that view the text, as each server reads it. SqlTokens and the read-only check both read
// through it, so that they can never read a text in two ways.
#pragma once

#include <QString>
#include <QStringView>

namespace zorvik {

/// Whose rules the text is read by. The servers' differ in comments, literals, quoted names and numbers, and a guard
/// must read a text as the server that runs it does.
enum class SqlDialect {
    /// The embedded engine's, and the common ground.
    Plain,
    /// SQL Server: block comments nest, "]]" stands for "]" in a bracketed name, N'...' is a literal, and money and
    /// 0x... are numbers.
    TransactSql,
    /// Oracle: N'...', q'[...]' and nq'[...]' are literals.
    Oracle,
};

/// How a dialect reads a text; every difference between the dialects stands here.
struct SqlReading {
    /// /* /* */ */ is one comment.
    bool NestedBlockComments = false;
    /// "]]" stands for "]" in [name].
    bool DoubledBracket = false;
    /// N'...' is one literal.
    bool NationalLiterals = false;
    /// q'<delimiter>...<delimiter>' and nq'...' are literals.
    bool AlternativeQuoting = false;
    /// A number may have a point and an exponent, each with or without digits after it (1.e5, 1.e, 1e, .5).
    /// Otherwise only digits with an exponent that has digits.
    bool PointNumbers = false;
    /// 0x... is a number, and so is a currency sign, with or without digits after it (money).
    bool HexAndMoney = false;

    static const SqlReading& Of(SqlDialect dialect);
};

/// The longest name that the servers take, in characters, a character beyond U+FFFF counting as one.
constexpr qsizetype SqlNameLimit = 128;

struct SqlLexeme {
    enum class Kind {
        /// A keyword, a bare name or a number.
        Word,
        /// [name], "name" or `name`
        QuotedName,
        Literal,
        Symbol,
    };

    Kind Type = Kind::Symbol;
    bool Number = false;
    /// The blanks and comments before the lexeme.
    QStringView Lead;
    QStringView Text;
};

class SqlLexer {
public:
    SqlLexer(QStringView sql, SqlDialect dialect);

    /// False at the end of the text.
    bool Next(SqlLexeme& lexeme);

    /// Where the text so far holds a character, outside literals, that a server might read otherwise than this
    /// lexer does; -1 if it holds none. See IsPlainCharacter. A carriage return that ends a -- comment without a
    /// line feed after it counts too.
    qsizetype Unreadable() const { return FUnreadable; }
    /// The first name so far, bare or quoted, that is longer than SqlNameLimit; empty if there is none. The servers
    /// refuse such a name, and the check refuses it before it compares it.
    QStringView LongName() const { return FLongName; }

private:
    /// What may stand in a stretch of the text, outside literals.
    enum class Stretch {
        /// Printable characters, space, tab, CR and LF: blanks, symbols and quoted names.
        Plain,
        /// Any space too: a comment ends only at its closing characters or a line end, which a space is not.
        Comment,
        /// Beyond ASCII only letters, marks and digits: a bare word.
        Word,
    };

    qsizetype SkipBlanksAndComments(qsizetype at);
    qsizetype AfterBlockComment(qsizetype at) const;
    std::pair<SqlLexeme::Kind, qsizetype> Scan(qsizetype at);
    qsizetype AfterNumber(qsizetype at) const;
    qsizetype AlternativeQuote(qsizetype at) const;
    /// Marks the first character in [from, to) that may not stand in this stretch.
    void Check(qsizetype from, qsizetype to, Stretch stretch);

    QStringView FSql;
    const SqlReading& FReading;
    qsizetype FAt = 0;
    qsizetype FUnreadable = -1;
    QStringView FLongName;
};

/// The length of a bare or quoted name as the servers count it against SqlNameLimit: in characters, a character
/// beyond U+FFFF as one, without the quotes, a doubled closing quote as one.
qsizetype SqlNameLength(const SqlLexeme& lexeme);

/// A name as the servers compare it: without its quotes, a doubled closing quote read as one, without trailing
/// blanks, in compatibility form (full-width as ASCII) and without accents. It views the text where that is the
/// same, and where the name is longer than SqlNameLimit: such a name is refused before it is compared, and
/// normalizing a long name whole takes time that grows faster than its length.
class SqlName {
public:
    explicit SqlName(const SqlLexeme& lexeme);

    QStringView View() const { return FOwn ? QStringView(FStorage) : FView; }
    /// In any letter case.
    bool Is(QLatin1StringView name) const { return View().compare(name, Qt::CaseInsensitive) == 0; }
    bool StartsWith(QLatin1StringView prefix) const { return View().startsWith(prefix, Qt::CaseInsensitive); }

private:
    QString FStorage;
    QStringView FView;
    bool FOwn = false;
};

/// The closing quote of a quoted name that opens with this one.
QChar ClosingQuoteOf(QChar opening);

} // namespace zorvik
