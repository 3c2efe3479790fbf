#include "platform/format.h"

#include "platform/error.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zorvik {
namespace {

constexpr int DefaultDecimals = 2;
constexpr int SignificantDigits = 15;
constexpr int MaxWidth = 999;

struct Directive {
    bool LeftAligned = false;
    int Width = 0;
    std::optional<int> Precision;
    QChar Type;
};

int ReadCount(const QString& pattern, qsizetype& at)
{
    int count = 0;
    for (; at < pattern.size() && pattern[at].isDigit(); ++at)
        count = std::min(count * 10 + pattern[at].digitValue(), MaxWidth);
    return count;
}

/// Reads the directive whose "%" stands before `at` and leaves `at` on its type letter.
Directive ReadDirective(const QString& pattern, qsizetype& at)
{
    const auto skip = [&](QChar c) {
        const bool found = at < pattern.size() && pattern[at] == c;
        at += found;
        return found;
    };
    Directive directive;
    directive.LeftAligned = skip('-');
    directive.Width = ReadCount(pattern, at);
    if (skip('.'))
        directive.Precision = ReadCount(pattern, at);
    if (at < pattern.size())
        directive.Type = pattern[at].toLower();
    return directive;
}

QString IntegerText(qlonglong value, int base, int digits)
{
    const bool negative = value < 0;
    const QString magnitude = QString::number(value, base).mid(negative).toUpper().rightJustified(digits, '0');
    return negative ? '-' + magnitude : magnitude;
}

std::optional<QString> Render(const Directive& directive, const QVariant& value)
{
    switch (directive.Type.unicode()) {
    case 's':
        return value.toString().left(directive.Precision.value_or(-1));
    case 'd':
    case 'u':
        return IntegerText(value.toLongLong(), 10, directive.Precision.value_or(0));
    case 'x':
        return IntegerText(value.toLongLong(), 16, directive.Precision.value_or(0));
    case 'f':
        return QString::number(value.toDouble(), 'f', directive.Precision.value_or(DefaultDecimals));
    case 'n':
        return QLocale(QLocale::English).toString(value.toDouble(), 'f', directive.Precision.value_or(DefaultDecimals));
    default:
        return std::nullopt;
    }
}

} // namespace

QString FormatList(const QString& pattern, const QVariantList& arguments)
{
    QString result;
    qsizetype next = 0;
    for (qsizetype at = 0; at < pattern.size(); ++at) {
        if (pattern[at] != '%') {
            result += pattern[at];
            continue;
        }
        const Directive directive = ReadDirective(pattern, ++at);
        if (directive.Type == '%') {
            result += '%';
            continue;
        }
        const auto text = next < arguments.size() ? Render(directive, arguments[next++]) : std::nullopt;
        if (!text)
            throw Error(QString("格式“%1”无效或与参数不符。").arg(pattern));
        result += directive.LeftAligned ? text->leftJustified(directive.Width) : text->rightJustified(directive.Width);
    }
    return result;
}

std::optional<int> ParseInteger(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<double> ParseNumber(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

int StrToInt(const QString& text)
{
    if (const std::optional<int> value = ParseInteger(text))
        return *value;
    throw Error(QString("“%1”不是有效的整数。").arg(text));
}

double StrToFloat(const QString& text)
{
    if (const std::optional<double> value = ParseNumber(text))
        return *value;
    throw Error(QString("“%1”不是有效的数字。").arg(text));
}

QString FloatToStr(double value)
{
    return value == 0 ? QString("0") : QString::number(value, 'G', SignificantDigits);
}

int RoundHalfEven(double value)
{
    using Limits = std::numeric_limits<int>;
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp<double>(std::nearbyint(value), Limits::min(), Limits::max()));
}

} // namespace zorvik
