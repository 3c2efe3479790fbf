// What the editor frame's toolbars hold, as data.
#pragma once

#include "sheet/frame/command.h"

#include <vector>

namespace zorvik {

enum class ItemKind {
    Button,
    Check,
    Separator,
    /// The combo box or spin edit of its command; the line-style picker has no command.
    Widget,
    /// A menu of its Items, beside a button when it has a command.
    DropDown,
    /// These three choose the kind given by Choice and run their command.
    DrawKind,
    EraseKind,
    FillChoice,
    /// These two delete or hide, as Choice says, the lines left unticked.
    PickedRows,
    PickedCols,
    EndPicking,
};

/// The Choice of a PickedRows or PickedCols item.
enum class UnpickedAction { Delete = 1, Hide = 2 };

struct ToolItem {
    ItemKind Kind = ItemKind::Separator;
    Command Tag = Command::None;
    const char* Hint = "";
    const char* Picture = ""; ///< See CommandIcon.
    const char* Shortcut = "";
    int Choice = 0;
    bool Hidden = false;
    std::vector<ToolItem> Items{};
};

struct ToolbarSpec {
    const char* Name;
    const char* Caption;
    int Row;     ///< Of the top dock, or LeftDockRow.
    int MenuTag; ///< Of its item in the toolbar menu; 0 without one.
    bool Visible;
    std::vector<ToolItem> Items;
};

constexpr int LeftDockRow = -1;
constexpr const char* RowColToolbarName = "TBToolbarRowColSel";

/// The order of the toolbar menu's items.
constexpr int ToolbarMenuTags[] = {1, 2, 3, 11, 4, 10, 5, 6, 7, 8, 9};

/// In docking order.
const std::vector<ToolbarSpec>& ToolbarTable();

} // namespace zorvik
