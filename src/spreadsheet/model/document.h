// An open book: the one way to change a Workbook, with calculation, undo, the modified flag and notifications.
#pragma once

#include "spreadsheet/formula/formula.h"
#include "spreadsheet/formula/function_info.h"
#include "spreadsheet/model/workbook.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace zorvik {

class Calculator;
class History;
enum class Reach;

// How much a view must refresh; each includes the ones before it.
enum class BookChange {
    Cells,  // contents or formats
    Layout, // sizes, counts, merges, outlines, frozen panes, breaks, charts, view options or print settings
    Sheets, // their number, order or labels
    Loaded, // another book altogether
};

enum class EvaluationStatus { Invalid = 0, Text = 1, Number = 2 };

// Bad syntax and unknown names are Invalid. A failed calculation is the Text "#Error"; an empty result the Number 0.
struct Evaluation {
    EvaluationStatus Status = EvaluationStatus::Invalid;
    CellValue Result;
};

// An address, block or index outside the book is harmless: reads find nothing and writes are dropped. What cannot be
// done is refused with an Error and changes nothing. Larger commands are in clip.h, block_edit.h, fill.h, sort.h,
// find.h and tab_text.h.
class Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Called at every write, thousands of times in a row: it should only schedule a repaint.
    std::function<void(BookChange)> OnChanged;
    // Called after a user edit, undo or redo for each cell whose entry (its formula, or else its value) changed.
    std::function<void(CellAddress)> OnCellEdited;

    // --- The whole book

    // Formulas are calculated when their results are next asked for, here or through CellAt. Copy it for a snapshot.
    const Workbook& Book() const;
    // The same without calculating: for shapes and formats, between writes.
    const Workbook& Structure() const { return FBook; }
    // Empties the undo history and clears the modified flag; keeps the file name. Nothing is recalculated.
    void Load(Workbook book);

    // These throw Error and then leave the book, and the old file, as they were. The first two clear the modified flag
    // and set the file name; SaveBookFile(Book(), name) writes a copy without doing so.
    void Open(const QString& fileName, const QString& password);
    void Save(const QString& fileName);
    void SaveSheet(int sheet, const QString& fileName) const;
    const QString& FileName() const { return FFileName; }
    void SetPassword(const QString& password);

    bool IsModified() const { return FModified; }
    void SetModified(bool modified) { FModified = modified; }

    // --- The user's edits

    // Runs a command on the user's behalf. All that it changes is one undo step, the contents of read-only cells are
    // left alone, and if it throws everything is put back. Calls may nest. Writes outside it are not recorded, and
    // stay when an earlier step is undone.
    void UserEdit(const std::function<void()>& command);
    // A user edit that spares nothing: for changes of shape, whose handlers keep read-only cells in step with them.
    void UnprotectedEdit(const std::function<void()>& command);
    bool IsProtected(CellAddress at) const; // read-only, and a user edit is running
    bool CanUndo() const;
    bool CanRedo() const;
    void Undo();
    void Redo();
    void ClearHistory();

    // Stores a typed entry as a user edit: "=" starts a formula; anything else replaces both formula and value (see
    // ParseEntry). Throws Error for a read-only cell or a formula that cannot be read.
    void Enter(CellAddress at, const QString& text);

    // --- Cells

    const Cell& CellAt(CellAddress at) const; // lasts until the next write
    CellStyle StyleAt(CellAddress at) const { return FBook.StyleAt(at); }

    // Keeps the cell's formula, which takes over again when something it refers to changes or on recalculation.
    // Formulas that refer to the cell follow.
    void SetValue(CellAddress at, const CellValue& value);
    // The text is kept as written, with or without "=". An empty one removes the formula and keeps the value. False
    // when it cannot be read: it is stored all the same and shows "#Error".
    bool SetFormula(CellAddress at, const QString& text);
    void SetCell(CellAddress at, const Cell& cell); // value, formula and extras at once
    void SetNote(CellAddress at, const QString& note);
    void EditExtras(CellAddress at, const std::function<void(CellExtras&)>& edit);

    void SetStyle(CellAddress at, const CellStyle& style);
    void EditStyle(CellAddress at, const std::function<void(CellStyle&)>& edit);
    // The edit is called once for each different style in the block, not for each cell.
    void EditStyles(int sheet, const Block& block, const std::function<void(CellStyle&)>& edit);

    // Indices into the book's tables; what is missing is added.
    int ColorIndex(QRgb color) { return FBook.Colors.Intern(color); }
    int FontIndex(const QString& name) { return FBook.Fonts.Intern(name); }
    int AddPicture(const QByteArray& imageFile);

    // --- Calculation

    // As if the expression stood in that cell.
    Evaluation Evaluate(const QString& expression, CellAddress at) const;
    // Why the expression cannot be read, for the user; empty when it can.
    QString FormulaProblem(const QString& expression) const;
    // In manual mode results wait for a recalculation, or for the mode to be switched off.
    bool IsManualCalc() const;
    void SetManualCalc(bool manual);
    void RecalcAll();
    void RecalcSheet(int sheet);
    void RegisterFunction(const FunctionInfo& info, CustomFunction function);
    QList<FunctionInfo> Functions() const; // the built-in ones, then the registered ones

    // --- Columns and rows. References, merges, sizes, breaks, outlines, names, charts and print areas follow.

    // Before line `at`, which may be the count. New lines take the size and formats of the line before them.
    void InsertLines(int sheet, Lines lines, int at, int count);
    void DeleteLines(int sheet, Lines lines, int at, int count);
    void SetLineCount(int sheet, Lines lines, int count); // with the header; Error below 1 or above the maximum
    void SetLineSize(int sheet, Lines lines, int index, int pixels); // Error below 0 or above MaxLineSize
    void SetPageBreak(int sheet, Lines lines, int index, bool isBreak);
    void SetFrozen(int sheet, Lines lines, Span span);
    void AddOutline(int sheet, Lines lines, Span span);    // takes in outlines that it partly overlaps
    void DeleteOutline(int sheet, Lines lines, Span span); // the one that matches, or else all that it touches
    void SetOutlineCollapsed(int sheet, Lines lines, Span span, bool collapsed);
    void ClearOutlines(int sheet);

    // Replaces the merged blocks that it touches. The covered cells keep their contents.
    void Merge(int sheet, const Block& block);
    void Unmerge(int sheet, const Block& block); // every merged block that it touches

    // --- Sheets. CELL references with constant arguments follow.

    void InsertSheets(int at, int count);
    void DeleteSheets(int first, int count);     // Error when none would be left
    void ReorderSheets(const QList<int>& order); // order[new index] = old index
    void CopySheet(int target, int source);      // all but the label
    void SetSheetLabel(int sheet, const QString& label);
    void SetActiveSheet(int sheet); // only remembered for files and snapshots: no change, no notification

    void SetViewOptions(int sheet, const ViewOptions& options);
    void SetPrintSettings(int sheet, const PrintSettings& settings);
    void SetCharts(int sheet, const QList<Chart>& charts);
    void SetShowPageBreaks(bool show);
    void SetName(const NamedBlock& name); // an empty area removes it
    void SetProperties(const QList<CustomProperty>& properties);

    // Rewrites the references of every formula of the book.
    void RemapReferences(const ReferenceMap& map);

private:
    void RequireIdle() const;
    void Notify(BookChange change) const;
    void Changed(BookChange change, Reach reach);
    void Store(CellAddress at, Cell cell);
    void SetStyleId(CellAddress at, StyleId style);
    void EditAxis(int sheet, Lines lines, const std::function<void(Axis&)>& edit);
    void ShiftLines(int sheet, Lines lines, int at, int delta);
    void ReplaceSheets(const QList<int>& order);
    void Replay(const Workbook& from, const Workbook& to, Reach reach);
    void ReplayCell(CellAddress at, const Workbook& from, const Workbook& to);
    void AnnounceEdits(const Workbook& from, const Workbook& to, Reach reach) const;

    mutable Workbook FBook; // reading brings formula results up to date
    std::unique_ptr<Calculator> FCalculator;
    std::unique_ptr<History> FHistory;
    QString FFileName;
    bool FModified = false;
    bool FProtecting = true;
};

} // namespace zorvik
