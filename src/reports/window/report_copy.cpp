#include "reports/window/report_copy.h"

#include "platform/format.h"
#include "sheet/sheet_base.h"
#include "spreadsheet/formula/formula.h"
#include "spreadsheet/view/cell5.h"
#include "workbench/core/parameter_sheet.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>

namespace zorvik {
namespace {

/// The header cell of a page's parameter row holds the note "source page,own page".
constexpr int PageMapColumn = 0;
/// The first row and the first column of a page hold its definitions.
constexpr int FirstFigureLine = 2;

template <typename Visit>
void ForEachCell(const TSheetBase& sheet, int index, int first, Visit visit)
{
    for (int row = first; row < sheet.GetRowCount(index); ++row)
        for (int col = first; col < sheet.GetColCount(index); ++col)
            visit(col, row);
}

/// Sets every formula of the book to what `change` makes of it; the empty text leaves the cell its value alone.
void ChangeFormulas(TSheetBase& book, const std::function<QString(const QString&)>& change)
{
    for (int index = 0; index < book.GetSheetCount(); ++index) {
        ForEachCell(book, index, 1, [&](int col, int row) {
            if (!book.HasFormula(col, row, index))
                return;
            const QString formula = book.GetCellFormula(col, row, index);
            if (const QString changed = change(formula); changed != formula)
                book.SetCellFormula(col, row, index, changed);
        });
    }
}

/// Where the cells of a book will be once only some of its pages are left.
class Renumbering {
public:
    Renumbering(TSheetBase& book, QList<int> pages) : FBook(book), FPages(std::move(pages)), FLastPage(LastPage(book))
    {
    }

    /// 0 for a page that goes.
    int NewPage(int page) const { return static_cast<int>(FPages.indexOf(page)) + 1; }

    /// Writes a value in place of each CELL(col,row,sheet) whose cell goes. With `renumber` the others get their new
    /// address; the book does that itself for its formulas, but not for the texts of templates and relations.
    QString Rewrite(const QString& text, bool renumber) const
    {
        static const QRegularExpression call(R"((?<![A-Z_])CELL\s*\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*\))",
                                             QRegularExpression::CaseInsensitiveOption);
        QString result;
        qsizetype done = 0;
        for (const QRegularExpressionMatch& match : call.globalMatch(text)) {
            const CellAddress at{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt() - 1};
            const std::optional<CellAddress> moved = NewAddress(at);
            if (moved && !renumber)
                continue;
            result += text.mid(done, match.capturedStart() - done);
            result += moved ? Format("CELL(%d,%d,%d)", moved->Col, moved->Row, moved->Sheet + 1) : Literal(at);
            done = match.capturedEnd();
        }
        return result + text.mid(done);
    }

private:
    std::optional<CellAddress> NewAddress(CellAddress at) const
    {
        if (at.Sheet < 0 || at.Sheet > FLastPage)
            return at;
        if (at.Sheet != ParameterSheet)
            return NewPage(at.Sheet) ? std::optional(CellAddress{at.Col, at.Row, NewPage(at.Sheet)}) : std::nullopt;
        if (at.Row < ParameterRow(1))
            return at;
        if (at.Row > ParameterRow(FLastPage))
            return CellAddress{at.Col, at.Row - FLastPage + static_cast<int>(FPages.size()), ParameterSheet};
        const int page = NewPage(at.Row - 1);
        return page ? std::optional(CellAddress{at.Col, ParameterRow(page), ParameterSheet}) : std::nullopt;
    }

    QString Literal(CellAddress at) const
    {
        if (FBook.GetCellValueType(at.Sheet, at.Col, at.Row) == ValueKind::Text)
            return '"' + FBook.GetCellText(at.Col, at.Row, at.Sheet).replace('"', "\"\"") + '"';
        return '(' + FloatToStr(FBook.GetCellNumber(at.Col, at.Row, at.Sheet)) + ')';
    }

