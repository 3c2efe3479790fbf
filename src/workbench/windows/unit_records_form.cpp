/*
 * Shows one unit's rows of a query in a grid and edits the current one through the editors below
 * it. Typing puts the query in edit and marks the editor as changed, but the text reaches the
 * query in PostPending, just before the post. The buttons and the grid work through Perform, which
 * runs the operation under the guard and then redraws rows, record and buttons. FShowing is set
 * during that redraw, so the change handlers don't take it for user input. A derived form must add
 * at least one editor before the window is used, because inserting and editing put the focus on
 * the first.
 */
#include "workbench/windows/unit_records_form.h"

#include "platform/error.h"
#include "platform/guard.h"
#include "platform/icons.h"
#include "platform/prompts.h"
#include "workbench/windows/input_limits.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTableWidget>

#include <algorithm>

namespace zorvik {
namespace {

constexpr int EditorsPerRow = 3;
constexpr int GridHeight = 220;
/// The columns' widths were chosen for a smaller type than the interface's.
constexpr double WidthScale = 1.25;

QPushButton* MakeButton(const QString& name, const QString& caption, const QString& icon)
{
    auto* button = new QPushButton(Icon(icon), caption);
    button->setObjectName(name);
    // In a dialog, an auto-default button takes over Enter when it gets the focus. Switching that
    // off leaves Enter to BtnPost, the declared default.
    button->setAutoDefault(false);
    return button;
}

// The cast holds because AddEdit and AddList create nothing but line edits and combo boxes.
QString TextOf(const QWidget* editor)
{
    const auto* list = qobject_cast<const QComboBox*>(editor);
    return list ? list->currentText() : static_cast<const QLineEdit*>(editor)->text();
}

void ShowText(QWidget* editor, const QString& text)
{
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // A stored value that the list doesn't offer is shown, and kept until another is chosen.
        list->setPlaceholderText(text);
        // An unknown text gives index -1, which selects nothing and lets the placeholder appear.
        // TextOf then returns an empty string, which is why PostPending must skip editors that
        // weren't changed.
        list->setCurrentIndex(list->findText(text));
    } else {
        static_cast<QLineEdit*>(editor)->setText(text);
    }
}

} // namespace

UnitRecordsForm::UnitRecordsForm(TADOConnection& connection, const Unit& unit, const QString& sql,
                                 std::vector<Column> columns, QWidget* parent)
    : QDialog(parent), UnitId(unit.ObjId), ADOQuery1(&connection, sql, {unit.ObjId}), Edit1(new QLineEdit(unit.Objjc)),
      DBGridEh1(new QTableWidget), BtnInsert(MakeButton("BtnInsert", "增加", "list-add")),
      BtnEdit(MakeButton("BtnEdit", "编辑", "document-edit")),
      BtnDelete(MakeButton("BtnDelete", "删除", "list-remove")),
      BtnPost(MakeButton("BtnPost", "保存", "document-save")), BtnCancel(MakeButton("BtnCancel", "取消", "edit-undo")),
      FColumns(std::move(columns)), FPanel(new QGridLayout)
{
    Edit1->setObjectName("Edit1");
    Edit1->setReadOnly(true);
    Edit1->setFocusPolicy(Qt::ClickFocus);
    BuildGrid();

    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel("单位名称:"));
    heading->addWidget(Edit1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {BtnInsert, BtnEdit, BtnDelete, BtnPost, BtnCancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(DBGridEh1, 1);
    layout->addLayout(FPanel);
    layout->addLayout(buttons);
    BtnPost->setDefault(true);

    // The derived form checks and completes the record first and may refuse it by throwing. The
    // unit's id is written last, so a posted row belongs to this unit whatever the derived form
    // has set.
    ADOQuery1.BeforePost = [this](TADOQuery&) {
        ADOQuery1BeforePost();
        ADOQuery1.SetField("statunit", UnitId);
    };
    ADOQuery1.BeforeDelete = [this](TADOQuery&) { ADOQuery1BeforeDelete(); };
    OnClick(BtnInsert, [this] { InsertClick(); });
    OnClick(BtnEdit, [this] {
        // The focus leaves the button before Perform disables it; Qt would otherwise move the
        // focus on to another widget by itself.
        FEditors.front().Widget->setFocus();
        Perform([this] { ADOQuery1.Edit(); });
    });
    OnClick(BtnDelete, [this] { Perform([this] { ADOQuery1.Delete(); }); });
    OnClick(BtnPost, [this] { Perform([this] { PostPending(); }); });
    OnClick(BtnCancel, [this] { Perform([this] { ADOQuery1.Cancel(); }); });
}

// Escape and the window's close button end here too. A record in edit in which nothing was changed
// is dropped without a question. After "yes", a refused post keeps the window open with the input
// still in place.
void UnitRecordsForm::reject()
{
    if (Editing() && std::ranges::any_of(FEditors, &Editor::Changed)) {
        const Answer answer = AskYesNoCancel("数据已经改变，要保存吗？");
        if (answer == Answer::Cancel || (answer == Answer::Yes && !Perform([this] { PostPending(); })))
            return;
    }
    QDialog::reject();
}

QLineEdit* UnitRecordsForm::AddEdit(const QString& name, const QString& field, const QString& label)
{
    auto* edit = new QLineEdit;
    AddEditor(name, field, label, edit);
    // Connected after AddEditor, so that EditorChanged finds the widget in FEditors.
    connect(edit, &QLineEdit::textChanged, this, Guarded([this, edit] { EditorChanged(edit); }));
    return edit;
}

QComboBox* UnitRecordsForm::AddList(const QString& name, const QString& field, const QString& label,
                                    const QStringList& items)
{
    auto* list = new QComboBox;
    // Filling an empty combo box moves its index from -1 to 0 and emits the change signal. The
    // items therefore go in before the handler is connected, or the query would be put in edit
    // while the form is still being built.
    list->addItems(items);
    AddEditor(name, field, label, list);
    connect(list, &QComboBox::currentIndexChanged, this, Guarded([this, list] { EditorChanged(list); }));
    return list;
}

void UnitRecordsForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, as when a minimised window is restored.
    // Reopening the query then would throw away the record in edit.
    if (!event->spontaneous())
        Perform([this] { FormShow(); });
}

