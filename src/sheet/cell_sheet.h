// The sheet interface carried out on the spreadsheet control. Its operations are described in sheet_base.h.
#pragma once

#include "sheet/sheet_base.h"

#include <functional>
#include <optional>

namespace zorvik {

/// Where the sums go: Left is into the block's first column, and so on; Both is the last column and row with a total.
enum class SumType { Left = 1, Right = 2, Up = 3, Down = 4, Both = 5 };

// The argument order is not uniform, and column, row and sheet numbers are plain ints, so a mix-up
// compiles silently: GetCellText takes (col, row, sheet) but GetCellValueType takes (sheet, col,
// row). Look at the declaration before adding a call. Operations without a sheet argument, such as
// MergeCells, leave the caller no way to name one.
class TCellSheet : public TSheetBase {
public:
    // Not an override, so it cannot be called through a TSheetBase; the same holds for the freeze
    // setters and border writers below. For columns 2 to 5 and rows 3 to 9, Left puts the sums in
    // column 2, Right in column 5, Up in row 3 and Down in row 9, while Both fills column 5 and
    // row 9.
    virtual void AutoSum(int col1, int row1, int col2, int row2, SumType sumType);
    /// A `last` below `first` removes the freeze.
    virtual void SetFrozenCols(int first, int last);
    // Follows the rule of SetFrozenCols: first 1 with last 0 removes the freeze.
    virtual void SetFrozenRows(int first, int last);

    /// Write the line styles of the sides chosen by SideMask bits.
    void WriteBorders(int sheet, int col, int row, const TCellBorder& border, int sideMask);
    // The mask bits follow the order of the border array: the side at index i has the bit 1 << i,
    // so Left | Bottom is 9. SideMask::All is a bit of its own, 16, and not the sum of the four,
    // 15.
    void WriteRangeBorders(int sheet, int col1, int row1, int col2, int row2, const TCellBorder& border, int sideMask);

    QString GetCellText(int col, int row, int sheet) const override;
    double GetCellNumber(int col, int row, int sheet) const override;
    // Sheet first here, unlike the text and number getters above.
    ValueKind GetCellValueType(int sheet, int col, int row) const override;
    QString GetCellFormula(int col, int row, int sheet) const override;
    bool HasFormula(int col, int row, int sheet) const override;
    QString GetCellNote(int sheet, int col, int row) const override;
    void SetCellText(int col, int row, int sheet, const QString& text, bool direct, bool asText) override;
    void SetCellNumber(int col, int row, int sheet, double value, bool direct) override;
    void SetCellNumberText(int col, int row, int sheet, const QString& text, bool direct) override;
    int SetCellFormula(int col, int row, int sheet, const QString& formula) override;
    void SetCellNote(int sheet, int col, int row, const QString& note) override;
    void ClearNotes(int sheet, int col1, int row1, int col2, int row2) override;
    void SetCellInputType(int col, int row, int sheet, const QString& text, InputType kind) override;
    int GetCellPicture(int col, int row, int sheet) const override;
    int AddPicture(const QString& fileName) override;
    bool SetCellPicture(int col, int row, int sheet, int pictureId, PictureFit style, int a, int b) override;
    bool SetCellPictureFile(int col, int row, int sheet, const QString& fileName, PictureFit style, int a,
                            int b) override;

    // The value and the outcome come back separately, so a result of 0 alone does not tell a
    // failure from a true zero; `status` has to be read as well.
    double EvaluateNumber(const QString& expr, int col, int row, int sheet, EvaluationStatus& status) const override;
    QString EvaluateText(const QString& expr, int col, int row, int sheet, EvaluationStatus& status) const override;
    void CalculateFormulas(int passes) override;
    bool GetManualCalc() const override;
    void SetManualCalc(bool value) override;
    void RecalcAll() override;
    void RecalcSheet(int sheet) override;

    void ClearSelection(ClearWhat mode) override;
    // Names its block and sheet explicitly, whereas ClearSelection takes neither. The sheet comes
    // after the block here, but before it in SetRangeCellInfo.
    void ClearRange(int col1, int row1, int col2, int row2, int sheet, ClearWhat mode) override;
    void CopyRange(int col1, int row1, int col2, int row2) override;
    void CutRange(int col1, int row1, int col2, int row2) override;
    void CopySelection() override;
    void CutSelection() override;
    void PasteSpecial(int col, int row, PasteWhat what, PasteBlanks blankMode, PasteSize sizeMode) override;
    void PasteClipboard(int col, int row, PasteWhat what, PasteBlanks blankMode, PasteSize sizeMode) override;
    void Paste() override;
    void Undo() override;
    void Redo() override;