    const TSheetBase& FBook;
    const QList<int> FPages;
    const int FLastPage;
};

void SetPlainText(TSheetBase& book, int col, int row, const QString& text)
{
    book.SetCellFormula(col, row, ParameterSheet, {});
    book.SetCellText(col, row, ParameterSheet, text, false, false);
}

void RenumberParameterRow(TSheetBase& book, int row, const Renumbering& renumbering)
{
    for (const int col : {ParameterColumn::Formulas, ParameterColumn::Relations}) {
        const QString text = book.GetCellText(col, row, ParameterSheet);
        if (const QString rewritten = renumbering.Rewrite(text, true); rewritten != text)
            SetPlainText(book, col, row, rewritten);
    }
    if (const int parentRow = FloorOfText(book.GetCellText(ParameterColumn::Parent, row, ParameterSheet));
        row >= ParameterRow(1) && parentRow >= ParameterRow(1)) {
        const int parent = renumbering.NewPage(parentRow - 1);
        SetPlainText(book, ParameterColumn::Parent, row, parent ? QString::number(ParameterRow(parent)) : QString());
    }
}

/// The number as the cell shows it, so that 12.999 shown as 13.00 is not cut to 12.
double ShownNumber(const TSheetBase& sheet, CellAddress at)
{
    const QString shown = sheet.CellControl->Doc().Book().DisplayText(at).remove(',');
    return ParseNumber(shown).value_or(sheet.GetCellNumber(at.Col, at.Row, at.Sheet));
}

/// The pages have the same size. Rows that were inserted here and deleted there show in the definitions they moved.
bool HasSameDefinitions(const TSheetBase& copy, int page, const TSheetBase& source, int sourcePage)
{
    for (int line = 1; line < std::max(copy.GetColCount(page), copy.GetRowCount(page)); ++line) {
        if (!StandsAsInSource(copy, {line, line, page}, source, sourcePage))
            return false;
    }
    return true;
}

} // namespace

void CloneSelectedPages(TSheetBase& copy, QList<int> pages)
{
    std::ranges::sort(pages);
    const Renumbering renumbering(copy, pages);
    copy.SetManualCalc(false);
    ChangeFormulas(copy, [&](const QString& formula) { return renumbering.Rewrite(formula, false); });
    for (int row = 1; row <= ParameterRow(LastPage(copy)); ++row)
        RenumberParameterRow(copy, row, renumbering);
    copy.RecalcAll();

    // Values must now stay as they are until the formulas that lose a reference have been taken away.
    copy.SetManualCalc(true);
    for (int page = LastPage(copy); page >= 1; --page) {
        if (const int newPage = renumbering.NewPage(page)) {
            copy.SetCellNote(ParameterSheet, PageMapColumn, ParameterRow(page), Format("%d,%d", page, newPage));
        } else {
            copy.DeleteSheets(page, 1);
            copy.DeleteRows(ParameterRow(page), 1, ParameterSheet);
        }
    }
    ChangeFormulas(copy,
                   [](const QString& formula) { return formula.contains(LostReferenceText) ? QString() : formula; });
    for (int index = 0; index < copy.GetSheetCount(); ++index)
        MakeSheetWritable(copy, index);
}

std::optional<int> SourcePageOf(const TSheetBase& copy, int page)
{
    if (page == ParameterSheet)
        return std::nullopt;
    return ParseInteger(copy.GetCellNote(ParameterSheet, PageMapColumn, ParameterRow(page)).section(',', 0, 0));
}

void CleanParameterSheet(TSheetBase& copy)
{
    ForEachCell(copy, ParameterSheet, 1, [&](int col, int row) {
        if (copy.GetCellText(col, row, ParameterSheet).trimmed().toLower() == "#error")
            copy.ClearRange(col, row, col, row, ParameterSheet, ClearWhat::Contents);
        // The page parameters keep their formulas.
        if (col < ParameterColumn::FirstParameter)
            copy.SetCellFormula(col, row, ParameterSheet, {});
    });
}

bool StandsAsInSource(const TSheetBase& copy, CellAddress cell, const TSheetBase& source, int sourcePage)
{
    const auto sameNote = [&](int col, int row) {
        return copy.GetCellNote(cell.Sheet, col, row) == source.GetCellNote(sourcePage, col, row);
    };
    // A formula may give a page a new label, but the label of another page means that the sheets were reordered.
    const QString label = copy.GetSheetLabel(cell.Sheet);
    return sameNote(cell.Col, 1) && sameNote(1, cell.Row) &&
           (label == source.GetSheetLabel(sourcePage) || source.IndexOfSheetLabel(label) < 0);
}

bool CopyPageToSource(const TSheetBase& copy, int page, TSheetBase& source, int sourcePage)
{
    if (copy.GetColCount(page) != source.GetColCount(sourcePage) ||
        copy.GetRowCount(page) != source.GetRowCount(sourcePage) || copy.GetColCount(page) <= FirstFigureLine ||
        !HasSameDefinitions(copy, page, source, sourcePage)) {
        return false;
    }
    ForEachCell(copy, page, FirstFigureLine, [&](int col, int row) {
        if (copy.GetCellValueType(page, col, row) == ValueKind::Number)
            source.SetCellNumber(col, row, sourcePage, std::floor(ShownNumber(copy, {col, row, page})), false);
        else if (const QString text = copy.GetCellText(col, row, page); !text.isEmpty())
            source.SetCellText(col, row, sourcePage, text, false, false);
        else
            source.ClearRange(col, row, col, row, sourcePage, ClearWhat::Contents);
    });
    return true;
}

QStringList CopyPagesToSource(const TSheetBase& copy, TSheetBase& source)
{
    QStringList passedOver;
    for (int page = 1; page < copy.GetSheetCount(); ++page) {
        const std::optional<int> sourcePage = SourcePageOf(copy, page);
        if (sourcePage && !CopyPageToSource(copy, page, source, *sourcePage))
            passedOver.append(copy.GetSheetLabel(page));
    }
    source.Redraw();
    return passedOver;
}

void MakeSheetWritable(TSheetBase& sheet, int index)
{
    sheet.SetRangeCellInfo(index, 1, 1, sheet.GetColCount(index) - 1, sheet.GetRowCount(index) - 1,
                           {.CellType = CellType::Normal}, CellMask::CellType);
}

} // namespace zorvik
