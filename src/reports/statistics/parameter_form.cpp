/*
 * Asks for parameter values in a two-column grid and, for a parameter that has a CodeSQL, offers
 * codes in a floating tool window. Typing writes straight into FParams, and so does a choice from
 * the list through ChooseCode. The rows share QueryCode and the tool window, and FCodeRow tells
 * whose codes were last opened there. An event filter on the editors steers the keyboard and hides
 * the window. ShowParamForm hands back the edited list when the dialog is accepted.
 */
#include "reports/statistics/parameter_form.h"

#include "framework/metadata/code_table.h"
#include "framework/metadata/code_view.h"
#include "platform/application.h"
#include "platform/busy.h"
#include "platform/guard.h"
#include "platform/prompts.h"
#include "reports/statistics/report_cell_info.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

namespace zorvik {
namespace {

enum GridColumn { NameColumn, ValueColumn, ColumnCount };
constexpr int NameColumnWidth = 140;
constexpr QSize CodeWindowSize(240, 220);

} // namespace

// Members are initialised in the order of their declaration, so sgParam reads params.size() before
// FParams, declared after it, takes the list over.
TFormParam::TFormParam(TADOConnection& connection, StatParams params, QWidget* parent)
    : QDialog(parent), QueryCode(&connection), sgParam(new QTableWidget(static_cast<int>(params.size()), ColumnCount)),
      ToolWinSelection(new QWidget(this, Qt::Tool)), Codes(new CodeView(QueryCode, {})), btnOK(new QPushButton("确定")),
      btnCancel(new QPushButton("取消")), FParams(std::move(params))
{
    setObjectName("FormParam");
    setWindowTitle("输入参数");
    QueryCode.LockType = ltReadOnly;
    BuildLayout();
    for (int row = 0; row < sgParam->rowCount(); ++row)
        AddParam(row);
    if (!FParams.empty())
        Editor(0).setFocus();

    Codes->OnChoose = [this] { ChooseCode(); };
    btnOK->setDefault(true);
    OnClick(btnOK, [this] { accept(); });
    OnClick(btnCancel, [this] { reject(); });
}

// The code window would outlive the query that it shows.
TFormParam::~TFormParam()
{
    delete ToolWinSelection;
}

void TFormParam::BuildLayout()
{
    resize(420, 260);
    sgParam->horizontalHeader()->hide();
    sgParam->horizontalHeader()->setStretchLastSection(true);
    sgParam->verticalHeader()->hide();
    sgParam->setColumnWidth(NameColumn, NameColumnWidth);
    sgParam->setSelectionMode(QAbstractItemView::NoSelection);
    sgParam->setFocusPolicy(Qt::NoFocus);
    sgParam->setTabKeyNavigation(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sgParam);
    layout->addLayout(buttons);

    ToolWinSelection->setWindowTitle("选择");
    // The user goes on typing in the grid while the list follows.
    ToolWinSelection->setAttribute(Qt::WA_ShowWithoutActivating);
    ToolWinSelection->resize(CodeWindowSize);
    auto* codeLayout = new QVBoxLayout(ToolWinSelection);
    codeLayout->setContentsMargins({});
    codeLayout->addWidget(Codes);
}

void TFormParam::AddParam(int row)
{
    const TVekStatParam& param = FParams[row];
    auto* name = new QTableWidgetItem(param.Name);
    name->setFlags(Qt::ItemIsEnabled);
    name->setBackground(palette().window());
    sgParam->setItem(row, NameColumn, name);

    auto* editor = new QLineEdit(param.DisplayValue);
    editor->setFrame(false);
    if (!param.CodeSQL.isEmpty())
        editor->setToolTip("双击选择代码");
    sgParam->setCellWidget(row, ValueColumn, editor);
    editor->installEventFilter(this);
    // The editor must be in the grid by now, since setTabOrder links widgets of one window. Row 0
    // follows the Cancel button, a later row the one above it.
    setTabOrder(row > 0 ? static_cast<QWidget*>(&Editor(row - 1)) : btnCancel, editor);
    // textEdited reports typing but not setText, so the text that ChooseCode puts in does not open
    // the list again.
    connect(editor, &QLineEdit::textEdited, this,
            Guarded([this, row](const QString& text) { ValueEdited(row, text); }));
}

QLineEdit& TFormParam::Editor(int row) const
{
    return *static_cast<QLineEdit*>(sgParam->cellWidget(row, ValueColumn));
}

void TFormParam::ValueEdited(int row, const QString& text)
{
    TVekStatParam& param = FParams[row];
    param.Value = param.DisplayValue = text;
    if (param.CodeSQL.isEmpty() || row == FFailedRow)
        return;
    // The query runs again when the window is closed or holds another row's codes; otherwise a key
    // just changes the search text.
    if (ToolWinSelection->isHidden() || row != FCodeRow)
        OpenCodeWindow(row);
    Codes->SetSearchText(text);
}

bool TFormParam::eventFilter(QObject* watched, QEvent* event)
{
    bool handled = false;
    if (auto* editor = qobject_cast<QLineEdit*>(watched); editor && isVisible()) {
        // Cell widgets are children of the viewport, whose coordinates rowAt expects; it gives -1
        // where there is no row.
        const int row = sgParam->rowAt(editor->geometry().center().y());
        RunGuarded([&] { handled = row >= 0 && EditorEvent(row, *event); });
    }
    return handled || QDialog::eventFilter(watched, event);
}

bool TFormParam::EditorEvent(int row, const QEvent& event)
{
    // Focus returning to the row whose codes are open leaves the window alone, while focus on
    // another row hides it. A press hides it too, so a double click first closes the window and
    // then opens it at the value.
    if (event.type() == QEvent::MouseButtonPress || (event.type() == QEvent::FocusIn && row != FCodeRow)) {
        ToolWinSelection->hide();
    } else if (event.type() == QEvent::MouseButtonDblClick && !FParams[row].CodeSQL.isEmpty()) {
        ShowCodesAtValue(row);
        return true;
    }
    return event.type() == QEvent::KeyPress && EditorKey(row, static_cast<const QKeyEvent&>(event).key());
}

bool TFormParam::EditorKey(int row, int key)
{
    const bool codesShown = !ToolWinSelection->isHidden();
    // Consumed here, these keys close just the code window; passed on, they would press the
    // default button or reject the dialog.
    if (codesShown && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)) {
        ToolWinSelection->hide();
    } else if (codesShown && key == Qt::Key_Down) {
        ToolWinSelection->activateWindow();
        Codes->currentWidget()->setFocus();
    } else if (key == Qt::Key_Down || key == Qt::Key_Up) {
        // The selection stops at the ends: with 3 rows, Down on row 2 gives clamp(3, 0, 2) = 2.
        const int next = std::clamp(row + (key == Qt::Key_Down ? 1 : -1), 0, sgParam->rowCount() - 1);
        // With the tab reason a QLineEdit selects its text, so typing replaces the old value.
        Editor(next).setFocus(Qt::TabFocusReason);
    } else {
        return false;
    }
    return true;
}

