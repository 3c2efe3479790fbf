/*
 * Fills a form's unit fields from the catalogue B01, either out of a list of matches that follows
 * the typing or out of a tree in a window of its own. Both ways end in Pick, which writes code and
 * name, then has FillFromB01 fetch the remaining details by id, and lastly calls OnPicked. Double
 * clicks arrive by signal, while Enter, Down and Escape are caught by the event filter before the
 * watched widgets see them. Rows of the match list correspond by index to FMatches, so the two
 * must be filled together.
 */
#include "workbench/windows/unit_picker.h"

#include "platform/guard.h"
#include "platform/icons.h"
#include "platform/prompts.h"
#include "workbench/core/unit_catalogue.h"
#include "workbench/windows/unit_tree_view.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>

namespace zorvik {
namespace {

constexpr QSize PickerSize(220, 250);
/// From an edit that lies lower on the screen than this, the picker opens upwards.
constexpr int LowestTopForDropDown = 400;
// With more matches than this, the list keeps its height and scrolls.
constexpr int VisibleMatches = 6;

} // namespace

UnitPicker::UnitPicker(QWidget* form, const UnitFields& fields, TADOConnection& connection)
    : QObject(form), ReditCode(new QListWidget(form)), PickerWindow(new QDialog(form, Qt::Tool)),
      PickerTree(new UnitTreeView(UnitTreeView::Marks::None)),
      PickerButton(fields.Objjc->addAction(Icon("view-list-tree"), QLineEdit::TrailingPosition)), FFields(fields),
      FConnection(connection)
{
    ReditCode->setObjectName("ReditCode");
    ReditCode->setFocusPolicy(Qt::ClickFocus);
    ReditCode->setUniformItemSizes(true);
    ReditCode->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ReditCode->hide();
    PickerButton->setToolTip("从单位名录中选择");
    PickerWindow->setWindowTitle("单位名录");
    auto* layout = new QVBoxLayout(PickerWindow);
    layout->setContentsMargins({});
    layout->addWidget(PickerTree);

    // Not key releases: an input method delivers its text without any.
    connect(fields.Objjc, &QLineEdit::textEdited, this, Guarded([this](const QString& text) { ShowMatches(text); }));
    connect(ReditCode, &QListWidget::doubleClicked, this, Guarded([this] { ReditCodeDblClick(); }));
    connect(PickerTree, &QTreeWidget::doubleClicked, this, Guarded([this] { CodePickerDblClick(); }));
    OnClick(PickerButton, [this] { ShowCodePicker(); });
    // The matches cover the editors below the name, so they go as soon as the user turns to anything else.
    connect(qApp, &QApplication::focusChanged, this, [this, form](QWidget*, QWidget* now) {
        // A null widget means the focus has left the program, and one in another window may be the
        // picker tree itself, so neither closes anything.
        if (now && now->window() == form && now != FFields.Objjc && now != ReditCode)
            Hide();
    });
    for (QWidget* watched : std::initializer_list<QWidget*>{fields.Objjc, ReditCode, PickerTree})
        watched->installEventFilter(this);
}

void UnitPicker::Hide()
{
    ReditCode->hide();
    PickerWindow->hide();
}

// When the lookup itself fails, the result is false without the warning, so a caller must treat
// false as "not confirmed" rather than "told to the user".
bool UnitPicker::CheckUnitCode()
{
    bool known = false;
    if (RunIgnoringErrors([&] { known = IsCatalogueCode(FConnection, FFields.Forder->text()); }) && !known)
        ShowWarning("单位编码填写不正确");
    return known;
}

// Returning true keeps the key from the widget. If the handler throws, the flag is still false and
// the key goes on as usual.
bool UnitPicker::eventFilter(QObject* watched, QEvent* event)
{
    bool handled = false;
    if (event->type() == QEvent::KeyPress)
        RunGuarded([&] { handled = HandleKey(watched, static_cast<QKeyEvent*>(event)->key()); });
    return handled;
}

// Enter is consumed here, or it would travel on to the dialog and press its default button. Escape
// is taken just while the matches are visible; otherwise it passes on and closes the dialog as
// usual.
bool UnitPicker::HandleKey(QObject* watched, int key)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter && watched == PickerTree) {
        CodePickerDblClick();
    } else if (enter && watched == ReditCode) {
        ReditCodeDblClick();
    } else if (key == Qt::Key_Down && watched == FFields.Objjc && ReditCode->isVisible()) {
        ReditCode->setFocus();
        ReditCode->setCurrentRow(0);
    } else if (key == Qt::Key_Escape && ReditCode->isVisible()) {
        FFields.Objjc->setFocus();
        Hide();
    } else {
        return false;
    }
    return true;
}

