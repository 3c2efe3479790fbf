// The shape of a document: its columns, rows, merged blocks and sheets.
#include "platform/error.h"
#include "spreadsheet/formula/calculator.h"
#include "spreadsheet/model/document.h"
#include "spreadsheet/model/history.h"
#include "spreadsheet/model/line_shift.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace zorvik {

namespace {

// Stands in an order list for a sheet that has no old index; old indices start at 0.
constexpr int NewSheet = -1;

void CheckLineCount(Lines lines, qint64 count)
{
    const int limit = lines == Lines::Cols ? MaxColCount : MaxRowCount;
    if (count < 1 || count > limit) {
        const QString what = lines == Lines::Cols ? QStringLiteral("列数") : QStringLiteral("行数");
        throw Error(QStringLiteral("%1不能是负数，也不能超过%2。").arg(what).arg(limit - 1));
    }
}

Span InBody(Span span, const Axis& axis)
{
    const Span inside{std::max(span.First, 1), std::min(span.Last, axis.Count - 1)};
    return inside.IsEmpty() ? Span{} : inside;
}

bool Overlap(Span a, Span b)
{
    // Both ends belong to a span, so 1 to 3 and 3 to 5 overlap.
    return a.First <= b.Last && b.First <= a.Last;
}

// True for 2 to 5 with 4 to 8, but not for 2 to 8 with 4 to 5: nested outlines may stand side by
// side in the list.
bool OverlapPartly(Span a, Span b)
{
    const auto encloses = [](Span outer, Span inner) { return outer.First <= inner.First && inner.Last <= outer.Last; };
    return Overlap(a, b) && !encloses(a, b) && !encloses(b, a);
}

QList<int> PresentOrder(const Workbook& book)
{
    QList<int> order(book.SheetCount());
    std::iota(order.begin(), order.end(), 0);
    return order;
}

// The sheets must already be in their new order, because an index in the list is used as an index
// into the book.
void LabelNewSheets(Workbook& book, const QList<int>& order)
{
    int number = 1;
    for (int index = 0; index < order.size(); ++index) {
        if (order[index] != NewSheet)
            continue;
        // The search starts at the sheet's own position and passes labels in use. New sheets at
        // indices 1 and 2 try numbers 2 and 3; if 3 is taken, the second gets 4.
        number = std::max(number, index + 1);
        while (book.IndexOfLabel(DefaultSheetLabel(number)) >= 0)
            ++number;
        book.Sheets[index].Label = DefaultSheetLabel(number);
    }
}

} // namespace

void Document::InsertLines(int sheet, Lines lines, int at, int count)
{
    const int present = FBook.SheetAt(sheet).Along(lines).Count;
    if (at < 1 || at > present || count < 1)
        return;
    // The sum is checked before anything is changed, so a refused insertion leaves the sheet as it
    // was.
    CheckLineCount(lines, qint64{present} + count);
    ShiftLines(sheet, lines, at, count);
}

void Document::DeleteLines(int sheet, Lines lines, int at, int count)
{
    const int present = FBook.SheetAt(sheet).Along(lines).Count;
    if (at >= 1 && at < present && count >= 1)
        ShiftLines(sheet, lines, at, -std::min(count, present - at));
}

void Document::ShiftLines(int sheet, Lines lines, int at, int delta)
{
    RequireIdle();
    const LineShift shift{lines, at, delta};
    // The calculator must learn of the new shape before the remapping, which reports rewritten
    // formulas to it under their new addresses.
    FCalculator->BookReplaced(true);
    // The cells move first, so the remapping finds the formulas at their new places, while their
    // references still hold the old positions that the shift expects.
    shift.ApplyTo(FBook.Sheets[sheet]);
    RemapReferences([&](const Reference& reference) -> std::optional<Reference> {
        const Block area = reference.Sheet == sheet ? shift.Applied(reference.Area) : reference.Area;
        // An area that is empty after the shift has lost its cells, so the reference has no target
        // any more.
        return area.IsEmpty() ? std::nullopt : std::optional(Reference{reference.Sheet, area});
    });
    for (NamedBlock& name : FBook.Names) {
        if (name.Sheet == sheet)
            name.Area = shift.Applied(name.Area);
    }
    FBook.Names.removeIf([](const NamedBlock& name) { return name.Area.IsEmpty(); });
    Changed(BookChange::Layout, Reach::Shifted);
}

