// The members of each record of a book file, in the order they are stored. A new member goes at the end of its record:
// a reader leaves the members that a file lacks at their defaults.
#pragma once

#include "spreadsheet/model/workbook.h"

#include <tuple>

namespace zorvik::book_records {

// Lists the stored members of each record as a tuple of references, so that one list serves both
// directions: Writer reads through it and Reader assigns through it. The position in the tuple is
// the position in the file's array; moving or removing an entry changes the meaning of files
// already saved. Members that are records themselves nest as arrays of their own.
inline auto Members(CellPos& r)
{
    return std::tie(r.Col, r.Row);
}

inline auto Members(Span& r)
{
    return std::tie(r.First, r.Last);
}

inline auto Members(Block& r)
{
    return std::tie(r.Col1, r.Row1, r.Col2, r.Row2);
}

inline auto Members(BorderLine& r)
{
    return std::tie(r.Style, r.Color);
}

inline auto Members(CellStyle& r)
{
    // Some of these are indices into the colour and font tables of the book, so they only make
    // sense together with those tables.
    return std::tie(r.Align, r.Layout, r.Kind, r.Decimals, r.Zero, r.Grouping, r.Negative, r.Currency, r.Date,
                    r.TextColor, r.BackColor, r.FontIndex, r.FontStyle, r.FontSize, r.Type, r.Carried, r.Borders);
}

inline auto Members(CellPicture& r)
{
    return std::tie(r.Id, r.Fit, r.OffsetX, r.OffsetY);
}

inline auto Members(CellBarcode& r)
{
    return std::tie(r.Kind, r.Text, r.ShowText);
}

inline auto Members(CellExtras& r)
{
    // An absent picture is written as null and keeps its place, so the barcode remains the fifth
    // item.
    return std::tie(r.Note, r.Hyperlink, r.CheckBox, r.Picture, r.Barcode);
}

inline auto Members(Outline& r)
{
    return std::tie(r.Range, r.Collapsed);
}

inline auto Members(Axis& r)
{
    return std::tie(r.Count, r.DefaultSize, r.Sizes, r.Breaks, r.Outlines, r.Frozen);
}

inline auto Members(Chart& r)
{
    return std::tie(r.Kind, r.Title, r.Source, r.Series, r.ShowLegend, r.Anchor, r.OffsetX, r.OffsetY, r.Width,
                    r.Height);
}

inline auto Members(ViewOptions& r)
{
    return std::tie(r.Zoom, r.GridLines, r.SheetTabs, r.RowHeaders, r.ColHeaders, r.HorizontalScrollBar,
                    r.VerticalScrollBar);
}

inline auto Members(PageCaption& r)
{
    return std::tie(r.Left, r.Center, r.Right);
}

inline auto Members(PrintSettings& r)
{
    return std::tie(r.Paper, r.PaperWidth, r.PaperHeight, r.Orientation, r.Scale, r.Fit, r.MarginLeft, r.MarginTop,
                    r.MarginRight, r.MarginBottom, r.HeaderMargin, r.FooterMargin, r.CenterHorizontally,
                    r.CenterVertically, r.Header, r.Footer, r.Title, r.TopRows, r.BottomRows, r.LeftCols, r.RightCols,
                    r.Area, r.RowHeaders, r.ColHeaders, r.GridLines, r.Colors, r.Order, r.FirstPageNumber, r.Copies);
}

inline auto Members(Sheet& r)
{
    return std::tie(r.Label, r.Cols, r.Rows, r.Cells, r.Merges, r.Charts, r.View, r.Print);
}

inline auto Members(NamedBlock& r)
{
    return std::tie(r.Name, r.Sheet, r.Area);
}

inline auto Members(CustomProperty& r)
{
    return std::tie(r.Name, r.Text);
}

inline auto Members(Workbook& r)
{
    // Styles must stay ahead of Sheets: Reader translates the style number of a cell while it
    // reads the grid and needs the finished list by then.
    return std::tie(r.Styles, r.Colors, r.Fonts, r.Pictures, r.Sheets, r.Names, r.Properties, r.ActiveSheet,
                    r.ShowPageBreaks);
}

// Reader and Writer choose their record branch by this test. A new overload of Members belongs
// above it: the record types live in the outer namespace, so lookup by argument would not find one
// declared further down.
template <typename T>
concept Record = requires(T& record)
{
    Members(record);
};

} // namespace zorvik::book_records
