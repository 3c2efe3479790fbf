/*
 * Fills a block from its leading cells by copying them, by continuing numbers or by shifting
 * formulas. Each entry point builds a Filler, which clips the block to the sheet and keeps a copy
 * of the book, and then works through runs, one per column or row, whose index 0 is where the fill
 * starts. Seeds are read from the copy while writes go to the document, so no seed is a value that
 * the fill itself has written.
 */
#include "spreadsheet/model/fill.h"

#include "platform/error.h"
#include "spreadsheet/formula/quantity.h"
#include "spreadsheet/model/block_walk.h"

#include <cmath>

namespace zorvik {

namespace {

constexpr double DefaultStep = 1;
constexpr double DefaultRatio = 2;

// The cells of a block on one column or row, in the direction of the fill.
struct Run {
    int Sheet = 0;
    Lines Along = Lines::Cols;
    int Line = 0;
    Span Positions;
    bool Backwards = false;

    int Length() const { return Positions.Count(); }
    CellAddress operator[](int index) const
    {
        // With positions 2 to 5, index 0 is position 2, or 5 when backwards, and index 3 is the
        // opposite end. The index is not checked.
        return AddressOn(Sheet, Along, Line, Backwards ? Positions.Last - index : Positions.First + index);
    }
};

// Reads from the book as it was before the fill, so that no write waits for a recalculation.
class Filler {
public:
    Filler(Document& document, int sheet, const Block& block)
        : FDocument(document), FBefore(document.Book()), FSheet(sheet),
          FBlock(block.Intersected(FBefore.SheetAt(sheet).Body()))
    {
    }

    const Block& Area() const { return FBlock; }
    const Cell& CellAt(CellAddress at) const { return FBefore.CellAt(at); }

    QList<Run> Runs(Lines along, bool backwards = false) const
    {
        // B2:D5 gives three runs of four cells along columns, or four runs of three along rows. An
        // empty block gives none, so callers may read run[0] of any run they get.
        QList<Run> runs;
        for (int line = FBlock.Along(along).First; line <= FBlock.Along(along).Last && !FBlock.IsEmpty(); ++line)
            runs.append({FSheet, along, line, FBlock.Along(Crosswise(along)), backwards});
        return runs;
    }

    // How many cells at the start of the run pass the test.
    template <typename Test>
    int Leading(const Run& run, Test test) const
    {
        int count = 0;
        while (count < run.Length() && test(CellAt(run[count])))
            ++count;
        return count;
    }

    void Repeat(const Run& run, int seeds)
    {
        // The seeds are taken in turn: with two seeds in a run of five, cells 2, 3 and 4 copy
        // cells 0, 1 and 0. Testing seeds in the condition also keeps the remainder below from
        // dividing by zero.
        for (int i = seeds; i < run.Length() && seeds > 0; ++i) {
            const CellAddress from = run[i % seeds];
            const Cell copy = CopiedCell(CellAt(from), from.Pos(), run[i].Pos());
            Write(run[i], copy.Content, copy.Calculation);
            CopyFormat(from, run[i]);
        }
    }

    void Continue(const Run& run, int seeds, bool geometric)
    {
        if (seeds == 0)
            return;
        // The last two seeds alone set the step: 1, 2, 4 goes on as 6, 8 by difference or as 8, 16
        // by ratio. Each term is reckoned from the last seed and not from the term before it, so
        // rounding does not build up. All the seeds used must be numbers, which callers check with
        // Leading.
        const Quantity last = Quantity::Exact(CellAt(run[seeds - 1]).Content.Number());
        double step = geometric ? DefaultRatio : DefaultStep;
        if (seeds > 1) {
            const Quantity previous = Quantity::Exact(CellAt(run[seeds - 2]).Content.Number());
            step = (geometric ? last / previous : last - previous).Number;
        }
        for (int i = seeds; i < run.Length(); ++i) {
            Write(run[i], Term(last.Number, step, i - seeds + 1, geometric));
            CopyFormat(run[i % seeds], run[i]);
        }
    }

    // Cut to the digits shown, so that steps of 0.1 give 0.3 and not its neighbour.
    static double Term(double start, double step, int index, bool geometric)
    {
        const double term =
            geometric ? start * std::pow(step, index) : (Quantity::Exact(start) + Quantity::Exact(step * index)).Number;
        // An overflowing term skips the rounding and is returned as it is; WriteSeries stops at
        // it.
        return std::isfinite(term) ? NumberText(term).toDouble() : term;
    }

    void Write(CellAddress at, const CellValue& value, const FormulaPtr& formula = nullptr)
    {
        // The cell keeps what was attached to it before the fill. Without a formula argument, a
        // formula there gives way to the plain value.
        FDocument.SetCell(at, {value, formula, CellAt(at).Attached});
    }

private:
    void CopyFormat(CellAddress from, CellAddress to)
    {
        if (!FDocument.IsProtected(to))
            FDocument.SetStyle(to, FBefore.StyleAt(from));
    }