void UnitPicker::ShowMatches(const QString& text)
{
    // Hiding first means that an empty result or a failed query leaves no matches of the earlier
    // text on the screen.
    Hide();
    if (!RunIgnoringErrors([&] { FMatches = FindCatalogueUnits(FConnection, text); }) || FMatches.empty())
        return;
    ReditCode->clear();
    for (const Unit& match : FMatches)
        ReditCode->addItem(match.Forder + " -- " + match.Objjc);
    const QWidget* edit = FFields.Objjc;
    // Three matches give three row heights plus the frame above and below; twenty give six row
    // heights and a scroll bar. Row 0 exists, because an empty result has returned already.
    const int height =
        std::min(ReditCode->count(), VisibleMatches) * ReditCode->sizeHintForRow(0) + 2 * ReditCode->frameWidth();
    // The list is a child of the form, so the point below the edit has to be translated into the
    // form's coordinates, however deeply the edit is nested.
    ReditCode->setGeometry(
        {edit->mapTo(ReditCode->parentWidget(), QPoint(0, edit->height())), QSize(edit->width(), height)});
    ReditCode->raise();
    ReditCode->show();
}

void UnitPicker::ReditCodeDblClick()
{
    if (ReditCode->currentRow() >= 0)
        Pick(FMatches[ReditCode->currentRow()], FFields.TianBaoRen);
}

void UnitPicker::ShowCodePicker()
{
    FFields.Objjc->setFocus();
    Hide();
    // The catalogue is read again at each opening. The window must have its size before it is
    // placed, as opening upwards depends on its height.
    PickerTree->SetUnits(UnitTree::Read(FConnection, "B01"));
    PickerWindow->resize(PickerSize);
    PlaceCodePicker();
    PickerWindow->show();
    if (QTreeWidgetItem* first = PickerTree->topLevelItem(0))
        first->setExpanded(true);
}

void UnitPicker::PlaceCodePicker()
{
    const int editHeight = FFields.Objjc->height();
    constexpr int Margin = 5;
    // The corner starts at the edit's lower edge. With that at 500, an edit 24 high and a window
    // 280 high, the top moves to 500 - (280 + 24 + 5) = 191, so the window ends at 471, 5 above
    // the edit's upper edge at 476.
    QPoint corner = FFields.Objjc->mapToGlobal(QPoint(-Margin, editHeight));
    if (corner.y() > LowestTopForDropDown)
        corner.ry() -= PickerWindow->frameGeometry().height() + editHeight + Margin;
    PickerWindow->move(corner);
}

void UnitPicker::CodePickerDblClick()
{
    if (const Unit* entry = PickerTree->SelectedUnit())
        Pick(*entry, FFields.Objjc);
    Hide();
}

void UnitPicker::Pick(const Unit& entry, QWidget* focus)
{
    // Code and name are set before the details are read, so they stand even if that read fails.
    // Setting them by program emits no textEdited, so it neither starts a new search nor tells the
    // form of a change; OnPicked does the latter.
    FFields.Forder->setText(entry.Forder);
    FFields.Objjc->setText(entry.Objjc);
    RunIgnoringErrors([&] { FillFromB01(entry.ObjId); });
    // The focus moves before the list and the tree vanish, since Qt would otherwise pass it from a
    // hidden widget to some neighbour. The tree has its own window, so the form must be activated
    // as well.
    focus->setFocus();
    Hide();
    focus->activateWindow();
    if (OnPicked)
        OnPicked();
}

void UnitPicker::FillFromB01(int objId)
{
    std::optional<Unit> entry = ReadCatalogueUnit(FConnection, objId);
    if (!entry)
        return;
    // A nature or industry that the form's lists don't offer is replaced by the current choice, so
    // that showing the entry leaves that list as it was.
    if (FFields.DWXZ->findText(entry->DWXZ) < 0)
        entry->DWXZ = FFields.DWXZ->currentText();
    if (FFields.HYFL->findText(entry->HYFL) < 0)
        entry->HYFL = FFields.HYFL->currentText();
    FFields.Show(*entry);
}

} // namespace zorvik
