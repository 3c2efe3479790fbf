// The program's interface to a book. Every window reads and writes its book through these operations; here they do
// nothing, and TCellSheet carries them out.
#pragma once

#include "sheet/cell_info.h"
#include "sheet/sheet_events.h"
#include "spreadsheet/model/block_edit.h"
#include "spreadsheet/model/clip.h"
#include "spreadsheet/model/fill.h"

#include <QColor>
#include <QString>

#include <optional>

namespace zorvik {

/// A whole book kept in memory, cheap to take and to load; empty for none.
using SheetSnapshot = std::optional<Workbook>;

constexpr int CurrentSheetIndex = -1;

enum class InputType { Plain = 0, CheckBox = 2 };
enum class SizeUnit { TenthMillimetres = 0, Pixels = 1 };
enum class PasteBlanks { Skip = 0, Paste = 1 };
enum class PasteSize { AsCopied = 0, FillSelection = 1 };
enum class ExportKind { Excel = 0, Text = 2, Html = 3, Csv = 4, Pdf = 5 };
enum class PrintMode { Direct = 0, WithDialog = 1 };

// The parameters are named for the reader, though the empty bodies use none of them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

/// Sheets count from 0; columns and rows from 1, after their headers. An address outside the book is harmless. Mind the
/// order of the arguments: some operations take the sheet first, others last.
class TSheetBase {
public:
    TSheetBase() = default;
    virtual ~TSheetBase() = default;
    TSheetBase(const TSheetBase&) = delete;
    TSheetBase& operator=(const TSheetBase&) = delete;

    /// The control that holds the book; not owned.
    TCell5* CellControl = nullptr;
    /// The block last copied or cut through this sheet.
    Block LastCopiedBlock;
    bool AuditEnabled = true;
    bool SkipPrintPassword = false;

    TInsertColBefore OnInsertColBefore;
    TInsertColAfter OnInsertColAfter;
    TDeleteColBefore OnDeleteColBefore;
    TDeleteColAfter OnDeleteColAfter;
    TInsertRowBefore OnInsertRowBefore;
    TInsertRowAfter OnInsertRowAfter;
    TDeleteRowBefore OnDeleteRowBefore;
    TDeleteRowAfter OnDeleteRowAfter;
    TInsertSheetBefore OnInsertSheetBefore;
    TInsertSheetAfter OnInsertSheetAfter;
    TDeleteSheetBefore OnDeleteSheetBefore;
    TDeleteSheetAfter OnDeleteSheetAfter;
    TSheetLabelChangeBefore OnSheetLabelChangeBefore;
    TSheetLabelChangeAfter OnSheetLabelChangeAfter;
    TOpenFileEvent OnOpenFileBefore;
    TOpenFileEvent OnOpenFileAfter;
    TPasteBefore OnPasteBefore;
    TPasteAfter OnPasteAfter;

    virtual void SetOnPasteAfter(TPasteAfter value) { OnPasteAfter = std::move(value); }
    virtual void SetOnPasteBefore(TPasteBefore value) { OnPasteBefore = std::move(value); }

    // --- Cell contents