void Document::SetLineCount(int sheet, Lines lines, int count)
{
    if (!FBook.HasSheet(sheet))
        return;
    CheckLineCount(lines, count);
    const int present = FBook.SheetAt(sheet).Along(lines).Count;
    if (count < present) {
        ShiftLines(sheet, lines, count, count - present);
    } else if (count > present) {
        RequireIdle();
        // Lines added at the end move nothing, so the count alone changes and no reference needs
        // rewriting.
        FBook.Sheets[sheet].Along(lines).Count = count;
        Changed(BookChange::Layout, Reach::Resized);
    }
}

void Document::SetLineSize(int sheet, Lines lines, int index, int pixels)
{
    if (pixels < 0 || pixels > MaxLineSize)
        throw Error(QStringLiteral("行高和列宽必须在0到%1之间。").arg(MaxLineSize));
    if (const Axis& axis = FBook.SheetAt(sheet).Along(lines); !axis.Has(index) || axis.Size(index) == pixels)
        return;

    // Writable access can make Qt copy shared data, so it waits until a change is certain.
    Axis& axis = FBook.Sheets[sheet].Along(lines);
    // Sizes holds just the lines that differ from the default, so going back to the default
    // removes the entry.
    if (pixels == axis.DefaultSize)
        axis.Sizes.remove(index);
    else
        axis.Sizes.insert(index, pixels);
    Changed(BookChange::Layout, Reach::InPlace);
}

void Document::EditAxis(int sheet, Lines lines, const std::function<void(Axis&)>& edit)
{
    // The edit gets a copy, and the result is stored only if it differs. Callers need not check
    // whether the sheet exists or whether their edit changes something.
    Axis axis = FBook.SheetAt(sheet).Along(lines);
    edit(axis);
    if (!FBook.HasSheet(sheet) || axis == FBook.SheetAt(sheet).Along(lines))
        return;
    FBook.Sheets[sheet].Along(lines) = axis;
    Changed(BookChange::Layout, Reach::InPlace);
}

void Document::SetPageBreak(int sheet, Lines lines, int index, bool isBreak)
{
    EditAxis(sheet, lines, [=](Axis& axis) {
        // A break can be removed at whatever index is given, but set only at an existing line
        // after the header.
        if (!isBreak)
            axis.Breaks.remove(index);
        else if (index > 0 && axis.Has(index))
            axis.Breaks.insert(index);
    });
}

void Document::SetFrozen(int sheet, Lines lines, Span span)
{
    EditAxis(sheet, lines, [=](Axis& axis) { axis.Frozen = InBody(span, axis); });
}

void Document::AddOutline(int sheet, Lines lines, Span span)
{
    EditAxis(sheet, lines, [=](Axis& axis) {
        Span range = InBody(span, axis);
        const auto crosses = [&](const Outline& other) { return OverlapPartly(other.Range, range); };
        // The search starts again after each outline taken in, since erasing invalidates the
        // iterator and the range has grown. Adding 3 to 7 beside 2 to 4 and 6 to 9 gives first 2
        // to 7, then 2 to 9.
        for (auto other = std::ranges::find_if(axis.Outlines, crosses); other != axis.Outlines.end();
             other = std::ranges::find_if(axis.Outlines, crosses)) {
            range = {std::min(range.First, other->Range.First), std::max(range.Last, other->Range.Last)};
            axis.Outlines.erase(other);
        }
        // The combined outline starts expanded, even if one that it took in was collapsed.
        axis.Outlines.append({range, false});
        NormalizeOutlines(axis.Outlines);
    });
}