    Document& FDocument;
    // Must stay above FBlock, whose initializer reads it to clip the block: members are
    // initialized in the order of declaration.
    const Workbook FBefore;
    int FSheet;
    Block FBlock;
};

bool IsFilled(const Cell& cell)
{
    return !cell.Content.IsEmpty() || cell.HasFormula();
}

bool IsPlainNumber(const Cell& cell)
{
    return cell.Content.IsNumber() && !cell.HasFormula();
}

void WriteSeries(Filler& filler, const Run& run, double start, const Series& series)
{
    const auto order = [](double a, double b) { return Compare(Quantity::Stored(a), Quantity::Stored(b)); };
    // The sign of the first step tells on which side of Stop a term has gone too far. From 10 by
    // -3 with Stop 3, it writes 10, 7, 4 and breaks at 1. A step that changes nothing gives 0, so
    // Stop never applies and the run is filled to its end. The start is written even if it lies
    // beyond Stop.
    const int direction = order(Filler::Term(start, series.Step, 1, series.Geometric), start);
    filler.Write(run[0], start);
    for (int i = 1; i < run.Length(); ++i) {
        const double term = Filler::Term(start, series.Step, i, series.Geometric);
        if (!std::isfinite(term) || (series.Stop && order(term, *series.Stop) * direction > 0))
            break;
        filler.Write(run[i], term);
    }
}

} // namespace

void FillBlock(Document& document, int sheet, const Block& block, FillKind kind)
{
    Filler filler(document, sheet, block);
    if (kind == FillKind::Down || kind == FillKind::Up || kind == FillKind::Right || kind == FillKind::Left) {
        const Lines along = kind == FillKind::Down || kind == FillKind::Up ? Lines::Cols : Lines::Rows;
        for (const Run& run : filler.Runs(along, kind == FillKind::Up || kind == FillKind::Left))
            filler.Repeat(run, 1);
        return;
    }
    for (const Run& run : filler.Runs(filler.Area().Height() == 1 ? Lines::Rows : Lines::Cols)) {
        if (kind == FillKind::Repeat)
            filler.Repeat(run, filler.Leading(run, IsFilled));
        else if (kind == FillKind::Arithmetic || kind == FillKind::Geometric)
            filler.Continue(run, filler.Leading(run, IsPlainNumber), kind == FillKind::Geometric);
    }
}

void FillSeries(Document& document, int sheet, const Block& block, const Series& series)
{
    Filler filler(document, sheet, block);
    bool started = false;
    for (const Run& run : filler.Runs(series.Along)) {
        const CellValue& first = filler.CellAt(run[0]).Content;
        if (series.Start || first.IsNumber()) {
            WriteSeries(filler, run, series.Start.value_or(first.Number()), series);
            started = true;
        }
    }
    // One line with a number is enough; the others are left alone. When this throws, nothing has
    // been written yet.
    if (!started)
        throw Error(QStringLiteral("序列的第一个单元格必须是数值。"));
}

void FillFormulas(Document& document, int sheet, const Block& block)
{
    Filler filler(document, sheet, block);
    const auto startsWithFormula = [&](const Run& run) { return filler.CellAt(run[0]).HasFormula(); };
    const auto allStart = [&](Lines along) { return std::ranges::all_of(filler.Runs(along), startsWithFormula); };
    const bool across =
        filler.Area().Height() == 1 || (filler.Area().Width() > 1 && allStart(Lines::Rows) && !allStart(Lines::Cols));

    for (const Run& run : filler.Runs(across ? Lines::Rows : Lines::Cols)) {
        for (int i = 1; i < run.Length() && startsWithFormula(run); ++i) {
            const Cell copy = CopiedCell(filler.CellAt(run[0]), run[0].Pos(), run[i].Pos());
            filler.Write(run[i], copy.Content, copy.Calculation);
        }
    }
}

void ExtendBlock(Document& document, int sheet, const Block& source, const Block& target)
{
    if (source.IsEmpty() || !target.Contains(source))
        return;
    Filler filler(document, sheet, target);
    const Lines along = target.Height() > source.Height() ? Lines::Cols : Lines::Rows;
    const int seeds = source.Along(Crosswise(along)).Count();
    // A target that begins before the source is filled up or leftwards, with the source's far end
    // as index 0. With 4 in C5 and 5 in C6 extended up to C3, the seeds read 5, 4, so the step is
    // -1 and C4 and C3 get 3 and 2.
    for (const Run& run : filler.Runs(along, target.TopLeft() != source.TopLeft())) {
        if (seeds > 1 && filler.Leading(run, IsPlainNumber) >= seeds)
            filler.Continue(run, seeds, false);
        else
            filler.Repeat(run, seeds);
    }
}

} // namespace zorvik
