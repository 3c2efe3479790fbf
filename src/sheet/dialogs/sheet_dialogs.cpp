/*
 * Builds four small modal-style forms on CommandDialog, each of which turns what the user types or
 * picks into plain numbers or enum values. A caller fills a form through its setters, shows it and
 * then reads the answer. The size forms parse their edits only when asked, while the paste form
 * stores its answer in fields when it is confirmed. Radio choices travel as button ids that are
 * cast straight to enums, so the order of the captions must match the order of the enum values.
 */
#include "sheet/dialogs/sheet_dialogs.h"

#include "platform/format.h"
#include "platform/named_widget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace zorvik {
namespace {

// Beyond any size that a sheet can have, so that the refusal comes with its reason rather than as a dead key.
constexpr int LargestTypedCount = 9999999;

// Filters keys as they are typed: a printable character other than 0 to 9 never reaches QLineEdit.
// Keys without text, such as the arrows, give a null QChar, which is not printable, and so pass.
// Text set by code does not come through here.
class DigitsEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const QChar typed = event->text().isEmpty() ? QChar() : event->text().front();
        const bool discarded = event->key() == Qt::Key_Backspace || (typed.isPrint() && (typed < '0' || typed > '9'));
        if (!discarded)
            QLineEdit::keyPressEvent(event);
    }
};

/// Radio buttons numbered from 0, filling two columns from the top; the first is chosen.
QGroupBox* RadioBox(const QString& title, const QStringList& captions, QButtonGroup* group)
{
    auto* box = new QGroupBox(title);
    auto* grid = new QGridLayout(box);
    // Rounds up, so 4 captions make 2 rows and 5 make 3. With 4 captions, index 3 lands in row 1,
    // column 1.
    const int rows = static_cast<int>(captions.size() + 1) / 2;
    for (int index = 0; index < captions.size(); ++index) {
        auto* button = new QRadioButton(captions[index]);
        group->addButton(button, index);
        grid->addWidget(button, index % rows, index / rows);
    }
    // At least one caption is required, or there is no button 0 to check.
    group->button(0)->setChecked(true);
    return box;
}

} // namespace

TFormSheetSize::TFormSheetSize()
    : CommandDialog(nullptr, "设置表页大小"), EditRows(NewNamed<QSpinBox>("EditRows", this)),
      EditCols(NewNamed<QSpinBox>("EditCols", this))
{
    auto* grid = new QGridLayout;
    const auto addRow = [grid](int row, const QString& label, QSpinBox* edit, const QString& limits) {
        // A QSpinBox stops at 99 unless told otherwise.
        edit->setMaximum(LargestTypedCount);
        grid->addWidget(new QLabel(label), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(limits), row, 2);
    };
    addRow(0, "行数：", EditRows, "有效行数：1-65536");
    addRow(1, "列数：", EditCols, "有效列数：1-256");
    Form().addRow(grid);
    EditRows->setFocus();
}

int TFormSheetSize::Cols() const
{
    // The text is parsed instead of calling value(), which would return a number even for a blank
    // edit.
    return StrToInt(EditCols->text());
}

int TFormSheetSize::Rows() const
{
    return StrToInt(EditRows->text());
}

void TFormSheetSize::SetSize(int cols, int rows)
{
    EditCols->setValue(cols);
    EditRows->setValue(rows);
    // The row edit has the focus from the constructor, so typing replaces its number at once.
    EditRows->selectAll();
}

TFormCRWH::TFormCRWH()
    : CommandDialog(nullptr, "行高"), LabelCR(NewNamed<QLabel>("LabelCR", this, "行高：")),
      EditCRSize(NewNamed<DigitsEdit>("EditCRSize", this, "0")), ComboBoxUnit(NewNamed<QComboBox>("ComboBoxUnit", this))
{
    EditCRSize->setInputMethodHints(Qt::ImhDigitsOnly);
    ComboBoxUnit->addItems({"像素", "毫米"});
    // The unit cannot be changed by the user and stays on the first item, pixels, which ResetUnit
    // also selects.
    ComboBoxUnit->setEnabled(false);
    Form().addRow(LabelCR, EditCRSize);
    Form().addRow("单位：", ComboBoxUnit);
    EditCRSize->setFocus();
}

