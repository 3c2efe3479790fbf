// TFrameCell5: the control's context menus, as tables of their items.
#include "sheet/frame/frame_cell5.h"

#include "sheet/frame/frame_status_bar.h"
#include "sheet/frame/frame_toolbars.h"

#include <QCursor>
#include <QMenu>

#include <algorithm>

namespace zorvik {
namespace {

// A sheet's item id is this plus its index, so the third sheet has 1502. The fixed entries use ids
// below 1500 or from 2004 on.
constexpr int FirstSheetItem = 1500;

// A template because MenuEntries is a private type of the class, which a free function cannot
// name. The first list is taken by value, so it can be extended and returned.
template <typename Entries>
Entries Joined(Entries first, const Entries& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace

// The entries are made anew each time a menu opens, so captions, check marks and visibility follow
// the present state without being updated anywhere else.
void TFrameCell5::Cell5MenuStart(MenuSection section)
{
    for (const MenuEntry& entry : EntriesOf(section)) {
        if (entry.Shown)
            Cell5->AddMenuItem(entry.Id, entry.Caption, entry.Checked);
    }
}

// The control hands back only an id, so the tables are built again and searched section by
// section. An id that occurs in several sections must therefore mean the same action in each, as
// 1049 does for the cells and the sheet tabs.
void TFrameCell5::Cell5MenuCommand(int itemId)
{
    // A section with entries of its own has to be listed here, or its items appear but do nothing.
    // The closing entries are found with any of them.
    for (const MenuSection section : {MenuSection::Cells, MenuSection::RowHeader, MenuSection::ColHeader,
                                      MenuSection::SheetTabs, MenuSection::SheetList}) {
        const MenuEntries entries = EntriesOf(section);
        // Requiring Run passes over the separators, which have an id but no action.
        const auto found =
            std::ranges::find_if(entries, [&](const MenuEntry& entry) { return entry.Id == itemId && entry.Run; });
        if (found != entries.end()) {
            // The entries are held in a local variable, so the action stays alive while it runs
            // even if it changes the state that the tables are built from.
            found->Run();
            return ShowCurrentState();
        }
    }
}

TFrameCell5::MenuEntries TFrameCell5::EntriesOf(MenuSection section)
{
    switch (section) {
    case MenuSection::Cells:
        return Joined(Joined(ClipboardEntries(1000), CellEntries()), ClosingEntries());
    case MenuSection::RowHeader:
        return Joined(Joined(ClipboardEntries(1014), RowHeaderEntries()), ClosingEntries());
    case MenuSection::ColHeader:
        return Joined(Joined(ClipboardEntries(1027), ColHeaderEntries()), ClosingEntries());
    case MenuSection::SheetTabs:
        return Joined(SheetTabEntries(), ClosingEntries());
    case MenuSection::SheetList:
        return Joined(SheetListEntries(), ClosingEntries());
    default:
        return ClosingEntries();
    }
}

// Menu items take the same way as toolbar items and get the same undo step and refresh. The menu
// does not toggle a toolbar item first, though, so a command that reads IsChecked would see the
// item's present state.
std::function<void()> TFrameCell5::Running(Command tag)
{
    return [this, tag] { DoOperator(tag); };
}

// Takes five ids from firstId on, the last for the separator. The three callers leave exactly that
// much room: 1000 to 1004, 1014 to 1018 and 1027 to 1031, each just below the section's own first
// id.
TFrameCell5::MenuEntries TFrameCell5::ClipboardEntries(int firstId)
{
    return {
        {firstId, "剪切(&X)", Running(Command::Cut)},
        {firstId + 1, "复制(&C)", Running(Command::Copy)},
        {firstId + 2, "粘贴(&P)", Running(Command::Paste)},
        {firstId + 3, "选择性粘贴(&S)...", [this] { AskPasteSpecial(); }},
        {firstId + 4},
    };
}

TFrameCell5::MenuEntries TFrameCell5::CellEntries()
{
    // Returns a handler that holds its own copy of `what`, as it runs long after this method has
    // returned.
    const auto clearing = [this](ClearWhat what) { return [this, what] { GetActiveSheet().ClearSelection(what); }; };
    // Captions that name the opposite of the present state are chosen while the table is built.
    // The status bar is asked with isVisibleTo, which tells whether it would show along with the
    // frame, even while the frame itself is hidden.
    return {
        {5008, FRowColSelectSheet >= 0 ? "关闭行列选择..." : "行列选择...", [this] { ToggleRowColSelection(); }},
        {1005, "输入公式(&I)", Running(Command::InputFormula)},
        {1006, "格式刷(&M)", Running(Command::FormatPainter)},
        {1007},
        {1049, "文件另存为...", [this] { AskSaveBook(); }},
        {2004},
        {1008, "清除内容(&D)     Del", clearing(ClearWhat::Contents)},
        {1009, "清除公式(&L)", clearing(ClearWhat::Formulas)},
        {1010, "清除全部(&A)", clearing(ClearWhat::Everything), ClearAllContentMenuVisible},
        {1011},
        {1012, "单元格格式(&C)...", [this] { GetActiveSheet().ShowCellFormatDialog(); }},
        {1013, "超级链接(&H)...", Running(Command::Hyperlink)},
        {5007},
        {1060, FDockVisible ? "隐藏工具栏(&V)" : "显示工具栏(&V)", [this] { SetDockVisible(!FDockVisible); }},
        {1061, "工具栏定义(&T)...", [this] { Toolbars().ToolbarPopupMenu->popup(QCursor::pos()); }},
        {1062, StatusBar->isVisibleTo(this) ? "隐藏状态条(&U)" : "显示状态条(&U)",
         [this] { SetStatusBarVisible(!StatusBar->isVisibleTo(this)); }},
    };
}

TFrameCell5::MenuEntries TFrameCell5::RowHeaderEntries()
{
    return {
        {1019, "插入表行(&I)", Running(Command::InsertRow)},
        {1020, "删除表行(&D)", Running(Command::DeleteRows)},
        {1021, "追加表行(&A)", Running(Command::AppendRow)},
        {1022},
        {1023, "行高(&H)...", [this] { AskLineSize(Lines::Rows); }},
        {1024, "最适合行高(&B)", Running(Command::BestHeight)},
        {1025, "最适合列宽(&W)", Running(Command::BestWidth)},
    };
}

TFrameCell5::MenuEntries TFrameCell5::ColHeaderEntries()
{
    return {
        {1032, "插入表列(&I)", Running(Command::InsertCol)},      {1033, "删除表列(&D)", Running(Command::DeleteCols)},
        {1034, "追加表列(&A)", Running(Command::AppendCol)},      {1035},
        {1036, "列宽(&B)", [this] { AskLineSize(Lines::Cols); }}, {1037, "最适合列宽(&W)", Running(Command::BestWidth)},
        {1038, "最适合行高(&H)", Running(Command::BestHeight)},
    };
}

TFrameCell5::MenuEntries TFrameCell5::SheetTabEntries()
{
    // Inserting and deleting sheets do not pass through DoOperator, so they open their own Reshape
    // here.
    const auto editing = [this](auto command) {
        return [this, command] { Reshape([&] { command(GetActiveSheet()); }); };
    };
    // Inserting uses the current index and appending uses the sheet count; with three sheets,
    // numbered 0 to 2, an appended one goes in at 3.
    return {
        {1040, "插入表页(&I)...", editing([](TCellSheet& sheet) { sheet.InsertSheets(sheet.GetCurrentSheet(), 1); })},
        {1041, "删除表页(&D)...", editing([](TCellSheet& sheet) { sheet.DeleteSheets(sheet.GetCurrentSheet(), 1); })},
        {1042, "追加表页(&A)...", editing([](TCellSheet& sheet) { sheet.InsertSheets(sheet.GetSheetCount(), 1); })},
        {.Id = 1043, .Shown = EditLabelMenuVisible || SheetOrderMenuVisible},
        {1044, "重命名(&R)...", [this] { AskSheetLabel(); }, EditLabelMenuVisible},
        {1045, "表页排序(&S)...", [this] { GetActiveSheet().SortSheetsDialog(); }, SheetOrderMenuVisible},
        {1046},
        {1047, "表尺寸(&F)...", [this] { AskSheetSize(); }, SheetSizeMenuVisible},
        {1048, "表页另存为(&O)...", [this] { AskSaveSheet(); }},
        {1049, "文件另存为...", [this] { AskSaveBook(); }},
    };
}

TFrameCell5::MenuEntries TFrameCell5::SheetListEntries()
{
    MenuEntries entries;
    for (int sheet = 0; sheet < GetActiveSheet().GetSheetCount(); ++sheet) {
        // An empty caption would make a separator, and a single "&" an underlined letter.
        const QString label = GetActiveSheet().GetSheetLabel(sheet).replace('&', "&&");
        // The handler copies the loop's index, so each item keeps its own sheet. The check mark
        // goes to the current one.
        entries.push_back({FirstSheetItem + sheet, label.isEmpty() ? " " : label,
                           [this, sheet] { Cell5->SetCurrentSheet(sheet); }, true, sheet == ActiveSheetIndex()});
    }
    return entries;
}

// Both entries depend on switches that are off at first, and the separator before them shows only
// if one of them does. In an unconfigured frame this adds nothing visible to any menu.
TFrameCell5::MenuEntries TFrameCell5::ClosingEntries()
{
    // The template command works on the book's file, so it is offered only if the book has one; a
    // name of blanks counts as none.
    const bool offersTemplate = FTemplateMenuVisible && !GetActiveSheet().GetOriginFile().trimmed().isEmpty();
    return {
        {.Id = 9901, .Shown = FZeroMenuVisible || offersTemplate},
        {9903, "不显示\"0\"", Running(Command::ToggleZeros), FZeroMenuVisible, ZerosHidden()},
        {9904, "调用文档模板设置行高/列宽", Running(Command::AdjustTemplate), offersTemplate},
    };
}

} // namespace zorvik
