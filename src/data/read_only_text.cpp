#include "data/read_only_text.h"

#include "data/read_only_functions.h"
#include "data/read_only_words.h"
#include "platform/error.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace zorvik {
namespace {

struct Refusal {
    QString Word;
    QString Reason;
    /// Where the word begins in the text. A rule may leave it out: the check then gives the place of the lexeme
    /// at which the rule refused.
    qsizetype At = -1;
};

const char* const Ambiguous = "数字后紧跟字母，各服务器读法不一";
const char* const Unreadable = "字面量之外只能有可打印的字符、空格、制表符和换行，注释中还可以有全角空格等空格";
const char* const UnreadableInName = "名称中ASCII以外只能有字母、附加符号和数字，其他字符各服务器读法不一";
const char* const UnreadableDelimiter = "Oracle的q'...'字面量只能以可打印的ASCII字符为界";
const char* const LoneReturn = "“--”注释后的回车须紧跟换行，否则各服务器读到的注释长短不一";
const char* const TooLong = "名称不能长于128个字符，这是服务器的上限";
const char* const TrailingSemicolon = "请删去查询末尾的分号，Oracle执行一条查询时不接受分号";

/// The characters that the check may refuse and that show as nothing, or as a blank, named as a user knows them.
/// Any other character is named by its category.
QString CharacterName(char32_t c)
{
    static constexpr std::pair<char32_t, const char*> Names[] = {
        {0x0000, "空字符"},       {0x0008, "退格符"},       {0x000B, "垂直制表符"},   {0x000C, "换页符"},
        {0x000D, "回车符"},       {0x001B, "转义符"},       {0x007F, "删除符"},       {0x0085, "下一行符"},
        {0x00A0, "不换行空格"},   {0x00AD, "软连字符"},     {0x2002, "半身空格"},     {0x2003, "全身空格"},
        {0x2009, "窄空格"},       {0x200B, "零宽空格"},     {0x200C, "零宽非连接符"}, {0x200D, "零宽连接符"},
        {0x200E, "从左到右标记"}, {0x200F, "从右到左标记"}, {0x2028, "行分隔符"},     {0x2029, "段分隔符"},
        {0x202F, "窄不换行空格"}, {0x2060, "零宽词连接符"}, {0x3000, "全角空格"},     {0xFEFF, "字节顺序标记"},
    };
    for (const auto& [code, name] : Names) {
        if (code == c)
            return QString::fromUtf8(name);
    }
    if (QChar::isHighSurrogate(c))
        return "孤立的高位代理项";
    if (QChar::isLowSurrogate(c))
        return "孤立的低位代理项";
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return "附加符号";
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return "数字";
    case QChar::Separator_Space:
        return "空格";
    case QChar::Separator_Line:
        return "行分隔符";
    case QChar::Separator_Paragraph:
        return "段分隔符";
    case QChar::Other_Control:
        return "控制字符";
    case QChar::Other_Format:
        return "格式字符";
    case QChar::Other_Surrogate:
        return "代理项";
    case QChar::Other_PrivateUse:
        return "私用字符";
    case QChar::Other_NotAssigned:
        return "未分配的字符";
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
        return "字母";
    case QChar::Punctuation_Connector:
        return "连接标点";
    case QChar::Punctuation_Dash:
        return "连字标点";
    case QChar::Punctuation_Open:
        return "开标点";
    case QChar::Punctuation_Close:
        return "闭标点";
    case QChar::Punctuation_InitialQuote:
        return "前引号";
    case QChar::Punctuation_FinalQuote:
        return "后引号";
    case QChar::Punctuation_Other:
        return "标点";
    case QChar::Symbol_Math:
        return "数学符号";
    case QChar::Symbol_Currency:
        return "货币符号";
    case QChar::Symbol_Modifier:
        return "修饰符号";
    case QChar::Symbol_Other:
        return "符号";
    }
    return "字符";
}

/// Where this index stands, for a message: lines count from 1 and end at a line feed, a carriage return and line
/// feed, or a carriage return alone, as the servers count them; columns count from 1 in characters as they show, a
/// letter with its accents, a character beyond U+FFFF and a tab each as one.
QString PlaceOf(QStringView sql, qsizetype at)
{
    qsizetype line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < at; ++i) {
        if (sql[i] == u'\n' || (sql[i] == u'\r' && (i + 1 == sql.size() || sql[i + 1] != u'\n'))) {
            ++line;
            lineStart = i + 1;
        }
    }
    // The line up to the character at the index is enough to find the boundaries before it.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme,
                                   sql.sliced(lineStart, std::min(at + 1, sql.size()) - lineStart));
    qsizetype column = 0;
    for (qsizetype boundary = 0; boundary >= 0 && boundary <= at - lineStart; boundary = characters.toNextBoundary())
        ++column;
    return QString("第%1行第%2列").arg(line).arg(std::max<qsizetype>(column, 1));
}

const char* const LongEscape =
    "ODBC的长转义形式--(*vendor(...),product(...) ... *)--看似注释，驱动程序却会改写它，检查看不到改写后的文本";
const char* const BeyondReach = "检查向前最多看255个词，看不到这条语句在哪里结束";
const char* const FourPartName = "四部分名称指向链接服务器上的对象，语句在别的服务器上执行";
const char* const CursorKeyword =
    "游标名不能是DECLARE、OPEN、CLOSE、FETCH、DEALLOCATE读作关键字的词：OPEN SYMMETRIC KEY、OPEN MASTER "
    "KEY等在事务之外生效";
const char* const CursorVariable = "游标变量只能指向这段语句自己声明的游标：SET @游标 = CURSOR ... FOR ...";
const char* const IsolationLevel = "隔离级别在回滚后仍在；要读未提交的数据，请在表后用表提示WITH (NOLOCK)";
const char* const WritingProcedure = "这个框架过程删改人员库的数据：只读的SQL语句只能写它自己建的#表和表变量";
const char* const Label = "标签只供GOTO跳转，读取数据用不到它";
const char* const TemporaryAlias =
    "含#的名字只能是这段语句自己的临时表，不能作别名、派生表或公用表表达式的名字：写这样的名字，写的是它所指的表";

/// Whether this part of a comment or of a quoted name holds a quote or a comment's delimiter. A driver that reads
/// comments or names otherwise than the server, as one that doesn't nest comments, may then take a literal for
/// text outside it.
bool HoldsDelimiter(QStringView part)
{
    return part.contains(u'\'') || part.contains(u'"') || part.contains(u"/*") || part.contains(u"*/") ||
           part.contains(u"--");
}

/// Whether a comment among these blanks and comments holds a quote or a comment's delimiter of its own.
bool CommentHoldsDelimiter(QStringView lead)
{
    for (qsizetype at = 0; at + 1 < lead.size();) {
        const QStringView rest = lead.sliced(at);
        if (rest.startsWith(u"--")) {
            qsizetype end = at + 2;
            while (end < lead.size() && lead[end] != u'\n' && lead[end] != u'\r')
                ++end;
            if (HoldsDelimiter(lead.sliced(at + 2, end - at - 2)))
                return true;
            at = end;
        } else if (rest.startsWith(u"/*")) {
            // Up to the first "*/", where a comment that doesn't nest ends; one that nests holds a "/*" before it.
            const qsizetype close = lead.indexOf(u"*/", at + 2);
            const qsizetype end = close < 0 ? lead.size() : close;
            if (HoldsDelimiter(lead.sliced(at + 2, end - at - 2)))
                return true;
            at = close < 0 ? lead.size() : close + 2;
        } else {
            ++at;
        }
    }
    return false;
}

/// Where a driver would find an ODBC escape in this part of the text, a brace or the long form that begins with
/// "--(*"; -1 if it would find none.
qsizetype EscapeIn(QStringView part)
{
    for (qsizetype at = 0; at < part.size(); ++at) {
        if (part[at] == u'{' || part[at] == u'}')
            return at;
        if (at + 1 < part.size() && part[at] == u'-' && part[at + 1] == u'-') {
            qsizetype paren = at + 2;
            while (paren < part.size() && (part[paren] == u' ' || part[paren] == u'\t'))
                ++paren;
            if (part.sliced(paren).startsWith(u"(*"))
                return at;
        }
    }
    return -1;
}