    /// A number reads as its full value, whatever the cell's number format shows.
    virtual QString GetCellText(int col, int row, int sheet) const { return {}; }
    virtual double GetCellNumber(int col, int row, int sheet) const { return {}; }
    /// Empty, Text or Number; an error is the text "#Error".
    virtual ValueKind GetCellValueType(int sheet, int col, int row) const { return {}; }
    virtual QString GetCellFormula(int col, int row, int sheet) const { return {}; }
    virtual bool HasFormula(int col, int row, int sheet) const { return {}; }
    virtual QString GetCellNote(int sheet, int col, int row) const { return {}; }
    /// The direct and the value write are alike: both keep the cell's formula. `asText` makes it a text cell first.
    virtual void SetCellText(int col, int row, int sheet, const QString& text, bool direct, bool asText) {}
    virtual void SetCellNumber(int col, int row, int sheet, double value, bool direct) {}
    /// Writes the number that the text spells, shown with the text's trailing zeros.
    virtual void SetCellNumberText(int col, int row, int sheet, const QString& text, bool direct) {}
    /// An empty formula removes it and keeps the value. Answers 0 for a formula that cannot be read, else 1.
    virtual int SetCellFormula(int col, int row, int sheet, const QString& formula) { return {}; }
    virtual void SetCellNote(int sheet, int col, int row, const QString& note) {}
    virtual void ClearNotes(int sheet, int col1, int row1, int col2, int row2) {}
    virtual void SetCellInputType(int col, int row, int sheet, const QString& text, InputType kind) {}
    /// Picture ids are negative for no picture. `a` and `b` move the picture right and down, in pixels.
    virtual int GetCellPicture(int col, int row, int sheet) const { return {}; }
    virtual int AddPicture(const QString& fileName) { return {}; }
    virtual bool SetCellPicture(int col, int row, int sheet, int pictureId, PictureFit style, int a, int b)
    {
        return {};
    }
    virtual bool SetCellPictureFile(int col, int row, int sheet, const QString& fileName, PictureFit style, int a,
                                    int b)
    {
        return {};
    }

    // --- Calculation

    virtual double EvaluateNumber(const QString& expr, int col, int row, int sheet, EvaluationStatus& status) const
    {
        return {};
    }
    virtual QString EvaluateText(const QString& expr, int col, int row, int sheet, EvaluationStatus& status) const
    {
        return {};
    }
    /// Stores every formula's result as its cell's value; one that cannot be read or fails to calculate gives "错误".
    virtual void CalculateFormulas(int passes) {}
    virtual bool GetManualCalc() const { return {}; }
    virtual void SetManualCalc(bool value) {}
    virtual void RecalcAll() {}
    virtual void RecalcSheet(int sheet) {}

    // --- Clearing, copying and undo. What works on the selection acts for the user: it spares read-only cells and is
    // undone.

    virtual void ClearSelection(ClearWhat mode) {}
    virtual void ClearRange(int col1, int row1, int col2, int row2, int sheet, ClearWhat mode) {}
    /// These two keep the block for PasteSpecial, in any book, and leave the user's clipboard alone.
    virtual void CopyRange(int col1, int row1, int col2, int row2) {}
    virtual void CutRange(int col1, int row1, int col2, int row2) {}
    /// These two go to the user's clipboard.
    virtual void CopySelection() {}
    virtual void CutSelection() {}
    /// Pastes what was last copied or cut through any of the four.
    virtual void PasteSpecial(int col, int row, PasteWhat what, PasteBlanks blankMode, PasteSize sizeMode) {}
    /// The same from the user's clipboard, whatever the program has copied meanwhile: for a window's paste command.
    virtual void PasteClipboard(int col, int row, PasteWhat what, PasteBlanks blankMode, PasteSize sizeMode) {}
    virtual void Paste() {}
    virtual void Undo() {}
    virtual void Redo() {}

    // --- The control's own commands and dialogs, on the selection

    virtual void FillSelection(FillKind mode) {}
    virtual void FillSeriesDialog() {}
    virtual void FillFormulaSeries() {}
    virtual void InputFormula(int col, int row) {}
    virtual void ShowFindDialog() {}
    virtual void SortSelection(bool ascending) {}
    /// Those that answer a number give 1 when confirmed and 0 when cancelled.
    virtual int InsertHyperlink() { return {}; }
    virtual void InsertPictureDialog() {}
    virtual void InsertBarcode() {}
    virtual int ChartWizard() { return {}; }
    virtual int SortSheetsDialog() { return {}; }
    virtual void ShowCellFormatDialog() {}
    virtual void FormatPainter() {}

    // --- Cell formats

