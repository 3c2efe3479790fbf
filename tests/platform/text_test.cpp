/*
 * Pins down, by literal input and output, the conversions between text and code page bytes, lines,
 * comma text, formatted text and numbers.
 */
#include "platform/comma_text.h"
#include "platform/format.h"
#include "platform/text_encoding.h"
#include "platform/text_file.h"
#include "support/testing.h"

namespace zorvik {
namespace {

TEST(Cp936, ConvertsBothWaysAndKnowsWhatItCannotHold)
{
    EXPECT_EQ(EncodeCp936("a工资…"), QByteArray("a\xB9\xA4\xD7\xCA\xA1\xAD"));
    // The second byte of this character is that of a backslash.
    EXPECT_EQ(DecodeCp936("\x81\x5C"), "乗");
    EXPECT_EQ(DecodeCp936(EncodeCp936(QString(5000, u'镕'))), QString(5000, u'镕'));
    EXPECT_TRUE(FitsCp936("喆"));
    EXPECT_FALSE(FitsCp936("𠮷"));
    EXPECT_EQ(EncodeCp936("a한b"), QByteArray("a?b"));
}

TEST(Lines, SplitAtEveryKindOfBreak)
{
    // CR LF counts as one break, two LFs leave an empty line, and a break at the end adds none.
    EXPECT_EQ(SplitLines("a\r\nb\n\nc\rd\r\n"), QStringList({"a", "b", "", "c", "d"}));
    EXPECT_TRUE(SplitLines("").isEmpty());
}

TEST(CommaText, QuotesWhatNeedsItAndReadsItBack)
{
    // A list of one empty string needs its quotes, or it would read back as the empty list.
    const std::pair<QStringList, QString> cases[] = {
        {{}, ""},
        {{""}, R"("")"},
        {{"A", "", "单位", ""}, "A,,单位,"},
        {{"a b", "c,d", R"(say "x")"}, R"("a b","c,d","say ""x""")"},
    };
    for (const auto& [items, text] : cases) {
        EXPECT_EQ(ToCommaText(items), text);
        EXPECT_EQ(FromCommaText(text), items);
    }
    EXPECT_EQ(FromCommaText(R"( a , b c "open)"), QStringList({"a", "b", "c", "open"}));
}

TEST(Format, FillsDirectives)
{
    EXPECT_EQ(Format("T%0.3u X%0.3u", 7, 1234), "T007 X1234");
    // The %d that comes in as an argument is not read as a directive again.
    EXPECT_EQ(Format("%s (%.0n)", "%d", 1234567), "%d (1,234,567)");
    EXPECT_EQ(Format("%x|%.3d|%4d|%-3s|%.1f%%", 255, -5, 12, "a", 2.26), "FF|-005|  12|a  |2.3%");
    EXPECT_THROW(Format("%s %s", "one"), Error);
    EXPECT_THROW(Format("100%", 1), Error);
}

TEST(Numbers, ConvertStrictly)
{
    EXPECT_EQ(StrToInt(" -12 "), -12);
    // The last one exceeds a 32-bit int.
    for (const char* text : {"", "1.5", "12a", "99999999999"})
        EXPECT_FALSE(ParseInteger(text)) << text;
    for (const char* text : {"", "nan", "inf", "1e999", "1,5"})
        EXPECT_FALSE(ParseNumber(text)) << text;
    EXPECT_THAT(ErrorOf([] { StrToFloat("甲"); }), HasText("甲"));
    // The binary sum is 0.30000000000000004; the text leaves out such noise.
    EXPECT_EQ(FloatToStr(0.1 + 0.2), "0.3");
    EXPECT_EQ(FloatToStr(-0.0), "0");
    // Ties go to the even neighbour: 2.5 down, 3.5 up.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(1e300), INT_MAX);
}

} // namespace
} // namespace zorvik
