/*
 * Edits one cell's formula in a modal dialog that also lists the document's functions by category.
 * Every change of the text runs through Expression and Problem, so a fault shows while the user
 * types. Choosing a category hides list rows and moves the current row, which in turn refreshes
 * the help text. Confirming checks the formula again and stores it as one user edit. List rows and
 * FFunctions share their indexes, so rows are hidden, never removed or sorted.
 */
#include "platform/error.h"
#include "platform/guard.h"
#include "platform/prompts.h"
#include "spreadsheet/dialogs/command_dialog.h"
#include "spreadsheet/dialogs/edit_dialogs.h"
#include "spreadsheet/view/cell5.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace zorvik {
namespace {

constexpr QSize DialogSize(520, 460);
constexpr int HelpHeight = 96;

class FormulaDialog : public CommandDialog {
public:
    FormulaDialog(TCell5& control, CellAddress at)
        : CommandDialog(&control, "输入公式 - " + CellName(at.Pos())), FDocument(control.Doc()), FAt(at),
          FFunctions(FDocument.Functions()), FFormula(AddField<QLineEdit>("公式 =", "Formula")),
          FProblem(AddField<QLabel>({}, "Problem")), FCategory(AddField<QComboBox>("分类：", "Category")),
          FList(AddField<QListWidget>("函数：", "Functions")), FHelp(AddField<QPlainTextEdit>("说明：", "Help"))
    {
        resize(DialogSize);
        FProblem->setTextFormat(Qt::PlainText);
        FHelp->setReadOnly(true);
        FHelp->setFixedHeight(HelpHeight);
        FFormula->setPlaceholderText("例如 SUM(A1:A5)；双击函数可将其插入");
        FFormula->setText(FDocument.CellAt(at).FormulaText());
        // The label already ends in an equals sign, so the text goes back through Expression to
        // lose its own. Both calls come before the signals are connected, so no check runs yet.
        FFormula->setText(Expression());

        QStringList categories{"全部"};
        for (const FunctionInfo& function : FFunctions) {
            auto* item = new QListWidgetItem(function.Name, FList);
            item->setToolTip(function.Signature);
            categories << function.Category;
        }
        // Keeps the first of each name, so the entry for all functions stays at index 0, where
        // ShowCategory expects it.
        categories.removeDuplicates();
        FCategory->addItems(categories);

        connect(FFormula, &QLineEdit::textChanged, this, Guarded([this] { FProblem->setText(Problem()); }));
        connect(FCategory, &QComboBox::currentIndexChanged, this, Guarded([this] { ShowCategory(); }));
        connect(FList, &QListWidget::currentRowChanged, this, Guarded([this] { ShowHelp(); }));
        connect(FList, &QListWidget::itemDoubleClicked, this, Guarded([this] { InsertFunction(); }));
        // Comes after the connections so that the change of row fills the help text at once.
        FList->setCurrentRow(0);
        OnConfirm = [this] { Store(); };
    }

private:
    QString Expression() const
    {
        const QString text = FFormula->text().trimmed();
        return text.startsWith('=') ? text.mid(1) : text;
    }

    QString Problem() const { return Expression().isEmpty() ? QString() : FDocument.FormulaProblem(Expression()); }

    void ShowCategory()
    {
        // Runs from the bottom up so that the topmost match is selected last. If rows 2 and 5
        // match, row 5 becomes current first and then row 2, which stays.
        for (int row = FList->count() - 1; row >= 0; --row) {
            const bool shown = FCategory->currentIndex() == 0 || FFunctions[row].Category == FCategory->currentText();
            FList->setRowHidden(row, !shown);
            if (shown)
                FList->setCurrentRow(row);
        }
    }

    void ShowHelp()
    {
        // With no current row the index is -1, and value() then gives a default entry instead of
        // failing.
        const FunctionInfo function = FFunctions.value(FList->currentRow());
        FHelp->setPlainText(function.Signature + '\n' + function.Help);
    }

    void InsertFunction()
    {
        FFormula->insert(FFunctions.value(FList->currentRow()).Name + "()");
        FFormula->setFocus();
        // Steps back over the closing bracket, so after "SUM()" the user types the arguments
        // between the brackets.
        FFormula->cursorBackward(false);
    }

    void Store()
    {
        // An empty expression counts as no problem, so the user can confirm an empty field, and an
        // empty formula is then stored.
        if (const QString problem = Problem(); !problem.isEmpty())
            throw Error(QString("公式有误：%1。").arg(problem));
        FDocument.UserEdit([this] { FDocument.SetFormula(FAt, Expression()); });
    }

    Document& FDocument;
    const CellAddress FAt;
    const QList<FunctionInfo> FFunctions;
    QLineEdit* const FFormula;
    QLabel* const FProblem;
    QComboBox* const FCategory;
    QListWidget* const FList;
    QPlainTextEdit* const FHelp;
};

} // namespace

bool ShowFormulaDialog(TCell5& control, CellPos pos)
{
    const CellAddress at{pos.Col, pos.Row, control.CurrentSheet()};
    if (control.Doc().StyleAt(at).IsReadOnly()) {
        ShowInformation("该单元格是只读的，不能修改。");
        return false;
    }
    FormulaDialog dialog(control, at);
    return ShowModal(dialog);
}

} // namespace zorvik
