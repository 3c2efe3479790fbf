// The dockable list of check errors.
#pragma once

#include <QDockWidget>
#include <QStringList>

#include <functional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace zorvik {

class ErrorWindow : public QDockWidget {
public:
    struct Line {
        QString Text;    // without its tabs
        QString Heading; // the first-level line above it, or itself
    };

    explicit ErrorWindow(QWidget* parent);

    QTreeWidget* const OutlineErrors;

    // The user has clicked a line or moved to it.
    std::function<void()> OnLineChosen;
    std::function<void()> OnVisibleChanged;

    // Each leading tab is one level of depth.
    void SetLines(const QStringList& lines);
    const QStringList& Lines() const { return FLines; }

    // The index of the selected line, or -1.
    int SelectedLine() const;
    void SelectLine(int index);
    Line LineAt(int index) const;

    void setVisible(bool visible) override;

private:
    QStringList FLines;
    std::vector<QTreeWidgetItem*> FNodes;
};

} // namespace zorvik
