// Finds the formulas that refer to a cell of one sheet, without looking at those far away.
#pragma once

#include "spreadsheet/model/address.h"

#include <array>
#include <vector>

namespace zorvik {

struct Watch {
    Block Area;
    int Node = 0;
    int Generation = 0; // the node's, when the watch was added; an older one is void
};

// Level n cuts the rows into bands of 8^n. A watch goes to the first level whose bands are as tall as its area, so it
// lies in at most two of them, and a cell need only look into one band of each level.
class WatchIndex {
public:
    // The area must lie inside the sheet.
    void Add(const Watch& watch)
    {
        size_t level = 0;
        while (BandOf(watch.Area.Height() - 1, level) > 0)
            ++level;
        std::vector<std::vector<Watch>>& bands = FLevels[level];
        const size_t last = BandOf(watch.Area.Row2, level);
        if (last >= bands.size())
            bands.resize(last + 1);
        for (size_t band = BandOf(watch.Area.Row1, level); band <= last; ++band)
            bands[band].push_back(watch);
    }

    template <typename Visit>
    void ForEachOn(CellPos pos, Visit visit) const
    {
        for (size_t level = 0; level < FLevels.size(); ++level) {
            const size_t band = BandOf(pos.Row, level);
            if (band >= FLevels[level].size())
                continue;
            for (const Watch& watch : FLevels[level][band]) {
                if (watch.Area.Contains(pos))
                    visit(watch);
            }
        }
    }

private:
    static constexpr size_t BitsPerLevel = 3;
    static constexpr size_t LevelCount = 8;
    static_assert(MaxRowCount <= 1 << BitsPerLevel * (LevelCount - 1));

    static size_t BandOf(int row, size_t level) { return static_cast<size_t>(row) >> (BitsPerLevel * level); }

    std::array<std::vector<std::vector<Watch>>, LevelCount> FLevels;
};

} // namespace zorvik
