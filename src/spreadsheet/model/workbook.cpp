/*
 * Sets up a book of one sheet and answers questions about its contents. Lookups of a sheet or cell
 * go through SheetAt, which puts a blank sheet in place of a missing one, so they need no check of
 * their own. Searches by label, name or property share IndexWhere, which gives the first match or
 * -1.
 */
#include "spreadsheet/model/workbook.h"

#include "spreadsheet/model/number_format.h"

#include <algorithm>

namespace zorvik {

namespace {

bool ShowsContent(const Cell& cell)
{
    const CellExtras& extras = cell.Extras();
    return !cell.Content.IsEmpty() || cell.HasFormula() || extras.CheckBox || extras.Picture || extras.Barcode;
}

// White is what paper shows anyway.
bool ShowsFormat(const CellStyle& style, const ColorTable& colors)
{
    constexpr QRgb White = qRgb(255, 255, 255);
    return colors.At(style.BackColor, White) != White || std::ranges::any_of(style.Borders, &BorderLine::IsVisible);
}

template <typename List, typename Test>
int IndexWhere(const List& list, Test test)
{
    const auto found = std::ranges::find_if(list, test);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

} // namespace

Workbook::Workbook() : Sheets(1)
{
    Sheets[0].Label = DefaultSheetLabel(1);
}

const Sheet& Workbook::SheetAt(int sheet) const
{
    // Callers receive a reference, so the blank sheet has to outlive the call.
    static const Sheet none = [] {
        Sheet empty;
        empty.Cols.Count = empty.Rows.Count = 0;
        return empty;
    }();
    return HasSheet(sheet) ? Sheets[sheet] : none;
}

int Workbook::IndexOfLabel(const QString& label) const
{
    return IndexWhere(Sheets, [&](const Sheet& sheet) { return sheet.Label == label; });
}

QString Workbook::DisplayText(CellAddress at) const
{
    return FormatValue(CellAt(at).Content, StyleAt(at));
}

Block Workbook::UsedBlock(int sheet) const
{
    const Sheet& page = SheetAt(sheet);
    Block used;
    for (int row = 1; row < page.Cells.RowExtent(); ++row) {
        // A row is walked from its right end and left at the first cell that shows anything, since
        // cells further left cannot widen the block. With only C2 and A5 showing, the result is
        // A1:C5.
        for (CellPos pos{page.Cells.ColExtent(row) - 1, row}; pos.Col >= 1; --pos.Col) {
            if (ShowsContent(page.Cells.At(pos)) || ShowsFormat(Styles.At(page.Cells.StyleAt(pos)), Colors)) {
                used = used.United({1, 1, pos.Col, row});
                break;
            }
        }
    }
    // Merged blocks count even when all their cells are blank, which the scan above would pass
    // over.
    for (const Block& merge : page.Merges)
        used = used.United({1, 1, merge.Col2, merge.Row2});
    return used;
}

std::optional<NamedBlock> Workbook::FindName(const QString& name) const
{
    const int index =
        IndexWhere(Names, [&](const NamedBlock& named) { return named.Name.compare(name, Qt::CaseInsensitive) == 0; });
    return index < 0 ? std::nullopt : std::optional(Names[index]);
}

int Workbook::IndexOfProperty(const QString& name) const
{
    return IndexWhere(Properties, [&](const CustomProperty& property) { return property.Name == name; });
}

} // namespace zorvik
