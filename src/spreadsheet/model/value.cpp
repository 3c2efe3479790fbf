/*
 * Converts between numbers and their decimal text, and builds cell values on top of that. The
 * constructors of CellValue normalise what they are given, so that the defaulted comparison can go
 * field by field. Parsing and rounding both finish in ReadDouble, which leaves NaN for a number
 * outside the range of a double.
 */
#include "spreadsheet/model/value.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <string>

namespace zorvik {

namespace {

constexpr int SignificantDigits = 15;

// Full-width forms lie at a fixed distance from ASCII. An input method in Chinese mode gives "。" for the point key.
QChar Narrow(QChar c)
{
    constexpr char16_t FullWidthOffset = u'０' - u'0';
    if (c >= u'！' && c <= u'～')
        return QChar(c.unicode() - FullWidthOffset);
    if (c == u'。')
        return u'.';
    return c == u'−' ? QChar(u'-') : c;
}

double ReadDouble(const std::string& text)
{
    double number = NAN; // stays so when the text is out of range
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

} // namespace

CellValue::CellValue(double number)
{
    // An error keeps FNumber at 0 and not at NaN: NaN differs from itself, so two errors would
    // never compare equal.
    FKind = std::isfinite(number) ? ValueKind::Number : ValueKind::Error;
    if (IsNumber() && number != 0) // no negative zero
        FNumber = number;
}

CellValue::CellValue(QString text) : FKind(text.isEmpty() ? ValueKind::Empty : ValueKind::Text), FText(std::move(text))
{
}

CellValue CellValue::Failure()
{
    return CellValue(NAN);
}

double CellValue::SpelledNumber() const
{
    return ParseTypedNumber(FText).value_or(0);
}

QString CellValue::Text() const
{
    if (IsNumber())
        return NumberText(FNumber);
    return IsError() ? QStringLiteral("#Error") : FText;
}

QString NumberText(double number)
{
    // Between these bounds the 'G' format would switch to an exponent, so the digits are written
    // out: 0.00001234 gets 14 + 5 = 19 decimals, then loses its closing zeros. Zero takes the
    // first branch and never reaches log10.
    constexpr double SmallestPlain = 1e-9, LargestByDefault = 1e-4;
    const double size = std::abs(number);
    if (size < SmallestPlain || size >= LargestByDefault)
        return QString::number(number, 'G', SignificantDigits);

    QString text = QString::number(number, 'f', SignificantDigits - 1 - static_cast<int>(std::floor(std::log10(size))));
    while (text.endsWith(u'0'))
        text.chop(1);
    return text;
}

std::optional<double> ParseTypedNumber(QStringView text)
{
    QString narrow = text.trimmed().toString();
    for (QChar& c : narrow) {
        c = Narrow(c);
        // No character above 'e' can occur in the form below, so most words are turned away before
        // the costlier match.
        if (c.unicode() > u'e')
            return std::nullopt;
    }
    static const QRegularExpression form(
        R"(\A([+-]?)((?:[1-9]\d{0,2}(?:,\d{3})+|\d+)(?:\.\d*)?|\.\d+)(?:([eE][+-]?\d+)|(%))?\z)");
    const QRegularExpressionMatch match = form.match(narrow);
    if (!match.hasMatch())
        return std::nullopt;

    // A percentage is read as an exponent, which spares a second rounding by division: "1,234.5%"
    // becomes "1234.5e-2", that is 12.345.
    const QString exponent = match.capturedLength(4) > 0 ? QStringLiteral("e-2") : match.captured(3);
    const double number = ReadDouble((match.captured(2).remove(u',') + exponent).toStdString());
    if (!std::isfinite(number))
        return std::nullopt;
    return match.capturedView(1) == u"-" ? -number : number;
}

double RoundDecimal(double number, int places)
{
    if (number == 0 || !std::isfinite(number))
        return number;

    // "d.dddddddddddddde±x": rounding these digits is rounding what the user sees.
    char text[32];
    const char* end =
        std::to_chars(text, std::end(text), std::abs(number), std::chars_format::scientific, SignificantDigits - 1).ptr;
    const int exponent = std::stoi(std::string(static_cast<const char*>(text) + SignificantDigits + 2, end));
    const std::string digits = text[0] + std::string(text + 2, SignificantDigits - 1);

    // The number of leading digits that survive: 1234.5 to -2 places keeps 3 + 1 - 2 = 2, so "12"
    // followed by '3' gives 12e2 = 1200. When none survive, the first digit can still round up:
    // 0.006 to two places gives 1e-2.
    const long long kept = static_cast<long long>(exponent) + 1 + places;
    if (kept > SignificantDigits)
        return number;
    if (kept < 0)
        return 0;
    const auto count = static_cast<size_t>(kept);
    const long long whole = std::stoll('0' + digits.substr(0, count)) + (count < digits.size() && digits[count] >= '5');
    return whole == 0 ? 0 : std::copysign(ReadDouble(std::to_string(whole) + 'e' + std::to_string(-places)), number);
}

} // namespace zorvik
