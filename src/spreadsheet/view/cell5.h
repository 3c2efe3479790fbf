// The spreadsheet control: a Document, the grid that shows it, and the user's place in it. It also works without ever
// being shown, and then draws nothing.
#pragma once

#include "spreadsheet/model/block_edit.h"
#include "spreadsheet/model/clip.h"
#include "spreadsheet/model/document.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QMenu;
class QScrollBar;

namespace zorvik {

class GridView;
class SheetTabs;

enum class MenuSection { Cells = 1, RowHeader = 2, ColHeader = 3, Corner = 4, SheetTabs = 5, SheetList = 6 };

class TCell5 : public QWidget {
public:
    explicit TCell5(QWidget* parent = nullptr);
    ~TCell5() override;

    // The book. An entry that is still being typed is stored first, so no command can miss it. The document's own two
    // notifications belong to the control.
    Document& Doc();
    // Stores the entry being typed, if any. One that cannot be stored is reported and dropped.
    void CommitEntry();
    bool IsEditing() const;

    // --- Events. Loading a book fires none of those about the selection, the sheet or the cells.

    std::function<void(const Block& selection)> OnSelChanged;
    std::function<void(int oldSheet, int newSheet)> OnSheetChanged;
    std::function<void()> OnBookLoaded;
    // For what is shown around the control: once after any run of changes, by anyone, and only while it is visible.
    std::function<void()> OnBookChanged;
    // For each cell changed by a Document::UserEdit, by undo or by redo; the text is its unformatted value.
    std::function<void(CellAddress at, const QString& text)> OnChangeCell;
    // Column 0 and row 0 are the headers. A check box in a header is not ticked by the control: the handler does that.
    std::function<void(CellPos at, bool isDown)> OnMouseLClick;
    std::function<void(CellPos at, bool isDown)> OnMouseRClick;
    std::function<void(CellPos at)> OnMouseDClick;
    // The handler fills the menu with AddMenuItem; an empty menu is not shown.
    std::function<void(CellPos at, MenuSection section)> OnMenuStart;
    std::function<void(CellPos at, int itemId)> OnMenuCommand;
    // These answer false to refuse. OnAllowMove comes with every change of the selection and already sees the new one.
    std::function<bool(CellPos from, CellPos to)> OnAllowMove;
    std::function<bool(int sheet)> OnAllowEditSheetLabel;
    std::function<bool(CellPos at)> OnAllowSizeCol;
    std::function<bool(CellPos at)> OnAllowSizeRow;

    // --- What the user may do with the grid's own keys and mouse; the operations below are not held to these.

    bool AllowDragdrop = true;
    bool AllowExtend = true; // the fill handle
    bool AllowCut = true;
    bool AllowCopy = true;
    bool AllowPaste = true;
    bool ExtendPaste = true; // the sheet grows to hold what is pasted
    bool AllowSizeColInGrid = true;
    bool AllowSizeRowInGrid = true;
    bool AllowDbClickTopLabel = true; // a double click edits the header's text
    bool AllowDbClickSideLabel = true;
    bool WorkbookReadonly = false; // only sizes can be changed
    bool AllowUndo = true;         // this one does hold for Undo and Redo

    // The background of read-only cells that have none of their own; invalid for none.
    QColor RdonlyCellColor() const { return FReadOnlyColor; }
    void SetRdonlyCellColor(const QColor& color);

    // --- The user's place. Positions are brought inside the sheet.

    int CurrentSheet() const;
    // Fires OnSheetChanged unless the sheet is current already or does not exist.
    void SetCurrentSheet(int sheet);
    CellPos CurrentCell() const; // of a merged block, its top left cell
    CellAddress CurrentAddress() const;
    Block Selection() const;
    void MoveTo(CellPos pos); // and scrolls it into view
    void GoTo(CellAddress at);
    void SelectRange(const Block& block);
    void CancelSelection(); // leaves the current cell
    int LeftCol() const { return FirstScrolled(Lines::Cols); }
    int TopRow() const { return FirstScrolled(Lines::Rows); }
    void SetLeftCol(int col) { ScrollTo(Lines::Cols, col); }
    void SetTopRow(int row) { ScrollTo(Lines::Rows, row); }

    // --- Commands on the user's behalf: each is one undo step and spares read-only cells.

    void CopySelection(); // to the user's clipboard
    void CutSelection();
    // From the user's clipboard: cells of any book of this program, or tab-separated text. See PasteClip for `target`.
    void PasteClipboard(const Block& target, const PasteOptions& options = {});
    void ClearSelection(ClearWhat what);
    void Undo();
    void Redo();
    // Takes up the selection's formats; the next block selected with the mouse receives them.
    void StartFormatPainter();

    // --- The program's own copying, between any two controls. It leaves the user's clipboard alone.

    void CopyRange(const Block& block);
    void CutRange(const Block& block);
    // Pastes what was last copied or cut; when the user did that, this is PasteClipboard.
    void PasteLastCopied(const Block& target, const PasteOptions& options = {});

    // --- Sizes that fit the contents, in pixels at a scale of 100 %

    int BestColWidth(int col, int sheet);
    int BestRowHeight(int row, int sheet);

    // --- Context menus

    // For OnMenuStart. An empty caption makes a separator.
    void AddMenuItem(int id, const QString& caption, bool checked = false);
    // Asks OnMenuStart for the items and pops them up as a QMenu child of the control.
    void ShowMenu(MenuSection section, CellPos at, QPoint globalPos);

    // --- Drawing. Changes to the book are drawn without being asked for.

    void Redraw();
    void Refresh(); // at once
    // The widget that takes keys and clicks, and the visible part of a cell in it.
    QWidget* Grid() const;
    QRect CellRect(CellPos pos) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class GridKeys;
    friend class GridMouse;
    friend class GridView;

    struct Place {
        CellPos Anchor{1, 1}; // the current cell, or a cell of its merged block
        CellPos Far{1, 1};    // the end of the selection that Shift moves
        bool WholeMerges = true;
        CellPos Scroll{1, 1};
    };

    const Sheet& ShownSheet() const;
    CellPos Clamped(CellPos pos) const;
    void Select(CellPos anchor, CellPos far, bool wholeMerges = true);
    int FirstScrolled(Lines lines) const;
    void ScrollTo(Lines lines, int index);
    void FollowActiveSheet();
    void Replay(void (Document::*step)());

    void BuildLayout();
    void HookTabs();
    void BookChanged(BookChange change);
    void CellEdited(CellAddress at);
    void ScheduleChangeNotice();
    void ScheduleSync();
    void SyncBars();
    void SyncScrollBar(QScrollBar& bar, Lines lines);

    Document FDocument;
    GridView* FGrid = nullptr;
    SheetTabs* FTabs = nullptr;
    QScrollBar* FColScroll = nullptr;
    QScrollBar* FRowScroll = nullptr;
    QMenu* FMenu = nullptr;
    QColor FReadOnlyColor;
    bool FSyncPending = false;
    bool FNoticePending = false;
    std::optional<CellAddress> FFirstEdited;

    Place FPlace;
    // Kept by label, so that they outlast reordering the sheets and reloading the same book with other figures.
    QHash<QString, Place> FOtherPlaces;
    QString FPlaceLabel;
    int FSheetCount = 1;
};

} // namespace zorvik
