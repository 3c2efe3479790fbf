/*
 * Joins a book's sheet interface to the editor frame that shows it. The constructor links the two,
 * then hooks the inner control's events and registers two formula functions with its document.
 * Selection and sheet events first update the frame and the modified mark, and then go on to the
 * component's own handlers with the inner control as sender. From that sender, or from a sheet, Of
 * finds the way back to the component, which is also how QuietSheetChanges reaches the handler it
 * detaches.
 */
#include "sheet/cell5_control.h"

#include "sheet/frame/frame_cell5.h"
#include "spreadsheet/view/cell5.h"

#include <QBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zorvik {
namespace {

constexpr QSize InitialSize(100, 100);

constexpr const char* SetSheetLabelRegistration =
    "\"设置页签显示内容\" String SetSheetLabel( String str, Double SheetIndex] )\r\n"
    "BEGIN_HELP\r\n"
    "SetSheetLabel(String str, Double SheetIndex)\r\n"
    "本函数用来设置页签显示内容\r\n"
    "END_HELP";
constexpr const char* SerialNumberRegistration =
    "\"序号填充函数\" Double NO(Double StartNO,Double StepLen])\r\n"
    "BEGIN_HELP\r\n"
    "Double NO(Double StartNO,Double StepLen)\r\n"
    "本函数用来序号填充,针对第一个设置此公式的单元格(左第一或上第一),显示StartNO,连续的单元格内有此函数,"
    "根据StepLen参照上一个单元格的值\r\n"
    "END_HELP";

/// SetSheetLabel(str, SheetIndex), whose sheets count from 1.
CellValue LabelSheet(Document& document, const FunctionCall& call)
{
    // Clamped before the cast, since converting a double outside int's range is undefined. 2.7 is
    // floored to 2 and labels index 1; 0 and negative numbers give index -1, and huge ones give
    // MaxSheetCount.
    const double number = std::clamp<double>(std::floor(call.Argument(1).Number()), 0, MaxSheetCount + 1);
    document.SetSheetLabel(static_cast<int>(number) - 1, call.Argument(0).Text());
    return {};
}

/// NO(StartNO, StepLen): counts down a run of cells that hold the same formula.
CellValue SerialNumber(const Document& document, const FunctionCall& call)
{
    const QString formula = document.Structure().CellAt(call.At).FormulaText();
    const Cell& above = document.CellAt({call.At.Col, call.At.Row - 1, call.At.Sheet});
    // The run goes on only while the cell directly above holds the same formula text, whatever its
    // case. With NO(10,5) in three cells of a column, the first shows 10, the next 15 and the last
    // 20.
    const bool continues = above.HasFormula() && above.FormulaText().compare(formula, Qt::CaseInsensitive) == 0;
    return continues ? above.Content.Number() + call.Argument(1).Number() : call.Argument(0).Number();
}

} // namespace

// Members are initialised in the order of their declaration: Sheet and Frame must stay declared
// before the handler references, which bind to members of those two objects.
TCell5Control::TCell5Control(QWidget* parent)
    : QWidget(parent), Sheet(std::make_unique<TCellSheet>()), Frame(new TFrameCell5(this)),
      OnMoveCellBefore(Frame->MoveCellBefore), OnMoveCellAfter(Frame->MoveCellAfter)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(Frame);
    setFocusProxy(Frame->Cell5);
    resize(InitialSize);

    Frame->setObjectName(objectName() + "_FrameCell");
    Frame->SetZeroMenuVisible(true);
    // Until this is set, Of(sheet) finds no component for the sheet.
    Sheet->CellControl = Frame->Cell5;
    Sheet->SetControlFlag(true);
    Frame->SetSheet(Sheet.get());
    // Hooked after SetSheet, so that events raised while the frame takes the sheet do not reach
    // these handlers and mark the new book modified.
    HookControl();
    RegisterSheetFunctions();
}

// Left to QWidget, the child frame would be deleted only after this class's members, Sheet
// included, are gone. Deleting it here also takes it off the parent's list of children, so it is
// not deleted twice.
TCell5Control::~TCell5Control()
{
    // The frame's control holds handlers that use this object's members.
    delete Frame;
}

// Climbs exactly two parents, from control to frame to component. A widget put between them would
// make this return null.
TCell5Control* TCell5Control::Of(const TCell5* control)
{
    const QWidget* frame = control ? control->parentWidget() : nullptr;
    return frame ? dynamic_cast<TCell5Control*>(frame->parentWidget()) : nullptr;
}

void TCell5Control::HookControl()
{
    TCell5* const control = Frame->Cell5;
    control->OnSelChanged = [this](const Block& selection) { HandleSelChanged(selection); };
    control->OnSheetChanged = [this](int oldSheet, int newSheet) { HandleSheetChanged(oldSheet, newSheet); };
    control->OnChangeCell = [this](CellAddress at, const QString& text) { HandleChangeCell(at, text); };
    control->OnMouseLClick = [this](CellPos at, bool isDown) { HandleMouseLClick(at, isDown); };
    control->OnMouseRClick = [this](CellPos at, bool isDown) { HandleMouseRClick(at, isDown); };
    control->OnMouseDClick = [this](CellPos at) { HandleMouseDClick(at); };
    // These two give the control an answer, so they go through Allows rather than Notify.
    control->OnAllowSizeCol = [=, this](CellPos at) { return Allows(OnAllowSizeCol, control, at.Col, at.Row); };
    control->OnAllowSizeRow = [=, this](CellPos at) { return Allows(OnAllowSizeRow, control, at.Col, at.Row); };
}

