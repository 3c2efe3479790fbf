/*
 * Copies, pastes and moves blocks of cells. A clip takes its whole book along, because styles,
 * fonts, colours and pictures are indices into that book's tables; pasting looks them up there and
 * enters them in the document's own tables. Moving uses the same parts: references are redirected
 * first, then the block is put in a clip, cleared and pasted at its new place.
 */
#include "spreadsheet/model/clip.h"

#include "spreadsheet/model/block_edit.h"
#include "spreadsheet/model/block_walk.h"

#include <QHash>

namespace zorvik {

namespace {

// Pastes cell by cell, translating the indices of the clip's book into those of the document.
class Paster {
public:
    Paster(Document& document, const Clip& clip, const PasteOptions& options)
        : FDocument(document), FClip(clip), FOptions(options)
    {
    }

    void Paste(int sheet, const Block& target)
    {
        const Block& area = FClip.Area;
        // The remainder repeats the clip over a larger target. A clip of columns 5 and 6 pasted on
        // columns 10 to 12 reads columns 5, 6 and 5.
        ForEachAddress(sheet, target, [&](CellAddress to) {
            PasteCell({area.Col1 + (to.Col - target.Col1) % area.Width(),
                       area.Row1 + (to.Row - target.Row1) % area.Height(), FClip.Sheet},
                      to);
        });
        if (BringsFormats())
            PasteMerges(sheet, target);
    }

private:
    bool BringsFormats() const { return FOptions.What == PasteWhat::Everything || FOptions.What == PasteWhat::Formats; }

    void PasteCell(CellAddress from, CellAddress to)
    {
        // Returning here spares the style as well as the content, which matters because SetStyle
        // does not ask about protection itself.
        if (FDocument.IsProtected(to))
            return;
        const Cell& source = FClip.Source.CellAt(from);
        const bool blank = source.Content.IsEmpty() && !source.HasFormula();
        // The shift is worked out from this pair of positions, so a repeated clip gets the right
        // references in every copy. Skipping blanks spares the content alone; the style below is
        // still written.
        if (FOptions.What != PasteWhat::Formats && !(FOptions.SkipBlanks && blank))
            PasteContent(FClip.ShiftReferences ? CopiedCell(source, from.Pos(), to.Pos()) : source, to);
        if (BringsFormats())
            FDocument.SetStyle(to, Imported(FClip.Source.SheetAt(from.Sheet).Cells.StyleAt(from.Pos())));
    }

    void PasteContent(Cell cell, CellAddress to)
    {
        if (FOptions.What == PasteWhat::Formulas && !cell.HasFormula())
            return;
        // Without its formula the cell keeps the result that was in its content when the clip was
        // made.
        if (FOptions.What == PasteWhat::Values)
            cell.Calculation = nullptr;

        if (FOptions.What != PasteWhat::Everything) {
            cell.Attached = FDocument.Structure().CellAt(to).Attached;
        } else if (cell.Extras().Picture) {
            CellExtras extras = cell.Extras();
            // The Id is an index into the source book's pictures. AddPicture gives the index in
            // the document's list, and reuses an equal image that is already there.
            extras.Picture->Id = FDocument.AddPicture(FClip.Source.Pictures.value(extras.Picture->Id));
            cell.SetExtras(extras);
        }
        FDocument.SetCell(to, cell);
    }

    const CellStyle& Imported(StyleId id)
    {
        // A style is translated once and then found by its source id. The reference returned
        // points into the hash, so use it before another call inserts a style.
        if (const auto known = FStyles.constFind(id); known != FStyles.constEnd())
            return *known;
        const Workbook& source = FClip.Source;
        const auto importColor = [&](int& color) {
            color = source.Colors.Has(color) ? FDocument.ColorIndex(source.Colors.At(color)) : DefaultColor;
        };
        CellStyle style = source.Styles.At(id);
        style.FontIndex = FDocument.FontIndex(source.Fonts.At(style.FontIndex));
        importColor(style.TextColor);
        importColor(style.BackColor);
        for (BorderLine& line : style.Borders)
            importColor(line.Color);
        return *FStyles.insert(id, style);
    }

    void PasteMerges(int sheet, const Block& target)
    {
        const Block& area = FClip.Area;
        // One cell pasted into a merged block goes into that block and leaves it merged.
        if (!area.IsSingleCell())
            FDocument.Unmerge(sheet, target);
        for (const Block& merge : FClip.Source.SheetAt(FClip.Sheet).MergesIn(area)) {
            // A merge that sticks out of the copied area is left out. Copies are cut at the edge
            // of the target: a 2 by 2 merge filling its clip, pasted on 3 columns by 2 rows, gives
            // one merge of 2 columns and one of a single column.
            for (int row = target.Row1; row <= target.Row2 && area.Contains(merge); row += area.Height()) {
                for (int col = target.Col1; col <= target.Col2; col += area.Width())
                    FDocument.Merge(sheet, merge.Translated(col - area.Col1, row - area.Row1).Intersected(target));
            }
        }
    }

    Document& FDocument;
    const Clip& FClip;
    PasteOptions FOptions;
    QHash<StyleId, CellStyle> FStyles;
};

} // namespace

Clip CopyBlock(const Document& document, int sheet, const Block& block)
{
    const Workbook& book = document.Book();
    return {book, sheet, block.Intersected(book.SheetAt(sheet).Bounds())};
}

Block PasteClip(Document& document, const Clip& clip, int sheet, const Block& target, const PasteOptions& options)
{
    if (clip.Area.IsEmpty() || target.IsEmpty() || !document.Structure().Has({target.Col1, target.Row1, sheet}))
        return {};
    const Block written = target.IsSingleCell()
                              ? clip.Area.Translated(target.Col1 - clip.Area.Col1, target.Row1 - clip.Area.Row1)
                              : target;
    // Room comes first, because SetCell drops a write outside the book without a sign.
    MakeRoom(document, sheet, written, options.Extend);
    Paster(document, clip, options).Paste(sheet, written);
    return written;
}

Block MoveBlock(Document& document, int sheet, const Block& block, CellPos target)
{
    const Block source = block.Intersected(document.Structure().SheetAt(sheet).Bounds());
    if (source.IsEmpty() || source.TopLeft() == target || !document.Structure().Has({target.Col, target.Row, sheet}))
        return source;
    const int cols = target.Col - source.Col1, rows = target.Row - source.Row1;
    const Block moved = source.Translated(cols, rows);
    MakeRoom(document, sheet, moved, false);
    RequireUnprotected(document, sheet, source);
    RequireUnprotected(document, sheet, moved);

    document.RemapReferences([&](const Reference& reference) {
        // A reference follows only if its whole area lies in the moved block; one that reaches
        // beyond it stays as it is.
        const bool follows = reference.Sheet == sheet && source.Contains(reference.Area);
        return follows ? Reference{sheet, reference.Area.Translated(cols, rows)} : reference;
    });
    // The clip is taken after the remapping, so its formulas are already right and must not be
    // shifted again. It is taken before the clearing, because the old and new places may overlap.
    const Clip clip{document.Structure(), sheet, source, false};
    ClearBlock(document, sheet, source, ClearWhat::Everything);
    return PasteClip(document, clip, sheet, moved);
}

} // namespace zorvik
