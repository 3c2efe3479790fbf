/*
 * Lets the user tick sheets of a book and returns the choice as comma text. SelectPages runs the
 * dialog; the constructor fills the tree and ticks the current sheet, and Pages reads the ticks
 * back once the dialog has closed. The tree's check states are the sole record of the choice, so
 * the two select buttons need do no more than set them.
 */
#include "reports/statistics/page_selection_form.h"

#include "platform/application.h"
#include "platform/guard.h"
#include "platform/prompts.h"
#include "sheet/sheet_base.h"
#include "workbench/core/page_tree.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QTreeWidget>

namespace zorvik {

TFormSelPage::TFormSelPage(TSheetBase& sheet, QWidget* parent)
    : QDialog(parent), ctvPages(new QTreeWidget), btnAllSelect(new QPushButton("全选")),
      btnAllNotSelect(new QPushButton("全不选")), btnOK(new QPushButton("确定")), btnCancel(new QPushButton("取消"))
{
    setObjectName("FormSelPage");
    setWindowTitle("选择要统计的页");
    resize(440, 340);
    ctvPages->setHeaderHidden(true);
    ctvPages->setToolTip("选择统计页");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAllSelect);
    buttons->addWidget(btnAllNotSelect);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ctvPages);
    layout->addLayout(buttons);

    // A focused auto-default button takes Enter in a QDialog; with this off, Enter still goes to
    // OK while one of these two has the focus.
    btnAllSelect->setAutoDefault(false);
    btnAllNotSelect->setAutoDefault(false);
    btnOK->setDefault(true);
    OnClick(btnAllSelect, [this] { TickAll(Qt::Checked); });
    OnClick(btnAllNotSelect, [this] { TickAll(Qt::Unchecked); });
    OnClick(btnOK, [this] { accept(); });
    OnClick(btnCancel, [this] { reject(); });

    FillSheetTree(sheet, *ctvPages, true);
    SelectSheetNode(*ctvPages, sheet.GetCurrentSheet(), true);
    ctvPages->scrollToItem(ctvPages->currentItem(), QAbstractItemView::PositionAtTop);
}

void TFormSelPage::TickAll(Qt::CheckState state)
{
    for (QTreeWidgetItemIterator node(ctvPages); *node; ++node)
        (*node)->setCheckState(0, state);
}

QString TFormSelPage::Pages() const
{
    QStringList pages;
    for (QTreeWidgetItemIterator node(ctvPages); *node; ++node) {
        // A partly checked node counts as ticked too.
        if ((*node)->checkState(0) != Qt::Unchecked)
            pages.append(QString::number(PageOfNode(**node)));
    }
    return pages.join(',');
}

std::optional<QString> SelectPages(TSheetBase& sheet)
{
    TFormSelPage form(sheet, MainForm());
    // Accepting with no tick gives an empty text, which a caller can tell from the nullopt of a
    // cancel.
    return ShowModal(form) ? std::optional(form.Pages()) : std::nullopt;
}

} // namespace zorvik
