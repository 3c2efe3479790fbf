// Shows the pages of a report book in a tree view, each under its parent page.
#pragma once

class QTreeWidget;
class QTreeWidgetItem;

namespace zorvik {

class TSheetBase;

// Replaces the tree's nodes. Leaves the book's current sheet alone.
void FillSheetTree(TSheetBase& sheet, QTreeWidget& tree, bool withCheckBoxes);

// The page that a node of such a tree stands for.
int PageOfNode(const QTreeWidgetItem& node);

// Selects the node of `page`, ticking its box first when `check` is set.
void SelectSheetNode(QTreeWidget& tree, int page, bool check);

} // namespace zorvik