void TFormParam::OpenCodeWindow(int row)
{
    const CursorScope busy;
    ToolWinSelection->hide();
    // Set before the query runs and cleared after it, so an exception in between leaves the row
    // marked and ValueEdited stops opening it. A double click still tries again.
    FFailedRow = row;
    {
        const ReadOnlyScope readOnly(*QueryCode.Connection);
        QueryCode.Open(FParams[row].CodeSQL);
    }
    Codes->SetSearchText({});
    FFailedRow.reset();
    FCodeRow = row;
    const QRect cell(Editor(row).mapToGlobal(QPoint()), Editor(row).size());
    ToolWinSelection->move(
        TVekCodeTableObject::PickerPosition(cell, ToolWinSelection->frameSize(), screen()->geometry()));
    ToolWinSelection->show();
}

void TFormParam::ShowCodesAtValue(int row)
{
    OpenCodeWindow(row);
    const Values value = {FParams[row].Value};
    // objname is tried first and objjc is the fallback; a value found in neither leaves the list
    // open as it is.
    if (QueryCode.Locate("objname", value) || QueryCode.Locate("objjc", value))
        Codes->ShowCurrentRecord();
}

void TFormParam::ChooseCode()
{
    ToolWinSelection->hide();
    TVekStatParam& param = FParams[FCodeRow];
    param.Value = param.DisplayValue = QueryCode.FieldByName("objname").AsTrimmed();
    Editor(FCodeRow).setText(param.DisplayValue);
    activateWindow();
    Editor(FCodeRow).setFocus();
}

void TFormParam::hideEvent(QHideEvent* event)
{
    ToolWinSelection->hide();
    QDialog::hideEvent(event);
}

std::optional<StatParams> ShowParamForm(TADOConnection& connection, TSheetBase& sheet)
{
    StatParams params = TReportCellInfo::ScanParamCells(sheet);
    // A book without parameters gives an empty list and no dialog, which differs from the nullopt
    // of a cancel.
    if (params.empty())
        return params;
    TFormParam form(connection, std::move(params), MainForm());
    return ShowModal(form) ? std::optional(form.Params()) : std::nullopt;
}

} // namespace zorvik
