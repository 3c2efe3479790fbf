// The component that every window places to show a book: the editor frame, and the sheet through which the program
// works on it. Without a parent, and never shown, it is a book for batch work.
#pragma once

#include "sheet/cell_sheet.h"
#include "sheet/sheet_events.h"

#include <QColor>
#include <QWidget>

#include <memory>

namespace zorvik {

class TFrameCell5;
struct FunctionCall;

class TCell5Control : public QWidget {
public:
    explicit TCell5Control(QWidget* parent = nullptr);
    ~TCell5Control() override;

    /// The component around an event's sender, or around a sheet's control; null when there is none.
    static TCell5Control* Of(const TCell5* control);
    static TCell5Control* Of(const TSheetBase& sheet) { return Of(sheet.CellControl); }

    const std::unique_ptr<TCellSheet> Sheet;
    TFrameCell5* const Frame;

    /// While set, every change of the selection or of the sheet marks the book modified before its handler runs.
    bool NavigationModifies = true;
    TSelChanged OnSelChanged;
    TSheetChanged OnSheetChanged;
    /// For each cell that the user changes.
    TCellChanged OnCellChanged;
    TMouseLClick OnMouseLClick;
    TMouseRClick OnMouseRClick;
    TMouseDClick OnMouseDClick;
    TCalcFuncEx OnCalcFunc;
    TAllowSizeCol OnAllowSizeCol;
    TAllowSizeRow OnAllowSizeRow;

    /// The frame's own handlers.
    TMoveCellBefore& OnMoveCellBefore;
    TMoveCellAfter& OnMoveCellAfter;

    /// The sheet's own handlers.
    TInsertColBefore& OnInsertColBefore = Sheet->OnInsertColBefore;
    TInsertColAfter& OnInsertColAfter = Sheet->OnInsertColAfter;
    TDeleteColBefore& OnDeleteColBefore = Sheet->OnDeleteColBefore;
    TDeleteColAfter& OnDeleteColAfter = Sheet->OnDeleteColAfter;
    TInsertRowBefore& OnInsertRowBefore = Sheet->OnInsertRowBefore;
    TInsertRowAfter& OnInsertRowAfter = Sheet->OnInsertRowAfter;
    TDeleteRowBefore& OnDeleteRowBefore = Sheet->OnDeleteRowBefore;
    TDeleteRowAfter& OnDeleteRowAfter = Sheet->OnDeleteRowAfter;
    TInsertSheetBefore& OnInsertSheetBefore = Sheet->OnInsertSheetBefore;
    TInsertSheetAfter& OnInsertSheetAfter = Sheet->OnInsertSheetAfter;
    TDeleteSheetBefore& OnDeleteSheetBefore = Sheet->OnDeleteSheetBefore;
    TDeleteSheetAfter& OnDeleteSheetAfter = Sheet->OnDeleteSheetAfter;
    TSheetLabelChangeBefore& OnSheetLabelChangeBefore = Sheet->OnSheetLabelChangeBefore;
    TSheetLabelChangeAfter& OnSheetLabelChangeAfter = Sheet->OnSheetLabelChangeAfter;
    TOpenFileEvent& OnOpenFileBefore = Sheet->OnOpenFileBefore;
    TOpenFileEvent& OnOpenFileAfter = Sheet->OnOpenFileAfter;
    TPasteBefore& OnPasteBefore = Sheet->OnPasteBefore;
    TPasteAfter& OnPasteAfter = Sheet->OnPasteAfter;

    bool ToolBarVisible() const { return FToolBarVisible; }
    void SetToolBarVisible(bool visible);
    /// The value last set: false at first, although the bar starts visible.
    bool StatusBarVisible() const { return FStatusBarVisible; }
    void SetStatusBarVisible(bool visible);

    /// Items of the context menus, all off at first.
    bool EditLabelMenuVisible() const;
    void SetEditLabelMenuVisible(bool visible);
    bool SheetOrderMenuVisible() const;
    void SetSheetOrderMenuVisible(bool visible);
    bool SheetSizeMenuVisible() const;
    void SetSheetSizeMenuVisible(bool visible);
    bool ClearAllContentMenuVisible() const;
    void SetClearAllContentMenuVisible(bool visible);

    bool AllowDBClickSideLabel() const;
    void SetAllowDBClickSideLabel(bool allow);
    bool AllowDBClickTopLabel() const;
    void SetAllowDBClickTopLabel(bool allow);

    QString OriginFile() const { return Sheet->GetOriginFile(); }

    /// These two have no effect; the sheet has its own read-only colour.
    QString PositionIniFilePath;
    QColor RdOnlyCellColor() const { return Qt::black; }
    void SetRdOnlyCellColor(const QColor&) {}

private:
    void HookControl();
    void HandleSelChanged(const Block& selection);
    void HandleSheetChanged(int oldSheet, int newSheet);
    void HandleChangeCell(CellAddress at, const QString& text) const;
    void HandleMouseLClick(CellPos at, bool isDown) const;
    void HandleMouseRClick(CellPos at, bool isDown) const;
    void HandleMouseDClick(CellPos at) const;
    void RegisterSheetFunctions();
    CellValue CalcSheetFunction(Document& document, const FunctionCall& call) const;

    bool FToolBarVisible = true;
    bool FStatusBarVisible = false;
};

/// Detaches the OnSheetChanged handler of the component around a sheet while it lives, for loops that switch sheets.
class QuietSheetChanges {
public:
    explicit QuietSheetChanges(const TSheetBase& sheet);
    ~QuietSheetChanges();
    QuietSheetChanges(const QuietSheetChanges&) = delete;
    QuietSheetChanges& operator=(const QuietSheetChanges&) = delete;

private:
    TCell5Control* const FControl;
    TSheetChanged FHandler;
};

} // namespace zorvik
