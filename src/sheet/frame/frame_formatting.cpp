// TFrameCell5: the clipboard, font, alignment, colour and border commands.
#include "sheet/frame/frame_cell5.h"

#include "platform/error.h"
#include "platform/format.h"
#include "platform/prompts.h"
#include "sheet/frame/frame_toolbars.h"
#include "sheet/frame/image_combo_box.h"

#include <QColorDialog>
#include <QSpinBox>

#include <map>

namespace zorvik {
namespace {

// These tables also decide the route: a tag found in one of them is handled before the switch in
// DoEditFormatCommand, so a new style or alignment needs only an entry here.
const std::map<Command, int> FontStyleBits{
    {Command::Bold, FontBits::Bold}, {Command::Italic, FontBits::Italic}, {Command::Underline, FontBits::Underline}};
const std::map<Command, int> AlignmentBits{
    {Command::AlignLeft, CellAlign::Left},      {Command::AlignCenter, CellAlign::HCenter},
    {Command::AlignRight, CellAlign::Right},    {Command::AlignTop, CellAlign::Top},
    {Command::AlignMiddle, CellAlign::VCenter}, {Command::AlignBottom, CellAlign::Bottom}};
const std::map<Command, TextLayout> Layouts{{Command::SingleLine, TextLayout::SingleLine},
                                            {Command::WrapText, TextLayout::Wrap},
                                            {Command::Ellipsis, TextLayout::Ellipsis}};

/// One side of each of a block's cells, and the same edges as the neighbours have them.
struct Edges {
    Block Cells;
    int Side;
    Block Neighbours;
    int FacingSide;
};

// A frame takes the outer lines only, while the other kinds take that side of every cell. For
// columns 2 to 4, Frame pairs the left side of column 2 with the right side of column 1; Left
// pairs the left sides of columns 2 to 4 with the right sides of columns 1 to 3. The neighbours
// can therefore lie inside the block itself.
std::vector<Edges> EdgesOf(const Block& block, BorderKind kind)
{
    const auto left = [](const Block& b) { return Edges{b, SideMask::Left, b.Translated(-1, 0), SideMask::Right}; };
    const auto right = [](const Block& b) { return Edges{b, SideMask::Right, b.Translated(1, 0), SideMask::Left}; };
    const auto top = [](const Block& b) { return Edges{b, SideMask::Top, b.Translated(0, -1), SideMask::Bottom}; };
    const auto bottom = [](const Block& b) { return Edges{b, SideMask::Bottom, b.Translated(0, 1), SideMask::Top}; };
    const auto col = [&](int index) { return block.With(Lines::Cols, {index, index}); };
    const auto row = [&](int index) { return block.With(Lines::Rows, {index, index}); };
    switch (kind) {
    case BorderKind::Frame:
        return {left(col(block.Col1)), right(col(block.Col2)), top(row(block.Row1)), bottom(row(block.Row2))};
    case BorderKind::Left:
        return {left(block)};
    case BorderKind::Right:
        return {right(block)};
    case BorderKind::Top:
        return {top(block)};
    case BorderKind::Bottom:
        return {bottom(block)};
    // The remaining kinds, Grid among them, get all four sides of every cell.
    default:
        return {left(block), right(block), top(block), bottom(block)};
    }
}

} // namespace

void TFrameCell5::DoEditFormatCommand(Command tag)
{
    TCellSheet& sheet = GetActiveSheet();
    // Only the fields named by the mask are written, so each case fills in just its own and leaves
    // the others at their defaults.
    TCellInfo info;
    // The item has toggled before the command runs, so an unchecked item means that the bit is to
    // be cleared.
    if (FontStyleBits.contains(tag))
        return ToggleCellFormatBit(FontStyleBits.at(tag), CellMask::FontStyle, !Toolbars().IsChecked(tag));
    if (AlignmentBits.contains(tag))
        return ToggleCellFormatBit(AlignmentBits.at(tag), CellMask::Align, !Toolbars().IsChecked(tag));
    if (Layouts.contains(tag)) {
        info.TextLayout = Layouts.at(tag);
        return FormatSelection(info, CellMask::TextLayout);
    }
    switch (tag) {
    case Command::Cut:
        return sheet.CutSelection();
    case Command::Copy:
        return sheet.CopySelection();
    case Command::Paste:
        return sheet.Paste();
    case Command::Undo:
        return sheet.Undo();
    case Command::Redo:
        return sheet.Redo();
    case Command::FontName:
        info.FontIndex = sheet.GetFontIndex(Toolbars().CmbFontName->currentText());
        return FormatSelection(info, CellMask::FontIndex);
    case Command::FontSize:
        return ApplyFontSize();
    case Command::TextColor:
        return ApplyColor(CellMask::TextColor);
    case Command::BackColor:
        return ApplyColor(CellMask::BackColor);
    case Command::Decimals:
        return ApplyDecimals();
    case Command::DrawBorder:
        return DrawSelectionBorders();
    case Command::EraseBorder: {
        const auto [col1, row1, col2, row2] = Selection();
        // Erasing has its own remembered kind, so choosing one for it leaves the kind used for
        // drawing as it was.
        return sheet.ClearBorder(ActiveSheetIndex(), col1, row1, col2, row2, FClearBorderLineKind);
    }
    case Command::FormatPainter:
        return sheet.FormatPainter();
    default:
        return;
    }
}

void TFrameCell5::FormatSelection(const TCellInfo& info, int mask)
{
    const auto [col1, row1, col2, row2] = Selection();
    GetActiveSheet().SetRangeCellInfo(ActiveSheetIndex(), col1, row1, col2, row2, info, mask);
}

// Edits the bits of each style in place and so keeps what differs between cells: making a mixed
// selection bold leaves the italic cells italic. FormatSelection could not do that, as it writes
// one value to the whole range.
void TFrameCell5::ToggleCellFormatBit(int value, int mask, bool clear)
{
    // A font style adds to the others; an alignment replaces the one of its own direction.
    const bool isAlignment = mask == CellMask::Align;
    const int direction = (value & CellAlign::Horizontal) ? CellAlign::Horizontal : CellAlign::Vertical;
    // Setting an alignment first removes all bits of its direction: HCenter on a cell with Left
    // and Top gives HCenter and Top. Clearing removes only the given bit, so clearing Left on a
    // centred cell leaves it centred.
    const int replaced = isAlignment && !clear ? direction : value;
    Cell5->Doc().EditStyles(ActiveSheetIndex(), Selection(), [&](CellStyle& style) {
        int& bits = isAlignment ? style.Align : style.FontStyle;
        bits = (bits & ~replaced) | (clear ? 0 : value);
    });
}

void TFrameCell5::ApplyFontSize()
{
    const QString text = Toolbars().CmbFontSize->currentText();
    // An empty box names no size, so the cells keep theirs.
    if (text.isEmpty())
        return;
    const double size = StrToFloat(text);
    // Checked before FormatSelection, so a size that is too large leaves the cells unchanged.
    // Fractions such as 10.5 are accepted.
    if (size > MaxFontSize)
        throw Error(Format("字号不能大于%d。", static_cast<int>(MaxFontSize)));
    TCellInfo info;
    info.FontSize = static_cast<float>(size);
    FormatSelection(info, CellMask::FontSize);
}

// The dialog runs before Edit is opened, so no edit stays open while the user chooses, and
// cancelling makes no undo step.
void TFrameCell5::ApplyColor(int mask)
{
    QColorDialog dialog(this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowTitle(mask == CellMask::TextColor ? "前景色" : "背景色");
    if (!ShowModal(dialog))
        return;
    Edit([&] {
        TCellInfo info;
        // Both colours get the same index, and the mask decides which one is written; this lets
        // one method serve text and background.
        info.TextColor = info.BackColor = GetActiveSheet().GetColorIndex(dialog.currentColor());
        FormatSelection(info, mask);
    });
}

void TFrameCell5::ApplyDecimals()
{
    const int places = Toolbars().SpinDecimals->value();
    TCellInfo info;
    info.NumberKind = NumberKind::Number;
    // Zero stands for the default number of places, not for whole numbers: 3 writes 3, and 0
    // writes DefaultDecimals. The number kind is written along with it, so the cells also become
    // numeric ones.
    info.Decimals = places > 0 ? places : DefaultDecimals;
    FormatSelection(info, CellMask::NumberKind | CellMask::Decimals);
}

void TFrameCell5::DrawSelectionBorders()
{
    TCellSheet& sheet = GetActiveSheet();
    const int index = ActiveSheetIndex();
    const Block block = Selection();
    const LineStyle style = Toolbars().CmbBorderLineType->PickedStyle();
    // Diagonals run inside a cell and share no edge with a neighbour, so they need none of the
    // clearing below.
    if (FBorderLineKind == BorderKind::Slash || FBorderLineKind == BorderKind::Backslash)
        return sheet.DrawBorder(index, block.Col1, block.Row1, block.Col2, block.Row2, FBorderLineKind, style,
                                DefaultColor);

    const auto write = [&](const Block& cells, int side, LineStyle line) {
        TCellBorder border;
        // All sides get the line, and the side mask picks the one that is stored.
        border.fill({line});
        sheet.WriteRangeBorders(index, cells.Col1, cells.Row1, cells.Col2, cells.Row2, border, side);
    };
    // A neighbour's older line on the same edge would show through the new one.
    const std::vector<Edges> edges = EdgesOf(block, FBorderLineKind);
    // All clearing has to come before any drawing. In a grid over columns 2 to 4, the neighbours
    // of the right sides are the left sides of columns 3 to 5; clearing them after the left sides
    // were drawn would wipe out the new lines of columns 3 and 4.
    for (const Edges& each : edges)
        write(each.Neighbours, each.FacingSide, LineStyle::None);
    for (const Edges& each : edges)
        write(each.Cells, each.Side, style);
}

} // namespace zorvik
