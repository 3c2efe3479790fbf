/*
 * Draws a block of cells, and the charts over it, at a given scale for the screen or paper.
 * SheetPainter supplies the sizes and positions, and a BlockPainting made for each call does the
 * cells. That first works out the visible lines and the merged block of each slot, then paints in
 * passes: backgrounds and grid, contents, texts that run in from outside, and borders. The order
 * matters, since each pass may cover parts of the one before. A position is a sum of rounded line
 * sizes, so that cells, merged blocks and charts agree to the pixel.
 */
#include "spreadsheet/view/sheet_painter.h"

#include "spreadsheet/view/border_lines.h"
#include "spreadsheet/view/cell_painter.h"
#include "spreadsheet/view/chart_painter.h"
#include "spreadsheet/view/grid_colors.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace zorvik {
namespace {

// How many columns a long text may run over.
constexpr int OverflowReach = 32;
// Farther than any window or page, and safe from overflow when added to.
constexpr int FarAway = 1 << 28;
// In pixels of the unscaled sheet.
constexpr double PaperLineWidth = 0.8;

// The visible columns, or rows, of a block; Edges has one more entry than Indices.
struct Strip {
    // Ascending and without hidden lines; From() searches it by halves and relies on that order.
    std::vector<int> Indices;
    std::vector<int> Edges;

    // Columns 2 to 4 with sizes 50, 0 and 30 and a start of 10 give Indices {2, 4} and Edges {10,
    // 60, 90}.
    Strip(const SheetPainter& sizes, Lines lines, Span span, int start) : Edges{start}
    {
        for (int index = span.First; index <= span.Last; ++index) {
            if (const int size = sizes.SizeOf(lines, index)) {
                Indices.push_back(index);
                Edges.push_back(Edges.back() + size);
            }
        }
    }

    int Count() const { return static_cast<int>(Indices.size()); }
    int From(int index) const { return static_cast<int>(std::ranges::lower_bound(Indices, index) - Indices.begin()); }
    // The line in a slot; slots -1 and Count() are the neighbours outside the block.
    int Line(int slot) const
    {
        // Needs at least one visible line. The outside neighbours go by number, so they may be
        // hidden ones.
        return slot < 0 ? Indices.front() - 1 : slot < Count() ? Indices[slot] : Indices.back() + 1;
    }
};

// One painting of one block.
class BlockPainting {
public:
    BlockPainting(QPainter& painter, const SheetPainter& sizes, const Workbook& book, int sheet,
                  const PaintOptions& options, const Block& block, QPoint origin)
        : FPainter(painter), FSizes(sizes), FBook(book), FSheet(book.SheetAt(sheet)), FOptions(options), FBlock(block),
          FOrigin(origin), FCols(sizes, Lines::Cols, block.Along(Lines::Cols), origin.x()),
          FRows(sizes, Lines::Rows, block.Along(Lines::Rows), origin.y()), FCells(painter, book, sheet, options),
          FLineUnit(options.OnScreen ? 1 : options.Scale * PaperLineWidth)
    {
        // Needs the finished strips, whose slots it fills.
        MarkMerges();
    }

    void Paint()
    {
        // The later steps rely on at least one slot in each direction.
        if (FCols.Count() == 0 || FRows.Count() == 0)
            return;
        // A QRect made from two corners includes both, hence the 1 taken off each end.
        const QRect area(FOrigin, QPoint(FCols.Edges.back() - 1, FRows.Edges.back() - 1));
        FPainter.save();
        FPainter.setClipRect(area, Qt::IntersectClip);
        // All grounds come before any content; otherwise the background of the next cell would
        // wipe out a text that runs over it.
        ForEachFace([this](CellPos pos, const QRect& rect, bool) { PaintGround(pos, rect); });
        ForEachFace([this](CellPos pos, const QRect& rect, bool merged) { PaintFace(pos, rect, merged); });
        if (FBlock.Col2 > 0)
            PaintTextsFromOutside();
        // Ends the clipping to the block, because lines on its outer edges reach beyond it.
        FPainter.restore();
        PaintBorders(Lines::Cols);
        PaintBorders(Lines::Rows);
    }

private:
    static bool IsHeader(CellPos pos) { return pos.Col == 0 || pos.Row == 0; }
    const CellStyle& StyleAt(CellPos pos) const { return FBook.Styles.At(FSheet.Cells.StyleAt(pos)); }
    QRect RectOf(const Block& block) const { return FSizes.RectOf(block, FBlock.TopLeft(), FOrigin); }
    // Slots are stored row by row. The reference lets MarkMerges() write through it.
    const Block*& MergeIn(int x, int y) { return FMergeOfSlot[static_cast<size_t>(y) * FCols.Count() + x]; }

