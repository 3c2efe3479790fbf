/*
 * Draws a chart into a block of BandCellsPerRow columns on one sheet, as a frame with coloured
 * bars in each cell. DrawBands checks the position, makes room, fills the cells with labels and
 * pictures, and sets colours and sizes last. Cells with equal segments share a picture:
 * CellPictures draws it once, passes it to the sheet through a temporary file and remembers its
 * id.
 */
#include "reports/chart/band_drawing.h"

#include "platform/error.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "sheet/sheet_base.h"

#include <QPainter>

#include <algorithm>
#include <map>

namespace zorvik {
namespace {

constexpr int ChartSheet = 0;
constexpr int CellWidth = 30, CellHeight = 39;
constexpr int FrameTop = 18, BarTop = 23, BarBottom = 34;
constexpr float LabelFontSize = 7;

/// The sheet's picture for each different cell, made when it is first needed.
class CellPictures {
public:
    // Keeps references to the sheet and the settings, so both must outlive this object.
    CellPictures(TSheetBase& sheet, const ChartSettings& settings, const QString& folder)
        : FSheet(sheet), FSettings(settings), FFile(JoinPath(folder, "1.bmp"))
    {
    }

    int IdOf(const std::vector<BandSegment>& segments)
    {
        if (const auto known = FIds.find(segments); known != FIds.end())
            return known->second;
        // Each new picture overwrites the same file, so AddPicture has to be done with it when it
        // returns. A failed save and a refused picture both end in the error below.
        const int id = DrawBarBitmap(segments, FSettings).save(FFile, "BMP") ? FSheet.AddPicture(FFile) : -1;
        if (id < 0)
            throw Error("无法写入图表的临时文件“" + FFile + "”。");
        return FIds[segments] = id;
    }

private:
    TSheetBase& FSheet;
    const ChartSettings& FSettings;
    const QString FFile;
    std::map<std::vector<BandSegment>, int> FIds;
};

/// An item's first row is the one that the page has for it; those that it runs on into are inserted.
void MakeRoom(TSheetBase& sheet, const std::vector<BandRow>& rows, const ChartSettings& settings)
{
    // Counts items and not rows, because the continuation rows are added by InsertRows below.
    const int items = static_cast<int>(std::ranges::count(rows, false, &BandRow::Continues));
    // The counts include column and row 0: with BeginCol 3 the last chart column is 18, which
    // takes 19 columns. A larger sheet is not cut down.
    sheet.SetColCount(ChartSheet, std::max(sheet.GetColCount(ChartSheet), settings.BeginCol + BandCellsPerRow));
    sheet.SetRowCount(ChartSheet, std::max(sheet.GetRowCount(ChartSheet), settings.BeginRow + items + 1));
    // Each pass handles one item. For Continues = false, true, true, false the first pass inserts
    // 2 rows at BeginRow + 2 and the second inserts 0. Going downwards, the position already
    // counts the rows inserted for the items above.
    for (auto run = rows.begin(); run != rows.end();) {
        const auto end = std::ranges::find(++run, rows.end(), false, &BandRow::Continues);
        sheet.InsertRows(settings.BeginRow + 1 + static_cast<int>(run - rows.begin()), static_cast<int>(end - run),
                         ChartSheet, true);
        run = end;
    }
}

void FormatChartArea(TSheetBase& sheet, int rowCount, const ChartSettings& settings)
{
    const int firstCol = settings.BeginCol, lastCol = firstCol + BandCellsPerRow - 1;
    const int firstRow = settings.BeginRow + 1, lastRow = settings.BeginRow + rowCount;
    const TCellInfo info{.Align = CellAlign::Top,
                         .BackColor = sheet.GetColorIndex(Qt::white),
                         .FontSize = LabelFontSize,
                         .CellType = CellType::ReadOnly};
    // White reaches down to the sheet's last row, while the other attributes below are set only on
    // the chart's own rows.
    sheet.SetRangeCellInfo(ChartSheet, firstCol, firstRow, lastCol, sheet.GetRowCount(ChartSheet) - 1, info,
                           CellMask::BackColor);
    // Without rows, lastRow lies above firstRow and the range would run backwards.
    if (rowCount > 0) {
        sheet.SetRangeCellInfo(ChartSheet, firstCol, firstRow, lastCol, lastRow, info,
                               CellMask::Align | CellMask::FontSize | CellMask::CellType);
    }
    for (int col = firstCol; col <= lastCol; ++col)
        sheet.SetColWidth(col, ChartSheet, CellWidth, SizeUnit::Pixels);
    // Starts one row above the first bars, so that row gets the same height.
    for (int row = settings.BeginRow; row <= lastRow; ++row)
        sheet.SetRowHeight(row, ChartSheet, CellHeight, SizeUnit::Pixels);
    sheet.ShowGridLines(ChartSheet, false);
}

} // namespace

QImage DrawBarBitmap(const std::vector<BandSegment>& segments, const ChartSettings& settings)
{
    QImage bitmap(CellWidth, CellHeight, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    painter.setPen(Qt::black);
    painter.drawLine(0, FrameTop, CellWidth, FrameTop);
    painter.drawLine(0, CellHeight - 1, CellWidth, CellHeight - 1);
    // A cell with bars has its upright line at the right edge, x = 29, and an empty cell at the
    // left, x = 0.
    const int side = segments.empty() ? 0 : CellWidth - 1;
    painter.drawLine(side, FrameTop, side, CellHeight);
    for (const auto& [from, to, category] : segments) {
        // Both edges are rounded, not the width, so segments that meet leave no gap. From 0.2 to
        // 0.5 fills the 9 pixels from x = 6 up to, but not including, 15.
        const int left = RoundHalfEven(CellWidth * from), right = RoundHalfEven(CellWidth * to);
        // Categories count from 1 and colours from 0.
        painter.fillRect(left, BarTop, right - left, BarBottom - BarTop, settings.Colours.at(category - 1));
    }
    painter.end();
    return bitmap;
}

void DrawBands(TSheetBase& sheet, const std::vector<BandRow>& rows, const ChartSettings& settings,
               const QString& folder)
{
    // Checked before the sheet is touched. The sizes are subtracted from the limits because adding
    // them to a huge setting could overflow.
    if (settings.BeginCol < 1 || settings.BeginCol > MaxColCount - BandCellsPerRow || settings.BeginRow < 0 ||
        settings.BeginRow >= MaxRowCount - std::ssize(rows)) {
        throw Error("“" + ChartIniName + "”中的开始行或开始列超出了表页的范围。");
    }
    MakeRoom(sheet, rows, settings);
    CellPictures pictures(sheet, settings, folder);
    for (int row = settings.BeginRow + 1; const BandRow& band : rows) {
        for (int col = settings.BeginCol; const auto& [label, segments] : band.Cells) {
            // A figure that the page has here would pass for the number of a unit.
            sheet.SetCellText(col, row, ChartSheet, label ? QString::number(*label) : QString(), false, false);
            sheet.SetCellPicture(col++, row, ChartSheet, pictures.IdOf(segments), PictureFit::Stretch, 0, 0);
        }
        ++row;
    }
    FormatChartArea(sheet, static_cast<int>(rows.size()), settings);
}

} // namespace zorvik