/// The lexemes of a text, read one at a time with a few ahead, so that a long text is checked without a copy.
class Lexemes {
public:
    Lexemes(QStringView sql, SqlDialect dialect)
        : FSql(sql), FLexer(sql, dialect), FLiteralsRead(dialect == SqlDialect::Oracle)
    {
    }

    /// The lexeme this many ahead of the current one, or null past the end and beyond Reach. Beyond Reach also
    /// marks the look-ahead as run out (RanOut), which refuses: a rule that took it for the end would let through
    /// what it never saw.
    const SqlLexeme* Peek(qsizetype ahead = 0)
    {
        while (FEnd - FFirst <= ahead) {
            if (FEnd - FFirst >= Reach) {
                FRanOut = true;
                return nullptr;
            }
            SqlLexeme& next = FRing[FEnd % RingSize];
            if (!FLexer.Next(next)) {
                LookForEscape(FSql.sliced(FReadTo), FReadTo);
                FReadTo = FSql.size();
                return nullptr;
            }
            LookForEscapes(next);
            ++FEnd;
        }
        return &FRing[(FFirst + ahead) % RingSize];
    }
    void Advance() { ++FFirst; }
    /// The lexeme before the current one, or null.
    const SqlLexeme* Previous() const { return FFirst > 0 ? &FRing[(FFirst - 1) % RingSize] : nullptr; }
    /// How many lexemes have been read past.
    qsizetype Position() const { return FFirst; }
    qsizetype Unreadable() const { return FLexer.Unreadable(); }
    QStringView LongName() const { return FLexer.LongName(); }
    /// Where the text so far holds an ODBC escape that a driver might rewrite, or -1.
    qsizetype Escape() const { return FEscape; }
    /// Whether a rule has looked beyond Reach since the last call.
    bool RanOut() { return std::exchange(FRanOut, false); }

private:
    static constexpr qsizetype RingSize = 256;
    static constexpr qsizetype Reach = RingSize - 1;

    /// A driver reads the text before the server does, by rules of its own: it may rewrite a brace that stands in a
    /// comment or a quoted name as the server reads them. In a literal a brace is as safe as the literal's ends are
    /// certain: on SQL Server unless a comment or a name before it holds a quote or a comment's delimiter, which
    /// the driver might read otherwise; never on Oracle, whose q'[...]' a driver doesn't know.
    void LookForEscapes(const SqlLexeme& lexeme)
    {
        LookForEscape(lexeme.Lead, lexeme.Lead.data() - FSql.data());
        FLiteralsRead = FLiteralsRead || CommentHoldsDelimiter(lexeme.Lead);
        if (lexeme.Type == SqlLexeme::Kind::QuotedName) {
            const bool closed = lexeme.Text.size() > 1 && lexeme.Text.back() == ClosingQuoteOf(lexeme.Text.front());
            FLiteralsRead =
                FLiteralsRead || HoldsDelimiter(lexeme.Text.sliced(1, lexeme.Text.size() - (closed ? 2 : 1)));
        }
        if (lexeme.Type != SqlLexeme::Kind::Literal || FLiteralsRead)
            LookForEscape(lexeme.Text, lexeme.Text.data() - FSql.data());
        FReadTo = lexeme.Text.data() + lexeme.Text.size() - FSql.data();
    }
    void LookForEscape(QStringView part, qsizetype from)
    {
        if (const qsizetype at = FEscape < 0 ? EscapeIn(part) : -1; at >= 0)
            FEscape = from + at;
    }

    QStringView FSql;
    SqlLexer FLexer;
    /// Whether a literal's braces count as a driver might read them, outside the literal.
    bool FLiteralsRead;
    qsizetype FEscape = -1;
    qsizetype FReadTo = 0;
    bool FRanOut = false;
    /// The previous lexeme, the current one and those looked ahead at, which stay where they are until read past.
    std::array<SqlLexeme, RingSize> FRing;
    qsizetype FFirst = 0;
    qsizetype FEnd = 0;
};

bool IsSymbol(const SqlLexeme* lexeme, char16_t symbol)
{
    return lexeme && lexeme->Type == SqlLexeme::Kind::Symbol && lexeme->Text.front() == symbol;
}

bool IsBareWord(const SqlLexeme* lexeme)
{
    return lexeme && lexeme->Type == SqlLexeme::Kind::Word && !lexeme->Number;
}

bool IsWord(const SqlLexeme* lexeme, const char* word)
{
    return IsBareWord(lexeme) && SqlName(*lexeme).Is(QLatin1StringView(word));
}

/// The word's entry, if it is a bare word.
const ReadOnlyWord* EntryOf(const SqlLexeme* lexeme, SqlDialect dialect)
{
    return IsBareWord(lexeme) ? FindReadOnlyWord(SqlName(*lexeme).View(), dialect) : nullptr;
}

/// A name that the text gives, a bare word that is no keyword or a quoted name.
bool IsName(const SqlLexeme* lexeme)
{
    return lexeme && (lexeme->Type == SqlLexeme::Kind::QuotedName ||
                      (IsBareWord(lexeme) && !EntryOf(lexeme, SqlDialect::TransactSql)));
}

QString Written(const SqlLexeme& lexeme)
{
    return lexeme.Text.toString();
}

/// A number run into a word: 1.e5commit, ¥commit, 0x1Fgo. Which of them a server reads as a number and a keyword,
/// and which as a number with a suffix or an alias, differs; the text is refused rather than guessed at.
std::optional<Refusal> RunIntoNumber(Lexemes& lexemes)
{
    const SqlLexeme* number = lexemes.Peek();
    const SqlLexeme* next = lexemes.Peek(1);
    if (number->Number && next && next->Lead.isEmpty() && next->Type == SqlLexeme::Kind::Word)
        return Refusal{Written(*number) + Written(*next), Ambiguous};
    return std::nullopt;
}

/// A name longer than the servers take, in the text read so far.
std::optional<Refusal> LongNameRefusal(QStringView sql, const Lexemes& lexemes)
{
    const QStringView name = lexemes.LongName();
    if (name.isEmpty())
        return std::nullopt;
    // Its beginning is enough to find it by, with its place.
    qsizetype shown = std::min<qsizetype>(name.size(), 16);
    if (name[shown - 1].isHighSurrogate())
        --shown;
    return Refusal{name.first(shown).toString() + (shown < name.size() ? "…" : ""), TooLong, name.data() - sql.data()};
}

/// The first of what the lexer marked in the text read so far: a character that a server might read otherwise,
/// named with its code, or a name longer than the servers take.
std::optional<Refusal> ReadingRefusal(QStringView sql, const Lexemes& lexemes)
{
    const qsizetype at = lexemes.Unreadable();
    std::optional<Refusal> longName = LongNameRefusal(sql, lexemes);
    if (longName && (at < 0 || longName->At < at))
        return longName;
    if (at < 0)
        return std::nullopt;
    // A surrogate without its partner is named as itself.
    const bool pair = sql[at].isHighSurrogate() && at + 1 < sql.size() && sql[at + 1].isLowSurrogate();
    const char32_t c = pair ? QChar::surrogateToUcs4(sql[at], sql[at + 1]) : sql[at].unicode();
    const QString code = QString("U+%1").arg(static_cast<uint>(c), 4, 16, QChar(u'0')).toUpper();
    // Only Oracle's q' marks the character after a quote: elsewhere that stands in a literal.
    const bool delimiter = at >= 2 && sql[at - 1] == u'\'' && (sql[at - 2] == u'q' || sql[at - 2] == u'Q');
    const bool printable = QChar::isPrint(c) && !QChar::isSpace(c) && QChar::category(c) != QChar::Separator_Line &&
                           QChar::category(c) != QChar::Separator_Paragraph;
    const char* reason = c == u'\r'  ? LoneReturn
                         : delimiter ? UnreadableDelimiter
                         : printable ? UnreadableInName
                                     : Unreadable;
    return Refusal{CharacterName(c) + u' ' + code, reason, at};
}

