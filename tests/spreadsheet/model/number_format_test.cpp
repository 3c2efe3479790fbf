/*
 * Turns numbers into displayed text by their style, turns typed text into values, and checks that
 * the editor's text leads back to the same value. A date is a count of days and a time the
 * fraction of a day.
 */
#include "spreadsheet/model/number_format.h"
#include "support/testing.h"

namespace zorvik {
namespace {

TEST(NumberFormat, ShowsNumbersByTheirStyle)
{
    using enum NumberKind;
    // 2.675 lies just under that figure in binary and must still round up to 2.68. Decimals of -1
    // means as many places as needed. A negative that rounds to zero loses its sign, and 1e300,
    // too large for a calendar, falls back to the plain form.
    const std::tuple<double, CellStyle, const char*> cases[] = {
        {0.1 + 0.2, {}, "0.3"},
        {123456789012.34, {}, "123456789012.34"},
        {0.00001234, {}, "0.00001234"},
        {1e20, {}, "1E+20"},
        {0, {.Zero = ZeroDisplay::Hidden}, ""},
        {2.675, {.Kind = Number, .Decimals = 2}, "2.68"},
        {999.5, {.Kind = Number, .Decimals = 0}, "1000"},
        {1.5, {.Kind = Number, .Decimals = -1}, "1.5"},
        {0.1, {.Kind = Number, .Decimals = 20}, "0.10000000000000000000"},
        {-0.001, {.Kind = Number, .Decimals = 2}, "0.00"},
        {-123456.5, {.Kind = Number, .Grouping = DigitGrouping::Thousands}, "-123,456.5"},
        {-12, {.Kind = Currency, .Negative = NegativeStyle::Parentheses}, "(¥12.00)"},
        {0.07, {.Kind = Percent}, "7%"},
        {12345, {.Kind = Scientific}, "1.23E+04"},
        {45360.75, {.Kind = Date, .Date = DateStyle::Chinese}, "2024年3月9日"},
        {45360.75, {.Kind = Time}, "18:00:00"},
        {1e300, {.Kind = Date}, "1E+300"},
        {1.5, {.Kind = Text, .Decimals = 2}, "1.5"},
    };
    for (const auto& [number, style, expected] : cases)
        EXPECT_EQ(FormatValue(number, style), expected);
}

TEST(NumberFormat, ReadsTypedEntries)
{
    const std::pair<const char*, double> numbers[] = {{" 12.50 ", 12.5}, {"－１２３．５", -123.5},
                                                      {"3。5", 3.5},     {"1,234,567.8", 1234567.8},
                                                      {"+.5", 0.5},      {"7%", 0.07},
                                                      {"1e3", 1000}};
    for (const auto& [text, number] : numbers)
        EXPECT_EQ(ParseEntry(text, {}), CellValue(number)) << text;
    // These stay text: commas that do not group thousands, numbers too large for a double, a date
    // typed without a date style, and a run of 18 digits, which a double could not hold exactly.
    for (const char* text : {"1,23", "1 2", "12元", "-", ".", "1e999", "nan", "2024-03-09", "110101199003070011"})
        EXPECT_EQ(ParseEntry(text, {}), CellValue(QString(text))) << text;

    EXPECT_EQ(ParseEntry("'007", {}), CellValue(QString("007")));
    EXPECT_EQ(ParseEntry("007", {.Kind = NumberKind::Text}), CellValue(QString("007")));
    EXPECT_EQ(ParseEntry("2024年3月9日", {.Kind = NumberKind::Date}), CellValue(45360));
    // Six hours are a quarter of a day.
    EXPECT_EQ(ParseEntry("6:00", {.Kind = NumberKind::Time}), CellValue(0.25));
}

TEST(NumberFormat, TheEditorsTextReadsBackAsTheSameValue)
{
    // The figures include ones that a single decimal or a date alone would spoil, such as 1/3 and
    // 45360.5. The texts include ones that look like a number, a formula, a marked text or a date,
    // which the editor's text must keep apart.
    const CellValue values[] = {1.0 / 3,        45360.0,        45360.5,       1234567890123456.0,   -1e-300,
                                QString("007"), QString("=A1"), QString("'a"), QString("2024-03-09")};
    for (const NumberKind kind : {NumberKind::Number, NumberKind::Date, NumberKind::Time, NumberKind::Percent}) {
        const CellStyle style{.Kind = kind, .Decimals = 1};
        for (const CellValue& value : values)
            EXPECT_EQ(ParseEntry(EntryText({value}, style), style), value) << value.Text().toStdString();
    }
}

} // namespace
} // namespace zorvik
