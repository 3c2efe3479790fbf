/*
 * Shows tab-indented check results as a tree and tells its owner when a line is chosen. SetLines
 * fills FLines and FNodes in step, so one index names the same line in both; SelectedLine,
 * SelectLine and LineAt rely on that.
 */
#include "reports/window/error_window.h"

#include "platform/guard.h"
#include "platform/icons.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>

namespace zorvik {
namespace {

constexpr int Indentation = 14;

int DepthOf(const QString& line)
{
    return static_cast<int>(std::ranges::find_if(line, [](QChar c) { return c != '\t'; }) - line.begin());
}

} // namespace

ErrorWindow::ErrorWindow(QWidget* parent) : QDockWidget("校核错误列表", parent), OutlineErrors(new QTreeWidget)
{
    setObjectName("TWCheckError");
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    OutlineErrors->setObjectName("OutlineErrors");
    OutlineErrors->setHeaderHidden(true);
    OutlineErrors->setUniformRowHeights(true);
    OutlineErrors->setIndentation(Indentation);
    // Relations are long; let them be scrolled to rather than cut off.
    OutlineErrors->header()->setStretchLastSection(false);
    OutlineErrors->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setWidget(OutlineErrors);

    // Both signals are needed: keyboard moves change the selection without a click, and a click on
    // the selected line changes nothing. One click on another line can therefore call OnLineChosen
    // twice.
    const auto chosen = Guarded([this] {
        if (OnLineChosen && SelectedLine() >= 0)
            OnLineChosen();
    });
    connect(OutlineErrors, &QTreeWidget::itemClicked, this, chosen);
    connect(OutlineErrors, &QTreeWidget::itemSelectionChanged, this, chosen);
}

void ErrorWindow::SetLines(const QStringList& lines)
{
    const QSignalBlocker notByUser(OutlineErrors);
    const QIcon passed = Icon("emblem-success");
    const QIcon failed = Icon("emblem-error");
    FLines = lines;
    FNodes.clear();
    OutlineErrors->clear();
    std::vector<QTreeWidgetItem*> path{OutlineErrors->invisibleRootItem()};
    for (const QString& line : lines) {
        const int depth = DepthOf(line);
        // path holds the root and the last node of each open level. Cutting it to depth + 1 leaves
        // the parent last: after lines of depth 0 and 1, another of depth 1 cuts three entries to
        // two. A line that skips levels hangs under the line before it.
        path.resize(std::min<size_t>(path.size(), depth + 1));
        path.push_back(new QTreeWidgetItem(path.back(), {line.mid(depth)}));
        FNodes.push_back(path.back());
    }
    for (QTreeWidgetItem* node : FNodes) {
        if (node->childCount() == 0)
            node->setIcon(0, node->text(0) == "没有错误" ? passed : failed);
    }
    OutlineErrors->expandAll();
}

int ErrorWindow::SelectedLine() const
{
    // Without a selection value(0) is null, which matches no node.
    const auto node = std::ranges::find(FNodes, OutlineErrors->selectedItems().value(0));
    return node == FNodes.end() ? -1 : static_cast<int>(node - FNodes.begin());
}

void ErrorWindow::SelectLine(int index)
{
    // Signals are not blocked here, so a changed selection calls OnLineChosen. An index out of
    // range throws.
    OutlineErrors->setCurrentItem(FNodes.at(index));
}

ErrorWindow::Line ErrorWindow::LineAt(int index) const
{
    const QTreeWidgetItem* heading = FNodes.at(index);
    while (heading->parent())
        heading = heading->parent();
    return {FNodes.at(index)->text(0), heading->text(0)};
}

void ErrorWindow::setVisible(bool visible)
{
    // Read before the call below changes it. isHidden tells the dock's own state even while its
    // parent is not shown.
    const bool changed = visible == isHidden();
    QDockWidget::setVisible(visible);
    if (changed && OnVisibleChanged)
        RunGuarded(OnVisibleChanged);
}

} // namespace zorvik
