/*
 * Builds the page for one sheet as a single string and writes it as UTF-8. Each visible cell
 * becomes a td whose look is a CSS text; equal texts share a class, numbered by its place in
 * FClasses. Building the table fills that list, so the style rules can be put together only
 * afterwards. Hidden rows and columns are dropped throughout, and merged blocks span only their
 * visible lines.
 */
#include "spreadsheet/io/html_export.h"

#include "platform/files.h"

#include <QColor>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace zorvik {
namespace {

// What a merged block does to a cell: its first visible cell stands for it, the others are left out.
using MergeIndex = QHash<std::pair<int, int>, const Block*>;

// Returns line numbers of the sheet in ascending order. Callers use the count as a span and the
// first entry as the line that stands for a merged block.
QList<int> VisibleLines(const Axis& axis, Span span)
{
    QList<int> lines;
    for (int index = span.First; index <= span.Last; ++index)
        if (axis.VisibleSize(index) > 0)
            lines << index;
    return lines;
}

class HtmlWriter {
public:
    HtmlWriter(const Workbook& book, int sheet) : FBook(book), FIndex(sheet), FSheet(book.SheetAt(sheet))
    {
        // Every covered cell points to its block, keyed column first. The pointers lead into the
        // sheet's own list, so that list must not change while the writer lives.
        for (const Block& merge : FSheet.Merges)
            for (int row = merge.Row1; row <= merge.Row2; ++row)
                for (int col = merge.Col1; col <= merge.Col2; ++col)
                    FMerges.insert({col, row}, &merge);
    }

    QString Page()
    {
        // Has to run before the loop over FClasses, which is empty until the cells have been
        // written.
        const QString table = Table();
        QString css = "table{border-collapse:collapse;table-layout:fixed}\ntd{padding:0 2px}\n";
        for (qsizetype i = 0; i < FClasses.size(); ++i)
            css += QString(".c%1{%2}\n").arg(QString::number(i), FClasses[i]);
        return "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
               FSheet.Label.toHtmlEscaped() + "</title>\n<style>\n" + css + "</style>\n</head>\n<body>\n" + table +
               "</body>\n</html>\n";
    }

private:
    QString Table()
    {
        const Block used = FBook.UsedBlock(FIndex);
        const QList<int> cols = VisibleLines(FSheet.Cols, used.Along(Lines::Cols));
        QString html;
        int width = 0;
        for (const int col : cols) {
            // The fixed table layout takes its widths from these col elements and from the total
            // set on the table.
            html += QString("<col style=\"width:%1px\">").arg(FSheet.Cols.Size(col));
            width += FSheet.Cols.Size(col);
        }
        for (const int row : VisibleLines(FSheet.Rows, used.Along(Lines::Rows))) {
            html += QString("\n<tr style=\"height:%1px\">").arg(FSheet.Rows.Size(row));
            for (const int col : cols)
                html += TableCell({col, row});
            html += "</tr>";
        }
        return QString("<table style=\"width:%1px\">\n").arg(width) + html + "\n</table>\n";
    }

    QString TableCell(CellPos pos)
    {
        Block block = Block::Of(pos);
        QString spans;
        // A cell outside all merged blocks yields null here and is written without spans.
        if (const Block* merge = FMerges.value({pos.Col, pos.Row})) {
            const QList<int> cols = VisibleLines(FSheet.Cols, merge->Along(Lines::Cols));
            const QList<int> rows = VisibleLines(FSheet.Rows, merge->Along(Lines::Rows));
            // Neither list can be empty, since pos is itself a visible cell of the block. If a
            // block covers columns 2 to 4 and column 2 is hidden, the cell in column 3 is written
            // with a colspan of 2.
            if (pos != CellPos{cols.first(), rows.first()})
                return {};
            block = *merge;
            spans = QString(" colspan=\"%1\" rowspan=\"%2\"").arg(cols.size()).arg(rows.size());
        }
        // Text and style come from the block's top left cell, even when that cell is hidden and
        // another one stands in its place.
        const CellAddress at{block.Col1, block.Row1, FIndex};
        const QString css = TextCss(FBook.StyleAt(at), FBook.CellAt(at).Content.IsNumber()) + BorderCss(block);
        // The position is already used as a class number by earlier cells, so new texts go only to
        // the end.
        if (!FClasses.contains(css))
            FClasses << css;
        // The cell's text is joined on after arg has run, so a %1 typed into a cell is not taken
        // for a placeholder.
        return QString("<td class=\"c%1\"").arg(FClasses.indexOf(css)) + spans + ">" +
               FBook.DisplayText(at).toHtmlEscaped() + "</td>";
    }

