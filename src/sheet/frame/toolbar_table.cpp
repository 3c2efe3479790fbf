/*
 * Describes the editor's toolbars as data: which items stand in which bar, with their commands,
 * captions, pictures and keys. Small helpers make the recurring kinds of item, one function per
 * bar lists its contents, and ToolbarTable gathers them into a single constant table.
 * FrameToolbars walks that table to build the widgets, and an item's kind decides there how a
 * click is handled. A new button thus needs an entry here and a command or kind that
 * FrameToolbars::Run can route.
 */
#include "sheet/frame/toolbar_table.h"

#include "spreadsheet/model/block_edit.h"
#include "spreadsheet/model/fill.h"

namespace zorvik {
namespace {

using Items = std::vector<ToolItem>;
using enum ItemKind;

// Copied into the lists wherever two groups of buttons are to be set apart.
const ToolItem Gap;

template <typename Kind>
ToolItem Choosing(ItemKind item, Command tag, Kind choice, const char* hint, const char* picture = "")
{
    // The choice is stored as a plain int so that one field can serve several enumerations.
    // FrameToolbars::Run casts it back by the item's kind, so DrawKind and EraseKind must come
    // with a BorderKind, FillChoice with a FillKind, and the picking kinds with an UnpickedAction.
    return {item, tag, hint, picture, "", static_cast<int>(choice)};
}

Items BorderItems(ItemKind item, const char* slash = "正斜线", const char* backslash = "反斜线")
{
    // The tag names the button whose picture follows the choice. DrawKind leads to DrawBorder and
    // any other kind to EraseBorder, so a third kind would need a case of its own.
    const Command tag = item == DrawKind ? Command::DrawBorder : Command::EraseBorder;
    return {
        Choosing(item, tag, BorderKind::Grid, "网格线", "format-border-set-all"),
        Choosing(item, tag, BorderKind::Frame, "框线", "format-border-set-external"),
        Choosing(item, tag, BorderKind::Left, "单元格左线", "format-border-set-left"),
        Choosing(item, tag, BorderKind::Right, "单元格右线", "format-border-set-right"),
        Choosing(item, tag, BorderKind::Top, "单元格上线", "format-border-set-top"),
        Choosing(item, tag, BorderKind::Bottom, "单元格下线", "format-border-set-bottom"),
        Choosing(item, tag, BorderKind::Slash, slash, "format-border-set-diagonal-bl-tr"),
        Choosing(item, tag, BorderKind::Backslash, backslash, "format-border-set-diagonal-tl-br"),
    };
}

Items BorderButtons(bool diagonalsShown)
{
    // Buttons standing alone in a toolbar need captions that say what they do, so the diagonals
    // get "画正斜线" and "画反斜线" here instead of the shorter menu texts.
    Items items = BorderItems(DrawKind, "画正斜线", "画反斜线");
    for (ToolItem& item : items)
        item.Hidden = !diagonalsShown && item.Choice >= static_cast<int>(BorderKind::Slash);
    return items;
}

Items FillItems()
{
    // These choices have no pictures. Picking one sets the kind of fill through SetCurFillType,
    // and unlike the border choices it leaves the button's picture alone.
    return {
        Choosing(FillChoice, Command::Fill, FillKind::Down, "向下填充"),
        Choosing(FillChoice, Command::Fill, FillKind::Right, "向右填充"),
        Choosing(FillChoice, Command::Fill, FillKind::Up, "向上填充"),
        Choosing(FillChoice, Command::Fill, FillKind::Left, "向左填充"),
        Choosing(FillChoice, Command::Fill, FillKind::Repeat, "重复填充"),
        Choosing(FillChoice, Command::Fill, FillKind::Arithmetic, "等差填充"),
        Choosing(FillChoice, Command::Fill, FillKind::Geometric, "等比填充"),
    };
}

ToolItem WithMenu(Command tag, const char* hint, const char* picture, Items items)
{
    // The items are taken by value and moved in, so a caller can pass a fresh list without a
    // further copy. Fields not named here keep the defaults of ToolItem.
    return {.Kind = DropDown, .Tag = tag, .Hint = hint, .Picture = picture, .Items = std::move(items)};
}

ToolItem HiddenButton(Command tag, const char* hint, const char* picture)
{
    // The action is still built and recorded under its tag, so FrameToolbars::Item finds it and it
    // can be made visible later.
    return {.Kind = Button, .Tag = tag, .Hint = hint, .Picture = picture, .Hidden = true};
}

Items StandardItems()
{
    // The keys in the last field are heard in the grid only, and only while this toolbar shows.
    // They are not registered as window shortcuts.
    return {
        {Button, Command::PrintPreview, "打印预览", "document-print-preview"},
        {Button, Command::Print, "打印", "document-print"},
        Gap,
        {Button, Command::Cut, "剪切", "edit-cut", "Ctrl+X"},
        {Button, Command::Copy, "复制", "edit-copy", "Ctrl+C"},
        {Button, Command::Paste, "粘贴", "edit-paste", "Ctrl+V"},
        Gap,
        {Button, Command::Undo, "撤消", "edit-undo", "Ctrl+Z"},
        {Button, Command::Redo, "重做", "edit-redo", "Ctrl+Y"},
        Gap,
        {Button, Command::Find, "查找", "edit-find", "Ctrl+F"},
        {Button, Command::FormatPainter, "格式刷", "draw-brush"},
        HiddenButton(Command::AdjustTemplate, "保存行高/列宽", "document-save"),
    };
}

Items ShowItems()
{
    // The scale entry has no picture, since BuildWidget makes a control for it by its tag. The
    // others are checkable, and their state can be asked for with IsChecked.
    return {
        {Widget, Command::Scale, "显示比例"},
        {Check, Command::GridLines, "显示/隐藏网络线", "cells:abcdefghi"},
        {Check, Command::ColPageBreak, "垂直分页线", "cells:a|ba|ba|b"},
        {Check, Command::RowPageBreak, "水平分页线", "cells:aaa---bbb"},
        {Check, Command::ShowPageBreaks, "显示/隐藏分页线", "cells:a|b-+-c|d"},
        {Check, Command::Freeze, "设置/取消不滚动行列", "cells:AAAAbcAde"},
    };
}

Items OtherItems()
{
    // The two menus work differently. "重复填充" has a command, so the button itself runs Fill and its
    // menu sets the kind. "分级显示" has none, so a click opens the menu, whose entries are ordinary
    // buttons with commands of their own.
    return {
        {Button, Command::Picture, "插入图片", "insert-image"},
        HiddenButton(Command::Hyperlink, "超级链接", "insert-link"),
        HiddenButton(Command::Barcode, "条形码", "view-barcode"),
        {Button, Command::Chart, "图表向导", "office-chart-bar"},
        {Button, Command::ExportToExcel, "导出到EXCEL", "application-vnd.ms-excel"},
        Gap,
        WithMenu(Command::Fill, "重复填充", "cells:aBcdEfgHi", FillItems()),
        {Button, Command::FillSeries, "序列填充", "format-list-ordered"},
        {Button, Command::SortAscending, "升序", "signs:A↑"},
        {Button, Command::SortDescending, "降序", "signs:Z↓"},
        WithMenu(Command::None, "分级显示", "view-list-tree",
                 {
                     {Button, Command::AddRowOutline, "增加行分级显示"},
                     {Button, Command::DeleteRowOutline, "删除行分级显示"},
                     {Button, Command::AddColOutline, "增加列分级显示"},
                     {Button, Command::DeleteColOutline, "删除列分级显示"},
                     {Button, Command::ClearOutlines, "清除所有分级显示"},
                 }),
    };
}

Items FontItems()
{
    // The name and size entries become controls rather than buttons, so they are not among the
    // actions that Item can find.
    return {
        {Widget, Command::FontName, "字体"},
        {Widget, Command::FontSize, "字号"},
        {Check, Command::Bold, "粗体", "format-text-bold"},
        {Check, Command::Italic, "斜体", "format-text-italic"},
        {Check, Command::Underline, "下划线", "format-text-underline"},
    };
}

Items AlignmentItems()
{
    // The checks are not tied together into exclusive groups here. Clicking "居右" does not by
    // itself release "居左", so the ticks have to be set from the cell's style.
    return {
        {Check, Command::AlignLeft, "居左", "format-justify-left"},
        {Check, Command::AlignCenter, "水平居中", "format-justify-center"},
        {Check, Command::AlignRight, "居右", "format-justify-right"},
        Gap,
        {Check, Command::AlignTop, "居上", "format-align-vertical-top"},
        {Check, Command::AlignMiddle, "垂直居中", "format-align-vertical-center"},
        {Check, Command::AlignBottom, "居下", "format-align-vertical-bottom"},
        Gap,
        {Button, Command::BestWidth, "调整为最佳宽度", "signs:A↔"},
        {Button, Command::BestHeight, "调整为最佳高度", "signs:A↕"},
    };
}

Items FormatItems()
{
    // "单行", "多行" and "省略" are likewise separate checks, each running its own command.
    return {
        {Check, Command::SingleLine, "单行", "signs:a→"},
        {Check, Command::WrapText, "多行", "text-wrap"},
        {Check, Command::Ellipsis, "省略", "signs:a…"},
        Gap,
        {Button, Command::TextColor, "前景色", "format-text-color"},
        {Button, Command::BackColor, "背景色", "fill-color"},
        {Check, Command::ReadOnly, "只读", "object-locked"},
        {Widget, Command::Decimals, "小数位数"},
    };
}

Items RowColItems()
{
    // These are plain buttons, so a click reaches the frame's DoOperator with the tag given here
    // and nothing else.
    return {
        {Button, Command::InsertCol, "插入列", "edit-table-insert-column-left"},
        {Button, Command::InsertRow, "插入行", "edit-table-insert-row-above"},
        {Button, Command::AppendCol, "追加列", "edit-table-insert-column-right"},
        {Button, Command::AppendRow, "追加行", "edit-table-insert-row-below"},
        {Button, Command::DeleteCols, "删除列", "edit-table-delete-column"},
        {Button, Command::DeleteRows, "删除行", "edit-table-delete-row"},
        Gap,
        {Button, Command::MoveRowUp, "向上移动行", "go-up"},
        {Button, Command::MoveRowDown, "向下移动行", "go-down"},
        {Button, Command::MoveColLeft, "向左移动列", "go-previous"},
        {Button, Command::MoveColRight, "向右移动列", "go-next"},
        {Button, Command::CropSheet, "设置表格大小", "transform-crop"},
    };
}

Items MergeItems()
{
    // Each way of merging has its own command, so no choice value is needed, unlike for the
    // borders.
    return {
        {Button, Command::Merge, "组合单元格", "cells:AAbAAcdef"},
        {Button, Command::Unmerge, "取消组合单元格", "cells:ABcDEfghi"},
        {Button, Command::MergeRows, "行组合", "cells:AAABBBCCC"},
        {Button, Command::MergeCols, "列组合", "cells:ABCABCABC"},
    };
}

Items FormulaItems()
{
    // The five directions of summing are separate commands too, and each can be found by its tag.
    return {
        {Button, Command::SumUp, "向上求和", "signs:Σ↑"},
        {Button, Command::SumDown, "向下求和", "signs:Σ↓"},
        {Button, Command::SumLeft, "向左求和", "signs:Σ←"},
        {Button, Command::SumRight, "向右求和", "signs:Σ→"},
        {Button, Command::SumBoth, "双向求和", "signs:Σ↘"},
        Gap,
        {Button, Command::InputFormula, "公式输入", "signs:fx"},
        {Button, Command::FillFormulas, "填充单元格公式序列", "signs:f↓"},
        {Button, Command::RecalcSheet, "计算当前表公式", "signs:f="},
        {Button, Command::RecalcAll, "重算所有公式", "view-refresh"},
    };
}

Items BorderLineItems()
{
    // Both menus offer the same eight kinds of border and differ in tag and item kind, which is
    // how Run tells drawing from erasing. The first entry is a control and is built without a
    // command.
    return {
        {Widget, Command::None, "线形"},
        WithMenu(Command::DrawBorder, "画表线", "format-border-set-all", BorderItems(DrawKind)),
        WithMenu(Command::EraseBorder, "擦表线", "draw-eraser", BorderItems(EraseKind)),
    };
}

Items PickingItems()
{
    // The tag is None throughout because Run routes these items by their kind. The captions for
    // hiding must begin with "隐藏", as TFrameCell5::ApplyToUnpicked decides by that word and later
    // swaps it for "显示".
    return {
        Choosing(PickedRows, Command::None, UnpickedAction::Delete, "删除未选中的行"),
        Choosing(PickedRows, Command::None, UnpickedAction::Hide, "隐藏未选中的行"),
        Gap,
        Choosing(PickedCols, Command::None, UnpickedAction::Delete, "删除未选中的列"),
        Choosing(PickedCols, Command::None, UnpickedAction::Hide, "隐藏未选中的列"),
        Gap,
        {EndPicking, Command::None, "关闭"},
    };
}

} // namespace

// The table is built at the first call, and later calls answer the same object. Toolbars keep
// pointers to its entries and click handlers keep references to its items, so it must stay
// constant and must not be returned by value.
const std::vector<ToolbarSpec>& ToolbarTable()
{
    // An entry gives the name, caption, row, menu tag, first visibility and items. Names must be
    // unique, since toolbars are switched by name. ToolbarFormat is the name of the alignment bar
    // and ToolbarAlign that of the format bar, so look at the items before using either. The
    // picking bar starts switched off and appears with the picking mode.
    static const std::vector<ToolbarSpec> table{
        {"ToolbarStandard", "常用", 0, 1, true, StandardItems()},
        {"ToolbarShow", "显示", 0, 8, true, ShowItems()},
        {"ToolbarOther", "杂项", 0, 9, true, OtherItems()},
        {"ToolbarFont", "字体", 1, 2, true, FontItems()},
        {"ToolbarFormat", "对齐", 1, 3, true, AlignmentItems()},
        {"ToolbarAlign", "格式", 1, 11, true, FormatItems()},
        {"ToolbarCROper", "行列操作", 2, 6, true, RowColItems()},
        {"ToolbarRange", "单元组合", 2, 7, true, MergeItems()},
        {"ToolbarFormula", "公式", 2, 5, true, FormulaItems()},
        {"ToolbarBorderLine", "表线", 2, 4, true, BorderLineItems()},
        {"TBToolbarBorderLine", "表线边框", 2, 10, true, BorderButtons(false)},
        {RowColToolbarName, "行列选择", 3, 0, false, PickingItems()},
        {"TBToolbarClearBorderLine", "线型", LeftDockRow, 0, false, BorderButtons(true)},
    };
    return table;
}

} // namespace zorvik