// Changes the mode and the captions only; the number in the edit stays until SetSize is called.
void TFormCRWH::SetMode(bool isRow)
{
    IsRowMode = isRow;
    setWindowTitle(isRow ? "行高设置" : "列宽设置");
    LabelCR->setText(isRow ? "行高" : "列宽");
}

void TFormCRWH::SetSize(int value)
{
    EditCRSize->setText(QString::number(value));
    EditCRSize->selectAll();
}

int TFormCRWH::GetSize() const
{
    // Returns the number as typed, with no regard to the unit box.
    return StrToInt(EditCRSize->text());
}

void TFormCRWH::ResetUnit()
{
    ComboBoxUnit->setCurrentIndex(0);
}

TPasteSpecialfrm::TPasteSpecialfrm()
    : CommandDialog(nullptr, "选择性粘贴"), GroupWhat(NewNamed<QButtonGroup>("GroupWhat", this)),
      CheckSkipBlanks(NewNamed<QCheckBox>("CheckSkipBlanks", this, "跳过空单元")),
      CheckSameSize(NewNamed<QCheckBox>("CheckSameSize", this, "等大小粘贴"))
{
    auto* grid = new QGridLayout;
    grid->addWidget(RadioBox("粘贴内容", {"全部", "单元公式", "文本或数值", "单元格式"}, GroupWhat), 0, 0, 1, 2);
    grid->addWidget(CheckSkipBlanks, 1, 0);
    grid->addWidget(CheckSameSize, 1, 1);
    Form().addRow(grid);
    // The check boxes are created before the radio buttons, so the tab order has to be set by
    // hand. It is done after addRow because both widgets of a pair must be in the same window.
    setTabOrder(GroupWhat->buttons().last(), CheckSkipBlanks);
    setTabOrder(CheckSkipBlanks, CheckSameSize);
    GroupWhat->checkedButton()->setFocus();
    // The fields change only here, so a dialog that is not confirmed still holds the previous
    // answer.
    OnConfirm = [this] {
        What = static_cast<PasteWhat>(GroupWhat->checkedId());
        BlankMode = CheckSkipBlanks->isChecked() ? PasteBlanks::Skip : PasteBlanks::Paste;
        SizeMode = CheckSameSize->isChecked() ? PasteSize::AsCopied : PasteSize::FillSelection;
    };
}

void TPasteSpecialfrm::showEvent(QShowEvent* event)
{
    // A spontaneous event comes from the window system, as when a minimised window is restored,
    // and must not undo the user's choices. A show by the program resets the content and same-size
    // choices but leaves the skip-blanks box as it was.
    if (!event->spontaneous()) {
        GroupWhat->button(static_cast<int>(PasteWhat::Everything))->setChecked(true);
        CheckSameSize->setChecked(true);
    }
    CommandDialog::showEvent(event);
}

TFormExportGuide::TFormExportGuide()
    : CommandDialog(nullptr, "文件类型"), RadioGroupFileType(NewNamed<QButtonGroup>("RadioGroupFileType", this))
{
    Form().addRow(RadioBox("文件类型",
                           {"Cel文件(*.Cel)", "Excel文件(*.xls)", "文本文件(*.TXT)", "网页文件(*.HTML;*.HTM)",
                            "PDF文件(*.PDF)", "CVS文件(*.CVS)"},
                           RadioGroupFileType));
    RadioGroupFileType->checkedButton()->setFocus();
}

TFormExportGuide::FileType TFormExportGuide::Chosen() const
{
    // Id 4, the PDF caption, becomes FileType::Pdf.
    return static_cast<FileType>(RadioGroupFileType->checkedId());
}

} // namespace zorvik