    void MarkMerges()
    {
        // Looks farther to both sides than the block, since IsMerged() is also asked about the
        // cells that texts run over or come from.
        FMerges = FSheet.MergesIn({FBlock.Col1 - OverflowReach, FBlock.Row1, FBlock.Col2 + OverflowReach, FBlock.Row2});
        FMergeOfSlot.resize(static_cast<size_t>(FCols.Count()) * FRows.Count());
        // The slots point into FMerges, which must not change afterwards. From() cuts a merged
        // block to the visible slots: with columns 5 to 8 shown, one over columns 3 to 6 fills
        // slots 0 and 1.
        for (const Block& merge : std::as_const(FMerges))
            for (int y = FRows.From(merge.Row1), endY = FRows.From(merge.Row2 + 1); y < endY; ++y)
                for (int x = FCols.From(merge.Col1), endX = FCols.From(merge.Col2 + 1); x < endX; ++x)
                    MergeIn(x, y) = &merge;
    }

    // A face is a merged block, or a cell outside any.
    template <typename Visit>
    void ForEachFace(Visit visit)
    {
        for (int y = 0; y < FRows.Count(); ++y) {
            for (int x = 0; x < FCols.Count(); ++x) {
                // A merged block is visited once, at its first visible slot, but with its own top
                // left cell and full rectangle. That may begin outside the painted block when the
                // top left cell has been scrolled away, and its content still lands in the right
                // place.
                const Block* merge = MergeIn(x, y);
                if (!merge)
                    visit(CellPos{FCols.Line(x), FRows.Line(y)},
                          QRect(QPoint(FCols.Edges[x], FRows.Edges[y]),
                                QPoint(FCols.Edges[x + 1] - 1, FRows.Edges[y + 1] - 1)),
                          false);
                else if ((x == 0 || MergeIn(x - 1, y) != merge) && (y == 0 || MergeIn(x, y - 1) != merge))
                    visit(merge->TopLeft(), RectOf(*merge), true);
            }
        }
    }

    void PaintGround(CellPos pos, const QRect& rect)
    {
        if (IsHeader(pos)) {
            FCells.PaintHeader(pos, rect);
            return;
        }
        FCells.PaintBackground(pos, rect);
        if (!FOptions.GridLines)
            return;
        const int width = std::max(1, qRound(FLineUnit / 2));
        const QColor color = FOptions.OnScreen ? GridColor::Line : GridColor::PrintedLine;
        // A cell draws only its right and bottom lines, inside its own rectangle; the left and top
        // ones belong to its neighbours.
        FPainter.fillRect(rect.right() + 1 - width, rect.top(), width, rect.height(), color);
        FPainter.fillRect(rect.left(), rect.bottom() + 1 - width, rect.width() - width, width, color);
        // On paper the first column and row have no neighbour to draw these lines, so they close
        // the grid themselves.
        if (!FOptions.OnScreen && rect.left() == FOrigin.x())
            FPainter.fillRect(rect.left(), rect.top(), width, rect.height(), color);
        if (!FOptions.OnScreen && rect.top() == FOrigin.y())
            FPainter.fillRect(rect.left(), rect.top(), rect.width(), width, color);
    }

