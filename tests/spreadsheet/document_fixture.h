// A document for tests, addressed by A1 names.
#pragma once

#include "spreadsheet/model/document.h"
#include "support/testing.h"

#include <QStringList>

namespace zorvik {

// GoogleTest finds this overload through the argument's namespace and uses it to show blocks in
// failure messages.
inline void PrintTo(const Block& block, std::ostream* out)
{
    *out << (block.IsEmpty() ? "empty" : BlockName(block).toStdString());
}

// Put writes a grid of entries into Doc, Values reads the results back, and Entries reads what was
// typed, both in the same notation.
class DocumentFixture : public testing::Test {
protected:
    static Block Area(const QString& name) { return ParseBlockName(name).value(); }
    // For a block name this is the first corner, so "B2:C3" gives B2.
    static CellAddress At(const QString& name, int sheet = 0) { return {Area(name).Col1, Area(name).Row1, sheet}; }

    // Rows are separated by ";" and cells by "|". A cell is a number, "=" and a formula, or a text.
    void Put(const QString& corner, const QString& cells, int sheet = 0)
    {
        // With corner A1, "1|2;3" writes 1 to A1, 2 to B1 and 3 to A2.
        CellAddress at = At(corner, sheet);
        for (const QString& row : cells.split(u';')) {
            for (const QString& text : row.split(u'|')) {
                const std::optional<double> number = ParseTypedNumber(text);
                // A formula that does not parse is still stored, since the result of SetFormula is
                // not looked at here.
                if (text.startsWith(u'='))
                    Doc.SetFormula(at, text.mid(1));
                else
                    Doc.SetCell(at, {number ? CellValue(*number) : CellValue(text)});
                ++at.Col;
            }
            // Goes back to the corner's column, because the inner loop has moved at.Col past the
            // row's last entry.
            at = {At(corner).Col, at.Row + 1, sheet};
        }
    }

    QString Values(const QString& block, int sheet = 0) const
    {
        return Joined(block, sheet, [](const Cell& cell) { return cell.Content.Text(); });
    }

    // In the form that Put takes.
    QString Entries(const QString& block, int sheet = 0) const
    {
        return Joined(block, sheet, [](const Cell& cell) {
            return cell.HasFormula() ? "=" + cell.FormulaText() : cell.Content.Text();
        });
    }

    void Protect(const QString& block)
    {
        // Works on the first sheet only.
        Doc.EditStyles(0, Area(block), [](CellStyle& style) { style.Type = CellType::ReadOnly; });
    }

    const Sheet& FirstSheet() const { return Doc.Book().Sheets[0]; }

    Document Doc;

private:
    // A plain function pointer is enough as long as the lambdas passed in capture nothing.
    QString Joined(const QString& name, int sheet, QString (*textOf)(const Cell&)) const
    {
        const Block block = Area(name);
        QStringList rows;
        for (int row = block.Row1; row <= block.Row2; ++row) {
            QStringList cells;
            for (int col = block.Col1; col <= block.Col2; ++col)
                cells.append(textOf(Doc.CellAt({col, row, sheet})));
            rows.append(cells.join(u'|'));
        }
        return rows.join(u';');
    }
};

} // namespace zorvik
