#include "workbench/core/page_tree.h"

#include "sheet/sheet_base.h"
#include "workbench/core/parameter_sheet.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <vector>

namespace zorvik {

void FillSheetTree(TSheetBase& sheet, QTreeWidget& tree, bool withCheckBoxes)
{
    tree.clear();
    std::vector<QTreeWidgetItem*> nodes{tree.invisibleRootItem()}; // by page
    for (int page = 1; page <= LastPage(sheet); ++page) {
        const auto text = [&](int col) { return sheet.GetCellText(col, ParameterRow(page), ParameterSheet); };
        const int parentRow = FloorOfText(text(ParameterColumn::Parent));
        const bool hasParent = parentRow >= ParameterRow(1) && parentRow < ParameterRow(page);
        auto* node = new QTreeWidgetItem(nodes[hasParent ? parentRow - 1 : 0], {text(ParameterColumn::Title)});
        node->setData(0, Qt::UserRole, page);
        if (withCheckBoxes)
            node->setCheckState(0, Qt::Unchecked);
        nodes.push_back(node);
    }
    tree.expandAll();
}

int PageOfNode(const QTreeWidgetItem& node)
{
    return node.data(0, Qt::UserRole).toInt();
}

void SelectSheetNode(QTreeWidget& tree, int page, bool check)
{
    for (QTreeWidgetItemIterator node(&tree); *node; ++node) {
        if (PageOfNode(**node) != page)
            continue;
        if (check)
            (*node)->setCheckState(0, Qt::Checked);
        tree.setCurrentItem(*node);
        return;
    }
}

} // namespace zorvik