void Document::DeleteOutline(int sheet, Lines lines, Span span)
{
    EditAxis(sheet, lines, [=](Axis& axis) {
        // The exact match is tried first; otherwise deleting an inner outline would also take the
        // ones around it.
        if (axis.Outlines.removeIf([=](const Outline& outline) { return outline.Range == span; }) == 0)
            axis.Outlines.removeIf([=](const Outline& outline) { return Overlap(outline.Range, span); });
    });
}

void Document::SetOutlineCollapsed(int sheet, Lines lines, Span span, bool collapsed)
{
    EditAxis(sheet, lines, [=](Axis& axis) {
        for (Outline& outline : axis.Outlines) {
            if (outline.Range == span)
                outline.Collapsed = collapsed;
        }
    });
}

void Document::ClearOutlines(int sheet)
{
    for (const Lines lines : {Lines::Cols, Lines::Rows})
        EditAxis(sheet, lines, [](Axis& axis) { axis.Outlines.clear(); });
}

void Document::Merge(int sheet, const Block& block)
{
    const Block area = block.Intersected(FBook.SheetAt(sheet).Body());
    // A single cell returns before AddMerge, so it does not break up a merged block that it lies
    // in.
    if (area.IsEmpty() || area.IsSingleCell())
        return;
    FBook.Sheets[sheet].AddMerge(area);
    Changed(BookChange::Layout, Reach::InPlace);
}

void Document::Unmerge(int sheet, const Block& block)
{
    if (FBook.SheetAt(sheet).MergesIn(block).isEmpty())
        return;
    FBook.Sheets[sheet].RemoveMerges(block);
    Changed(BookChange::Layout, Reach::InPlace);
}

void Document::InsertSheets(int at, int count)
{
    if (at < 0 || at > FBook.SheetCount() || count < 1)
        return;
    // Written as a subtraction, so that a huge count cannot overflow.
    if (count > MaxSheetCount - FBook.SheetCount())
        throw Error(QStringLiteral("表页不能超过%1页。").arg(MaxSheetCount));
    QList<int> order = PresentOrder(FBook);
    order.insert(at, count, NewSheet);
    ReplaceSheets(order);
}

void Document::DeleteSheets(int first, int count)
{
    if (!FBook.HasSheet(first) || count < 1)
        return;
    QList<int> order = PresentOrder(FBook);
    order.remove(first, std::min(count, FBook.SheetCount() - first));
    // The order is still just a list here, so the refusal leaves the book unchanged.
    if (order.isEmpty())
        throw Error(QStringLiteral("至少要保留一个表页，不能全部删除。"));
    ReplaceSheets(order);
}

void Document::ReorderSheets(const QList<int>& order)
{
    const QList<int> present = PresentOrder(FBook);
    // This refuses a list that leaves out a sheet, repeats one or names one that does not exist.
    if (!std::ranges::is_permutation(order, present))
        throw Error(QStringLiteral("表页顺序无效。"));
    if (order != present)
        ReplaceSheets(order);
}

// The book becomes the listed sheets, each an old index or NewSheet.
void Document::ReplaceSheets(const QList<int>& order)
{
    RequireIdle();
    // The inverse of the order: the new index for each old one, with -1 for a deleted sheet. The
    // order 2, 0 for three sheets gives 1, -1, 0.
    QList<int> newIndices(FBook.SheetCount(), -1);
    for (int index = 0; index < order.size(); ++index) {
        if (order[index] != NewSheet)
            newIndices[order[index]] = index;
    }
    FCalculator->BookReplaced(true);
    // The formulas are rewritten while the sheets are still in their old places; the list built
    // below then copies them with their new references.
    RemapReferences([&](const Reference& reference) -> std::optional<Reference> {
        // A reference to a sheet that the book does not have keeps its index.
        const int sheet = newIndices.value(reference.Sheet, reference.Sheet);
        return sheet < 0 ? std::nullopt : std::optional(Reference{sheet, reference.Area});
    });
    QList<Sheet> sheets;
    for (const int old : order)
        sheets.append(old == NewSheet ? Sheet{} : FBook.SheetAt(old));
    FBook.Sheets = sheets;
    LabelNewSheets(FBook, order);

    for (NamedBlock& name : FBook.Names)
        name.Sheet = newIndices[name.Sheet];
    FBook.Names.removeIf([](const NamedBlock& name) { return name.Sheet < 0; });
    const int active = newIndices[FBook.ActiveSheet];
    // If the active sheet is deleted, the one now at its index becomes active, or else the last.
    // With sheet 2 of 0 to 2 deleted, that is sheet 1.
    FBook.ActiveSheet = active >= 0 ? active : std::min(FBook.ActiveSheet, FBook.SheetCount() - 1);
    Changed(BookChange::Sheets, Reach::Shifted);
}

