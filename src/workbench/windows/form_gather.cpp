/*
 * Fills a grid of check boxes with the direct subordinates of a unit and stores the ticked ones as
 * the choice for a sum. LoadChildren reads the units into FUnits and makes one row for each, so a
 * row number is also the index into that vector and the rows must never be sorted. Ticks live in
 * the grid alone until BOkClick copies them into the units. Keys held in the grid set FSweep
 * through the event filter, and the change of the current cell then applies it.
 */
#include "workbench/windows/form_gather.h"

#include "platform/guard.h"
#include "platform/prompts.h"
#include "workbench/core/summing.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace zorvik {
namespace {

enum Column { ChosenColumn, CodeColumn, NameColumn, ColumnCount };

QTableWidgetItem* ReadOnlyCell(const QString& text)
{
    auto* cell = new QTableWidgetItem(text);
    // Leaving out the editable flag keeps codes and names from being typed over.
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return cell;
}

} // namespace

TFormGather::TFormGather(TADOConnection& connection, TableSet tables, QWidget* parent)
    : QDialog(parent), DBGrid(new QTableWidget(0, ColumnCount)), FConnection(connection), FTables(tables)
{
    setObjectName("FormGather");
    setWindowTitle("选择要汇总的单位");
    resize(520, 400);
    DBGrid->setObjectName("DBGrid");
    DBGrid->setHorizontalHeaderLabels({"选择", "编码", "单位名称"});
    DBGrid->verticalHeader()->hide();
    DBGrid->horizontalHeader()->setStretchLastSection(true);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->setAlternatingRowColors(true);
    DBGrid->setTabKeyNavigation(false);
    DBGrid->installEventFilter(this);
    connect(DBGrid, &QTableWidget::currentCellChanged, this, [this](int row, int column, int previousRow) {
        // Only the row that is reached changes, and only in the check column. Going from row 2 to
        // row 3 with Ctrl held ticks row 3 and leaves row 2 as it was.
        if (FSweep && column == ChosenColumn && row != previousRow)
            Choose(row, *FSweep);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    const auto addButton = [&](const char* name, const QString& caption, std::function<void()> handler) {
        auto* button = new QPushButton(caption);
        button->setObjectName(name);
        OnClick(button, std::move(handler));
        buttons->addWidget(button);
        return button;
    };
    addButton("Button3", "全选", [this] { ChooseAll(true); });
    addButton("Button4", "全不选", [this] { ChooseAll(false); });
    buttons->addStretch();
    addButton("BOk", "确定", [this] { BOkClick(); })->setDefault(true);
    addButton("BCancel", "取消", [this] { reject(); });
}

int TFormGather::LoadChildren(int parentId)
{
    FUnits = ReadSubordinates(FConnection, FTables, parentId);
    DBGrid->setRowCount(static_cast<int>(FUnits.size()));
    for (int row = 0; row < DBGrid->rowCount(); ++row) {
        QTableWidgetItem* box = ReadOnlyCell({});
        box->setFlags(box->flags() | Qt::ItemIsUserCheckable);
        DBGrid->setItem(row, ChosenColumn, box);
        DBGrid->setItem(row, CodeColumn, ReadOnlyCell(FUnits[row].Forder));
        DBGrid->setItem(row, NameColumn, ReadOnlyCell(FUnits[row].Objjc));
    }
    // Must follow the loop, because Choose uses the items without testing that they exist.
    ChooseAll(true);
    DBGrid->resizeColumnToContents(ChosenColumn);
    // Starts in the check column, as a sweep works in no other.
    DBGrid->setCurrentCell(0, ChosenColumn);
    return DBGrid->rowCount();
}

void TFormGather::Choose(int row, bool chosen)
{
    DBGrid->item(row, ChosenColumn)->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
}

void TFormGather::ChooseAll(bool chosen)
{
    for (int row = 0; row < DBGrid->rowCount(); ++row)
        Choose(row, chosen);
}

void TFormGather::BOkClick()
{
    for (int row = 0; row < DBGrid->rowCount(); ++row)
        FUnits[row].Visible = DBGrid->item(row, ChosenColumn)->checkState() == Qt::Checked;
    // This is also true of an empty list. The dialog then stays open and the stored choice is
    // untouched.
    if (std::ranges::none_of(FUnits, &Unit::Visible))
        return ShowInformation("没有选择下级单位，无法进行汇总。");
    StoreSumChoice(FConnection, FTables, FUnits);
    accept();
}

void TFormGather::DBGridKeyDown(const QKeyEvent& key)
{
    // A plain arrow key changes nothing: looking through the list must not drop units from the sum.
    if (key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))
        FSweep = key.modifiers().testFlag(Qt::ControlModifier);
}

bool TFormGather::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the key before the grid does, so FSweep is set by the time an arrow key
    // moves the current cell. Releasing any key clears it, and the next press with Ctrl or Shift
    // sets it again.
    if (event->type() == QEvent::KeyPress)
        DBGridKeyDown(*static_cast<QKeyEvent*>(event));
    else if (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusOut)
        FSweep.reset();
    return QDialog::eventFilter(watched, event);
}

} // namespace zorvik