    virtual void GetCellInfo(int sheet, int col, int row, int mask, TCellInfo& info) const {}
    virtual void SetCellInfo(int sheet, int col, int row, const TCellInfo& info, int mask) {}
    virtual void SetRangeCellInfo(int sheet, int col1, int row1, int col2, int row2, const TCellInfo& info, int mask) {}
    virtual NumberKind GetCellNumberKind(int sheet, int col, int row) const { return {}; }
    virtual void SetCellNumberKind(int sheet, int col, int row, NumberKind kind) {}
    virtual void SetCellDecimals(int col, int row, int sheet, int decimals) {}
    virtual ZeroDisplay GetZeroDisplay(int col, int row, int sheet) const { return {}; }
    virtual void SetZeroDisplay(int col, int row, int sheet, ZeroDisplay value) {}
    virtual void SetCellAttr9(int col, int row, int sheet, int value) {}
    virtual int GetCellTextColor(int col, int row, int sheet) const { return {}; }
    virtual void SetCellTextColor(int col, int row, int sheet, int colorIndex) {}
    virtual int GetCellBackColor(int col, int row, int sheet) const { return {}; }
    virtual void SetCellBackColor(int col, int row, int sheet, int colorIndex) {}
    virtual CellType GetCellType(int sheet, int col, int row) const { return {}; }
    virtual void SetCellType(int sheet, int col, int row, CellType cellType) {}
    virtual void GetCellBorder(int sheet, int col, int row, TCellBorder& border) const {}
    virtual void DrawBorder(int sheet, int col1, int row1, int col2, int row2, BorderKind kind, LineStyle style,
                            int color)
    {
    }
    virtual void ClearBorder(int sheet, int col1, int row1, int col2, int row2, BorderKind kind) {}
    /// Indices belong to the book that is loaded; what it lacks is added.
    virtual int GetColorIndex(const QColor& color) { return {}; }
    virtual int GetFontIndex(const QString& fontName) { return {}; }
    virtual QString GetFontName(int index) const { return {}; }
    virtual QColor GetReadOnlyCellColor() const { return {}; }
    virtual void SetReadOnlyCellColor(const QColor& value) {}

    // --- Sheets

    virtual int GetSheetCount() const { return {}; }
    virtual int GetCurrentSheet() const { return {}; }
    virtual void SetCurrentSheet(int sheet) {}
    virtual QString GetSheetLabel(int sheet) const { return {}; }
    virtual void SetSheetLabel(int sheet, const QString& label) {}
    /// -1 when no sheet has the label.
    virtual int IndexOfSheetLabel(const QString& label) const { return {}; }
    virtual void InsertSheets(int atSheet, int count) {}
    virtual void DeleteSheets(int startSheet, int count) {}
    virtual void CopySheet(int targetSheet, int sourceSheet) {}

    // --- Columns and rows. Counts include the header; they take CurrentSheetIndex for a sheet.

    virtual int GetColCount(int sheet) const { return {}; }
    virtual int GetRowCount(int sheet) const { return {}; }
    virtual void SetColCount(int sheet, int count) {}
    virtual void SetRowCount(int sheet, int count) {}
    virtual int GetColWidth(int col, int sheet) const { return {}; }
    virtual int GetRowHeight(int row, int sheet) const { return {}; }
    virtual void SetColWidth(int col, int sheet, int width, SizeUnit unitCode) {}
    virtual void SetRowHeight(int row, int sheet, int height, SizeUnit unitCode) {}
    virtual int GetBestColWidth(int col) const { return {}; }
    virtual int GetBestRowHeight(int row) const { return {}; }
    virtual void BestFitColWidths(int col1, int row1, int col2, int row2, int sheet) {}
    virtual void BestFitRowHeights(int col1, int row1, int col2, int row2, int sheet) {}
    virtual void InsertCols(int startCol, int count, int sheet) {}
    virtual void DeleteCols(int startCol, int count, int sheet) {}
    virtual void InsertRows(int startRow, int count, int sheet, bool clearNotes) {}
    virtual void DeleteRows(int startRow, int count, int sheet) {}

    // --- Position and selection