void Document::CopySheet(int target, int source)
{
    if (!FBook.HasSheet(target) || !FBook.HasSheet(source) || target == source)
        return;
    RequireIdle();
    Sheet copy = FBook.SheetAt(source);
    // The target keeps its own label; no reference is rewritten.
    copy.Label = FBook.SheetAt(target).Label;
    FBook.Sheets[target] = copy;
    Changed(BookChange::Layout, Reach::Shifted);
}

void Document::SetSheetLabel(int sheet, const QString& label)
{
    if (!FBook.HasSheet(sheet) || FBook.SheetAt(sheet).Label == label)
        return;
    FBook.Sheets[sheet].Label = label;
    Changed(BookChange::Sheets, Reach::InPlace);
}

void Document::SetActiveSheet(int sheet)
{
    if (FBook.HasSheet(sheet))
        FBook.ActiveSheet = sheet;
}

void Document::SetViewOptions(int sheet, const ViewOptions& options)
{
    ViewOptions view = options;
    // NaN needs its own test, because clamp would let it through and it does not compare equal
    // even to itself.
    view.Zoom = std::isnan(view.Zoom) ? 1 : std::clamp(view.Zoom, MinZoom, MaxZoom);
    if (!FBook.HasSheet(sheet) || FBook.SheetAt(sheet).View == view)
        return;
    FBook.Sheets[sheet].View = view;
    // Zooming must not cost the user the undo history.
    Changed(BookChange::Layout, FHistory->IsRecording() ? Reach::InPlace : Reach::Nothing);
}

void Document::SetPrintSettings(int sheet, const PrintSettings& settings)
{
    if (!FBook.HasSheet(sheet) || FBook.SheetAt(sheet).Print == settings)
        return;
    FBook.Sheets[sheet].Print = settings;
    Changed(BookChange::Layout, Reach::InPlace);
}

void Document::SetCharts(int sheet, const QList<Chart>& charts)
{
    if (!FBook.HasSheet(sheet) || FBook.SheetAt(sheet).Charts == charts)
        return;
    FBook.Sheets[sheet].Charts = charts;
    Changed(BookChange::Layout, Reach::InPlace);
}

void Document::SetShowPageBreaks(bool show)
{
    // The exchange stores the new setting and returns the old one for the comparison.
    if (std::exchange(FBook.ShowPageBreaks, show) != show)
        Changed(BookChange::Layout, Reach::InPlace);
}

void Document::SetName(const NamedBlock& name)
{
    if (!FBook.HasSheet(name.Sheet))
        return;
    const NamedBlock inside{name.Name, name.Sheet, name.Area.Intersected(FBook.SheetAt(name.Sheet).Bounds())};
    // Names differ by more than case, so defining "total" replaces "Total". The old entry goes
    // even when the new area is empty, which is how a name is removed.
    FBook.Names.removeIf(
        [&](const NamedBlock& old) { return old.Name.compare(inside.Name, Qt::CaseInsensitive) == 0; });
    if (!inside.Area.IsEmpty())
        FBook.Names.append(inside);
    Changed(BookChange::Cells, Reach::InPlace);
}

void Document::SetProperties(const QList<CustomProperty>& properties)
{
    if (FBook.Properties == properties)
        return;
    FBook.Properties = properties;
    Changed(BookChange::Cells, Reach::InPlace);
}

} // namespace zorvik