/// A rule's refusal, placed at this index where the rule left its place out. A name too long, that the rule may
/// have looked at, is refused first: it is refused before it is compared.
std::optional<Refusal> Placed(std::optional<Refusal> refusal, qsizetype at, QStringView sql, const Lexemes& lexemes)
{
    if (!refusal)
        return refusal;
    if (std::optional<Refusal> longName = LongNameRefusal(sql, lexemes))
        return longName;
    if (refusal->At < 0)
        refusal->At = at;
    return refusal;
}

// Calls: what a name before "(" is, by the grammar, and whether the check knows it.

const char* const OwnFunction = "只能调用服务器内置的函数，或人事数据库自己的函数：名字只由ASCII字母、数字和_"
                                "组成，不加引号或放在方括号里，不带服务器名"
                                "和数据库名，不在sys架构里；不带架构的名字不以fn_或dm_开头，服务器也会到sys里找它";
const char* const UnknownMethod = "只能调用xml类型和空间类型读取的方法";
const char* const TypeMethodOnly = "::前只能是geography、geometry或hierarchyid：不带类型的::fn_...是sys里的函数";
const char* const OracleBuiltInOnly = "Oracle上只能调用它内置的SQL函数：不能调用程序包里的函数（x.y(...)"
                                      "）、类型，也不能调用数据库自己的函数，因为它的名字分"
                                      "不出是不是Oracle的";
const char* const PlainProcedureName =
    "存储过程的名字只能由ASCII字母、数字和_组成，不加引号或放在方括号里：排序规则不计的字符可以让名字成为另一个过程";

/// A name as the owner of a function or procedure writes it: ASCII letters, digits and "_", bare or in brackets.
bool IsPlainAsciiName(const SqlLexeme* lexeme)
{
    if (!lexeme)
        return false;
    QStringView text = lexeme->Text;
    if (lexeme->Type == SqlLexeme::Kind::QuotedName) {
        if (text.size() < 3 || text.front() != u'[' || text.back() != u']')
            return false;
        text = text.sliced(1, text.size() - 2);
    } else if (lexeme->Type != SqlLexeme::Kind::Word || lexeme->Number || text.isEmpty()) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
}

/// Whether the name, as written, begins with "#". The server tells a temporary table by the character itself: a
/// full-width ＃, which a width-insensitive collation compares as "#", begins the name of an ordinary table.
bool WrittenAsTemporary(const SqlLexeme& lexeme)
{
    const qsizetype first = lexeme.Type == SqlLexeme::Kind::QuotedName ? 1 : 0;
    return lexeme.Text.size() > first && lexeme.Text[first] == u'#';
}

/// On Oracle every bare word but the few of its table is a name.
bool IsOracleName(const SqlLexeme* lexeme)
{
    return lexeme && (lexeme->Type == SqlLexeme::Kind::QuotedName ||
                      (IsBareWord(lexeme) && !EntryOf(lexeme, SqlDialect::Oracle)));
}

/// Text from the current lexeme to the one this many ahead, for a message.
QString WrittenAhead(Lexemes& lexemes, qsizetype last)
{
    QString text;
    for (qsizetype ahead = 0; ahead <= last && lexemes.Peek(ahead); ++ahead)
        text += (ahead > 0 && !lexemes.Peek(ahead)->Lead.isEmpty() ? " " : "") + Written(*lexemes.Peek(ahead));
    return text;
}

/// A name of parts, a.b.c or a..c, from the current lexeme on: the parts, null where one is left out, and how far
/// ahead its last lexeme stands.
struct DottedName {
    std::vector<const SqlLexeme*> Parts;
    qsizetype Last = 0;
};

/// Lets a name of parts through: reads past all of it but its last part, which the check's loop reads past.
std::optional<Refusal> LetThrough(Lexemes& lexemes, const DottedName& name)
{
    for (qsizetype i = 0; i < name.Last; ++i)
        lexemes.Advance();
    return std::nullopt;
}

/// The name from the current lexeme on, if a parenthesis follows it; most names are read past without a copy.
std::optional<DottedName> CalledName(Lexemes& lexemes, bool (*isName)(const SqlLexeme*))
{
    qsizetype last = 0;
    while (IsSymbol(lexemes.Peek(last + 1), u'.'))
        last += isName(lexemes.Peek(last + 2)) ? 2 : 1;
    if (!IsSymbol(lexemes.Peek(last + 1), u'('))
        return std::nullopt;
    // Again, as the first pass went: each step begins at a ".".
    DottedName name{{lexemes.Peek()}, 0};
    while (name.Last < last) {
        const SqlLexeme* part = lexemes.Peek(name.Last + 2);
        const bool named = isName(part);
        name.Parts.push_back(named ? part : nullptr);
        name.Last += named ? 2 : 1;
    }
    return name;
}

/// Whether a list of names in parentheses opens this many ahead, (a, b, c), and ends as the one after it begins:
/// the column list of a common table expression, WITH t(a, b) AS (...), or of a derived table, AS v(a, b).
bool ColumnListAt(Lexemes& lexemes, qsizetype open, bool (*isName)(const SqlLexeme*), bool asQuery)
{
    if (!IsSymbol(lexemes.Peek(open), u'('))
        return false;
    qsizetype at = open + 1;
    for (;; at += 2) {
        if (!isName(lexemes.Peek(at)))
            return false;
        if (!IsSymbol(lexemes.Peek(at + 1), u','))
            break;
    }
    if (!IsSymbol(lexemes.Peek(at + 1), u')'))
        return false;
    return !asQuery || (IsWord(lexemes.Peek(at + 2), "AS") && IsSymbol(lexemes.Peek(at + 3), u'('));
}

/// value.method(...) on SQL Server, where the value is a variable or an expression: @x.value(...),
/// x.query('...').value(...).
std::optional<Refusal> MethodRefusal(Lexemes& lexemes)
{
    const SqlLexeme& method = *lexemes.Peek();
    const ReadOnlyCall* entry = FindReadOnlyCall(SqlName(method).View(), SqlDialect::TransactSql, CallForm::Method);
    if (entry && MayCall(entry->Kind))
        return std::nullopt;
    return Refusal{"." + Written(method), entry ? entry->Reason : UnknownMethod};
}

