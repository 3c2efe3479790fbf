// The document as a whole, its cells and their calculation.
#include "spreadsheet/model/document.h"

#include "platform/error.h"
#include "spreadsheet/formula/calculator.h"
#include "spreadsheet/io/book_file.h"
#include "spreadsheet/model/history.h"
#include "spreadsheet/model/number_format.h"

#include <QHash>

#include <utility>

namespace zorvik {

// FBook is declared before FCalculator and therefore exists when it is handed over here.
Document::Document() : FCalculator(std::make_unique<Calculator>(FBook)), FHistory(std::make_unique<History>()) {}

// It stands here because unique_ptr needs the complete types Calculator and History to destroy
// them, and the header only declares these.
Document::~Document() = default;

const Workbook& Document::Book() const
{
    FCalculator->Update();
    return FBook;
}

void Document::Load(Workbook book)
{
    RequireIdle();
    FBook = std::move(book);
    FCalculator->BookReplaced(false);
    FHistory->Clear();
    FHistory->Restart(FBook);
    FModified = false;
    Notify(BookChange::Loaded);
}

void Document::Open(const QString& fileName, const QString& password)
{
    // The file is read into a separate book, so one that cannot be read throws before the document
    // or its file name is touched.
    Workbook book = LoadBookFile(fileName, password);
    FFileName = fileName;
    Load(std::move(book));
}

void Document::Save(const QString& fileName)
{
    // The name and the flag change after the file is written; if writing throws, the document
    // still counts as modified.
    SaveBookFile(Book(), fileName);
    FFileName = fileName;
    FModified = false;
}

void Document::SaveSheet(int sheet, const QString& fileName) const
{
    if (!FBook.HasSheet(sheet))
        throw Error(QStringLiteral("表页不存在。"));

    // A formula that draws on another sheet could not be calculated there, so only its result goes along.
    Document alone;
    alone.Load(Book());
    // Manual mode keeps the copied results in place while formulas are taken out one by one.
    alone.SetManualCalc(true);
    const Sheet& source = FBook.SheetAt(sheet);
    const auto elsewhere = [sheet](const Mention& mention) { return mention.Target.From(sheet).Sheet != sheet; };
    // The walk goes over this document's grid and the writes go to the other one, so the grid does
    // not change under the walk.
    source.Cells.ForEach(source.Bounds(), [&](CellPos pos, const Cell& cell) {
        if (cell.HasFormula() && std::ranges::any_of(cell.Calculation->Mentions, elsewhere))
            alone.SetFormula({pos.Col, pos.Row, sheet}, {});
    });
    // The other sheets go last, because the addresses above still use the old index. Afterwards
    // the sheet has index 0.
    alone.ReplaceSheets({sheet});
    alone.Save(fileName);
}

void Document::SetPassword(const QString& password)
{
    FBook.Password = password;
    FModified = true;
}

void Document::RequireIdle() const
{
    if (FCalculator->IsCalculating())
        throw Error(QStringLiteral("计算公式时不能修改表格。"));
}

void Document::Notify(BookChange change) const
{
    if (OnChanged)
        OnChanged(change);
}

void Document::Changed(BookChange change, Reach reach)
{
    // This relies on the order of the Reach values: whatever is greater than InPlace makes the
    // calculator take the book as a new one. A reach of Nothing still sets the modified flag and
    // notifies.
    if (reach > Reach::InPlace)
        FCalculator->BookReplaced(true);
    FHistory->Note(reach);
    FModified = true;
    Notify(change);
}

void Document::Enter(CellAddress at, const QString& text)
{
    const CellStyle style = StyleAt(at);
    if (style.IsReadOnly())
        throw Error(QStringLiteral("该单元格是只读的，不能修改。"));

    // A lone "=" is too short for a formula and goes to ParseEntry like other entries. In a cell
    // of the Text kind a leading "=" has no meaning.
    const bool isFormula = style.Kind != NumberKind::Text && text.size() > 1 && text.startsWith(u'=');
    // The check comes before the user edit, because SetFormula would store an unreadable formula
    // all the same.
    if (const QString problem = isFormula ? FormulaProblem(text.mid(1)) : QString(); !problem.isEmpty())
        throw Error(QStringLiteral("公式有误：%1。").arg(problem));

    // Opening a text cell and closing it unchanged must not turn its formula or number into a text.
    if (style.Kind == NumberKind::Text && text == EntryText(CellAt(at), style))
        return;
    UserEdit([&] {
        // The old formula must go before the value is written: SetValue keeps a formula, which
        // would later replace the typed value.
        SetFormula(at, isFormula ? text.mid(1) : QString());
        if (!isFormula)
            SetValue(at, ParseEntry(text, style));
    });
}

const Cell& Document::CellAt(CellAddress at) const
{
    // This brings the result up to date before it is read. Members that need just the stored cell
    // use FBook.CellAt, which does not calculate.
    FCalculator->PrepareToRead(at);
    return FBook.CellAt(at);
}

void Document::SetValue(CellAddress at, const CellValue& value)
{
    if (!FBook.Has(at) || IsProtected(at))
        return;
    RequireIdle();
    const bool changed = FBook.CellAt(at).Content != value;
    if (changed)
        FBook.Sheets[at.Sheet].Cells.SetValue(at.Pos(), value);
    // The calculator hears of the write even when the value is the same and nothing was stored.
    FCalculator->ValueWritten(at, changed);
    Changed(BookChange::Cells, changed ? Reach::InPlace : Reach::Nothing);
}

bool Document::SetFormula(CellAddress at, const QString& text)
{
    if (!FBook.Has(at) || IsProtected(at))
        return false;
    // A text of nothing but spaces counts as empty and gives a null formula, which removes the old
    // one.
    const FormulaPtr formula = QStringView(text).trimmed().isEmpty() ? nullptr : FCalculator->Compile(text);
    // The value that stays when a formula is removed must be its present result.
    const Cell& old = formula || !FBook.CellAt(at).HasFormula() ? FBook.CellAt(at) : CellAt(at);
    // SetCell replaces the whole cell, so the old value and extras are handed on with the new
    // formula.
    SetCell(at, {old.Content, formula, old.Attached});
    return !formula || FCalculator->Problem(*formula).isEmpty();
}

void Document::SetCell(CellAddress at, const Cell& cell)
{
    if (!FBook.Has(at) || IsProtected(at))
        return;
    RequireIdle();
    // The comparison must come before Store, which overwrites the old cell.
    const bool changed = FBook.CellAt(at) != cell;
    Store(at, cell);
    Changed(BookChange::Cells, changed ? Reach::InPlace : Reach::Nothing);
}

// Writes a cell and tells the calculator, but neither notes history nor notifies. SetCell does
// that through Changed, and RemapReferences notes history once for the whole book.
void Document::Store(CellAddress at, Cell cell)
{
    const Cell& old = FBook.CellAt(at);
    // The old cell is a reference into the grid, so what is needed from it is read before Set
    // replaces it.
    const bool hasFormula = cell.HasFormula(), hadFormula = old.HasFormula(), changed = old.Content != cell.Content;
    FBook.Sheets[at.Sheet].Cells.Set(at.Pos(), std::move(cell));
    // A formula that has just been removed is reported too; the cell is then reported a second
    // time below, as a plain value.
    if (hasFormula || hadFormula)
        FCalculator->FormulaWritten(at);
    if (!hasFormula)
        FCalculator->ValueWritten(at, changed);
}

void Document::SetNote(CellAddress at, const QString& note)
{
    EditExtras(at, [&](CellExtras& extras) { extras.Note = note; });
}

void Document::EditExtras(CellAddress at, const std::function<void(CellExtras&)>& edit)
{
    // The edit works on a copy, so one that changes nothing ends at the comparison below, with no
    // write and no notification.
    CellExtras extras = FBook.CellAt(at).Extras();
    edit(extras);
    Cell cell = FBook.CellAt(at);
    if (!FBook.Has(at) || extras == cell.Extras())
        return;
    // A long list gives every cell of a column the same note, and extras are larger than the rest of a cell.
    if (const Cell& above = FBook.CellAt({at.Col, at.Row - 1, at.Sheet}); above.Extras() == extras)
        cell.Attached = above.Attached;
    else
        cell.SetExtras(extras);
    // Neither formula nor value has changed, so this bypasses Store and the calculator is not
    // told.
    FBook.Sheets[at.Sheet].Cells.Set(at.Pos(), std::move(cell));
    Changed(BookChange::Cells, Reach::InPlace);
}

void Document::SetStyleId(CellAddress at, StyleId style)
{
    // The address must be inside the book, since the write below indexes the sheet directly.
    // SetStyle checks that before it calls.
    if (FBook.SheetAt(at.Sheet).Cells.StyleAt(at.Pos()) == style)
        return;
    FBook.Sheets[at.Sheet].Cells.SetStyle(at.Pos(), style);
    Changed(BookChange::Cells, Reach::InPlace);
}

void Document::SetStyle(CellAddress at, const CellStyle& style)
{
    // Comparing first keeps the style table from growing by a style that would not be used.
    if (FBook.Has(at) && FBook.StyleAt(at) != style)
        SetStyleId(at, FBook.Styles.Intern(style));
}

void Document::EditStyle(CellAddress at, const std::function<void(CellStyle&)>& edit)
{
    CellStyle style = StyleAt(at);
    edit(style);
    SetStyle(at, style);
}

void Document::EditStyles(int sheet, const Block& block, const std::function<void(CellStyle&)>& edit)
{
    const Block area = block.Intersected(FBook.SheetAt(sheet).Bounds());
    // Maps a style id to its edited one. A block of 1000 cells in 3 styles calls the edit 3 times,
    // and Changed runs once at the end.
    QHash<StyleId, StyleId> edited;
    bool changed = false;
    for (int row = area.Row1; row <= area.Row2; ++row) {
        for (CellPos pos{area.Col1, row}; pos.Col <= area.Col2; ++pos.Col) {
            const StyleId old = FBook.SheetAt(sheet).Cells.StyleAt(pos);
            auto found = edited.find(old);
            if (found == edited.end()) {
                CellStyle style = FBook.Styles.At(old);
                edit(style);
                found = edited.insert(old, FBook.Styles.Intern(style));
            }
            if (*found != old) {
                FBook.Sheets[sheet].Cells.SetStyle(pos, *found);
                changed = true;
            }
        }
    }
    if (changed)
        Changed(BookChange::Cells, Reach::InPlace);
}

int Document::AddPicture(const QByteArray& imageFile)
{
    // Images are compared by their bytes, so the same picture used in many cells is stored once.
    if (const qsizetype known = FBook.Pictures.indexOf(imageFile); known >= 0)
        return static_cast<int>(known);
    FBook.Pictures.append(imageFile);
    return static_cast<int>(FBook.Pictures.size()) - 1;
}

Evaluation Document::Evaluate(const QString& expression, CellAddress at) const
{
    const FormulaPtr formula = FCalculator->Compile(expression);
    if (!FCalculator->Problem(*formula).isEmpty())
        return {};
    const CellValue result = FCalculator->Evaluate(*formula, at);
    if (result.IsEmpty())
        return {EvaluationStatus::Number, 0.0};
    return {result.IsNumber() ? EvaluationStatus::Number : EvaluationStatus::Text, result};
}

QString Document::FormulaProblem(const QString& expression) const
{
    return FCalculator->Problem(*FCalculator->Compile(expression));
}

bool Document::IsManualCalc() const
{
    return FCalculator->IsManual();
}

void Document::SetManualCalc(bool manual)
{
    // Results are brought up to date under the old mode, since after a switch to manual they would
    // wait for a recalculation.
    FCalculator->Update();
    FCalculator->SetManual(manual);
    Notify(BookChange::Cells);
}

void Document::RecalcAll()
{
    // No sheet given means the whole book. Recalculating is no edit: views are notified, but the
    // modified flag and the history stay as they are.
    FCalculator->Recalculate(std::nullopt);
    Notify(BookChange::Cells);
}

void Document::RecalcSheet(int sheet)
{
    FCalculator->Recalculate(sheet);
    Notify(BookChange::Cells);
}

void Document::RegisterFunction(const FunctionInfo& info, CustomFunction function)
{
    FCalculator->Register(info, std::move(function));
}

QList<FunctionInfo> Document::Functions() const
{
    return FCalculator->Functions();
}

void Document::RemapReferences(const ReferenceMap& map)
{
    RequireIdle();
    bool changed = false;
    for (int sheet = 0; sheet < FBook.SheetCount(); ++sheet) {
        if (!FBook.SheetAt(sheet).Cells.HasFormulas())
            continue;
        // Store writes into the grid during the walk, so the walk goes over a copy.
        const CellGrid before = FBook.SheetAt(sheet).Cells;
        before.ForEach(FBook.SheetAt(sheet).Bounds(), [&](CellPos pos, const Cell& cell) {
            // An unchanged pointer means that the map altered nothing in this formula, and the
            // cell is not written.
            if (const FormulaPtr formula = RemapFormula(cell.Calculation, sheet, map); formula != cell.Calculation) {
                Store({pos.Col, pos.Row, sheet}, {cell.Content, formula, cell.Attached});
                changed = true;
            }
        });
    }
    if (changed) {
        // There is no notification here; ShiftLines and ReplaceSheets send theirs when the rest of
        // their work is done.
        FHistory->Note(Reach::InPlace);
        FModified = true;
    }
}

} // namespace zorvik
