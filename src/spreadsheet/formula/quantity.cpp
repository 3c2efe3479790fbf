/*
 * Carries a rounding bound through each operation, so that Compare can treat figures as equal when
 * they differ only by binary rounding. Sums are also moved to the short decimal figure they stand
 * for, by the operators and by Total alike.
 */
#include "spreadsheet/formula/quantity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace zorvik {

namespace {

constexpr double Epsilon = std::numeric_limits<double>::epsilon();
constexpr double StoredSlack = 2500 * Epsilon; // the most that 5,000 additions can lose
constexpr double MaxSlack = 0.001;

// All that a double holds exactly.
constexpr auto PowersOfTen = [] {
    std::array<double, 23> powers{1};
    for (size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

// Moves a sum to the decimal figure it stands for, if one of 15 digits lies within the rounding of its terms. Without
// this 1000000.3 - 1000000.1 would be stored as 0.200000000069849.
double Tidied(double sum, double magnitude)
{
    constexpr double FifteenDigits = 1e15;
    if (!(magnitude < FifteenDigits) || sum == std::floor(sum))
        return sum;
    // The finest scale that keeps the magnitude within 15 digits. For 1000000.3 - 1000000.1 the
    // magnitude is 2000000.4 and the scale 1e8, which gives 0.2. The first power is 1, so there is
    // always one to step back to.
    const double scale = *(
        std::ranges::partition_point(PowersOfTen, [=](double power) { return magnitude * power < FifteenDigits; }) - 1);
    const double figure = std::nearbyint(sum * scale) / scale;
    return std::abs(figure - sum) <= magnitude * Epsilon ? figure : sum;
}

Quantity Rounded(double number, double slack)
{
    return {number, slack + std::abs(number) * Epsilon};
}

} // namespace

Quantity Quantity::Exact(double number)
{
    return Rounded(number, 0);
}

Quantity Quantity::Stored(double number)
{
    return {number, std::abs(number) * StoredSlack};
}

Quantity operator+(Quantity a, Quantity b)
{
    // Adding zero is exact and needs no further slack.
    if (a.Number == 0 || b.Number == 0)
        return {a.Number + b.Number, a.Slack + b.Slack};
    return Rounded(Tidied(a.Number + b.Number, std::abs(a.Number) + std::abs(b.Number)), a.Slack + b.Slack);
}

Quantity operator-(Quantity a, Quantity b)
{
    return a + Quantity{-b.Number, b.Slack};
}

Quantity operator*(Quantity a, Quantity b)
{
    // Each factor's slack grows by the size of the other factor.
    return Rounded(a.Number * b.Number, std::abs(a.Number) * b.Slack + std::abs(b.Number) * a.Slack);
}

Quantity operator/(Quantity a, Quantity b)
{
    if (b.Number == 0)
        return {NAN, 0};
    const double quotient = a.Number / b.Number;
    return Rounded(quotient, (a.Slack + std::abs(quotient) * b.Slack) / std::abs(b.Number));
}

int Compare(Quantity a, Quantity b)
{
    // For large numbers a single rounding step exceeds MaxSlack, so it is allowed in any case. NaN
    // would come out as 1; callers test for it first.
    const double lastBit = std::max(std::abs(a.Number), std::abs(b.Number)) * Epsilon;
    if (std::abs(a.Number - b.Number) <= std::max(std::min(a.Slack + b.Slack, MaxSlack), lastBit))
        return 0;
    return a.Number < b.Number ? -1 : 1;
}

void Total::Add(Quantity term)
{
    FSum += term.Number;
    FMagnitude += std::abs(term.Number);
    FSlack += term.Slack;
}

Quantity Total::Result() const
{
    // Tidying waits until all terms are in, as doing it at each step would make the order matter.
    return Rounded(Tidied(static_cast<double>(FSum), FMagnitude), FSlack);
}

} // namespace zorvik