/// A name before "(" on SQL Server: a built-in function, a method of the xml and spatial types, a function of the
/// personnel database's own, or a name that the grammar reads otherwise, a type, a column list or a clause.
/// NEXT VALUE FOR draws from a sequence. Advances over a name that it lets through.
std::optional<Refusal> TransactSqlCallRefusal(Lexemes& lexemes)
{
    const SqlLexeme* lexeme = lexemes.Peek();
    if (!IsName(lexeme))
        return std::nullopt;
    if (IsWord(lexeme, "NEXT") && IsWord(lexemes.Peek(1), "VALUE") && IsWord(lexemes.Peek(2), "FOR")) {
        return Refusal{WrittenAhead(lexemes, 2),
                       FindReadOnlyCall(u"NEXT VALUE FOR", SqlDialect::TransactSql, CallForm::Sequence)->Reason};
    }
    const SqlLexeme* previous = lexemes.Previous();
    if (IsSymbol(previous, u'.'))
        return IsSymbol(lexemes.Peek(1), u'(') ? MethodRefusal(lexemes) : std::nullopt;
    if (IsSymbol(previous, u':'))
        return IsSymbol(lexemes.Peek(1), u'(') ? std::optional(Refusal{"::" + Written(*lexeme), TypeMethodOnly})
                                               : std::nullopt;
    if (IsSymbol(lexemes.Peek(1), u':') && IsSymbol(lexemes.Peek(2), u':')) {
        // type::method(...)
        const SqlName type(*lexeme);
        const SqlLexeme* method = lexemes.Peek(3);
        const ReadOnlyCall* entry =
            IsName(method) ? FindReadOnlyCall(SqlName(*method).View(), SqlDialect::TransactSql, CallForm::TypeMethod)
                           : nullptr;
        if ((type.Is(QLatin1StringView("geography")) || type.Is(QLatin1StringView("geometry")) ||
             type.Is(QLatin1StringView("hierarchyid"))) &&
            entry && MayCall(entry->Kind) && IsSymbol(lexemes.Peek(4), u'(')) {
            for (int i = 0; i < 3; ++i)
                lexemes.Advance();
            return std::nullopt;
        }
        return Refusal{WrittenAhead(lexemes, 3), TypeMethodOnly};
    }
    const std::optional<DottedName> called = CalledName(lexemes, IsName);
    if (!called)
        return std::nullopt;
    const DottedName& name = *called;
    // The columns of INSERT [INTO] t (a, b), of OUTPUT ... INTO t (a, b) and REFERENCES t (a).
    if (IsWord(previous, "INTO") || IsWord(previous, "INSERT") || IsWord(previous, "REFERENCES"))
        return LetThrough(lexemes, name);
    const SqlLexeme* last = name.Parts.back();
    const bool anyEmpty = std::ranges::find(name.Parts, nullptr) != name.Parts.end();
    const bool inSys =
        !anyEmpty && std::ranges::any_of(name.Parts.begin(), name.Parts.end() - 1, [](const SqlLexeme* part) {
            return SqlName(*part).Is(QLatin1StringView("sys"));
        });
    const ReadOnlyCall* function =
        last ? FindReadOnlyCall(SqlName(*last).View(), SqlDialect::TransactSql, CallForm::Function) : nullptr;
    const char* const reason = function && !MayCall(function->Kind) ? function->Reason : OwnFunction;
    const auto refused = [&](const char* why) { return Refusal{WrittenAhead(lexemes, name.Last), why}; };
    if (name.Parts.size() == 1) {
        const SqlName bare(*lexeme);
        // No function is temporary: #t (a, b) is a temporary table's column list, of CREATE TABLE or CREATE INDEX.
        if (bare.StartsWith(QLatin1StringView("#")) && WrittenAsTemporary(*lexeme))
            return std::nullopt;
        if (ColumnListAt(lexemes, 1, IsName, !(IsWord(previous, "AS") || IsSymbol(previous, u')'))))
            return std::nullopt;
        // A name that the collation compares otherwise than it is written could be any function.
        if (!IsPlainAsciiName(lexeme))
            return refused(reason);
        if (function)
            return MayCall(function->Kind) ? std::nullopt : std::optional(refused(reason));
        for (const CallForm form : {CallForm::Type, CallForm::Clause}) {
            if (FindReadOnlyCall(bare.View(), SqlDialect::TransactSql, form))
                return std::nullopt;
        }
        if (bare.StartsWith(QLatin1StringView("fn_")) || bare.StartsWith(QLatin1StringView("dm_")))
            return refused(reason);
        return std::nullopt;
    }
    if (anyEmpty || inSys)
        return refused(reason);
    // column.method(...), table.column.method(...).
    if (const ReadOnlyCall* method =
            FindReadOnlyCall(SqlName(*last).View(), SqlDialect::TransactSql, CallForm::Method)) {
        if (!MayCall(method->Kind))
            return refused(method->Reason);
        if (name.Parts.size() <= 3)
            return LetThrough(lexemes, name);
    }
    // schema.function(...) of the database's own.
    if (name.Parts.size() == 2 && IsPlainAsciiName(name.Parts[0]) && IsPlainAsciiName(last))
        return LetThrough(lexemes, name);
    return refused(reason);
}

/// A name before "(" on Oracle: only a built-in SQL function, or a name that the grammar reads otherwise, a type
/// after AS, a common table expression's column list, a clause or an outer join's (+). NEXTVAL and CURRVAL draw from
/// a sequence. Advances over a name that it lets through.
std::optional<Refusal> OracleCallRefusal(Lexemes& lexemes, bool afterValue)
{
    const SqlLexeme* lexeme = lexemes.Peek();
    if (!IsOracleName(lexeme))
        return std::nullopt;
    if (const ReadOnlyCall* sequence =
            FindReadOnlyCall(SqlName(*lexeme).View(), SqlDialect::Oracle, CallForm::Sequence))
        return Refusal{Written(*lexeme), sequence->Reason};
    const SqlLexeme* previous = lexemes.Previous();
    const std::optional<DottedName> called = CalledName(lexemes, IsOracleName);
    if (!called)
        return std::nullopt;
    const DottedName& name = *called;
    // a.b(+) = c.d
    if (IsSymbol(lexemes.Peek(name.Last + 2), u'+') && IsSymbol(lexemes.Peek(name.Last + 3), u')'))
        return LetThrough(lexemes, name);
    const auto refused = [&](const char* why) {
        return Refusal{(IsSymbol(previous, u'.') ? "." : "") + WrittenAhead(lexemes, name.Last), why};
    };
    // XMLAGG(...).GETCLOBVAL(): a method of the value that ")" ends, which no package can be.
    if (afterValue && name.Parts.size() == 1) {
        const ReadOnlyCall* method =
            IsPlainAsciiName(lexeme) && lexeme->Type == SqlLexeme::Kind::Word
                ? FindReadOnlyCall(SqlName(*lexeme).View(), SqlDialect::Oracle, CallForm::Method)
                : nullptr;
        if (method && MayCall(method->Kind))
            return std::nullopt;
    }
    if (name.Parts.size() > 1 || IsSymbol(previous, u'.'))
        return refused(OracleBuiltInOnly);
    if (ColumnListAt(lexemes, 1, IsOracleName, true))
        return std::nullopt;
    // Oracle compares names as they are written: "nvl" and ｎｖｌ are not NVL, but may be functions of the database's
    // own.
    if (lexeme->Type != SqlLexeme::Kind::Word || !IsPlainAsciiName(lexeme))
        return refused(OracleBuiltInOnly);
    const QStringView bare = SqlName(*lexeme).View();
    if (const ReadOnlyCall* function = FindReadOnlyCall(bare, SqlDialect::Oracle, CallForm::Function))
        return MayCall(function->Kind) ? std::nullopt : std::optional(refused(function->Reason));
    if (FindReadOnlyCall(bare, SqlDialect::Oracle, CallForm::Clause))
        return std::nullopt;
    // INTERVAL DAY(2) TO SECOND(6), INTERVAL YEAR(4) TO MONTH: the precisions of an interval.
    const SqlName named(*lexeme);
    if ((IsWord(previous, "INTERVAL") && (named.Is(QLatin1StringView("DAY")) || named.Is(QLatin1StringView("YEAR")))) ||
        (IsWord(previous, "TO") && named.Is(QLatin1StringView("SECOND"))))
        return std::nullopt;
    // CAST(x AS NUMBER(5)), JSON_VALUE(... RETURNING VARCHAR2(9)), and a column's type in JSON_TABLE's COLUMNS.
    const bool typed =
        IsWord(previous, "AS") || IsWord(previous, "RETURNING") ||
        (IsOracleName(previous) && !FindReadOnlyCall(SqlName(*previous).View(), SqlDialect::Oracle, CallForm::Clause));
    if (typed && FindReadOnlyCall(bare, SqlDialect::Oracle, CallForm::Type))
        return std::nullopt;
    return refused(OracleBuiltInOnly);
}

std::optional<Refusal> EscapeRefusal(QStringView sql, const Lexemes& lexemes)
{
    const qsizetype at = lexemes.Escape();
    if (at < 0)
        return std::nullopt;
    if (sql[at] == u'-')
        return Refusal{"--(*", LongEscape, at};
    return Refusal{sql.sliced(at, 1).toString(), FindReadOnlyWord(u"{", SqlDialect::TransactSql)->Reason, at};
}

