/*
 * Shows one tab per sheet label and turns mouse input into calls of the owner's callbacks. The
 * event filter takes presses and wheel turns away from the tab bar, so the bar does not select a
 * tab by itself; the owner answers OnChosen by calling Display. A rename lays a line edit over the
 * tab. FRenamed holds the sheet being renamed, or -1 when there is none, and decides whether a
 * finished edit is reported.
 */
#include "spreadsheet/view/sheet_tabs.h"

#include "platform/guard.h"
#include "platform/icons.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QToolButton>

#include <utility>

namespace zorvik {
namespace {

const char* const TabStyle = R"(
    QTabBar::tab { padding: 2px 12px; border: none; border-right: 1px solid #c8ccd2;
                   border-bottom: 2px solid transparent; color: #444a52; }
    QTabBar::tab:hover { background: #e0e6ee; }
    QTabBar::tab:selected { background: white; color: #245c97; border-bottom-color: #2f78c4; }
)";

} // namespace

SheetTabs::SheetTabs(QWidget* parent)
    : QWidget(parent), FListButton(new QToolButton(this)), FBar(new QTabBar(this)), FRenameEdit(new QLineEdit(this))
{
    FListButton->setIcon(Icon("application-menu"));
    FListButton->setToolTip("表页列表");
    FListButton->setAutoRaise(true);
    FListButton->setFocusPolicy(Qt::NoFocus);
    OnClick(FListButton, [this] { OnListMenu(FListButton->mapToGlobal(QPoint(0, FListButton->height()))); });

    FBar->setShape(QTabBar::RoundedSouth);
    FBar->setStyleSheet(TabStyle);
    FBar->setDrawBase(false);
    FBar->setExpanding(false);
    FBar->setFocusPolicy(Qt::NoFocus);
    FBar->installEventFilter(this);

    FRenameEdit->hide();
    FRenameEdit->installEventFilter(this);
    connect(FRenameEdit, &QLineEdit::editingFinished, this, Guarded([this] { FinishRename(); }));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FListButton);
    layout->addWidget(FBar, 1);
}

void SheetTabs::Display(const QStringList& labels, int current)
{
    if (labels != FLabels) {
        FLabels = labels;
        // Tabs are reused by index: going from 5 tabs to 3 labels removes the last two and gives
        // new texts to 0, 1 and 2.
        while (FBar->count() > labels.size())
            FBar->removeTab(FBar->count() - 1);
        for (int sheet = 0; sheet < labels.size(); ++sheet) {
            // A tab bar reads a single & as the mark of a shortcut key, so "R&D" must be handed
            // over as "R&&D".
            const QString text = QString(labels[sheet]).replace('&', "&&");
            if (sheet < FBar->count())
                FBar->setTabText(sheet, text);
            else
                FBar->addTab(text);
        }
    }
    FBar->setCurrentIndex(current);
}

bool SheetTabs::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == FRenameEdit) {
        if (type != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        // Reset before hiding: the loss of focus makes the line edit emit editingFinished, and
        // FinishRename must then find -1 and report nothing.
        FRenamed = -1;
        FRenameEdit->hide();
        return true;
    }
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        RunGuarded([&] { HandleMouse(*static_cast<QMouseEvent*>(event)); });
        return true;
    }
    // The bar would otherwise change its current tab on a wheel turn, without asking the owner.
    return type == QEvent::Wheel;
}

void SheetTabs::HandleMouse(const QMouseEvent& event)
{
    const int sheet = FBar->tabAt(event.position().toPoint());
    // The right button chooses too, so the menu opens for the sheet under the mouse; beside the
    // tabs it opens with no new choice. A double click comes after an ordinary press, so OnChosen
    // runs twice for it.
    if (sheet >= 0)
        OnChosen(sheet);
    if (event.button() == Qt::RightButton)
        OnTabMenu(event.globalPosition().toPoint());
    else if (sheet >= 0 && event.type() == QEvent::MouseButtonDblClick && OnAllowRename(sheet))
        BeginRename(sheet);
}

void SheetTabs::BeginRename(int sheet)
{
    FRenamed = sheet;
    // Taken from FLabels because the text of the tab has its & doubled.
    FRenameEdit->setText(FLabels.value(sheet));
    FRenameEdit->selectAll();
    // tabRect counts from the bar's corner, but the edit is a child of this widget, hence the
    // shift.
    FRenameEdit->setGeometry(FBar->tabRect(sheet).translated(FBar->pos()));
    FRenameEdit->show();
    FRenameEdit->setFocus();
}

void SheetTabs::FinishRename()
{
    // Enter and the loss of focus through hide() can each end the edit; emptying FRenamed first
    // lets just one of them report.
    const int sheet = std::exchange(FRenamed, -1);
    FRenameEdit->hide();
    const QString label = FRenameEdit->text().trimmed();
    if (sheet >= 0 && !label.isEmpty())
        OnRenamed(sheet, label);
}

} // namespace zorvik