void TCell5Control::HandleSelChanged(const Block& selection)
{
    Frame->UpdateToolbarState(selection.Col2, selection.Row2, CurrentSheetIndex, ToolbarState::Cell);
    // Marked before the handler runs, so a handler can still clear the mark with
    // SetModified(false).
    if (NavigationModifies)
        Sheet->SetModified(true);
    Notify(OnSelChanged, Frame->Cell5, selection.Col1, selection.Row1, selection.Col2, selection.Row2);
}

void TCell5Control::HandleSheetChanged(int oldSheet, int newSheet)
{
    Frame->ShowCurrentState();
    if (NavigationModifies)
        Sheet->SetModified(true);
    Notify(OnSheetChanged, Frame->Cell5, oldSheet, newSheet);
}

void TCell5Control::HandleChangeCell(CellAddress at, const QString& text) const
{
    // The sheet number in `at` is not passed on; the handler gets only the column and row.
    Notify(OnCellChanged, Frame->Cell5, at.Col, at.Row, text);
}

void TCell5Control::HandleMouseLClick(CellPos at, bool isDown) const
{
    Notify(OnMouseLClick, Frame->Cell5, at.Col, at.Row, isDown);
}

void TCell5Control::HandleMouseRClick(CellPos at, bool isDown) const
{
    Notify(OnMouseRClick, Frame->Cell5, at.Col, at.Row, isDown);
}

void TCell5Control::HandleMouseDClick(CellPos at) const
{
    Notify(OnMouseDClick, Frame->Cell5, at.Col, at.Row);
}

void TCell5Control::RegisterSheetFunctions()
{
    Document& document = Frame->Cell5->Doc();
    for (const char* registration : {SetSheetLabelRegistration, SerialNumberRegistration}) {
        // The function keeps references to this object and to the document, so neither may go away
        // while formulas can still be calculated.
        document.RegisterFunction(ParseFunctionRegistration(registration), [this, &document](const FunctionCall& call) {
            return CalcSheetFunction(document, call);
        });
    }
}

CellValue TCell5Control::CalcSheetFunction(Document& document, const FunctionCall& call) const
{
    // Any name but NO is handled as SetSheetLabel, so another registered function needs its own
    // branch here. The handler is told afterwards and cannot change the result.
    const CellValue result = call.Function.Name == "NO" ? SerialNumber(document, call) : LabelSheet(document, call);
    Notify(OnCalcFunc, Frame->Cell5, call.At.Col, call.At.Row, call.At.Sheet, call.Function.Name,
           static_cast<int>(call.Function.Result), static_cast<int>(call.Arguments.size()));
    return result;
}

void TCell5Control::SetToolBarVisible(bool visible)
{
    // Acts only on a change. The field starts true, so a first call with true does nothing.
    if (std::exchange(FToolBarVisible, visible) != visible)
        Frame->SetDockVisible(visible);
}

void TCell5Control::SetStatusBarVisible(bool visible)
{
    // Passed on even when the value is unchanged: the field starts false while the bar is visible,
    // so a comparison would swallow the first request to hide it.
    FStatusBarVisible = visible;
    Frame->SetStatusBarVisible(visible);
}

bool TCell5Control::EditLabelMenuVisible() const
{
    return Frame->EditLabelMenuVisible;
}

void TCell5Control::SetEditLabelMenuVisible(bool visible)
{
    Frame->EditLabelMenuVisible = visible;
}

bool TCell5Control::SheetOrderMenuVisible() const
{
    return Frame->SheetOrderMenuVisible;
}

void TCell5Control::SetSheetOrderMenuVisible(bool visible)
{
    Frame->SheetOrderMenuVisible = visible;
}

bool TCell5Control::SheetSizeMenuVisible() const
{
    return Frame->SheetSizeMenuVisible;
}

void TCell5Control::SetSheetSizeMenuVisible(bool visible)
{
    Frame->SheetSizeMenuVisible = visible;
}

bool TCell5Control::ClearAllContentMenuVisible() const
{
    return Frame->ClearAllContentMenuVisible;
}

void TCell5Control::SetClearAllContentMenuVisible(bool visible)
{
    Frame->ClearAllContentMenuVisible = visible;
}

bool TCell5Control::AllowDBClickSideLabel() const
{
    return Frame->Cell5->AllowDbClickSideLabel;
}

void TCell5Control::SetAllowDBClickSideLabel(bool allow)
{
    Frame->Cell5->AllowDbClickSideLabel = allow;
}

bool TCell5Control::AllowDBClickTopLabel() const
{
    return Frame->Cell5->AllowDbClickTopLabel;
}

void TCell5Control::SetAllowDBClickTopLabel(bool allow)
{
    Frame->Cell5->AllowDbClickTopLabel = allow;
}

QuietSheetChanges::QuietSheetChanges(const TSheetBase& sheet) : FControl(TCell5Control::Of(sheet))
{
    // Nested guards work: the inner one takes an empty handler and puts it back, and the outer one
    // restores the real one. NavigationModifies still applies, so switching sheets can mark the
    // book modified.
    if (FControl)
        FHandler = std::exchange(FControl->OnSheetChanged, nullptr);
}

QuietSheetChanges::~QuietSheetChanges()
{
    // Overwrites a handler assigned in the meantime. The component must outlive this guard, which
    // holds a plain pointer.
    if (FControl)
        FControl->OnSheetChanged = std::move(FHandler);
}

} // namespace zorvik