/// The words that DECLARE, OPEN, CLOSE, FETCH and DEALLOCATE read as keywords where a cursor's name may stand: a
/// cursor of such a name would let OPEN SYMMETRIC KEY or OPEN MASTER KEY pass as the opening of a cursor.
bool IsCursorKeyword(const SqlName& name)
{
    static constexpr const char* Words[] = {
        "ABSOLUTE",     "ASYMMETRIC",   "CERTIFICATE", "DECRYPTION", "DYNAMIC",   "FAST_FORWARD", "FIRST",
        "FORWARD_ONLY", "GLOBAL",       "INSENSITIVE", "KEYS",       "KEYSET",    "LAST",         "LOCAL",
        "MASTER",       "NEXT",         "OPTIMISTIC",  "PASSWORD",   "PRIOR",     "READ_ONLY",    "RELATIVE",
        "SCROLL",       "SCROLL_LOCKS", "SERVICE",     "STATIC",     "SYMMETRIC", "TYPE_WARNING",
    };
    return std::ranges::any_of(Words, [&](const char* word) { return name.Is(QLatin1StringView(word)); });
}

/// SQL Server's reading: each keyword by its entry, and an EXEC, or a name first in the text, by the procedure it
/// calls.
class TransactSqlCheck {
public:
    explicit TransactSqlCheck(QStringView sql) : FSql(sql), FLexemes(sql, SqlDialect::TransactSql) {}

    std::optional<Refusal> FirstRefusal()
    {
        for (; FLexemes.Peek(); FLexemes.Advance()) {
            const qsizetype at = FLexemes.Peek()->Text.data() - FSql.data();
            std::optional<Refusal> refusal = RefusalHere();
            if (!refusal && FLexemes.RanOut())
                refusal = Refusal{Written(*FLexemes.Peek()), BeyondReach};
            refusal = Placed(refusal, at, FSql, FLexemes);
            FBegun = FBegun || !IsSymbol(FLexemes.Peek(), u';');
            if (!refusal)
                refusal = ReadingRefusal(FSql, FLexemes);
            if (!refusal)
                refusal = EscapeRefusal(FSql, FLexemes);
            if (refusal)
                return refusal;
        }
        if (std::optional<Refusal> refusal = ReadingRefusal(FSql, FLexemes))
            return refusal;
        return EscapeRefusal(FSql, FLexemes);
    }

private:
    std::optional<Refusal> RefusalHere()
    {
        const SqlLexeme& lexeme = *FLexemes.Peek();
        // MERGE's OUTPUT $action, which SQL Server reads as one word, not as money and a name.
        if (lexeme.Number && lexeme.Text == u"$" && IsWord(FLexemes.Peek(1), "action") &&
            FLexemes.Peek(1)->Lead.isEmpty()) {
            FLexemes.Advance();
            return std::nullopt;
        }
        if (std::optional<Refusal> refusal = RunIntoNumber(FLexemes))
            return refusal;
        if (std::optional<Refusal> refusal = FourPartNameRefusal())
            return refusal;
        if (IsSymbol(&lexeme, u'(')) {
            ++FDepth;
            if (IsWord(FLexemes.Previous(), "OPTION"))
                FOptionDepth = FDepth;
        } else if (IsSymbol(&lexeme, u')')) {
            if (FDepth == FOptionDepth)
                FOptionDepth = -1;
            --FDepth;
        }
        // @name and @@name are variables, whatever their name.
        if (IsSymbol(&lexeme, u'@')) {
            if (IsBareWord(FLexemes.Peek(1)) && FLexemes.Peek(1)->Lead.isEmpty()) {
                FLexemes.Advance();
                FVariable = SqlName(*FLexemes.Peek()).View().toString().toCaseFolded();
                FVariableAt = FLexemes.Position();
            }
            return std::nullopt;
        }
        if (std::optional<Refusal> refusal = TemporaryNameRefusal())
            return refusal;
        // A label, name:, serves only GOTO; after one, a procedure's name would no longer be first in the batch to the
        // check. The scope qualifier :: stands in type::method(...).
        if (IsSymbol(&lexeme, u':') && !IsSymbol(FLexemes.Peek(1), u':') && !IsSymbol(FLexemes.Previous(), u':'))
            return Refusal{Written(lexeme), Label};
        const ReadOnlyWord* entry = EntryOf(&lexeme, SqlDialect::TransactSql);
        // try.dbo.p first in the batch calls p in the database try: the server reads a word that isn't reserved as a
        // name, though the table knows it.
        if (entry && !FBegun && IsSymbol(FLexemes.Peek(1), u'.')) {
            qsizetype last = 0;
            while (IsSymbol(FLexemes.Peek(last + 1), u'.') && FLexemes.Peek(last + 2))
                last += 2;
            return Refusal{WrittenUpTo(last), FindReadOnlyWord(u"EXEC", SqlDialect::TransactSql)->Reason};
        }
        if (!entry) {
            // A name first in the batch is a call of that procedure.
            if (!FBegun && IsName(&lexeme)) {
                if (std::optional<Refusal> refusal = ProcedureRefusal(0))
                    return refusal;
            }
            return TransactSqlCallRefusal(FLexemes);
        }
        // OPTION (USE HINT ('...')) is a hint of the query, not USE of a database.
        if (IsWord(&lexeme, "USE") && FDepth == FOptionDepth && IsWord(FLexemes.Peek(1), "HINT") &&
            IsSymbol(FLexemes.Peek(2), u'('))
            return std::nullopt;
        if (IsWord(&lexeme, "ALTER") && AltersTemporaryTable())
            return std::nullopt;
        const auto refused = [&](const QString& word) { return Refusal{word, entry->Reason}; };
        switch (entry->Place) {
        case WordPlace::Anywhere:
        case WordPlace::BeginsText:
            return MayHold(entry->Kind) ? std::nullopt : std::optional(refused(Written(lexeme)));
        case WordPlace::SetsVariableOrNocount:
            return SetRefusal(*entry);
        case WordPlace::BeforeLocal:
            return CursorDeclarationRefusal(*entry);
        case WordPlace::OfTemporaryTable:
            return TemporaryTableRefusal(*entry);
        case WordPlace::OfOwnTable:
            return WriteRefusal(*entry);
        case WordPlace::OfLocalCursor:
            return CursorRefusal(*entry);
        case WordPlace::CallsOwnProcedure:
            return ExecRefusal(*entry);
        }
        return refused(Written(lexeme));
    }

    /// Text from the current lexeme to the one this many ahead, for a message.
    QString WrittenUpTo(qsizetype last)
    {
        QString text;
        for (qsizetype ahead = 0; ahead <= last && FLexemes.Peek(ahead); ++ahead)
            text += (ahead > 0 && !FLexemes.Peek(ahead)->Lead.isEmpty() ? " " : "") + Written(*FLexemes.Peek(ahead));
        return text;
    }

    /// server.database.schema.object, with parts left out too (a...d, [srv].[db]..[t]), names an object of a linked
    /// server. The name, as far as it has been read, is kept, and its points counted.
    std::optional<Refusal> FourPartNameRefusal()
    {
        const SqlLexeme& lexeme = *FLexemes.Peek();
        const bool part = lexeme.Type == SqlLexeme::Kind::QuotedName || IsBareWord(&lexeme);
        if (IsSymbol(&lexeme, u'.')) {
            if (!FInName) {
                FName.clear();
                FPoints = 0;
            }
            FName += u'.';
            // a.b.c.* is every column of a three-part name.
            if (++FPoints >= 3 && !IsSymbol(FLexemes.Peek(1), u'*')) {
                const SqlLexeme* next = FLexemes.Peek(1);
                const bool named = next && (next->Type == SqlLexeme::Kind::QuotedName || IsBareWord(next));
                return Refusal{FName + (named ? Written(*next) : QString()), FourPartName};
            }
        } else if (part) {
            if (!FInName || !IsSymbol(FLexemes.Previous(), u'.')) {
                FName.clear();
                FPoints = 0;
            }
            FName += Written(lexeme);
        }
        FInName = part || IsSymbol(&lexeme, u'.');
        return std::nullopt;
    }