    QString ColorName(int color) const { return QColor(FBook.Colors.At(color)).name(); }

    QString TextCss(const CellStyle& style, bool isNumber) const
    {
        // A font's name comes with the book and must not be able to end the rule it stands in.
        static const QRegularExpression unsafe(R"([^\p{L}\p{N} _-])");
        // Without a horizontal setting, numbers go right and everything else left.
        const bool isRight = style.Align & CellAlign::Horizontal ? style.Align & CellAlign::Right : isNumber;
        QString css = "font-family:'" + QString(FBook.Fonts.At(style.FontIndex)).remove(unsafe) + "',serif";
        css += QString(";font-size:%1pt").arg(style.PointSize()) + ";color:" + ColorName(style.TextColor);
        css += QString(";text-align:") + (style.Align & CellAlign::HCenter ? "center" : isRight ? "right" : "left");
        // Both values keep runs of spaces and line breaks; only pre-wrap also breaks long lines.
        css += style.Layout == TextLayout::Wrap ? ";white-space:pre-wrap" : ";white-space:pre";
        if (style.Align & (CellAlign::Top | CellAlign::Bottom))
            css += style.Align & CellAlign::Top ? ";vertical-align:top" : ";vertical-align:bottom";
        if (style.FontStyle & FontBits::Bold)
            css += ";font-weight:bold";
        if (style.FontStyle & FontBits::Italic)
            css += ";font-style:italic";
        if (style.FontStyle & FontBits::Underline)
            css += ";text-decoration:underline";
        if (FBook.Colors.Has(style.BackColor))
            css += ";background:" + ColorName(style.BackColor);
        return css;
    }

    QString BorderCss(const Block& block) const
    {
        // Indexed from LineStyle::Thin in the order of the enum. CSS has no mixed dash and dot
        // patterns, so several styles share a look.
        static constexpr std::array Looks{"1px solid",  "2px solid",  "3px solid",  "1px dashed",
                                          "1px dotted", "1px dashed", "1px dashed", "2px dashed",
                                          "2px dotted", "2px dashed", "2px dashed"};
        const auto rule = [&](const char* name, BorderSide side, CellPos pos) {
            const BorderLine& line = FBook.StyleAt({pos.Col, pos.Row, FIndex}).Border(side);
            if (!line.IsVisible())
                return QString();
            const char* look = Looks[static_cast<int>(line.Style) - static_cast<int>(LineStyle::Thin)];
            return QString(";border-%1:%2 %3").arg(name, look, ColorName(line.Color));
        };
        // A merged block is a single td, so its left and top lines come from the top left cell and
        // its right and bottom lines from the opposite corner. Each rule starts with a semicolon
        // and therefore has to follow other CSS.
        return rule("left", BorderSide::Left, block.TopLeft()) + rule("top", BorderSide::Top, block.TopLeft()) +
               rule("right", BorderSide::Right, block.BottomRight()) +
               rule("bottom", BorderSide::Bottom, block.BottomRight());
    }

    const Workbook& FBook;
    const int FIndex;
    const Sheet& FSheet;
    MergeIndex FMerges;
    QStringList FClasses;
};

} // namespace

void ExportHtml(const Workbook& book, int sheet, const QString& fileName)
{
    // The whole page is built in memory before the file is written.
    WriteFileBytes(fileName, HtmlWriter(book, sheet).Page().toUtf8());
}

} // namespace zorvik
