/*
 * Turns cell values into display text and editor text, and typed text back into values.
 * FormatValue goes through FormatNumber, which picks date, time or digit text by the style's kind
 * and adds the percent sign, currency and minus last. EntryText and ParseEntry are a pair: what
 * the first returns for a plain value is meant to be read by the second, under the same style, as
 * that same value. EntryText therefore calls ParseEntry to test its own result, and a change to
 * either must keep them in step.
 */
#include "spreadsheet/model/number_format.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace zorvik {

namespace {

constexpr int SecondsPerDay = 24 * 60 * 60;
constexpr double LastDay = 2958465; // 31 December 9999
constexpr int UsualDecimals = 2;    // of money and of scientific notation
constexpr int ExactDigits = 15;
constexpr QDate DayZero = QDate::fromJulianDay(2415019);

bool IsCalendarValue(double number)
{
    // The upper bound is exclusive, so that times during the last day still count. NaN fails both
    // comparisons, which keeps it from the integer conversions in DateText and TimeText.
    return number >= 0 && number < LastDay + 1;
}

QString DateText(double days, DateStyle style)
{
    // The cast drops the time of day: 45360.75 is still 9 March 2024.
    const QDate date = DayZero.addDays(static_cast<qint64>(days));
    if (style == DateStyle::Chinese)
        return date.toString(u"yyyy年M月d日");
    return date.toString(style == DateStyle::ChineseMonth ? QStringView(u"yyyy年M月") : QStringView(u"yyyy-MM-dd"));
}

QString TimeText(double days)
{
    // Rounds to whole seconds and drops whole days, so 2.75 gives 18:00:00. The remainder is taken
    // after rounding: 0.999999 rounds up to 86400 seconds and shows as 00:00:00, not as an invalid
    // time.
    const int seconds = static_cast<int>(std::llround(days * SecondsPerDay) % SecondsPerDay);
    return QTime(0, 0).addSecs(seconds).toString(u"HH:mm:ss");
}

// Padded with zeros, since printing the binary number to many places would show its noise.
QString FixedText(double size, int decimals)
{
    const double rounded = RoundDecimal(size, decimals);
    QString text = NumberText(rounded);
    if (text.contains(u'E'))
        return QString::number(rounded, 'f', decimals);
    if (decimals > 0 && !text.contains(u'.'))
        text += u'.';
    // The width counts the digits before the point, the point and the decimals: "2.5" with 2
    // decimals is filled up to 4 characters, "2.50".
    return decimals > 0 ? text.leftJustified(text.indexOf(u'.') + 1 + decimals, u'0') : text;
}

QString Grouped(QString digits)
{
    if (digits.contains(u'E'))
        return digits;
    const qsizetype point = digits.indexOf(u'.');
    // Works leftwards, so a comma already inserted does not move the places still to come:
    // 1234567.5 gets commas at 4 and then at 1. Stopping above 0 keeps 123 from starting with a
    // comma. The digits must come without a sign.
    for (qsizetype at = (point < 0 ? digits.size() : point) - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

QString UnsignedText(double size, const CellStyle& style)
{
    const int decimals = style.HasFixedDecimals() ? style.Decimals : UsualDecimals;
    if (style.Kind == NumberKind::Scientific)
        return QString::number(size, 'E', decimals);

    // Currency without a fixed count gets the usual 2 decimals, while the other kinds here show as
    // many as the number needs.
    const bool fixed = style.HasFixedDecimals() || style.Kind == NumberKind::Currency;
    const QString digits = fixed ? FixedText(size, decimals) : NumberText(size);
    return style.Grouping == DigitGrouping::Thousands ? Grouped(digits) : digits;
}

QString FormatNumber(double number, const CellStyle& style)
{
    if (style.Kind == NumberKind::Text)
        return NumberText(number);
    if (style.Kind == NumberKind::Date || style.Kind == NumberKind::Time) {
        if (!IsCalendarValue(number))
            return NumberText(number);
        return style.Kind == NumberKind::Date ? DateText(number, style.Date) : TimeText(number);
    }

    const bool percent = style.Kind == NumberKind::Percent;
    QString text = UnsignedText(std::abs(number) * (percent ? 100 : 1), style);
    // Decides whether a negative number keeps its sign: -0.001 with 2 decimals reads 0.00, and a
    // minus before that would mislead.
    const bool showsDigits = std::ranges::any_of(text, [](QChar c) { return c >= u'1' && c <= u'9'; });
    if (percent)
        text += u'%';
    if (style.Kind == NumberKind::Currency)
        text.prepend(CurrencyText(style.Currency));
    if (number >= 0 || !showsDigits)
        return text;
    // The sign goes outside the currency symbol and the percent sign, as in -¥5.00 or (¥5.00).
    return style.Negative == NegativeStyle::Parentheses ? QString(u'(' + text + u')') : QString(u'-' + text);
}

std::optional<double> ParseDate(const QString& text)
{
    static const QRegularExpression form(R"(\A(\d{4})[-/.年](\d{1,2})(?:月|[-/.月](\d{1,2})日?)\z)");
    // Normalizing turns full-width digits and punctuation into plain ones, which the pattern
    // expects.
    const QRegularExpressionMatch match = form.match(text.normalized(QString::NormalizationForm_KC).trimmed());
    const int day = match.capturedLength(3) > 0 ? match.captured(3).toInt() : 1;
    // A text that does not match has empty captures, which give year 0 and month 0, so isValid
    // turns it away along with dates such as 30 February. A month without a day stands for its
    // first day.
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), day);
    if (!date.isValid() || date < DayZero)
        return std::nullopt;
    return static_cast<double>(DayZero.daysTo(date));
}

std::optional<double> ParseTime(const QString& text)
{
    const QString narrow = text.normalized(QString::NormalizationForm_KC).trimmed();
    const QTime time = QTime::fromString(narrow, narrow.count(u':') == 1 ? QStringView(u"H:m") : QStringView(u"H:m:s"));
    if (!time.isValid())
        return std::nullopt;
    // 18:00 is 64800 seconds after midnight, giving 0.75.
    return QTime(0, 0).secsTo(time) / static_cast<double>(SecondsPerDay);
}

bool IsLongCode(const QString& text)
{
    const QStringView code = QStringView(text).trimmed();
    return code.size() > ExactDigits && std::ranges::all_of(code, [](QChar c) { return c.isDigit(); });
}

// The usual 15 digits unless they would change the number.
QString ExactNumberText(double number)
{
    const QString text = NumberText(number);
    if (text.toDouble() == number)
        return text;
    const QString exact = QString::number(number, 'G', QLocale::FloatingPointShortest);
    // ParseEntry would keep a plain run of more than 15 digits as a text, so such a number is
    // written with an exponent.
    return IsLongCode(exact) ? QString::number(number, 'E', QLocale::FloatingPointShortest) : exact;
}

} // namespace