    virtual int GetCurrentCol() const { return {}; }
    virtual int GetCurrentRow() const { return {}; }
    virtual void SetCurrentCol(int col) {}
    virtual void SetCurrentRow(int row) {}
    virtual void MoveTo(int col, int row) {}
    virtual void GetSelection(int& col1, int& row1, int& col2, int& row2) const {}
    virtual void SelectRange(int col1, int row1, int col2, int row2) {}
    virtual void CancelSelection() {}
    virtual int GetLeftCol() const { return {}; }
    virtual void SetLeftCol(int col) {}
    virtual int GetTopRow() const { return {}; }
    virtual void SetTopRow(int row) {}
    virtual bool FindName(const QString& name, int& col1, int& row1, int& col2, int& row2) const { return {}; }
    virtual void GetRangeName(int col1, int row1, int col2, int row2, QString& name) const {}

    // --- Merged blocks, outlines, frozen panes and page breaks of the current sheet

    /// The merged block shows the first content found in it, row by row.
    virtual void MergeCells(int col1, int row1, int col2, int row2) {}
    virtual void MergeEachCol(int col1, int row1, int col2, int row2) {}
    virtual void MergeEachRow(int col1, int row1, int col2, int row2) {}
    virtual void UnmergeCells(int col1, int row1, int col2, int row2) {}
    /// A cell outside any merged block answers false, with itself as the block.
    virtual bool GetMergedBlock(int col, int row, int& col1, int& row1, int& col2, int& row2) const { return {}; }
    virtual bool IsMergedCell(int col, int row) const { return {}; }
    virtual void AddColOutline(int col1, int col2) {}
    virtual void DeleteColOutline(int col1, int col2) {}
    virtual void AddRowOutline(int row1, int row2) {}
    virtual void DeleteRowOutline(int row1, int row2) {}
    virtual void ClearOutlines() {}
    /// Both answer how many lines are frozen.
    virtual int GetFrozenCols(int& first, int& last) const { return {}; }
    virtual int GetFrozenRows(int& first, int& last) const { return {}; }
    virtual int GetColPageBreak(int col) const { return {}; }
    virtual int GetRowPageBreak(int row) const { return {}; }
    virtual bool HasColPageBreak(int col) const { return {}; }
    virtual bool HasRowPageBreak(int row) const { return {}; }
    virtual void SetColPageBreak(int col, bool value) {}
    virtual void SetRowPageBreak(int row, bool value) {}
    virtual int GetPageBreaksShown() const { return {}; }
    virtual void ShowPageBreaks(bool show) {}

    // --- The view. Options A to E show the sheet tabs, the row headers, the column headers and the two scroll bars.

    virtual int GetGridLines(int sheet) const { return {}; }
    virtual void ShowGridLines(int sheet, bool show) {}
    virtual double GetScreenScale(int sheet) const { return {}; }
    virtual void SetScreenScale(int sheet, double scale) {}
    virtual int GetSheetOptionA(int sheet) const { return {}; }
    virtual int GetSheetOptionB(int sheet) const { return {}; }
    virtual int GetSheetOptionC(int sheet) const { return {}; }
    virtual void ApplySheetOptionA(int sheet, int value) {}
    virtual void SetSheetOptionA(bool value, int sheet) {}
    virtual void SetSheetOptionB(bool value, int sheet) {}
    virtual void SetSheetOptionC(bool value, int sheet) {}
    virtual void SetSheetOptionD(bool value, int sheet) {}
    virtual void SetSheetOptionE(bool value, int sheet) {}
    virtual bool GetViewOptionB() const { return {}; }
    virtual bool GetViewOptionC() const { return {}; }
    virtual void SetViewOptionB(bool value) {}
    virtual void SetViewOptionC(bool value) {}
    /// Whether there is a step to undo.
    virtual bool GetStateFlag() const { return {}; }
    /// Whether Undo and Redo are switched on.
    virtual void SetControlFlag(bool value) {}
    virtual void Redraw() {}
    /// Paints at once.
    virtual void Refresh() {}

    // --- What the user may do in the grid itself; the operations above are not held to these.