    /// A # table of the text's own, not the global ##name, as a whole name.
    bool IsTemporaryTable(qsizetype at)
    {
        const SqlLexeme* table = FLexemes.Peek(at);
        return IsName(table) && WrittenAsTemporary(*table) && SqlName(*table).StartsWith(QLatin1StringView("#")) &&
               !SqlName(*table).StartsWith(QLatin1StringView("##")) && !IsSymbol(FLexemes.Peek(at + 1), u'.');
    }

    /// A name that holds "#" may name a temporary table of the text's own, never an alias, a derived table or a
    /// common table expression: the server binds those first, so that a write of that name writes what it stands
    /// for, DELETE [#t] FROM A01 AS [#t], WITH [#c] AS (...) DELETE FROM [#c]. Such a name is declared after AS or
    /// WITH, after the table, function or subquery that it names, or in a list of common table expressions.
    std::optional<Refusal> TemporaryNameRefusal()
    {
        const SqlLexeme* name = FLexemes.Peek();
        if (name->Type != SqlLexeme::Kind::QuotedName && !IsBareWord(name))
            return std::nullopt;
        // Also where "#" stands after characters that the collation ignores, [㍘#t], or as a full-width ＃.
        const bool numberSign = name->Text.contains(u'#') || SqlName(*name).View().contains(u'#');
        if (!numberSign || FTargetAt == FLexemes.Position())
            return std::nullopt;
        const SqlLexeme* previous = FLexemes.Previous();
        // TRY, CATCH and THROW aren't reserved, and may name the table that the alias stands for.
        bool declared = IsWord(previous, "AS") || IsWord(previous, "WITH") || IsSymbol(previous, u')') ||
                        IsName(previous) || IsWord(previous, "TRY") || IsWord(previous, "CATCH") ||
                        IsWord(previous, "THROW");
        // , #c AS (...) and , #c (a) AS (...) follow another common table expression; a list of tables has no AS (.
        if (IsSymbol(previous, u',')) {
            qsizetype at = 1;
            if (IsSymbol(FLexemes.Peek(at), u'(')) {
                while (FLexemes.Peek(at) && !IsSymbol(FLexemes.Peek(at), u')'))
                    ++at;
                ++at;
            }
            declared = IsWord(FLexemes.Peek(at), "AS") && IsSymbol(FLexemes.Peek(at + 1), u'(');
        }
        return declared ? std::optional(Refusal{Written(*name), TemporaryAlias}) : std::nullopt;
    }

    /// A # table or a table variable, @name, as a whole name.
    bool IsOwnTable(qsizetype at)
    {
        if (!IsSymbol(FLexemes.Peek(at), u'@'))
            return IsTemporaryTable(at);
        const SqlLexeme* name = FLexemes.Peek(at + 1);
        return IsBareWord(name) && name->Lead.isEmpty() && !IsSymbol(FLexemes.Peek(at + 2), u'.');
    }

    /// ALTER TABLE #t ADD ..., ALTER COLUMN ..., DROP [COLUMN] ...: the check goes on after the action, whose words
    /// are refused elsewhere.
    bool AltersTemporaryTable()
    {
        if (!IsWord(FLexemes.Peek(1), "TABLE") || !IsTemporaryTable(2))
            return false;
        const SqlLexeme* action = FLexemes.Peek(3);
        const SqlLexeme* what = FLexemes.Peek(4);
        const bool constraint = IsWord(what, "CONSTRAINT") || IsWord(what, "PRIMARY") || IsWord(what, "UNIQUE") ||
                                IsWord(what, "CHECK") || IsWord(what, "FOREIGN");
        qsizetype last = 0;
        if (IsWord(action, "ADD") && (IsName(what) || constraint))
            last = 3;
        else if (IsWord(action, "ALTER") && IsWord(what, "COLUMN"))
            last = 4;
        else if (IsWord(action, "DROP") && IsWord(what, "COLUMN"))
            last = 4;
        else if (IsWord(action, "DROP") && (IsName(what) || IsWord(what, "CONSTRAINT")))
            last = 3;
        for (qsizetype at = 0; at < last; ++at)
            FLexemes.Advance();
        return last > 0;
    }

    /// SET @variable = ..., a column's in UPDATE ... SET column = ... or column += ..., or SET NOCOUNT.
    std::optional<Refusal> SetRefusal(const ReadOnlyWord& entry)
    {
        const SqlLexeme* target = FLexemes.Peek(1);
        if (IsSymbol(target, u'@')) {
            // A cursor variable points only to a cursor of the text's own: SET @c = CURSOR ... or a LOCAL one.
            if (!IsSymbol(FLexemes.Peek(3), u'=') || !IsBareWord(FLexemes.Peek(2)))
                return std::nullopt;
            const SqlLexeme* value = FLexemes.Peek(4);
            if (IsWord(value, "CURSOR")) {
                FCursorAssignedAt = FLexemes.Position() + 4;
                return std::nullopt;
            }
            if (!FCursorVariables.contains(SqlName(*FLexemes.Peek(2)).View().toString().toCaseFolded()) ||
                (IsName(value) && FCursors.contains(SqlName(*value).View().toString().toCaseFolded())))
                return std::nullopt;
            return Refusal{WrittenUpTo(4), CursorVariable};
        }
        const SqlLexeme* after = FLexemes.Peek(2);
        const bool compound = after && after->Type == SqlLexeme::Kind::Symbol &&
                              QStringView(u"+-*/%&|^").contains(after->Text.front()) &&
                              IsSymbol(FLexemes.Peek(3), u'=');
        if (IsName(target) && (IsSymbol(after, u'=') || IsSymbol(after, u'.') || compound))
            return std::nullopt;
        // SET NOCOUNT ON or OFF, and no other option in a list: SET NOCOUNT, XACT_ABORT ON.
        const bool onOrOff = IsWord(after, "ON") || IsWord(after, "OFF");
        if (IsWord(target, "NOCOUNT") && onOrOff && !IsSymbol(FLexemes.Peek(3), u','))
            return std::nullopt;
        qsizetype option = 1;
        while (IsWord(FLexemes.Peek(option), "NOCOUNT") || IsWord(FLexemes.Peek(option), "ON") ||
               IsWord(FLexemes.Peek(option), "OFF") || IsSymbol(FLexemes.Peek(option), u','))
            ++option;
        const SqlLexeme* named = FLexemes.Peek(option) ? FLexemes.Peek(option) : target;
        const bool isolation = IsWord(named, "TRANSACTION") && IsWord(FLexemes.Peek(option + 1), "ISOLATION");
        return Refusal{"SET " + (named ? Written(*named) : QString()), isolation ? IsolationLevel : entry.Reason};
    }

