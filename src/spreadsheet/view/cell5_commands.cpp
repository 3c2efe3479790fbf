// The editing commands of TCell5: the clipboard, clearing, undo and the format painter.
#include "spreadsheet/view/cell5.h"
#include "spreadsheet/view/clipboard.h"
#include "spreadsheet/view/grid_view.h"

namespace zorvik {
namespace {

// What the program last copied; nothing when the user has copied since.
std::optional<Clip>& ProgramClip()
{
    static std::optional<Clip> clip;
    return clip;
}

Clip CutOut(Document& document, int sheet, const Block& block)
{
    Clip clip = CopyBlock(document, sheet, block);
    clip.ShiftReferences = false;
    ClearBlock(document, sheet, block, ClearWhat::Contents);
    return clip;
}

} // namespace

void TCell5::CopySelection()
{
    PutOnClipboard(CopyBlock(Doc(), CurrentSheet(), Selection()));
    ProgramClip().reset();
}

void TCell5::CutSelection()
{
    Doc().UserEdit([this] { PutOnClipboard(CutOut(FDocument, CurrentSheet(), Selection())); });
    ProgramClip().reset();
}

void TCell5::PasteClipboard(const Block& target, const PasteOptions& options)
{
    Block written;
    Doc().UserEdit([&] { written = PasteFromClipboard(FDocument, CurrentSheet(), target, options); });
    if (!written.IsEmpty())
        SelectRange(written);
}

void TCell5::CopyRange(const Block& block)
{
    ProgramClip() = CopyBlock(Doc(), CurrentSheet(), block);
}

void TCell5::CutRange(const Block& block)
{
    ProgramClip() = CutOut(Doc(), CurrentSheet(), block);
}

void TCell5::PasteLastCopied(const Block& target, const PasteOptions& options)
{
    if (const std::optional<Clip> clip = ProgramClip())
        PasteClip(Doc(), *clip, CurrentSheet(), target, options);
    else
        PasteClipboard(target, options);
}

void TCell5::ClearSelection(ClearWhat what)
{
    Doc().UserEdit([&] { ClearBlock(FDocument, CurrentSheet(), Selection(), what); });
}

void TCell5::Undo()
{
    Replay(&Document::Undo);
}

void TCell5::Redo()
{
    Replay(&Document::Redo);
}

// Goes to the first cell that changes, so that no figure changes out of the user's sight.
void TCell5::Replay(void (Document::*step)())
{
    if (!AllowUndo)
        return;
    Document& document = Doc();
    FFirstEdited.reset();
    (document.*step)();
    const std::optional<CellAddress> at = FFirstEdited;
    if (at && (at->Sheet != CurrentSheet() || !Selection().Contains(at->Pos())))
        GoTo(*at);
}

void TCell5::StartFormatPainter()
{
    FGrid->Mouse().LoadFormatPainter(CopyBlock(Doc(), CurrentSheet(), Selection()));
    FGrid->setFocus();
}

} // namespace zorvik
