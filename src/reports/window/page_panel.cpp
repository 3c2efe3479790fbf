/*
 * Keeps a page tree folded to one pixel at the left of a view and opens it when the mouse reaches
 * that pixel. The constructor builds the panel and ends folded; after that the event filter calls
 * Unfold and the button calls Fold. FUnfoldedWidth carries the user's last width from one to the
 * other.
 */
#include "reports/window/page_panel.h"

#include "platform/guard.h"
#include "platform/named_widget.h"

#include <QEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zorvik {
namespace {

constexpr int FoldedWidth = 1;
constexpr int SplitterWidth = 4;

} // namespace

PagePanel::PagePanel(QWidget* view)
    : PanelLeft(NewNamed<QWidget>("PanelLeft", this)), lstPagesName(NewNamed<QTreeWidget>("lstPagesName", PanelLeft))
{
    auto* fold = NewNamed<QToolButton>("btnFold", PanelLeft);
    fold->setText("×");
    fold->setToolTip("不显示目录");
    fold->setAutoRaise(true);
    OnClick(fold, [this] {
        // Must be read before Fold, which leaves the panel one pixel wide.
        FUnfoldedWidth = PanelLeft->width();
        Fold();
    });

    // Without a frame the one pixel that shows belongs to the viewport.
    lstPagesName->setFrameShape(QFrame::NoFrame);
    lstPagesName->setHeaderHidden(true);
    lstPagesName->setFocusPolicy(Qt::ClickFocus);
    // Without tracking, the viewport gets move events only while a mouse button is down.
    lstPagesName->viewport()->setMouseTracking(true);
    lstPagesName->viewport()->installEventFilter(this);
    lstPagesName->installEventFilter(this);

    auto* layout = new QVBoxLayout(PanelLeft);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(fold, 0, Qt::AlignRight);
    layout->addWidget(lstPagesName);

    addWidget(PanelLeft);
    addWidget(view);
    setStretchFactor(1, 1);
    setChildrenCollapsible(false);
    // Must follow both addWidget calls, because Fold uses handle(1), which comes with the second
    // widget.
    Fold();
}

bool PagePanel::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) && PanelLeft->width() <= FoldedWidth)
        Unfold();
    return QSplitter::eventFilter(watched, event);
}

void PagePanel::Fold()
{
    PanelLeft->setFixedWidth(FoldedWidth);
    setHandleWidth(0);
    setSizes({FoldedWidth, width() - FoldedWidth});
    // Even a handle of no width takes the mouse for some pixels on either side.
    handle(1)->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

void PagePanel::Unfold()
{
    // Fold fixed both limits at one pixel; unless both are lifted, setSizes cannot widen the
    // panel.
    PanelLeft->setMinimumWidth(0);
    PanelLeft->setMaximumWidth(QWIDGETSIZE_MAX);
    setHandleWidth(SplitterWidth);
    handle(1)->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // With a width of 1000 and 200 remembered, the view gets 796.
    setSizes({FUnfoldedWidth, width() - FUnfoldedWidth - SplitterWidth});
}

} // namespace zorvik
