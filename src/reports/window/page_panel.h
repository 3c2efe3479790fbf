// A book's view with the tree of its pages at the left. The tree is folded to one pixel until the mouse meets it.
#pragma once

#include <QSplitter>

class QTreeWidget;

namespace zorvik {

class PagePanel : public QSplitter {
public:
    explicit PagePanel(QWidget* view);

    QWidget* const PanelLeft;
    QTreeWidget* const lstPagesName;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fold();
    void Unfold();

    int FUnfoldedWidth = 200;
};

} // namespace zorvik
