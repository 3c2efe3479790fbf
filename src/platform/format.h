// Texts made from patterns such as "T%0.3u", and conversion between numbers and texts.
#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace zorvik {

/// Fills the directives %[-][width][.precision]type in order; text inside an argument is never expanded.
///   s       the argument as text
///   d u x   an integer, with at least `precision` digits; x is upper-case hexadecimal
///   f n     a number with `precision` decimals (2 by default); n separates the thousands
///   %%      a percent sign
/// Throws on an unknown directive or a missing argument.
QString FormatList(const QString& pattern, const QVariantList& arguments);

template <typename... Arguments>
QString Format(const QString& pattern, const Arguments&... arguments)
{
    return FormatList(pattern, {QVariant(arguments)...});
}

/// Surrounding blanks are allowed; anything else that is not part of the number gives nothing.
std::optional<int> ParseInteger(const QString& text);
/// Likewise; infinity and NaN give nothing.
std::optional<double> ParseNumber(const QString& text);

/// The same, but a text that is no number is an Error that quotes it.
int StrToInt(const QString& text);
double StrToFloat(const QString& text);

/// The shortest text of up to 15 significant digits.
QString FloatToStr(double value);

/// The nearest integer, a half going to the even neighbour; values beyond the range of int are clamped, NaN is 0.
int RoundHalfEven(double value);

} // namespace zorvik