    void FillSelection(FillKind mode) override;
    void FillSeriesDialog() override;
    void FillFormulaSeries() override;
    void InputFormula(int col, int row) override;
    void ShowFindDialog() override;
    void SortSelection(bool ascending) override;
    int InsertHyperlink() override;
    void InsertPictureDialog() override;
    void InsertBarcode() override;
    int ChartWizard() override;
    int SortSheetsDialog() override;
    void ShowCellFormatDialog() override;
    void FormatPainter() override;

    // Only the fields chosen by CellMask bits are asked for, so a caller should not rely on the
    // others. The mask stands before the record here and after it in the setters.
    void GetCellInfo(int sheet, int col, int row, int mask, TCellInfo& info) const override;
    // Some fields do not survive a read and write back: ValueType and Number are not written, and
    // an empty Formula does not remove the one in the cell. Use the cell setters above for
    // content.
    void SetCellInfo(int sheet, int col, int row, const TCellInfo& info, int mask) override;
    // One record serves the whole block, so the mask should name just the fields meant to become
    // uniform. ColourDataArea passes the two colour bits, which leaves the fonts and borders in
    // the block alone.
    void SetRangeCellInfo(int sheet, int col1, int row1, int col2, int row2, const TCellInfo& info, int mask) override;
    NumberKind GetCellNumberKind(int sheet, int col, int row) const override;
    void SetCellNumberKind(int sheet, int col, int row, NumberKind kind) override;
    void SetCellDecimals(int col, int row, int sheet, int decimals) override;
    ZeroDisplay GetZeroDisplay(int col, int row, int sheet) const override;
    void SetZeroDisplay(int col, int row, int sheet, ZeroDisplay value) override;
    void SetCellAttr9(int col, int row, int sheet, int value) override;
    int GetCellTextColor(int col, int row, int sheet) const override;
    void SetCellTextColor(int col, int row, int sheet, int colorIndex) override;
    int GetCellBackColor(int col, int row, int sheet) const override;
    // Takes a palette index, not a colour value: get it from GetColorIndex first, as
    // ColourDataArea does.
    void SetCellBackColor(int col, int row, int sheet, int colorIndex) override;
    CellType GetCellType(int sheet, int col, int row) const override;
    void SetCellType(int sheet, int col, int row, CellType cellType) override;
    void GetCellBorder(int sheet, int col, int row, TCellBorder& border) const override;
    // Takes a line style and a colour for the block, whereas WriteBorders takes a style for each
    // side and leaves the colours as they are.
    void DrawBorder(int sheet, int col1, int row1, int col2, int row2, BorderKind kind, LineStyle style,
                    int color) override;
    void ClearBorder(int sheet, int col1, int row1, int col2, int row2, BorderKind kind) override;
    // Not const, unlike GetFontName and the other plain getters, so it needs a sheet that may be
    // changed.
    int GetColorIndex(const QColor& color) override;
    int GetFontIndex(const QString& fontName) override;
    QString GetFontName(int index) const override;
    QColor GetReadOnlyCellColor() const override;
    void SetReadOnlyCellColor(const QColor& value) override;

    int GetSheetCount() const override;
    int GetCurrentSheet() const override;
    // A switch of sheet can run the component's OnSheetChanged handler and mark the book modified.
    // Loops that visit several sheets should hold a QuietSheetChanges to keep the handler out.
    void SetCurrentSheet(int sheet) override;
    QString GetSheetLabel(int sheet) const override;
    void SetSheetLabel(int sheet, const QString& label) override;
    int IndexOfSheetLabel(const QString& label) const override;
    void InsertSheets(int atSheet, int count) override;
    void DeleteSheets(int startSheet, int count) override;
    // The target comes first and the source second. Both are ints, so swapped arguments would copy
    // in the wrong direction without a compile error.
    void CopySheet(int targetSheet, int sourceSheet) override;