    void PaintFace(CellPos pos, const QRect& rect, bool merged)
    {
        // Comes before the check for headers, so that header cells get their diagonals too.
        PaintDiagonals(StyleAt(pos), rect);
        if (IsHeader(pos))
            return;
        if (merged)
            FCells.PaintContent(pos, rect);
        else
            FCells.PaintContent(pos, rect, [&](int left, int right) {
                // `left` and `right` are the widths wanted on each side; the rectangle grows by
                // the free room found there. Merged blocks get no such function and keep to their
                // rectangle.
                return rect.adjusted(-FreeRoom(pos, -1, left), 0, FreeRoom(pos, 1, right), 0);
            });
    }

    bool IsMerged(CellPos pos) const
    {
        return std::ranges::any_of(FMerges, [pos](const Block& merge) { return merge.Contains(pos); });
    }

    // The width of the empty cells beside one, as far as it is wanted.
    int FreeRoom(CellPos pos, int step, int wanted) const
    {
        // Adds whole columns, so the result may exceed what is wanted: for 70 with columns of 50
        // it is 100. Hidden columns add nothing but count towards the reach.
        int room = 0;
        for (int taken = 0; room < wanted && taken < OverflowReach; ++taken) {
            pos.Col += step;
            const Cell& cell = FSheet.Cells.At(pos);
            // A text stops at the edge of the body, at content, at a check box and at a merged
            // block.
            if (!FSheet.Body().Contains(pos) || !cell.Content.IsEmpty() || cell.Extras().CheckBox || IsMerged(pos))
                break;
            room += FSizes.SizeOf(Lines::Cols, pos.Col);
        }
        return room;
    }

    void PaintTextsFromOutside()
    {
        // In each row only the nearest filled cell on either side matters, since it would stop any
        // text from farther away.
        for (const int row : FRows.Indices) {
            std::optional<CellPos> before;
            std::optional<CellPos> after;
            // Starts at column 1 at the earliest, as header texts do not run over.
            const Block reach{std::max(1, FBlock.Col1 - OverflowReach), row, FBlock.Col2 + OverflowReach, row};
            FSheet.Cells.ForEach(reach, [&](CellPos pos, const Cell& cell) {
                // Relies on cells being visited from left to right: the last one before the block
                // and the first one after it are kept. With texts in columns 5 and 8 and a block
                // from 10, that is 8.
                if (!cell.Content.IsEmpty() && pos.Col < FBlock.Col1)
                    before = pos;
                else if (!cell.Content.IsEmpty() && pos.Col > FBlock.Col2 && !after)
                    after = pos;
            });
            // The cell lies outside the block, so the clipping set in Paint() leaves only the part
            // of its text that reaches in.
            for (const auto& pos : {before, after})
                if (pos && FSheet.Cells.At(*pos).Content.IsText() && !IsMerged(*pos))
                    PaintFace(*pos, RectOf(Block::Of(*pos)), false);
        }
    }

    QPen PenOf(const BorderLine& line) const
    {
        // Without colours lines are black, whatever colour the style names.
        return BorderPen(line.Style, FOptions.Colors ? FBook.Colors.At(line.Color) : qRgb(0, 0, 0), FLineUnit);
    }

    void PaintDiagonals(const CellStyle& style, const QRectF& rect)
    {
        for (const BorderSide side : {BorderSide::Slash, BorderSide::Backslash}) {
            if (!style.Border(side).IsVisible())
                continue;
            FPainter.save();
            FPainter.setRenderHint(QPainter::Antialiasing);
            FPainter.setPen(PenOf(style.Border(side)));
            // A one-pixel border fills the pixel before an edge, so its middle is half a pixel
            // back. The shift makes the diagonal end there.
            FPainter.translate(-0.5, -0.5);
            FPainter.drawLine(side == BorderSide::Slash ? QLineF(rect.bottomLeft(), rect.topRight())
                                                        : QLineF(rect.topLeft(), rect.bottomRight()));
            FPainter.restore();
        }
    }

