// TFrameCell5: the menu commands that ask the user first.
#include "sheet/frame/frame_cell5.h"

#include "platform/prompts.h"
#include "sheet/dialogs/sheet_dialogs.h"

namespace zorvik {

void TFrameCell5::AskPasteSpecial()
{
    // Kept, since it remembers whether blank cells are skipped.
    if (!FPasteSpecial)
        FPasteSpecial = std::make_unique<TPasteSpecialfrm>();
    // The choices are read from the kept dialog after it was accepted, and pasting starts at the
    // active cell.
    if (ShowModal(*FPasteSpecial))
        GetActiveSheet().PasteClipboard(ActiveCol(), ActiveRow(), FPasteSpecial->What, FPasteSpecial->BlankMode,
                                        FPasteSpecial->SizeMode);
}

void TFrameCell5::AskLineSize(Lines lines)
{
    TCellSheet& sheet = GetActiveSheet();
    const int index = ActiveSheetIndex();
    const bool isRow = lines == Lines::Rows;
    TFormCRWH dialog;
    dialog.SetMode(isRow);
    // The dialog starts from the active line's size, but the answer goes to the whole selection.
    // With row 4 active in a selection of rows 3 to 5, the dialog opens with row 4's height, and
    // an answer of 30 sets three rows to 30 pixels.
    dialog.SetSize(isRow ? sheet.GetRowHeight(ActiveRow(), index) : sheet.GetColWidth(ActiveCol(), index));
    dialog.ResetUnit();
    if (!ShowModal(dialog))
        return;
    const int size = dialog.GetSize();
    const Span span = Selection().Along(lines);
    // The row and column setters share one signature, so a single member pointer serves the loop
    // for both directions.
    const auto setSize = isRow ? &TCellSheet::SetRowHeight : &TCellSheet::SetColWidth;
    Edit([&] {
        for (int line = span.First; line <= span.Last; ++line)
            (sheet.*setSize)(line, index, size, SizeUnit::Pixels);
    });
}

void TFrameCell5::AskSheetLabel()
{
    TCellSheet& sheet = GetActiveSheet();
    // Without an answer the label stays as it is and Reshape is not entered.
    if (const auto label = Prompt().Input({"设置页签", "设置当前页签", sheet.GetSheetLabel(ActiveSheetIndex())}))
        Reshape([&] { sheet.SetSheetLabel(ActiveSheetIndex(), *label); });
}

void TFrameCell5::AskSheetSize()
{
    const TCellSheet& sheet = GetActiveSheet();
    TFormSheetSize dialog;
    dialog.SetSize(sheet.GetColCount(CurrentSheetIndex) - 1, sheet.GetRowCount(CurrentSheetIndex) - 1);
    if (ShowModal(dialog))
        ResizeSheet(dialog.Cols(), dialog.Rows());
}

void TFrameCell5::AskSaveSheet()
{
    TFormExportGuide dialog;
    if (!ShowModal(dialog))
        return;
    TCellSheet& sheet = GetActiveSheet();
    const auto exportAs = [&](ExportKind kind, const QString& filter, const QString& extension) {
        // AskFileName takes its filter from this field, so it has to be set before the name is
        // asked for.
        FSaveFilter = filter;
        if (const auto fileName = AskFileName(extension))
            sheet.ExportToFile(*fileName, kind);
    };
    using enum TFormExportGuide::FileType;
    switch (dialog.Chosen()) {
    case Book:
        FSaveFilter = "Cell文件(*.Cel)|*.Cel";
        if (const auto fileName = AskFileName("Cel"))
            sheet.SaveSheetAs(*fileName);
        return;
    // Excel and text exports go through the sheet's own dialog, so no file name is asked for here.
    // The other kinds ask first and do nothing without a name.
    case Excel:
        return sheet.ExportWithDialog(ExportKind::Excel);
    case Text:
        return sheet.ExportWithDialog(ExportKind::Text);
    case Html:
        return exportAs(ExportKind::Html, "网页文件(*.HTML)|*.HTML;*.HTM", "HTML");
    case Pdf:
        return exportAs(ExportKind::Pdf, "PDF文件(*.PDF)|*.PDF", "PDF");
    case Csv:
        return exportAs(ExportKind::Csv, "CVS文件(*.CVS)|*.CVS", "CVS");
    }
}

void TFrameCell5::AskSaveBook()
{
    const std::optional<QString> fileName = AskFileName("Cel");
    if (!fileName)
        return;
    // The file is only a copy: a window that keeps its figures in a database must still offer to save them there.
    TCellSheet& sheet = GetActiveSheet();
    // The flag is read before saving and put back afterwards, so whatever SaveAs does to it has no
    // effect on the window.
    const bool modified = sheet.GetModified();
    sheet.SaveAs(*fileName, 0);
    sheet.SetModified(modified);
}

// Answers nothing when no file was chosen, which callers must check before saving. The extension
// is an argument, while the filter is read from FSaveFilter.
std::optional<QString> TFrameCell5::AskFileName(const QString& extension)
{
    FileRequest request;
    request.Caption = "另存为";
    request.Filter = FSaveFilter;
    request.DefaultExtension = extension;
    return Prompt().ChooseFileToSave(request);
}

} // namespace zorvik
