// The dialog "输入参数", in which the user types the values of a book's statistics parameters or picks them from codes.
#pragma once

#include "data/ado_query.h"
#include "reports/statistics/run_parameters.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zorvik {

class CodeView;
class TSheetBase;

class TFormParam : public QDialog {
public:
    TFormParam(TADOConnection& connection, StatParams params, QWidget* parent);
    ~TFormParam() override;

    const StatParams& Params() const { return FParams; }
    /// The value cell of a row of the grid.
    QLineEdit& Editor(int row) const;

    TADOQuery QueryCode;
    QTableWidget* const sgParam;
    /// The floating window with the codes of the parameter being edited.
    QWidget* const ToolWinSelection;
    CodeView* const Codes;
    QPushButton* const btnOK;
    QPushButton* const btnCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildLayout();
    void AddParam(int row);
    void ValueEdited(int row, const QString& text);
    /// True when the event has been dealt with.
    bool EditorEvent(int row, const QEvent& event);
    bool EditorKey(int row, int key);
    void OpenCodeWindow(int row);
    void ShowCodesAtValue(int row);
    void ChooseCode();

    StatParams FParams;
    /// The row whose codes were last opened.
    int FCodeRow = 0;
    /// Typing in a row whose codes could not be read does not bring the error up again at every key.
    std::optional<int> FFailedRow;
};

/// Asks for the values of the book's parameters, unless it has none. Nothing when the user cancels.
std::optional<StatParams> ShowParamForm(TADOConnection& connection, TSheetBase& sheet);

} // namespace zorvik