    // The heavier of the two lines that meet before a slot; none inside a merged block. Headers drawn on their own
    // take no line from the first cells, which may have been scrolled away.
    BorderLine EdgeLine(Lines lines, int slot, int across) const
    {
        const bool upright = lines == Lines::Cols;
        const auto cellIn = [&](int at) {
            // `at` counts across the edge and `across` along it, so one piece of code serves
            // upright and level lines.
            return upright ? CellPos{FCols.Line(at), FRows.Line(across)} : CellPos{FCols.Line(across), FRows.Line(at)};
        };
        const CellPos before = cellIn(slot - 1);
        const CellPos after = cellIn(slot);
        // The slot after the last has no entry of its own, so the last one stands in. With three
        // columns, slot 3 looks at slot 2 and still finds a merged block that runs on past the
        // edge.
        const int inside = std::min(slot, (upright ? FCols : FRows).Count() - 1);
        const Block* merge = FMergeOfSlot[upright ? across * FCols.Count() + inside : inside * FCols.Count() + across];
        // Both sides must lie in the same merged block; its outer edges keep their lines.
        if (merge && merge->Contains(before) && merge->Contains(after))
            return {};
        const BorderLine& closing = StyleAt(before).Border(upright ? BorderSide::Right : BorderSide::Bottom);
        const BorderLine& opening = StyleAt(after).Border(upright ? BorderSide::Left : BorderSide::Top);
        if (before.Along(lines) == 0 && !FBlock.Contains(after))
            return closing;
        // Between equal weights the line of the cell before the edge wins.
        return LineWeight(opening.Style) > LineWeight(closing.Style) ? opening : closing;
    }

    // Equal stretches are drawn as one line, so that dashes run on evenly.
    void PaintBorders(Lines lines)
    {
        const Strip& edges = lines == Lines::Cols ? FCols : FRows;
        const Strip& along = lines == Lines::Cols ? FRows : FCols;
        // One more slot than there are lines, for the closing edge of the block.
        for (int slot = 0; slot <= edges.Count(); ++slot) {
            BorderLine running;
            int start = 0;
            // The extra step at the end brings an empty line, which differs from a visible one and
            // so draws the last stretch. Lines A, A, B become one from edge 0 to 2 and one from 2
            // to 3.
            for (int across = 0; across <= along.Count(); ++across) {
                const BorderLine line = across < along.Count() ? EdgeLine(lines, slot, across) : BorderLine{};
                if (line == running)
                    continue;
                if (running.IsVisible())
                    PaintLine(running, lines, edges.Edges[slot], along.Edges[start], along.Edges[across]);
                running = line;
                start = across;
            }
        }
    }

    void PaintLine(const BorderLine& line, Lines lines, int edge, int from, int to)
    {
        const QPen pen = PenOf(line);
        // A thin line takes the last pixel before the edge, where the grid line is; wider ones grow to both sides.
        const int width = pen.width();
        // Width 1 at edge 100 covers pixel 99, and width 3 covers 98 to 100.
        const int back = width / 2 + 1;
        // Also starts `back` early and is longer by the width, so that lines meeting at a corner
        // fill it. Width 3 from 0 to 50 covers -2 to 50.
        const QRect upright(edge - back, from - back, width, to - from + width);
        // The same rectangle with its axes exchanged.
        const QRect rect = lines == Lines::Cols ? upright : QRect(upright.y(), upright.x(), upright.height(), width);
        // Filling whole pixels keeps solid lines sharp; the other styles need the pen for their
        // pattern.
        if (pen.style() == Qt::SolidLine) {
            FPainter.fillRect(rect, pen.color());
            return;
        }
        // QRect rounds its centre to a whole pixel, while QRectF gives the true middle, 99.5 for
        // pixel 99.
        const QRectF exact = rect;
        const QPointF middle = exact.center();
        FPainter.save();
        FPainter.setRenderHint(QPainter::Antialiasing);
        FPainter.setPen(pen);
        FPainter.drawLine(lines == Lines::Cols ? QLineF(middle.x(), exact.top(), middle.x(), exact.bottom())
                                               : QLineF(exact.left(), middle.y(), exact.right(), middle.y()));
        FPainter.restore();
    }