    // The count includes index 0, so the last column is the count less one: a count of 6 means
    // that cells run from column 1 to 5. ColourDataArea relies on this, and on the same rule for
    // rows.
    int GetColCount(int sheet) const override;
    int GetRowCount(int sheet) const override;
    void SetColCount(int sheet, int count) override;
    void SetRowCount(int sheet, int count) override;
    int GetColWidth(int col, int sheet) const override;
    int GetRowHeight(int row, int sheet) const override;
    // The sheet is the second argument here but the first in SetColCount. The width is in the unit
    // that the caller names, while GetColWidth has no unit argument.
    void SetColWidth(int col, int sheet, int width, SizeUnit unitCode) override;
    void SetRowHeight(int row, int sheet, int height, SizeUnit unitCode) override;
    // Only measures, as its const shows; BestFitColWidths is the call that changes widths.
    int GetBestColWidth(int col) const override;
    int GetBestRowHeight(int row) const override;
    void BestFitColWidths(int col1, int row1, int col2, int row2, int sheet) override;
    void BestFitRowHeights(int col1, int row1, int col2, int row2, int sheet) override;
    void InsertCols(int startCol, int count, int sheet) override;
    void DeleteCols(int startCol, int count, int sheet) override;
    // Has a switch for notes that InsertCols lacks. In these four calls the sheet comes last,
    // after the start and the count.
    void InsertRows(int startRow, int count, int sheet, bool clearNotes) override;
    void DeleteRows(int startRow, int count, int sheet) override;

    int GetCurrentCol() const override;
    int GetCurrentRow() const override;
    void SetCurrentCol(int col) override;
    void SetCurrentRow(int row) override;
    void MoveTo(int col, int row) override;
    void GetSelection(int& col1, int& row1, int& col2, int& row2) const override;
    void SelectRange(int col1, int row1, int col2, int row2) override;
    void CancelSelection() override;
    int GetLeftCol() const override;
    void SetLeftCol(int col) override;
    int GetTopRow() const override;
    void SetTopRow(int row) override;
    bool FindName(const QString& name, int& col1, int& row1, int& col2, int& row2) const override;
    // Returns nothing, so the outcome can be read only from `name`, whereas FindName also answers
    // with a bool.
    void GetRangeName(int col1, int row1, int col2, int row2, QString& name) const override;

    void MergeCells(int col1, int row1, int col2, int row2) override;
    void MergeEachCol(int col1, int row1, int col2, int row2) override;
    void MergeEachRow(int col1, int row1, int col2, int row2) override;
    void UnmergeCells(int col1, int row1, int col2, int row2) override;
    // The cell asked about goes in as (col, row) and the block comes back through the four
    // references. IsMergedCell serves callers that need no block.
    bool GetMergedBlock(int col, int row, int& col1, int& row1, int& col2, int& row2) const override;
    bool IsMergedCell(int col, int row) const override;
    void AddColOutline(int col1, int col2) override;
    void DeleteColOutline(int col1, int col2) override;
    void AddRowOutline(int row1, int row2) override;
    void DeleteRowOutline(int row1, int row2) override;
    void ClearOutlines() override;
    // Gives the range through `first` and `last`, in the order in which SetFrozenCols takes them.
    int GetFrozenCols(int& first, int& last) const override;
    int GetFrozenRows(int& first, int& last) const override;
    int GetColPageBreak(int col) const override;
    int GetRowPageBreak(int row) const override;
    bool HasColPageBreak(int col) const override;
    bool HasRowPageBreak(int row) const override;
    void SetColPageBreak(int col, bool value) override;
    void SetRowPageBreak(int row, bool value) override;
    int GetPageBreaksShown() const override;
    void ShowPageBreaks(bool show) override;

    int GetGridLines(int sheet) const override;
    void ShowGridLines(int sheet, bool show) override;
    double GetScreenScale(int sheet) const override;
    void SetScreenScale(int sheet, double scale) override;
    int GetSheetOptionA(int sheet) const override;
    int GetSheetOptionB(int sheet) const override;
    int GetSheetOptionC(int sheet) const override;
    // Its order is the reverse of SetSheetOptionA, and int converts to bool silently.
    // ApplySheetOptionA(2, 1) means sheet 2 and value 1, but SetSheetOptionA(2, 1) means true for
    // sheet 1.
    void ApplySheetOptionA(int sheet, int value) override;
    void SetSheetOptionA(bool value, int sheet) override;
    void SetSheetOptionB(bool value, int sheet) override;
    void SetSheetOptionC(bool value, int sheet) override;
    void SetSheetOptionD(bool value, int sheet) override;
    void SetSheetOptionE(bool value, int sheet) override;
    bool GetViewOptionB() const override;
    bool GetViewOptionC() const override;
    void SetViewOptionB(bool value) override;
    void SetViewOptionC(bool value) override;
    bool GetStateFlag() const override;
    // The component turns this on once CellControl is set and before the frame receives the sheet.
    void SetControlFlag(bool value) override;
    void Redraw() override;
    void Refresh() override;