    /// DECLARE c CURSOR LOCAL ..., of a name that the cursor statements don't read as a keyword; DECLARE @c CURSOR,
    /// a cursor variable, local as every variable; SET @c = CURSOR [options] FOR ..., which has no GLOBAL.
    std::optional<Refusal> CursorDeclarationRefusal(const ReadOnlyWord& entry)
    {
        const SqlLexeme& lexeme = *FLexemes.Peek();
        if (FVariableAt == FLexemes.Position() - 1 ||
            (FVariableAt == FLexemes.Position() - 2 && IsWord(FLexemes.Previous(), "AS"))) {
            FCursorVariables.insert(FVariable);
            return std::nullopt;
        }
        if (FCursorAssignedAt == FLexemes.Position()) {
            qsizetype at = 1;
            while (IsWord(FLexemes.Peek(at), "FORWARD_ONLY") || IsWord(FLexemes.Peek(at), "SCROLL") ||
                   IsWord(FLexemes.Peek(at), "STATIC") || IsWord(FLexemes.Peek(at), "KEYSET") ||
                   IsWord(FLexemes.Peek(at), "DYNAMIC") || IsWord(FLexemes.Peek(at), "FAST_FORWARD") ||
                   IsWord(FLexemes.Peek(at), "READ_ONLY") || IsWord(FLexemes.Peek(at), "SCROLL_LOCKS") ||
                   IsWord(FLexemes.Peek(at), "OPTIMISTIC") || IsWord(FLexemes.Peek(at), "TYPE_WARNING"))
                ++at;
            if (IsWord(FLexemes.Peek(at), "FOR"))
                return std::nullopt;
            return Refusal{WrittenUpTo(at), CursorVariable};
        }
        if (!IsWord(FLexemes.Peek(1), "LOCAL"))
            return Refusal{Written(lexeme), entry.Reason};
        if (const SqlLexeme* cursor = FLexemes.Previous(); IsName(cursor)) {
            if (IsCursorKeyword(SqlName(*cursor)))
                return Refusal{Written(*cursor), CursorKeyword};
            FCursors.insert(SqlName(*cursor).View().toString().toCaseFolded());
        }
        return std::nullopt;
    }

    /// CREATE TABLE #t, CREATE [UNIQUE] [CLUSTERED | NONCLUSTERED] INDEX i ON #t, DROP TABLE [IF EXISTS] #a, #b,
    /// TRUNCATE TABLE #t.
    std::optional<Refusal> TemporaryTableRefusal(const ReadOnlyWord& entry)
    {
        qsizetype at = 1;
        if (IsWord(FLexemes.Peek(), "CREATE")) {
            qsizetype index = 1;
            if (IsWord(FLexemes.Peek(index), "UNIQUE"))
                ++index;
            if (IsWord(FLexemes.Peek(index), "CLUSTERED") || IsWord(FLexemes.Peek(index), "NONCLUSTERED"))
                ++index;
            if (IsWord(FLexemes.Peek(index), "INDEX")) {
                at = index + 3;
                if (IsName(FLexemes.Peek(index + 1)) && IsWord(FLexemes.Peek(index + 2), "ON") && IsTemporaryTable(at))
                    return std::nullopt;
                return Refusal{WrittenUpTo(at), entry.Reason};
            }
        }
        if (IsWord(FLexemes.Peek(at), "TABLE")) {
            ++at;
            const bool drop = IsWord(FLexemes.Peek(), "DROP");
            if (drop && IsWord(FLexemes.Peek(at), "IF") && IsWord(FLexemes.Peek(at + 1), "EXISTS"))
                at += 2;
            for (;; at += 2) {
                if (!IsTemporaryTable(at))
                    break;
                if (!drop || !IsSymbol(FLexemes.Peek(at + 1), u','))
                    return std::nullopt;
            }
        }
        return Refusal{WrittenUpTo(at), entry.Reason};
    }

    /// INSERT [TOP (n)] [INTO] t, UPDATE [TOP (n)] t, DELETE [TOP (n)] [FROM] t, MERGE [TOP (n)] [INTO] t, and INTO
    /// t, of a # table or a table variable; the actions of MERGE; FOR UPDATE [OF ...] of a cursor.
    std::optional<Refusal> WriteRefusal(const ReadOnlyWord& entry)
    {
        const SqlLexeme& word = *FLexemes.Peek();
        const SqlLexeme* next = FLexemes.Peek(1);
        const SqlLexeme* previous = FLexemes.Previous();
        const bool ends = !next || IsSymbol(next, u';');
        // WHEN [NOT] MATCHED ... THEN INSERT (...) VALUES (...), THEN UPDATE SET ..., THEN DELETE write the target of
        // the MERGE, which was checked.
        if (IsWord(previous, "THEN")) {
            if (IsWord(&word, "INSERT") && (IsSymbol(next, u'(') || IsWord(next, "VALUES") || IsWord(next, "DEFAULT")))
                return std::nullopt;
            if (IsWord(&word, "UPDATE") && IsWord(next, "SET"))
                return std::nullopt;
            if (IsWord(&word, "DELETE") &&
                (ends || IsWord(next, "WHEN") || IsWord(next, "OUTPUT") || IsWord(next, "OPTION")))
                return std::nullopt;
        }
        // A cursor's FOR UPDATE [OF column, ...]; UPDATE as a statement has a target next, or TOP.
        if (IsWord(previous, "FOR") && IsWord(&word, "UPDATE") &&
            (ends || IsWord(next, "OF") || (EntryOf(next, SqlDialect::TransactSql) && !IsWord(next, "TOP"))))
            return std::nullopt;
        qsizetype at = 1;
        if (!IsWord(&word, "INTO") && IsWord(FLexemes.Peek(at), "TOP") && IsSymbol(FLexemes.Peek(at + 1), u'(')) {
            ++at;
            for (int depth = 0; FLexemes.Peek(at); ++at) {
                depth += IsSymbol(FLexemes.Peek(at), u'(') ? 1 : IsSymbol(FLexemes.Peek(at), u')') ? -1 : 0;
                if (depth == 0)
                    break;
            }
            ++at;
            if (IsWord(FLexemes.Peek(at), "PERCENT"))
                ++at;
        }
        // INTO, which comes next, names the target.
        if ((IsWord(&word, "INSERT") || IsWord(&word, "MERGE")) && IsWord(FLexemes.Peek(at), "INTO"))
            return std::nullopt;
        if (IsWord(&word, "DELETE") && IsWord(FLexemes.Peek(at), "FROM"))
            ++at;
        if (IsOwnTable(at)) {
            FTargetAt = FLexemes.Position() + at;
            return std::nullopt;
        }
        return Refusal{WrittenUpTo(at), entry.Reason};
    }

    /// OPEN c, CLOSE c, DEALLOCATE c, FETCH [NEXT | PRIOR | FIRST | LAST | ABSOLUTE n | RELATIVE n] [FROM] c of a
    /// cursor this text declared LOCAL or of a cursor variable; and FETCH in OFFSET n ROWS FETCH NEXT n ROWS ONLY.
    std::optional<Refusal> CursorRefusal(const ReadOnlyWord& entry)
    {
        qsizetype at = 1;
        if (IsWord(FLexemes.Peek(), "FETCH")) {
            const SqlLexeme* previous = FLexemes.Previous();
            // OFFSET n ROWS FETCH NEXT n ROWS ONLY. A cursor's FETCH NEXT FROM c may follow a statement that ends in
            // an alias named rows.
            const SqlLexeme* count = FLexemes.Peek(2);
            if ((IsWord(previous, "ROW") || IsWord(previous, "ROWS")) &&
                (IsWord(FLexemes.Peek(1), "NEXT") || IsWord(FLexemes.Peek(1), "FIRST")) && count &&
                (count->Number || IsSymbol(count, u'@') || IsSymbol(count, u'(')))
                return std::nullopt;
            if (IsWord(FLexemes.Peek(at), "ABSOLUTE") || IsWord(FLexemes.Peek(at), "RELATIVE")) {
                ++at;
                if (IsSymbol(FLexemes.Peek(at), u'-') || IsSymbol(FLexemes.Peek(at), u'+'))
                    ++at;
                at += IsSymbol(FLexemes.Peek(at), u'@') ? 2 : 1;
            } else if (IsWord(FLexemes.Peek(at), "NEXT") || IsWord(FLexemes.Peek(at), "PRIOR") ||
                       IsWord(FLexemes.Peek(at), "FIRST") || IsWord(FLexemes.Peek(at), "LAST")) {
                ++at;
            }
            if (IsWord(FLexemes.Peek(at), "FROM"))
                ++at;
        }
        const SqlLexeme* cursor = FLexemes.Peek(at);
        if (IsName(cursor) && FCursors.contains(SqlName(*cursor).View().toString().toCaseFolded()))
            return std::nullopt;
        if (IsSymbol(cursor, u'@') && IsBareWord(FLexemes.Peek(at + 1)) && FLexemes.Peek(at + 1)->Lead.isEmpty() &&
            FCursorVariables.contains(SqlName(*FLexemes.Peek(at + 1)).View().toString().toCaseFolded()))
            return std::nullopt;
        return Refusal{WrittenUpTo(IsSymbol(cursor, u'@') ? at + 1 : at), entry.Reason};
    }