    QPainter& FPainter;
    const SheetPainter& FSizes;
    const Workbook& FBook;
    const Sheet& FSheet;
    // Belongs to the SheetPainter, which must outlive this painting.
    const PaintOptions& FOptions;
    const Block FBlock;
    const QPoint FOrigin;
    const Strip FCols;
    const Strip FRows;
    CellPainter FCells;
    // The width of a unit line in painter units; the zoom does not change it on the screen.
    const double FLineUnit;
    QList<Block> FMerges;
    // One entry for each visible slot, null outside merged blocks.
    std::vector<const Block*> FMergeOfSlot;
};

} // namespace

SheetPainter::SheetPainter(const Workbook& book, int sheet, const PaintOptions& options)
    : FBook(book), FSheetIndex(sheet), FSheet(book.SheetAt(sheet)), FOptions(options)
{
}

int SheetPainter::SizeOf(Lines lines, int index) const
{
    const int size = FSheet.Along(lines).VisibleSize(index);
    // Zero is kept for hidden lines, and Strip skips those; a visible line has at least 1, however
    // small the scale. Lines are rounded one by one: three of 33 at scale 1.5 take 150, not 149.
    return size > 0 ? std::max(1, qRound(size * FOptions.Scale)) : 0;
}

QSize SheetPainter::SizeOf(const Block& block) const
{
    if (block.IsEmpty())
        return {0, 0};
    // The last column and row belong to the block, so the distance runs to the line after them.
    return {Offset(Lines::Cols, block.Col1, block.Col2 + 1), Offset(Lines::Rows, block.Row1, block.Row2 + 1)};
}

int SheetPainter::Offset(Lines lines, int from, int to) const
{
    int distance = 0;
    // Stopping at FarAway keeps the sum from overflowing and cuts long walks short.
    for (int index = std::min(from, to); index < std::max(from, to) && distance < FarAway; ++index)
        distance += SizeOf(lines, index);
    return to < from ? -distance : distance;
}

QRect SheetPainter::RectOf(const Block& block, CellPos corner, QPoint origin) const
{
    // `corner` is the cell drawn at `origin`; a block that begins before it gets a negative
    // offset.
    const QPoint offset(Offset(Lines::Cols, corner.Col, block.Col1), Offset(Lines::Rows, corner.Row, block.Row1));
    return {origin + offset, SizeOf(block)};
}

QRect SheetPainter::RectOf(const Chart& chart, CellPos corner, QPoint origin) const
{
    // Limited before scaling, so that odd sizes in a chart cannot give a negative or huge
    // rectangle.
    const auto scaled = [this](int pixels) { return qRound(std::clamp(pixels, 0, MaxLineSize) * FOptions.Scale); };
    const QPoint anchor = RectOf(Block::Of(chart.Anchor), corner, origin).topLeft();
    return {anchor + QPoint(scaled(chart.OffsetX), scaled(chart.OffsetY)),
            QSize(scaled(chart.Width), scaled(chart.Height))};
}

void SheetPainter::Paint(QPainter& painter, const Block& block, QPoint origin) const
{
    // `origin` is the place of the first cell left after this cut, for cells and charts alike.
    const Block shown = block.Intersected(FSheet.Bounds());
    if (shown.IsEmpty())
        return;
    painter.save();
    // A reduced page has lines finer than a pixel, which would otherwise drop out.
    painter.setRenderHint(QPainter::Antialiasing, painter.transform().isScaling());
    BlockPainting(painter, *this, FBook, FSheetIndex, FOptions, shown, origin).Paint();

    // Keeps charts off the headers. For a block of headers alone this is empty, and no chart
    // intersects it.
    const QRect body = RectOf(shown.Intersected(FSheet.Body()), shown.TopLeft(), origin);
    painter.setClipRect(body, Qt::IntersectClip);
    // Charts come after the cells and so cover them, and a later chart covers an earlier one.
    for (const Chart& chart : FSheet.Charts)
        if (const QRect rect = RectOf(chart, shown.TopLeft(), origin); rect.intersects(body))
            PaintChart(painter, rect, FBook, FSheetIndex, chart, FOptions.Scale);
    painter.restore();
}

} // namespace zorvik