void UnitRecordsForm::AddEditor(const QString& name, const QString& field, const QString& label, QWidget* widget)
{
    // Each editor takes two grid columns, label and widget. The fifth finds four before it: row 4
    // / 3 = 1, column 4 % 3 * 2 = 2, so its label stands in column 2 and its widget in column 3.
    const int row = static_cast<int>(FEditors.size()) / EditorsPerRow;
    const int column = static_cast<int>(FEditors.size()) % EditorsPerRow * 2;
    widget->setObjectName(name);
    FPanel->addWidget(new QLabel(label), row, column, Qt::AlignRight);
    FPanel->addWidget(widget, row, column + 1);
    FPanel->setColumnStretch(column + 1, 1);
    // Qt orders tabs just among widgets of one window, so the widget must have been added to the
    // panel, which makes it a child of the dialog, before this call.
    setTabOrder(FEditors.empty() ? DBGridEh1 : FEditors.back().Widget, widget);
    FEditors.push_back({field, widget});
}

void UnitRecordsForm::BuildGrid()
{
    DBGridEh1->setObjectName("DBGridEh1");
    DBGridEh1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridEh1->setTabKeyNavigation(false);
    DBGridEh1->setAlternatingRowColors(true);
    DBGridEh1->verticalHeader()->hide();
    DBGridEh1->horizontalHeader()->setHighlightSections(false);
    DBGridEh1->setColumnCount(static_cast<int>(FColumns.size()));
    for (int index = 0; const Column& column : FColumns) {
        // The "|" becomes a line break, which puts the upper title above the lower one in a single
        // header cell. A width of 80 becomes 100 in the next line.
        DBGridEh1->setHorizontalHeaderItem(index, new QTableWidgetItem(QString(column.Title).replace(u'|', u'\n')));
        DBGridEh1->setColumnWidth(index++, qRound(column.Width * WidthScale));
    }
    // Measured from the chosen widths, before the last column is allowed to stretch.
    DBGridEh1->setMinimumSize(DBGridEh1->horizontalHeader()->length() + 2 * DBGridEh1->frameWidth(), GridHeight);
    DBGridEh1->horizontalHeader()->setStretchLastSection(true);
    connect(DBGridEh1, &QTableWidget::itemSelectionChanged, this, Guarded([this] { GridRowChanged(); }));
}

// The field definitions come from the open query, so the length limits can't be set in the
// constructor. An edit that already has a validator keeps it, and fields that aren't text get no
// limit here.
void UnitRecordsForm::FormShow()
{
    ADOQuery1.Open();
    for (const Editor& editor : FEditors) {
        const TFieldDef& field = ADOQuery1.Fields()[RequireField(ADOQuery1.Fields(), editor.Field)];
        auto* edit = qobject_cast<QLineEdit*>(editor.Widget);
        if (edit && !edit->validator() && field.DataType == ftWideString)
            LimitTyping(edit, field.Size);
    }
}

// Perform would be wrong here: on success it calls ShowRecord, which would replace what is being
// typed with the stored value and clear the mark.
void UnitRecordsForm::EditorChanged(QWidget* widget)
{
    if (FShowing)
        return;
    std::ranges::find(FEditors, widget, &Editor::Widget)->Changed = true;
    ADOQuery1.Edit();
    EnableButtons();
}

