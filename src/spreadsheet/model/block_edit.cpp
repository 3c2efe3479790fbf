/*
 * Edits go through the Document. Clearing and exchanging first copy what they read, so their own
 * writes cannot disturb it. Borders are driven by a table of four edges: DrawBorders clips the
 * block to the sheet, chooses the edges, and DrawEdge changes both the cells and the neighbours
 * that share each edge.
 */
#include "spreadsheet/model/block_edit.h"

#include "spreadsheet/model/block_walk.h"

namespace zorvik {

namespace {

struct Edge {
    BorderKind Kind;
    BorderSide Side;
    BorderSide Facing; // the neighbour's name for the same edge
    CellPos Toward;
};

constexpr Edge Edges[] = {
    {BorderKind::Left, BorderSide::Left, BorderSide::Right, {-1, 0}},
    {BorderKind::Top, BorderSide::Top, BorderSide::Bottom, {0, -1}},
    {BorderKind::Right, BorderSide::Right, BorderSide::Left, {1, 0}},
    {BorderKind::Bottom, BorderSide::Bottom, BorderSide::Top, {0, 1}},
};

// The block's outermost line of cells on that edge.
Block Rim(Block block, const Edge& edge)
{
    // The left edge of B2:D5 points to column -1, which narrows the block to B2:B5.
    if (edge.Toward.Col != 0)
        block.Col1 = block.Col2 = edge.Toward.Col < 0 ? block.Col1 : block.Col2;
    else
        block.Row1 = block.Row2 = edge.Toward.Row < 0 ? block.Row1 : block.Row2;
    return block;
}

void DrawEdge(Document& document, int sheet, const Block& cells, const Edge& edge, BorderLine line)
{
    document.EditStyles(sheet, cells, [&](CellStyle& style) { style.Border(edge.Side) = line; });
    // The right edge of B2:C3 has its neighbours in C2:D3, so cells inside the block can be
    // neighbours too. Only a line already visible is replaced; a neighbour without one gains none.
    document.EditStyles(sheet, cells.Translated(edge.Toward.Col, edge.Toward.Row), [&](CellStyle& style) {
        if (style.Border(edge.Facing).IsVisible())
            style.Border(edge.Facing) = line;
    });
}

} // namespace

void ClearBlock(Document& document, int sheet, const Block& block, ClearWhat what)
{
    // Only clearing formulas writes the old values back, so only that reads them through Book().
    // The copy keeps the iteration below apart from the grid that SetCell changes.
    const Sheet before = (what == ClearWhat::Formulas ? document.Book() : document.Structure()).SheetAt(sheet);
    before.Cells.ForEach(block, [&](CellPos pos, const Cell& cell) {
        const CellAddress at{pos.Col, pos.Row, sheet};
        if (what == ClearWhat::Everything)
            document.SetCell(at, {});
        else if (what == ClearWhat::Contents)
            document.SetCell(at, {{}, nullptr, cell.Attached});
        else if (what == ClearWhat::Formulas)
            document.SetCell(at, {cell.Content, nullptr, cell.Attached});
    });
    if (what != ClearWhat::Everything)
        return;

    // Styles can be stored where no cell is, so this walks each row's stored extent instead of its
    // filled cells. A row of extent 0 gives a block ending at column -1, which visits nothing.
    for (int row = std::max(block.Row1, 0); row <= std::min(block.Row2, before.Cells.RowExtent() - 1); ++row) {
        ForEachAddress(sheet, block.Intersected({0, row, before.Cells.ColExtent(row) - 1, row}), [&](CellAddress at) {
            if (!document.IsProtected(at))
                document.SetStyle(at, {});
        });
    }
    document.Unmerge(sheet, block);
}

void DrawBorders(Document& document, int sheet, const Block& block, BorderKind kind, BorderLine line)
{
    const Block area = block.Intersected(document.Structure().SheetAt(sheet).Bounds());
    if (area.IsEmpty())
        return;
    if (kind == BorderKind::Slash || kind == BorderKind::Backslash) {
        const BorderSide side = kind == BorderKind::Slash ? BorderSide::Slash : BorderSide::Backslash;
        document.EditStyles(sheet, area, [&](CellStyle& style) { style.Border(side) = line; });
    }
    // For a diagonal no entry matches, so the loop draws nothing more.
    for (const Edge& edge : Edges) {
        if (kind == BorderKind::Frame)
            DrawEdge(document, sheet, Rim(area, edge), edge, line);
        else if (kind == BorderKind::Grid || kind == edge.Kind)
            DrawEdge(document, sheet, area, edge, line);
    }
}

void EraseBorders(Document& document, int sheet, const Block& block, BorderKind kind)
{
    // Erasing draws a default line, so a neighbour's visible line on the shared edge is replaced
    // as well.
    DrawBorders(document, sheet, block, kind, {});
}

void ExchangeLines(Document& document, int sheet, Lines lines, int first, int second)
{
    // Once the first line has been written over the second, the second's old cells can be read
    // only from this copy.
    const Workbook before = document.Book();
    const Block body = before.SheetAt(sheet).Body();
    if (!body.Along(lines).Contains(first) || !body.Along(lines).Contains(second))
        return;

    const auto place = [&](CellAddress from, CellAddress to) {
        document.SetStyle(to, {}); // lifts a protection for the moment
        document.SetCell(to, before.CellAt(from));
        // The style comes last, since it may bring a protection with it.
        document.SetStyle(to, before.StyleAt(from));
    };
    for (int position = 1; position <= body.Along(Crosswise(lines)).Last; ++position) {
        const CellAddress a = AddressOn(sheet, lines, first, position), b = AddressOn(sheet, lines, second, position);
        place(a, b);
        place(b, a);
    }
}

} // namespace zorvik
