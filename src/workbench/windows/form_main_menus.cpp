/*
 * Builds the menus and toolbars from two tables and connects handlers to the commands in them.
 * Entries become actions and menus that the window owns directly and that are found again by
 * object name, so a name used in Command, Menu or Bind has to match the tables letter for letter.
 * Building comes before binding, because a name that is not found throws. A click reaches its
 * handler through RunCommand, which lets one command run at a time.
 */
#include "workbench/windows/form_main.h"

#include "platform/guard.h"
#include "platform/icons.h"
#include "workbench/core/program_settings.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QToolBar>

#include <stdexcept>
#include <vector>

namespace zorvik {
namespace {

// Bits that can be combined: Disabled | Hidden, as NTranToRC has it, is 3. The enum is unscoped,
// so the combination is a plain int, which is how MenuEntry stores it.
enum Trait { Plain = 0, Hidden = 1, Disabled = 2, Checkable = 4, Submenu = 8 };

// One row of the tables. The defaults let a row stop after the last value it needs. A row with a
// name but no caption, such as N69, is a separator that can still be found by its name and hidden.
struct MenuEntry {
    const char* Name = "";
    const char* Caption = ""; // none for a separator
    const char* IconName = "";
    const char* Shortcut = "";
    int Traits = Plain;
    std::vector<MenuEntry> Items;
};

// Adds the Submenu bit itself, so MakeAction builds a menu even from an empty list. NStatDir,
// menuDoc and NReport start out empty in this way and get their items at run time.
MenuEntry Sub(const char* name, const char* caption, std::vector<MenuEntry> items, int traits = Plain)
{
    return {name, caption, "", "", traits | Submenu, std::move(items)};
}

// Has no name, so it can't be looked up; a line that must be shown or hidden later needs a named
// row instead.
const MenuEntry Separator;

// The traits give only the starting state. BindOutputCommands enables NTranToStat where the export
// is shown, for example, and BuildSqlReportMenu shows NReport once it has items.
std::vector<MenuEntry> MenuTable()
{
    return {
        Sub("FileMenu", "文件(&F)",
            {
                {"N65", "另存为", "document-save-as", "", Hidden},
                Sub("NStatDir", "统计报表", {}),
                {"N64", "接收报表", "document-import"},
                {"N69"},
                {"SumMenu", "汇总报表"},
                Separator,
                {"N14", "页面设置", "configure"},
                {"N10", "打印预览", "document-print-preview"},
                {"N9", "打印当前表", "document-print"},
                {"N13", "打印所有表"},
                {"N45", "打印报表封面"},
                Separator,
                {"N23", "退出(&X)", "application-exit"},
            }),
        Sub("EditMenu", "编辑(&E)",
            {
                {"N11", "撤销(&U)", "edit-undo", "Ctrl+Z"},
                {"N12", "重做", "edit-redo", "Ctrl+Shift+Z"},
                Separator,
                {"N17", "全选", "edit-select-all", "Ctrl+A"},
                {"N50", "复制", "edit-copy", "Ctrl+C"},
                {"N51", "粘贴", "edit-paste", "Ctrl+V"},
                Separator,
                {"NShowTools", "显示Cell工具栏", "", "", Checkable},
            }),
        Sub("DataMenu", "数据(&D)",
            {
                {"N16", "计算公式", "formula"},
                {"N70", "计算所有公式", "insert-math-expression"},
                Separator,
                {"N2", "校核当前表(&C)", "dialog-ok-apply"},
                {"N4", "校核所有表(&A)", "view-task"},
                {"N3", "表间校核(&R)", "link"},
                {"N71", "校核所有单位", "view-process-tree"},
                Separator,
                {"N5", "保存所有表(&S)", "document-save"},
                {"N6", "汇总所有表(&H)", "gnumeric-autosum"},
                Separator,
                {"N20", "接收数据", "document-import"},
                {"N21", "上报数据", "document-send"},
                Separator,
                {"N01", "清除数据“0”"},
                Sub("N56", "删除数据", {{"N57", "当前表"}, {"N58", "所有表"}, {"N59", "所有单位"}}),
                Sub("N28", "数据分析",
                    {
                        {"N61", "按行提取数据"},
                        {"N62", "按列提取数据", "", "", Disabled},
                        {"N63", "高级分析", "", "", Disabled},
                    },
                    Hidden),
                Separator,
                {"N54", "自动生成", "tools-wizard", "", Disabled},
                {"NTranToStat", "导出人事统计报表数据处理系统", "", "", Disabled},
                {"NTranToRC", "导出到全国人才资源统计信息系统", "", "", Disabled | Hidden},
            }),
        Sub("UnitMenu", "单位(&P)",
            {
                {"N36", "维护单位信息", "document-edit"},
                {"N7", "查看当前单位信息", "documentinfo"},
                {"N32", "查找单位", "edit-find", "Ctrl+F3"},
            }),
        Sub("N72", "扩充功能", {{"N73", "单位津补贴及其它补贴维护"}, {"N74", "单位公开招聘计划维护"}}, Hidden),
        Sub("menuDoc", "生成文档(&C)", {}, Hidden),
        Sub("NReport", "报表", {}, Hidden),
        Sub("HelpMenu", "帮助(&H)",
            {
                {"MenuItemZERAdovverHelp1", "目录和索引", "help-contents", "F1"},
                Separator,
                {"N66", "Vekora主页", "go-home"},
                {"N46", "联机支持"},
                {"N52", "发送反馈信息", "mail-send"},
                Separator,
                {"MenuItemZERAdovAbout1", "关于(&A)", "help-about"},
            }),

        // The review window's menus.
        Sub("ReviewFileMenu", "文件",
            {
                {"N37", "打印设置", "configure"},
                {"V1", "打印预览(&V)", "document-print-preview"},
                {"N40", "打印当前表", "document-print"},
                {"N41", "打印所有表"},
                Separator,
                {"N43", "退出(&X)", "application-exit"},
            }),
        Sub("ReviewDataMenu", "数据",
            {
                {"N48", "计算公式", "formula"},
                Separator,
                {"C1", "校核当前表(&C)", "dialog-ok-apply"},
                {"A1", "校核所有表(&A)", "view-task"},
                {"R1", "表间校核(&R)", "link"},
            }),

        // The error list's commands; no control offers this menu.
        Sub("PopupMenu1", "",
            {
                {"N30", "复制", "edit-copy", "Ctrl+C"},
                {"N34", "输出到文本文件"},
                {"N38", "标识所有错误"},
                {"N39", "清除当前表错误标识"},
            }),

        // In no menu; units are added in the maintenance window.
        {"AAddSubordinate", "新增下级单位"},
        {"AViewNote", "查看备注内容", "", "Ctrl+Alt+E"},
    };
}

struct ToolbarEntry {
    const char* Name;
    const char* Title;
    // Entry is the same row type as in the menus, so MakeAction builds both. A button that names
    // no tint gets DataTint.
    struct Button {
        MenuEntry Entry;
        const char* Hint = "";
        QRgb Tint = DataTint;
    };
    std::vector<Button> Buttons;
};

// A button is an action of its own, with its own name, even where a menu has the same command;
// Bind is therefore given both names. No button has a shortcut: Qt finds a key held by two active
// actions ambiguous and triggers neither.
std::vector<ToolbarEntry> ToolbarTable()
{
    return {
        {"ToolbarData",
         "数据",
         {
             {{"ToolbarButton9711", "导出Excel", "document-export-table"}, "导出Excel"},
             {{"ToolbarButton9718", "保存", "document-save"}, "保存数据"},
             {{"ToolbarButton9716", "汇总", "gnumeric-autosum"}, "汇总数据到本单位"},
             {{"ToolbarButton9720", "刷新", "view-refresh"}, "刷新数据"},
             {Separator},
             {{"ToolbarButton971", "上报", "document-send"}, "上报数据"},
             {{"ReportUpSeparator"}},
             {{"ToolbarButton977", "接收", "document-import"}, "接收数据"},
             {{"TbnQuit", "退出", "application-exit"}, "退出系统", QuitTint},
         }},
        {"Toolbar971",
         "文件",
         {
             {{"ToolbarButton973", "打印", "document-print"}, "打印当前页"},
             {{"ToolbarButton974", "打印预览", "document-print-preview"}, "打印预览"},
         }},
        {"Toolbar972",
         "数据",
         {
             {{"ToolbarButton972", "自动生成", "tools-wizard", "", Disabled}, "自动生成数据"},
             {{"ToolbarButton979", "计算公式", "formula"}, "计算统计数字", CalculationTint},
             {{"ToolbarButton9717", "计算所有公式", "insert-math-expression"}, "计算所有表统计数字", CalculationTint},
             {{"ToolbarButton9710", "汇总所有单位", "view-list-tree"}, "计算所有表统计数字", CalculationTint},
             {Separator},
             {{"ToolbarButton9714", "校核当前", "dialog-ok-apply"}, "校核当前表内数字关系", CheckTint},
             {{"ToolbarButton975", "校核所有", "view-task"}, "校核所有表内数字关系", CheckTint},
             {{"ToolbarButton978", "校核表间", "link"}, "校核所有表间数字关系", CheckTint},
             {{"ToolbarButton976", "校核所有单位", "view-process-tree"}, "校核所有表间数字关系", CheckTint},
         }},
    };
}

/// The window owns every menu and action directly, whichever of them it shows.
QAction* MakeAction(const MenuEntry& entry, QWidget* window)
{
    QAction* action = nullptr;
    if (entry.Traits & Submenu) {
        auto* menu = new QMenu(entry.Caption, window);
        // The name goes to the menu and not to its action, so a submenu is found with Menu and not
        // with Command.
        menu->setObjectName(entry.Name);
        // Items get the window as their parent, not the menu that shows them. N57 sits in N56,
        // which sits in DataMenu, and yet it is a direct child of the window, where ChildNamed
        // looks.
        for (const MenuEntry& item : entry.Items)
            menu->addAction(MakeAction(item, window));
        action = menu->menuAction();
    } else {
        action = new QAction(entry.Caption, window);
        action->setObjectName(entry.Name);
        // The missing caption alone makes a separator. PopupMenu1 has no caption either, but its
        // Submenu bit sends it down the other branch.
        action->setSeparator(action->text().isEmpty());
        // An empty string gives an empty key sequence, which means no shortcut.
        action->setShortcut(QKeySequence(entry.Shortcut));
        action->setCheckable(entry.Traits & Checkable);
        if (*entry.IconName)
            action->setIcon(Icon(entry.IconName));
    }
    action->setEnabled(!(entry.Traits & Disabled));
    action->setVisible(!(entry.Traits & Hidden));
    return action;
}

// Looks among direct children only, so objects inside the sheet control or a toolbar can't be
// taken for a command. An unknown name throws at once: a misspelt name in a Bind call shows up
// when the commands are bound and not at the first click.
template <typename Child>
Child& ChildNamed(const QObject& parent, const QString& name)
{
    Child* child = parent.findChild<Child*>(name, Qt::FindDirectChildrenOnly);
    if (!child)
        throw std::logic_error("No such command: " + name.toStdString());
    return *child;
}

} // namespace

void TFormMain::BuildMenus()
{
    // Every menu is built, including those not shown, so that the commands in them can be bound
    // whichever menus are on the bar.
    for (const MenuEntry& entry : MenuTable())
        MakeAction(entry, this);
    ShowMenus({"FileMenu", "EditMenu", "DataMenu", "UnitMenu", "N72", "menuDoc", "NReport", "HelpMenu"});
    // N69 is the separator above SumMenu; the two are switched together so that no stray line is
    // left.
    for (const char* name : {"N69", "SumMenu"})
        Command(name).setVisible(ReadShowSumReport());
    // These keys work whichever menus are shown.
    addActions({&Command("N50"), &Command("N51"), &Command("AViewNote")});
}

void TFormMain::ShowMenus(std::initializer_list<const char*> names)
{
    // Takes the menus off the bar without deleting them, since the window owns them, so this can
    // be called again with other names.
    menuBar()->clear();
    for (const char* name : names)
        menuBar()->addMenu(&Menu(name));
}

void TFormMain::BuildToolbars()
{
    // Qt would offer to hide the toolbars, and no menu item brings them back.
    setContextMenuPolicy(Qt::NoContextMenu);
    for (const ToolbarEntry& entry : ToolbarTable()) {
        QToolBar* toolbar = addToolBar(entry.Title);
        toolbar->setObjectName(entry.Name);
        toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        toolbar->setIconSize({ToolbarIconPixels, ToolbarIconPixels});
        for (const auto& [button, hint, tint] : entry.Buttons) {
            QAction* action = MakeAction(button, this);
            action->setToolTip(hint);
            // A separator has no icon to tint.
            if (!action->isSeparator())
                action->setIcon(Tinted(action->icon(), tint));
            toolbar->addAction(action);
        }
    }
}

QAction& TFormMain::Command(const QString& name) const
{
    return ChildNamed<QAction>(*this, name);
}

QMenu& TFormMain::Menu(const QString& name) const
{
    return ChildNamed<QMenu>(*this, name);
}

// Gives the same handler to each name, so a menu item and its button can't drift apart.
void TFormMain::Bind(std::initializer_list<const char*> names, const std::function<void()>& handler)
{
    for (const char* name : names)
        Bind(Command(name), handler);
}

void TFormMain::Bind(QAction& action, const std::function<void()>& handler)
{
    // The lambda keeps its own copy of `handler`, as callers pass temporaries that are gone once
    // Bind returns.
    OnClick(&action, [this, handler] { RunCommand(handler); });
}

// Returns false without running `handler` when another command is active, otherwise the result of
// RunGuarded. Dialogs run their own event loop, so a click or a change in the tree can arrive in
// the middle of a command.
bool TFormMain::RunCommand(const std::function<void()>& handler)
{
    if (FBusy)
        return false;
    // Resets the flag on every way out, an exception included; if it stayed set, all later
    // commands would be refused.
    const QScopedValueRollback busy(FBusy, true);
    return RunGuarded([&] {
        // Stands inside the guard, so an error here is handled like one from the handler, which
        // then does not run.
        Sheet().Dispatch347();
        handler();
    });
}

} // namespace zorvik
