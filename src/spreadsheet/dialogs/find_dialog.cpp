/*
 * Searches the control's cells for a text and moves the cursor to the match. The dialog stays open
 * between searches, and its buttons store the fields in LastSearch before GoToNext walks from the
 * current cell. The result appears in the status line.
 */
#include "platform/guard.h"
#include "platform/prompts.h"
#include "spreadsheet/dialogs/edit_dialogs.h"
#include "spreadsheet/model/find.h"
#include "spreadsheet/view/cell5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

namespace zorvik {
namespace {

// The last search, offered again the next time.
FindOptions& LastSearch()
{
    // One set of options for the whole program, shared by the controls and kept until it ends.
    static FindOptions options;
    return options;
}

// Goes to the next match, passing over sheets that the window does not let the user see.
bool GoToNext(TCell5& control, const FindOptions& options)
{
    // Sheets on which GoTo did not land. Meeting one a second time means the search has come round
    // without a visible match. If the only matches are on such a sheet, the first is refused, the
    // next search finds that sheet again, and the answer is false.
    QSet<int> refused;
    CellAddress from = control.CurrentAddress();
    while (const std::optional<CellAddress> found = FindNext(control.Doc().Book(), from, options)) {
        if (refused.contains(found->Sheet))
            return false;
        control.GoTo(*found);
        // Whether the move was allowed shows only in the sheet that is now current.
        if (control.CurrentSheet() == found->Sheet)
            return true;
        refused << found->Sheet;
        const Block body = control.Doc().Structure().SheetAt(found->Sheet).Body();
        // Resumes from the far end of the refused sheet, its last cell going forwards and its
        // first going backwards, so that its remaining matches are not tried one by one.
        const CellPos end = options.Backwards ? body.TopLeft() : body.BottomRight();
        from = {end.Col, end.Row, found->Sheet};
    }
    return false;
}

class FindDialog : public QDialog {
public:
    explicit FindDialog(TCell5& control) : QDialog(&control), FControl(control), FForm(new QFormLayout(this))
    {
        setWindowTitle("查找");
        const FindOptions& last = LastSearch();
        FText = Add("查找内容：", "Text", new QLineEdit(last.Text));
        FText->selectAll();
        FIn = Add("查找范围：", "In", new QComboBox);
        // The order must be that of FindIn, since the index is cast to it and back.
        FIn->addItems({"值", "公式", "备注"});
        FIn->setCurrentIndex(static_cast<int>(last.In));
        FMatchCase = AddSwitch("区分大小写", "MatchCase", last.MatchCase);
        FWholeCell = AddSwitch("单元格完全匹配", "WholeCell", last.WholeCell);
        FAllSheets = AddSwitch("查找所有表页", "AllSheets", last.AllSheets);
        FStatus = Add({}, "Status", new QLabel);

        auto* buttons = new QHBoxLayout;
        FForm->addRow(buttons);
        buttons->addStretch();
        const auto addButton = [&](const QString& caption, const QString& name, std::function<void()> action) {
            auto* button = new QPushButton(caption, this);
            button->setObjectName(name);
            buttons->addWidget(button);
            OnClick(button, std::move(action));
            return button;
        };
        addButton("查找上一个(&P)", "Previous", [this] { Find(true); });
        // As the default button, it lets Enter repeat the search forwards.
        addButton("查找下一个(&N)", "Next", [this] { Find(false); })->setDefault(true);
        addButton("关闭", "Close", [this] { reject(); });
    }

private:
    template <typename Field>
    Field* Add(const QString& label, const QString& name, Field* field)
    {
        field->setObjectName(name);
        FForm->addRow(label, field);
        return field;
    }

    QCheckBox* AddSwitch(const QString& caption, const QString& name, bool on)
    {
        QCheckBox* box = Add({}, name, new QCheckBox(caption));
        box->setChecked(on);
        return box;
    }

    void Find(bool backwards)
    {
        // The values follow the order of the members of FindOptions. They are stored even if the
        // text is empty, in which case no search is made.
        LastSearch() = {FText->text(),           static_cast<FindIn>(FIn->currentIndex()),
                        FMatchCase->isChecked(), FWholeCell->isChecked(),
                        FAllSheets->isChecked(), backwards};
        if (FText->text().isEmpty())
            FStatus->setText("请输入要查找的内容。");
        else if (GoToNext(FControl, LastSearch()))
            FStatus->setText("找到：" + CellName(FControl.CurrentCell()));
        else
            FStatus->setText("没有找到要查找的内容。");
    }

    TCell5& FControl;
    QFormLayout* const FForm;
    QLineEdit* FText;
    QComboBox* FIn;
    QCheckBox* FMatchCase;
    QCheckBox* FWholeCell;
    QCheckBox* FAllSheets;
    QLabel* FStatus;
};

} // namespace

void ShowFindDialog(TCell5& control)
{
    // Puts a half-typed entry into its cell first, so that the search works on what the user sees.
    control.CommitEntry();
    FindDialog dialog(control);
    ShowModal(dialog);
}

} // namespace zorvik
