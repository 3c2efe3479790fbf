#include "reports/chart/band_layout.h"

#include "platform/error.h"
#include "reports/chart/chart_settings.h"

#include <algorithm>
#include <cmath>

namespace zorvik {
namespace {

constexpr double LargestUnit = 1e9;
constexpr size_t MostRows = 65535;

bool IsDrawable(const BandPeriod& period)
{
    return period.Category >= 1 && period.Category <= ChartCategoryCount && period.Start <= period.End &&
           period.Start >= -LargestUnit && period.End <= LargestUnit;
}

class BandWriter {
public:
    std::vector<BandRow> Rows;

    void StartRow(bool continues)
    {
        if (Rows.size() == MostRows)
            throw Error("图表的行数太多，请检查查询结果中的起止值。");
        Rows.push_back({.Continues = continues});
        FCol = 0;
    }

    /// Stops in the cell of the unit in which the period ends, where the next one may go on.
    void Write(const BandPeriod& period)
    {
        const int first = static_cast<int>(std::floor(period.Start));
        const int last = static_cast<int>(std::floor(period.End));
        if (!Cell().Segments.empty() && Cell().Label != first)
            Advance();
        const size_t firstRow = Rows.size();
        for (int unit = first; unit <= last; ++unit) {
            if (unit > first)
                Advance();
            const double from = std::max(period.Start - unit, 0.0), to = std::min(period.End - unit, 1.0);
            if (from < to)
                Cell().Segments.push_back({from, to, period.Category});
            // Of the rows that a period runs on into, only one where it ends inside a unit is numbered.
            const bool onLastRow = last - unit < BandCellsPerRow - FCol;
            if (Rows.size() == firstRow || (onLastRow && period.End > last))
                Cell().Label = unit;
        }
    }

private:
    BandCell& Cell() { return Rows.back().Cells[FCol]; }

    void Advance()
    {
        if (++FCol == BandCellsPerRow)
            StartRow(true);
    }

    int FCol = 0;
};

} // namespace

std::vector<BandRow> LayOutBands(const std::vector<BandPeriod>& periods)
{
    BandWriter writer;
    const QString* item = nullptr;
    for (const BandPeriod& period : periods) {
        // An item with nothing to draw keeps its row, or the items below would stand beside the wrong names.
        if (!item || *item != period.Item)
            writer.StartRow(false);
        item = &period.Item;
        if (IsDrawable(period))
            writer.Write(period);
    }
    return std::move(writer.Rows);
}

} // namespace zorvik