QString CurrencyText(CurrencySymbol symbol)
{
    switch (symbol) {
    case CurrencySymbol::Dollar:
        return QStringLiteral("$");
    case CurrencySymbol::Euro:
        return QStringLiteral("€");
    case CurrencySymbol::Pound:
        return QStringLiteral("£");
    default:
        // Yuan, and any number outside the enumeration.
        return QStringLiteral("¥");
    }
}

QString FormatValue(const CellValue& value, const CellStyle& style)
{
    if (!value.IsNumber())
        return value.Text();
    // Tests the value, not its text: 0.001 shown as 0.00 is not hidden.
    if (value.Number() == 0 && style.Zero == ZeroDisplay::Hidden)
        return {};
    return FormatNumber(value.Number(), style);
}

QString EntryText(const Cell& cell, const CellStyle& style)
{
    if (cell.HasFormula())
        return cell.FormulaText().startsWith(u'=') ? cell.FormulaText() : u'=' + cell.FormulaText();

    const CellValue& value = cell.Content;
    if (value.IsNumber()) {
        if (IsCalendarValue(value.Number()) && (style.Kind == NumberKind::Date || style.Kind == NumberKind::Time)) {
            const QString text =
                style.Kind == NumberKind::Date ? DateText(value.Number(), DateStyle::Dashes) : TimeText(value.Number());
            // Date text loses the time of day and time text loses the day. A date cell holding
            // 45360.5 fails this test and is offered as the number instead.
            if (ParseEntry(text, style) == value)
                return text;
        }
        return ExactNumberText(value.Number());
    }
    const QString text = value.Text();
    // A text "12" would come back as a number, so it gets an apostrophe. Cells of the text kind
    // get none, since ParseEntry would keep it there as part of the text. The "=" is tested apart
    // because ParseEntry has no case for formulas.
    const bool misread =
        value.IsText() && style.Kind != NumberKind::Text && (text.startsWith(u'=') || ParseEntry(text, style) != value);
    return misread ? u'\'' + text : text;
}

CellValue ParseEntry(const QString& text, const CellStyle& style)
{
    if (style.Kind == NumberKind::Text || IsLongCode(text))
        return text;
    if (text.startsWith(u'\''))
        return text.mid(1);

    // Plain numbers come first even in date and time cells, so a day count can be typed there
    // directly.
    std::optional<double> number = ParseTypedNumber(text);
    if (!number && style.Kind == NumberKind::Date)
        number = ParseDate(text);
    if (!number && style.Kind == NumberKind::Time)
        number = ParseTime(text);
    return number ? CellValue(*number) : CellValue(text);
}

} // namespace zorvik