    virtual bool GetAllowDragDrop() const { return {}; }
    virtual void SetAllowDragDrop(bool value) {}
    virtual bool GetAllowPaste() const { return {}; }
    virtual void SetAllowPaste(bool value) {}
    virtual bool GetAllowExtend() const { return {}; }
    virtual void SetAllowExtend(bool value) {}
    virtual bool GetAllowCopy() const { return {}; }
    virtual void SetAllowCopy(bool value) {}
    virtual bool GetAllowCut() const { return {}; }
    virtual void SetAllowCut(bool value) {}
    virtual bool GetAllowSizeColInGrid() const { return {}; }
    virtual void SetAllowSizeColInGrid(bool value) {}
    virtual bool GetAllowSizeRowInGrid() const { return {}; }
    virtual void SetAllowSizeRowInGrid(bool value) {}

    // --- Files and snapshots

    /// A failure shows no message and leaves the open book as it was.
    virtual bool OpenFile(const QString& fileName, const QString& password) { return {}; }
    /// A failure shows its message. The mode makes no difference: there is one format.
    virtual bool SaveAs(const QString& fileName, int mode) { return {}; }
    virtual void SaveSheetAs(const QString& fileName) {}
    virtual QString GetOriginFile() const { return {}; }
    virtual bool LoadFromVariant(const SheetSnapshot& data) { return {}; }
    virtual bool SaveToVariant(SheetSnapshot& data) { return {}; }
    /// First stores an entry that is still being typed.
    virtual bool GetModified() { return {}; }
    virtual void SetModified(bool value) {}
    virtual bool GetCustomProperty(const QString& name, QString& value) const { return {}; }
    virtual int IndexOfCustomProperty(const QString& name) const { return {}; }
    virtual int GetCustomPropertyCount() const { return {}; }
    virtual void DeleteCustomProperty(const QString& name) {}
    virtual void DeleteCustomPropertyAt(int index) {}
    virtual void ClearCustomProperties() {}

    // --- Export and printing. A failure is an Error.

    virtual void ExportToFile(const QString& fileName, ExportKind kind) {}
    /// Excel or Text.
    virtual void ExportWithDialog(ExportKind mode) {}
    virtual void PageSetup() {}
    virtual void PrintPreview() {}
    virtual void Print(PrintMode mode, int sheet) {}
    virtual void PrintBlock(int col1, int row1, int col2, int row2) {}
    virtual void PrintAllSheets() {}
    virtual void PrintAllSheetsExcept(int sheet) {}
    virtual void GetPrintInfo(int sheet, TCell5SheetPrintInfo& info) const {}
    virtual bool SetPrintInfo(int sheet, const TCell5SheetPrintInfo& info) { return {}; }

    // --- Minor services, known by their numbers

    /// Empties the undo history.
    virtual void Dispatch158() {}
    /// The RGB colour of a palette index, as 0xRRGGBB.
    virtual int Dispatch167(int a) const { return {}; }
    /// Releases the book's file. No file is held open between operations, so there is nothing left to do.
    virtual void Dispatch267() {}
    /// Writes `text` into cell (a, b) of the current sheet as if it were typed; answers 1 when the cell took it.
    virtual int Dispatch268(const QString& text, int a, int b) { return {}; }
    /// Moves sheet `a` to index `b`.
    virtual void Dispatch270(int a, int b) {}
    /// Stores an entry that is still being typed.
    virtual void Dispatch347() {}
    /// The last column and row of the current sheet that show anything; answers 1 when there are any.
    virtual int Dispatch358(int& a, int& b) const { return {}; }
    /// The current sheet's last column and row; true when it has any cells.
    virtual bool Dispatch359(int& a, int& b) const { return {}; }
    /// Sets the custom property `a` to the text `b`; false for an empty name.
    virtual bool Dispatch385(const QString& a, const QString& b) { return {}; }
    /// Whether cell (a, b) lies in the selection.
    virtual bool Dispatch400(int a, int b) const { return {}; }
    /// How many charts sheet `a` has.
    virtual int Dispatch403(int a) const { return {}; }
    /// Sets the password that the book is saved under.
    virtual void Dispatch459(const QString& text) {}

    // --- Kept free for later use

    virtual void Reserved1() {}
    virtual void Reserved2() {}
    virtual void Reserved3() {}
};

#pragma GCC diagnostic pop

} // namespace zorvik
