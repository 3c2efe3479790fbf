// TCellSheet: the contents of cells, and their calculation.
#include "sheet/cell_sheet.h"

#include "platform/files.h"
#include "platform/guard.h"
#include "spreadsheet/view/cell5.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zorvik {
namespace {

/// Trailing zeros show only with a fixed count of places; any other number shows as written without one.
int DecimalsOf(const QString& text)
{
    const qsizetype point = text.indexOf('.');
    return point >= 0 && text.endsWith('0') ? static_cast<int>(text.size() - point - 1) : -1;
}

/// Takes the binary noise off a result that is meant to have four places or fewer.
double Tidied(double number)
{
    constexpr double Scale = 10000;
    constexpr double Noise = 1e-8;
    const double rounded = std::round(number * Scale) / Scale;
    return std::abs(rounded - number) <= Noise ? rounded : number;
}

CellValue StoredResult(const Evaluation& evaluation)
{
    if (evaluation.Status == EvaluationStatus::Invalid || evaluation.Result.IsError())
        return QString("错误");
    return evaluation.Status == EvaluationStatus::Number ? CellValue(Tidied(evaluation.Result.Number()))
                                                         : evaluation.Result;
}

/// Column by column.
std::vector<CellPos> FormulaCells(const Sheet& sheet)
{
    std::vector<CellPos> cells;
    sheet.Cells.ForEach(sheet.Bounds(), [&](CellPos pos, const Cell& cell) {
        if (cell.HasFormula())
            cells.push_back(pos);
    });
    std::ranges::stable_sort(cells, {}, &CellPos::Col);
    return cells;
}

} // namespace

Document& TCellSheet::Doc() const
{
    return CellControl->Doc();
}

const Sheet& TCellSheet::Shape(int sheet) const
{
    return Doc().Structure().SheetAt(sheet);
}

QString TCellSheet::GetCellText(int col, int row, int sheet) const
{
    return Doc().CellAt({col, row, sheet}).Content.Text();
}

double TCellSheet::GetCellNumber(int col, int row, int sheet) const
{
    return Doc().CellAt({col, row, sheet}).Content.Number();
}

ValueKind TCellSheet::GetCellValueType(int sheet, int col, int row) const
{
    const ValueKind kind = Doc().CellAt({col, row, sheet}).Content.Kind();
    return kind == ValueKind::Error ? ValueKind::Text : kind;
}

QString TCellSheet::GetCellFormula(int col, int row, int sheet) const
{
    return Shape(sheet).Cells.At({col, row}).FormulaText();
}

bool TCellSheet::HasFormula(int col, int row, int sheet) const
{
    return Shape(sheet).Cells.At({col, row}).HasFormula();
}

QString TCellSheet::GetCellNote(int sheet, int col, int row) const
{
    return Shape(sheet).Cells.At({col, row}).Extras().Note;
}

void TCellSheet::SetCellText(int col, int row, int sheet, const QString& text, bool, bool asText)
{
    if (asText)
        SetCellNumberKind(sheet, col, row, NumberKind::Text);
    Doc().SetValue({col, row, sheet}, text);
}

void TCellSheet::SetCellNumber(int col, int row, int sheet, double value, bool)
{
    Doc().SetValue({col, row, sheet}, value);
}

void TCellSheet::SetCellNumberText(int col, int row, int sheet, const QString& text, bool direct)
{
    SetCellNumberKind(sheet, col, row, NumberKind::Number);
    SetCellDecimals(col, row, sheet, DecimalsOf(text));
    SetCellNumber(col, row, sheet, CellValue(text).Number(), direct);
}

int TCellSheet::SetCellFormula(int col, int row, int sheet, const QString& formula)
{
    return Doc().SetFormula({col, row, sheet}, formula);
}

void TCellSheet::SetCellNote(int sheet, int col, int row, const QString& note)
{
    Doc().SetNote({col, row, sheet}, note);
}

void TCellSheet::ClearNotes(int sheet, int col1, int row1, int col2, int row2)
{
    std::vector<CellPos> noted;
    const Sheet& shape = Shape(sheet);
    shape.Cells.ForEach(shape.Body().Intersected({col1, row1, col2, row2}), [&](CellPos pos, const Cell& cell) {
        if (!cell.Extras().Note.isEmpty())
            noted.push_back(pos);
    });
    for (const CellPos pos : noted)
        SetCellNote(sheet, pos.Col, pos.Row, {});
}

void TCellSheet::SetCellInputType(int col, int row, int sheet, const QString& text, InputType kind)
{
    Doc().EditExtras({col, row, sheet}, [&](CellExtras& extras) {
        extras.CheckBox = kind == InputType::CheckBox ? std::optional(text) : std::nullopt;
    });
}

int TCellSheet::GetCellPicture(int col, int row, int sheet) const
{
    return Shape(sheet).Cells.At({col, row}).Extras().Picture.value_or(CellPicture()).Id;
}

int TCellSheet::AddPicture(const QString& fileName)
{
    int id = CellPicture().Id;
    RunIgnoringErrors([&] { id = Doc().AddPicture(ReadFileBytes(fileName)); });
    return id;
}

bool TCellSheet::SetCellPicture(int col, int row, int sheet, int pictureId, PictureFit style, int a, int b)
{
    if (pictureId < 0 || pictureId >= Doc().Structure().Pictures.size())
        return false;
    Doc().EditExtras({col, row, sheet}, [&](CellExtras& extras) { extras.Picture = {pictureId, style, a, b}; });
    return true;
}

bool TCellSheet::SetCellPictureFile(int col, int row, int sheet, const QString& fileName, PictureFit style, int a,
                                    int b)
{
    return SetCellPicture(col, row, sheet, AddPicture(fileName), style, a, b);
}

double TCellSheet::EvaluateNumber(const QString& expr, int col, int row, int sheet, EvaluationStatus& status) const
{
    const Evaluation evaluation = Doc().Evaluate(expr, {col, row, sheet});
    status = evaluation.Status;
    return evaluation.Result.Number();
}

QString TCellSheet::EvaluateText(const QString& expr, int col, int row, int sheet, EvaluationStatus& status) const
{
    const Evaluation evaluation = Doc().Evaluate(expr, {col, row, sheet});
    status = evaluation.Status;
    return evaluation.Result.Text();
}

void TCellSheet::CalculateFormulas(int passes)
{
    Document& document = Doc();
    for (int pass = 0; pass < passes; ++pass) {
        for (int sheet = 0; sheet < GetSheetCount(); ++sheet) {
            for (const CellPos pos : FormulaCells(Shape(sheet))) {
                const CellAddress at{pos.Col, pos.Row, sheet};
                document.SetValue(at, StoredResult(document.Evaluate(GetCellFormula(pos.Col, pos.Row, sheet), at)));
            }
        }
    }
}

bool TCellSheet::GetManualCalc() const
{
    return Doc().IsManualCalc();
}

void TCellSheet::SetManualCalc(bool value)
{
    Doc().SetManualCalc(value);
}

void TCellSheet::RecalcAll()
{
    Doc().RecalcAll();
}

void TCellSheet::RecalcSheet(int sheet)
{
    Doc().RecalcSheet(sheet);
}

int TCellSheet::Dispatch268(const QString& text, int a, int b)
{
    const CellAddress at{a, b, GetCurrentSheet()};
    return Doc().Structure().Has(at) && RunIgnoringErrors([&] { Doc().Enter(at, text); });
}

} // namespace zorvik