void UnitRecordsForm::GridRowChanged()
{
    const QModelIndexList selected = DBGridEh1->selectionModel()->selectedRows();
    if (FShowing || selected.isEmpty())
        return;
    Perform([&] {
        // Moving to another row saves the record in edit first. If that is refused, SetRecNo isn't
        // reached and ShowRows moves the selection back to the record. Grid rows count from 0 and
        // records from 1.
        PostPending();
        ADOQuery1.SetRecNo(selected.front().row() + 1);
    });
}

void UnitRecordsForm::InsertClick()
{
    // The pending record is posted in a step of its own. When it is refused, PostPending may have
    // put the focus on the faulty editor, and it must stay there.
    if (!Perform([this] { PostPending(); }))
        return;
    FEditors.front().Widget->setFocus();
    Perform([this] { ADOQuery1.Insert(); });
}

void UnitRecordsForm::PostPending()
{
    if (!Editing())
        return;
    for (const Editor& editor : FEditors) {
        try {
            // Unchanged fields are not written, so a stored value that a list doesn't offer
            // survives the edit.
            if (editor.Changed)
                ADOQuery1.SetField(editor.Field, TextOf(editor.Widget).trimmed());
        } catch (const Error&) {
            editor.Widget->setFocus();
            // For the message, "A|B" yields "B" and a title without a bar yields itself. The field
            // of an editor must therefore also be a column of the grid.
            const QString title = std::ranges::find(FColumns, editor.Field, &Column::Field)->Title.section(u'|', -1);
            throw Error(QString("“%1”不是有效的%2。").arg(TextOf(editor.Widget), title));
        }
    }
    ADOQuery1.Post();
}

void UnitRecordsForm::ADOQuery1BeforeDelete()
{
    // Any answer but OK throws, which is how a BeforeDelete handler stops the deletion.
    if (Prompt().Message({"确认要删除所选的记录吗？", "询问", MessageIcon::Question, MessageButtons::OkCancel,
                          Answer::Cancel}) != Answer::Ok)
        throw SilentAbort();
}

bool UnitRecordsForm::Perform(const std::function<void()>& operation)
{
    const bool done = RunGuarded(operation);
    // Set after the operation and restored on leaving. Without it, selecting the row in ShowRows
    // would call GridRowChanged, and filling the editors would put the record in edit again.
    const QScopedValueRollback showing(FShowing, true);
    RunIgnoringErrors([&] {
        // The rows are redrawn after a failure too, so that the selection returns to the record
        // the query really stands on.
        ShowRows();
        // What was typed into a refused record stays, to be corrected.
        if (done)
            ShowRecord();
    });
    EnableButtons();
    return done;
}

bool UnitRecordsForm::Editing() const
{
    return ADOQuery1.State() == dsEdit || ADOQuery1.State() == dsInsert;
}

void UnitRecordsForm::ShowRows()
{
    DBGridEh1->setRowCount(ADOQuery1.RecordCount());
    for (int row = 0; row < ADOQuery1.RecordCount(); ++row) {
        for (int index = 0; const Column& column : FColumns) {
            const Value& value = ADOQuery1.RecordAt(row + 1)[column.Field];
            auto* item = new QTableWidgetItem(value.AsTrimmed());
            item->setToolTip(item->text());
            item->setTextAlignment(Qt::AlignVCenter |
                                   (value.GetKind() == Value::Kind::Text ? Qt::AlignLeft : Qt::AlignRight));
            DBGridEh1->setItem(row, index++, item);
        }
    }
    // A record being inserted has no row to point at, so nothing is selected. Otherwise the
    // current column is kept, with column 0 in place of the -1 that means no cell was current.
    if (ADOQuery1.State() == dsInsert)
        DBGridEh1->clearSelection();
    else
        DBGridEh1->setCurrentCell(ADOQuery1.RecNo() - 1, std::max(DBGridEh1->currentColumn(), 0),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Must run with FShowing set, as it does in Perform, or each text set here would count as a change
// by the user.
void UnitRecordsForm::ShowRecord()
{
    for (Editor& editor : FEditors) {
        ShowText(editor.Widget, ADOQuery1.FieldByName(editor.Field).AsTrimmed());
        editor.Changed = false;
    }
}

void UnitRecordsForm::EnableButtons()
{
    // Edit and delete need a stored record at rest. Insert stays available during an edit because
    // InsertClick posts first, and the editors stay enabled while browsing because typing is
    // itself a way to start an edit.
    const bool onRecord = ADOQuery1.State() == dsBrowse && !ADOQuery1.IsEmpty();
    BtnInsert->setEnabled(ADOQuery1.Active());
    BtnEdit->setEnabled(onRecord);
    BtnDelete->setEnabled(onRecord);
    BtnPost->setEnabled(Editing());
    BtnCancel->setEnabled(Editing());
    for (const Editor& editor : FEditors)
        editor.Widget->setEnabled(ADOQuery1.Active());
}

} // namespace zorvik
