// Lays the periods of a band chart out over rows of unit cells, apart from any sheet.
#pragma once

#include <QString>

#include <array>
#include <compare>
#include <optional>
#include <vector>

namespace zorvik {

inline constexpr int BandCellsPerRow = 16;

struct BandPeriod {
    QString Item;
    /// The integer part is the number of a unit, the fraction a part of that unit.
    double Start = 0;
    double End = 0;
    int Category = 0;
};

/// From and To are fractions of the cell's width.
struct BandSegment {
    double From = 0;
    double To = 0;
    int Category = 0;

    auto operator<=>(const BandSegment&) const = default;
};

struct BandCell {
    std::optional<int> Label;
    std::vector<BandSegment> Segments;
};

struct BandRow {
    /// It carries on the row above, whose item did not fit.
    bool Continues = false;
    std::array<BandCell, BandCellsPerRow> Cells;
};

/// The periods come grouped by item and in order of their start. Each item begins a row, and units that none of its
/// periods touches take no room. A period of no known category, or that ends before it starts, draws nothing. Throws
/// when the rows would run into the tens of thousands.
std::vector<BandRow> LayOutBands(const std::vector<BandPeriod>& periods);

} // namespace zorvik
