#include "data/sql_lexer.h"

#include <algorithm>

namespace zorvik {
namespace {

bool IsWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'$' || (c.unicode() > 0x7F && !c.isSpace());
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsHexDigit(QChar c)
{
    return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool IsCurrency(QChar c)
{
    return c.unicode() < 0x80 ? c == u'$' : c.category() == QChar::Symbol_Currency;
}

/// Whether the text at this index begins with these two characters.
bool At(QStringView sql, qsizetype at, char16_t first, char16_t second)
{
    return at + 1 < sql.size() && sql[at] == first && sql[at + 1] == second;
}

/// Printable, or a space, tab, carriage return or line feed: the servers read such a character as this lexer does.
/// Other spaces, line and paragraph separators, format characters such as U+200B and U+FEFF, controls, unpaired
/// surrogates, private and unassigned characters are each read in their own way by some server or collation.
bool IsPlainCharacter(char32_t c)
{
    if (c < 0x80)
        return (c >= 0x20 && c < 0x7F) || c == u'\t' || c == u'\r' || c == u'\n';
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

/// In a comment any space may stand too: none of them ends a comment on any server, and an input method or a pasted
/// document leaves them there (U+3000, U+00A0). Line and paragraph separators and NEL still don't, since a server
/// may end a -- comment there.
bool IsCommentCharacter(char32_t c)
{
    return IsPlainCharacter(c) || (c >= 0x80 && QChar::category(c) == QChar::Separator_Space);
}

/// Beyond ASCII the servers' names hold only letters, marks and digits; any other character might end a name.
bool IsPlainWordCharacter(char32_t c)
{
    return c < 0x80 || QChar::isLetter(c) || QChar::isMark(c) || QChar::category(c) == QChar::Number_DecimalDigit;
}

qsizetype After(QStringView sql, qsizetype from, QStringView closing)
{
    const qsizetype found = sql.indexOf(closing, from);
    return found < 0 ? sql.size() : found + closing.size();
}

/// A doubled quote stands for itself.
qsizetype AfterQuoted(QStringView sql, qsizetype at, QChar closing)
{
    do
        at = After(sql, at + 1, QStringView(&closing, 1));
    while (at < sql.size() && sql[at] == closing);
    return at;
}

/// Oracle's q'<text>': the text ends at the delimiter that follows it and a quote, and the four brackets close
/// with their partners.
qsizetype AfterAlternativeQuoted(QStringView sql, qsizetype quote)
{
    static constexpr std::pair<char16_t, char16_t> Pairs[] = {{u'[', u']'}, {u'{', u'}'}, {u'<', u'>'}, {u'(', u')'}};
    char16_t closing = sql[quote + 1].unicode();
    for (const auto& pair : Pairs) {
        if (closing == pair.first)
            closing = pair.second;
    }
    const char16_t end[] = {closing, u'\''};
    return After(sql, quote + 2, QStringView(end, 2));
}

const SqlReading PlainReading{};
const SqlReading TransactSqlReading{.NestedBlockComments = true,
                                    .DoubledBracket = true,
                                    .NationalLiterals = true,
                                    .PointNumbers = true,
                                    .HexAndMoney = true};
const SqlReading OracleReading{.NationalLiterals = true, .AlternativeQuoting = true, .PointNumbers = true};

} // namespace

const SqlReading& SqlReading::Of(SqlDialect dialect)
{
    switch (dialect) {
    case SqlDialect::TransactSql:
        return TransactSqlReading;
    case SqlDialect::Oracle:
        return OracleReading;
    case SqlDialect::Plain:
        break;
    }
    return PlainReading;
}

QChar ClosingQuoteOf(QChar opening)
{
    return opening == u'[' ? QChar(u']') : opening;
}

SqlLexer::SqlLexer(QStringView sql, SqlDialect dialect) : FSql(sql), FReading(SqlReading::Of(dialect)) {}

bool SqlLexer::Next(SqlLexeme& lexeme)
{
    const qsizetype start = SkipBlanksAndComments(FAt);
    if (start >= FSql.size()) {
        FAt = FSql.size();
        return false;
    }
    const auto [kind, end] = Scan(start);
    lexeme.Type = kind;
    lexeme.Lead = FSql.sliced(FAt, start - FAt);
    lexeme.Text = FSql.sliced(start, end - start);
    const QChar first = FSql[start];
    lexeme.Number = kind == SqlLexeme::Kind::Word &&
                    (IsDigit(first) || first == u'.' || (FReading.HexAndMoney && IsCurrency(first)));
    if (kind != SqlLexeme::Kind::Literal) {
        const bool word = kind == SqlLexeme::Kind::Word;
        Check(start + (lexeme.Number && IsCurrency(first) ? 1 : 0), end, word ? Stretch::Word : Stretch::Plain);
        // A name holds no more characters than code units: only a longer one needs counting.
        if (FLongName.isEmpty() && (kind == SqlLexeme::Kind::QuotedName || (word && !lexeme.Number)) &&
            lexeme.Text.size() > SqlNameLimit && SqlNameLength(lexeme) > SqlNameLimit)
            FLongName = lexeme.Text;
    }
    FAt = end;
    return true;
}

void SqlLexer::Check(qsizetype from, qsizetype to, Stretch stretch)
{
    if (FUnreadable >= 0)
        return;
    for (qsizetype at = from; at < to; ++at) {
        const char16_t unit = FSql[at].unicode();
        if (unit >= 0x20 && unit < 0x7F)
            continue;
        char32_t c = unit;
        if (QChar::isHighSurrogate(unit) && at + 1 < to && QChar::isLowSurrogate(FSql[at + 1].unicode()))
            c = QChar::surrogateToUcs4(unit, FSql[++at].unicode());
        const bool readable = stretch == Stretch::Comment
                                  ? IsCommentCharacter(c)
                                  : IsPlainCharacter(c) && (stretch != Stretch::Word || IsPlainWordCharacter(c));
        if (!readable) {
            FUnreadable = at - (c > 0xFFFF ? 1 : 0);
            return;
        }
    }
}

/// The end of a block comment. SQL Server lets them nest; the others end at the first "*/".
qsizetype SqlLexer::AfterBlockComment(qsizetype at) const
{
    if (!FReading.NestedBlockComments)
        return After(FSql, at + 2, u"*/");
    int depth = 0;
    while (at < FSql.size()) {
        if (At(FSql, at, u'/', u'*')) {
            ++depth;
            at += 2;
        } else if (At(FSql, at, u'*', u'/')) {
            at += 2;
            if (--depth == 0)
                return at;
        } else {
            ++at;
        }
    }
    return at;
}

qsizetype SqlLexer::SkipBlanksAndComments(qsizetype at)
{
    while (at < FSql.size()) {
        const qsizetype from = at;
        if (FSql[at].isSpace()) {
            // Outside comments only the ASCII blanks: U+3000 between two words, say, is read as a space by one
            // server and as part of a name by another.
            Check(from, ++at, Stretch::Plain);
        } else if (At(FSql, at, u'-', u'-')) {
            // SQL Server ends a line at a carriage return as well. Oracle's rule says only "a line break", so a
            // carriage return without a line feed after it, where a comment ends, is marked unreadable.
            while (at < FSql.size() && FSql[at] != u'\n' && FSql[at] != u'\r')
                ++at;
            Check(from, at, Stretch::Comment);
            if (FUnreadable < 0 && at < FSql.size() && FSql[at] == u'\r' && !At(FSql, at, u'\r', u'\n'))
                FUnreadable = at;
        } else if (At(FSql, at, u'/', u'*')) {
            at = AfterBlockComment(at);
            Check(from, at, Stretch::Comment);
        } else {
            break;
        }
    }
    return at;
}

/// Where Oracle's alternative quoting begins at this index, the index of its quote; else -1. A delimiter that
/// isn't printable ASCII marks the text unreadable: Oracle takes any but a blank, and what it takes for the end of
/// the literal then depends on how it counts characters.
qsizetype SqlLexer::AlternativeQuote(qsizetype at) const
{
    qsizetype q = at;
    if (FSql[q] == u'n' || FSql[q] == u'N')
        ++q;
    if (q >= FSql.size() || (FSql[q] != u'q' && FSql[q] != u'Q'))
        return -1;
    const qsizetype quote = q + 1;
    if (quote + 1 >= FSql.size() || FSql[quote] != u'\'')
        return -1;
    const char16_t delimiter = FSql[quote + 1].unicode();
    return delimiter > 0x20 && delimiter < 0x7F ? quote : -1;
}

/// Digits with an exponent, or SQL Server's 0x... and money. A letter after them begins the next token.
qsizetype SqlLexer::AfterNumber(qsizetype at) const
{
    const auto skip = [&](qsizetype from, auto isPart) {
        while (from < FSql.size() && isPart(FSql[from]))
            ++from;
        return from;
    };
    if (FReading.HexAndMoney && FSql.sliced(at).startsWith(u"0x", Qt::CaseInsensitive))
        return skip(at + 2, IsHexDigit);
    if (FReading.HexAndMoney && IsCurrency(FSql[at]))
        ++at;
    at = skip(at, IsDigit);
    if (FReading.PointNumbers) {
        if (at < FSql.size() && FSql[at] == u'.')
            at = skip(at + 1, IsDigit);
        if (at < FSql.size() && (FSql[at] == u'e' || FSql[at] == u'E')) {
            ++at;
            if (at < FSql.size() && (FSql[at] == u'+' || FSql[at] == u'-'))
                ++at;
            at = skip(at, IsDigit);
        }
        return at;
    }
    if (at < FSql.size() && (FSql[at] == u'e' || FSql[at] == u'E')) {
        const qsizetype sign = at + 1 < FSql.size() && (FSql[at + 1] == u'+' || FSql[at + 1] == u'-') ? 1 : 0;
        if (at + 1 + sign < FSql.size() && IsDigit(FSql[at + 1 + sign]))
            return skip(at + 1 + sign, IsDigit);
    }
    return at;
}

std::pair<SqlLexeme::Kind, qsizetype> SqlLexer::Scan(qsizetype at)
{
    const QChar first = FSql[at];
    const bool nextIsQuote = at + 1 < FSql.size() && FSql[at + 1] == u'\'';
    if (first == u'\'')
        return {SqlLexeme::Kind::Literal, AfterQuoted(FSql, at, first)};
    if (FReading.NationalLiterals && (first == u'n' || first == u'N') && nextIsQuote)
        return {SqlLexeme::Kind::Literal, AfterQuoted(FSql, at + 1, u'\'')};
    if (FReading.AlternativeQuoting) {
        if (const qsizetype quote = AlternativeQuote(at); quote >= 0)
            return {SqlLexeme::Kind::Literal, AfterAlternativeQuoted(FSql, quote)};
        const qsizetype q = at + (first == u'n' || first == u'N' ? 1 : 0);
        if (q + 2 < FSql.size() && (FSql[q] == u'q' || FSql[q] == u'Q') && FSql[q + 1] == u'\'' && FUnreadable < 0)
            FUnreadable = q + 2;
    }
    if (first == u'"' || first == u'`' || (first == u'[' && FReading.DoubledBracket))
        return {SqlLexeme::Kind::QuotedName, AfterQuoted(FSql, at, ClosingQuoteOf(first))};
    if (first == u'[')
        return {SqlLexeme::Kind::QuotedName, After(FSql, at, u"]")};
    const bool pointNumber = FReading.PointNumbers && first == u'.' && at + 1 < FSql.size() && IsDigit(FSql[at + 1]);
    if (IsDigit(first) || pointNumber || (FReading.HexAndMoney && IsCurrency(first)))
        return {SqlLexeme::Kind::Word, AfterNumber(at)};
    if (!IsWordCharacter(first))
        return {SqlLexeme::Kind::Symbol, at + 1};
    return {SqlLexeme::Kind::Word, std::find_if_not(FSql.begin() + at, FSql.end(), IsWordCharacter) - FSql.begin()};
}

qsizetype SqlNameLength(const SqlLexeme& lexeme)
{
    QStringView name = lexeme.Text;
    QChar closing;
    if (lexeme.Type == SqlLexeme::Kind::QuotedName) {
        closing = ClosingQuoteOf(name.front());
        name = name.sliced(1, name.size() - (name.size() > 1 && name.back() == closing ? 2 : 1));
    }
    qsizetype length = 0;
    for (qsizetype at = 0; at < name.size(); ++at, ++length) {
        const bool pair = at + 1 < name.size() && name[at].isHighSurrogate() && name[at + 1].isLowSurrogate();
        if (pair || (!closing.isNull() && name[at] == closing))
            ++at;
    }
    return length;
}

SqlName::SqlName(const SqlLexeme& lexeme)
{
    QStringView name = lexeme.Text;
    QChar closing;
    if (lexeme.Type == SqlLexeme::Kind::QuotedName && !name.isEmpty()) {
        closing = ClosingQuoteOf(name.front());
        const bool closed = name.size() > 1 && name.back() == closing;
        name = name.sliced(1, name.size() - (closed ? 2 : 1));
    }
    while (name.endsWith(u' '))
        name.chop(1);
    const bool ascii = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
    const bool doubled = !closing.isNull() && name.contains(closing);
    if ((ascii && !doubled) || (lexeme.Text.size() > SqlNameLimit && SqlNameLength(lexeme) > SqlNameLimit)) {
        FView = name;
        return;
    }
    FStorage = name.toString();
    if (doubled)
        FStorage.replace(QString(2, closing), QString(closing));
    if (!ascii) {
        // An accent-insensitive collation, such as Chinese_PRC_CI_AI, takes é for e: the marks go.
        FStorage = FStorage.normalized(QString::NormalizationForm_KD);
        FStorage.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
        FStorage = FStorage.normalized(QString::NormalizationForm_KC);
        // A case-insensitive collation takes a letter for the ASCII one that it has as its other case: the dotless
        // ı is I, and the dotted İ is i.
        for (QChar& c : FStorage) {
            if (c.unicode() >= 0x80 && c.toUpper().unicode() < 0x80)
                c = c.toUpper();
            else if (c.unicode() >= 0x80 && c.toLower().unicode() < 0x80)
                c = c.toLower();
        }
    }
    while (FStorage.endsWith(u' '))
        FStorage.chop(1);
    FOwn = true;
}

} // namespace zorvik