    /// EXEC [@status =] procedure ...
    std::optional<Refusal> ExecRefusal(const ReadOnlyWord& entry)
    {
        qsizetype at = 1;
        if (IsSymbol(FLexemes.Peek(at), u'@') && IsBareWord(FLexemes.Peek(at + 1)) &&
            IsSymbol(FLexemes.Peek(at + 2), u'='))
            at += 3;
        if (!IsName(FLexemes.Peek(at))) {
            // EXEC @procedure, EXEC ('text'), EXEC N'text', EXECUTE AS.
            const bool keyword = EntryOf(FLexemes.Peek(at), SqlDialect::TransactSql);
            return Refusal{keyword ? WrittenUpTo(at) : Written(*FLexemes.Peek()), entry.Reason};
        }
        return ProcedureRefusal(at);
    }

    /// The procedure named from this lexeme on must be the personnel database's own: [schema.]name, not sp_...,
    /// xp_..., sys.... or Pr_SepString, which runs the text it is handed, and no temporary procedure.
    std::optional<Refusal> ProcedureRefusal(qsizetype at)
    {
        QString written;
        QList<QString> parts;
        bool plain = true;
        for (;;) {
            const SqlLexeme* lexeme = FLexemes.Peek(at);
            plain = plain && IsPlainAsciiName(lexeme);
            if (IsName(lexeme)) {
                parts.append(SqlName(*lexeme).View().toString());
                written += Written(*lexeme);
                ++at;
            } else {
                parts.append(QString());
            }
            if (!IsSymbol(FLexemes.Peek(at), u'.'))
                break;
            written += u'.';
            ++at;
        }
        const QString& name = parts.back();
        const auto is = [](const QString& part, const char* text) {
            return part.compare(QLatin1StringView(text), Qt::CaseInsensitive) == 0;
        };
        const bool own = parts.size() == 1 || (parts.size() == 2 && !parts.front().isEmpty() && !is(parts[0], "sys"));
        const bool system = name.startsWith("sp_", Qt::CaseInsensitive) || name.startsWith("xp_", Qt::CaseInsensitive);
        // The framework's procedures that delete and update records write real tables.
        const bool writes =
            is(name, "Pr_userRecurDelete") || is(name, "Pr_userRecurUpdate") || is(name, "Pr_userRecurUpdateForPublic");
        if (own && writes)
            return Refusal{written, WritingProcedure};
        if (own && !name.isEmpty() && !system && !is(name, "Pr_SepString") && !name.startsWith(u'#'))
            return plain ? std::nullopt : std::optional(Refusal{written, PlainProcedureName});
        return Refusal{written, FindReadOnlyWord(u"EXEC", SqlDialect::TransactSql)->Reason};
    }

    QStringView FSql;
    Lexemes FLexemes;
    /// Whether a lexeme other than ";" has been read past.
    bool FBegun = false;
    /// The names, case folded, of the cursors that the text declared LOCAL, and of its cursor variables.
    std::set<QString> FCursors;
    std::set<QString> FCursorVariables;
    /// The last variable read, case folded, and where its name stands.
    QString FVariable;
    qsizetype FVariableAt = -1;
    /// Where CURSOR stands in SET @c = CURSOR.
    qsizetype FCursorAssignedAt = -1;
    /// How deep in parentheses the current lexeme stands, and the depth of OPTION's, if it stands in them.
    int FDepth = 0;
    int FOptionDepth = -1;
    /// Where the target of the last write that was checked stands.
    qsizetype FTargetAt = -1;
    /// The name of parts and points that the current lexeme ends, as written, and its points.
    QString FName;
    int FPoints = 0;
    bool FInName = false;
};

/// Oracle's reading: one query, that begins with SELECT or WITH and holds no PL/SQL.
std::optional<Refusal> OracleRefusal(QStringView sql)
{
    Lexemes lexemes(sql, SqlDialect::Oracle);
    while (IsSymbol(lexemes.Peek(), u'('))
        lexemes.Advance();
    const SqlLexeme* first = lexemes.Peek();
    if (std::optional<Refusal> escape = EscapeRefusal(sql, lexemes))
        return escape;
    if (!first)
        return ReadingRefusal(sql, lexemes);
    const ReadOnlyWord* begins = FindReadOnlyWord(u"SELECT", SqlDialect::Oracle);
    if (const ReadOnlyWord* entry = EntryOf(first, SqlDialect::Oracle);
        !entry || entry->Place != WordPlace::BeginsText) {
        if (std::optional<Refusal> unreadable = ReadingRefusal(sql, lexemes))
            return unreadable;
        return Refusal{Written(*first), begins->Reason, first->Text.data() - sql.data()};
    }
    bool closed = false;
    bool afterValue = false;
    for (; lexemes.Peek(); lexemes.Advance()) {
        const SqlLexeme& lexeme = *lexemes.Peek();
        std::optional<Refusal> refusal = RunIntoNumber(lexemes);
        const bool symbol = IsSymbol(&lexeme, u';') || IsSymbol(&lexeme, u'@');
        const ReadOnlyWord* entry =
            symbol ? FindReadOnlyWord(lexeme.Text, SqlDialect::Oracle) : EntryOf(&lexeme, SqlDialect::Oracle);
        // One ";" at the very end is no second statement, but Oracle takes a query without it.
        if (!refusal && IsSymbol(&lexeme, u';') && !lexemes.Peek(1))
            refusal = Refusal{Written(lexeme), TrailingSemicolon};
        if (!refusal && entry && !MayHold(entry->Kind))
            refusal = Refusal{Written(lexeme), entry->Reason};
        if (!refusal && !entry)
            refusal = OracleCallRefusal(lexemes, afterValue);
        if (!refusal && lexemes.RanOut())
            refusal = Refusal{Written(lexeme), BeyondReach};
        refusal = Placed(refusal, lexeme.Text.data() - sql.data(), sql, lexemes);
        // A name after ")." is a method of a value; a name may have been read past.
        afterValue = IsSymbol(lexemes.Peek(), u'.') && closed;
        closed = IsSymbol(lexemes.Peek(), u')');
        if (!refusal)
            refusal = ReadingRefusal(sql, lexemes);
        if (!refusal)
            refusal = EscapeRefusal(sql, lexemes);
        if (refusal)
            return refusal;
    }
    if (std::optional<Refusal> refusal = ReadingRefusal(sql, lexemes))
        return refusal;
    return EscapeRefusal(sql, lexemes);
}

} // namespace

bool BeginsAsQuery(QStringView sql, SqlDialect dialect)
{
    Lexemes lexemes(sql, dialect);
    while (IsSymbol(lexemes.Peek(), u'('))
        lexemes.Advance();
    return IsWord(lexemes.Peek(), "SELECT") || IsWord(lexemes.Peek(), "WITH");
}

void RequireReadOnlyServerText(const QString& sql, SqlDialect dialect)
{
    // A server of unknown kind gets a text only if both would take it.
    std::optional<Refusal> refusal;
    if (dialect != SqlDialect::Oracle)
        refusal = TransactSqlCheck(sql).FirstRefusal();
    if (dialect != SqlDialect::TransactSql && !refusal)
        refusal = OracleRefusal(sql);
    if (refusal) {
        const QString place = refusal->At >= 0 ? "（" + PlaceOf(sql, refusal->At) + "）" : QString();
        throw Error("这条SQL语句只能读取数据，其中不能有“" + refusal->Word + "”" + place + "：" + refusal->Reason +
                    "。\r\n" + sql.trimmed());
    }
}

} // namespace zorvik