    bool GetAllowDragDrop() const override;
    void SetAllowDragDrop(bool value) override;
    bool GetAllowPaste() const override;
    void SetAllowPaste(bool value) override;
    bool GetAllowExtend() const override;
    void SetAllowExtend(bool value) override;
    bool GetAllowCopy() const override;
    void SetAllowCopy(bool value) override;
    bool GetAllowCut() const override;
    void SetAllowCut(bool value) override;
    bool GetAllowSizeColInGrid() const override;
    void SetAllowSizeColInGrid(bool value) override;
    bool GetAllowSizeRowInGrid() const override;
    void SetAllowSizeRowInGrid(bool value) override;

    bool OpenFile(const QString& fileName, const QString& password) override;
    bool SaveAs(const QString& fileName, int mode) override;
    // Has no result, so a caller cannot tell from the call whether AllowOutput stopped it. The
    // same goes for the export and print calls below.
    void SaveSheetAs(const QString& fileName) override;
    QString GetOriginFile() const override;
    bool LoadFromVariant(const SheetSnapshot& data) override;
    bool SaveToVariant(SheetSnapshot& data) override;
    // Not const, so it cannot be asked of a const sheet. With the component's NavigationModifies
    // on, the answer may be true although the user only moved the selection.
    bool GetModified() override;
    void SetModified(bool value) override;
    bool GetCustomProperty(const QString& name, QString& value) const override;
    int IndexOfCustomProperty(const QString& name) const override;
    int GetCustomPropertyCount() const override;
    void DeleteCustomProperty(const QString& name) override;
    void DeleteCustomPropertyAt(int index) override;
    void ClearCustomProperties() override;

    void ExportToFile(const QString& fileName, ExportKind kind) override;
    void ExportWithDialog(ExportKind mode) override;
    void PageSetup() override;
    void PrintPreview() override;
    void Print(PrintMode mode, int sheet) override;
    void PrintBlock(int col1, int row1, int col2, int row2) override;
    void PrintAllSheets() override;
    void PrintAllSheetsExcept(int sheet) override;
    void GetPrintInfo(int sheet, TCell5SheetPrintInfo& info) const override;
    // There is no mask, so the record is handed over whole. To change one setting, read the record
    // with GetPrintInfo, edit it and pass it back; a fresh record would bring its defaults, such
    // as a scale of 1 and zero margins. A margin of 25.4 mm is 254.
    bool SetPrintInfo(int sheet, const TCell5SheetPrintInfo& info) override;

    void Dispatch158() override;
    int Dispatch167(int a) const override;
    int Dispatch268(const QString& text, int a, int b) override;
    void Dispatch270(int a, int b) override;
    void Dispatch347() override;
    int Dispatch358(int& a, int& b) const override;
    bool Dispatch359(int& a, int& b) const override;
    bool Dispatch385(const QString& a, const QString& b) override;
    bool Dispatch400(int a, int b) const override;
    int Dispatch403(int a) const override;
    void Dispatch459(const QString& text) override;

private:
    /// The ways in which a book leaves the program, and the dialog that prepares one of them.
    enum class Output { PageSetup, Preview, Print, PrintBlock, Save, SaveSheet, Export };

    /// Every print, save and export passes here first; false stops it.
    bool AllowOutput(Output output);
    // An empty `skipped` leaves out no sheet, so that one loop can serve both PrintAllSheets and
    // PrintAllSheetsExcept without a special sheet number.
    void PrintSheetsExcept(std::optional<int> skipped);

    // Gives a changeable document even from const methods, so the compiler does not stop a getter
    // from altering the book.
    Document& Doc() const;
    /// The shapes and formats of a sheet, without calculating its formulas.
    const Sheet& Shape(int sheet) const;
    // Looks up the current sheet at each call, so a reference kept across SetCurrentSheet still
    // means the earlier one. Formula results read through it may be out of date, because Shape
    // does not calculate.
    const Sheet& CurrentShape() const { return Shape(GetCurrentSheet()); }
    // The callback changes the sheet's options in place, so each option setter needs to state only
    // its own field.
    void EditView(int sheet, const std::function<void(ViewOptions&)>& edit);
    // The paste itself is passed in and receives its block, which lets different kinds of paste
    // share the same OnPasteBefore and OnPasteAfter handling.
    void PasteWithEvents(CellPos at, PasteSize sizeMode, const std::function<void(const Block&)>& paste);
};

} // namespace zorvik
