#include "sheet/dialogs/sheet_dialogs.h"

#include "platform/format.h"
#include "platform/guard.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace zorvik {
namespace {

// Beyond any size that a sheet can have, so that the refusal comes with its reason rather than as a dead key.
constexpr int LargestTypedCount = 9999999;

template <typename Widget, typename... Arguments>
Widget* Named(const char* name, Arguments... arguments)
{
    auto* widget = new Widget(arguments...);
    widget->setObjectName(name);
    return widget;
}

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
    const int rows = static_cast<int>(captions.size() + 1) / 2;
    for (int index = 0; index < captions.size(); ++index) {
        auto* button = new QRadioButton(captions[index]);
        group->addButton(button, index);
        grid->addWidget(button, index % rows, index / rows);
    }
    group->button(0)->setChecked(true);
    return box;
}

} // namespace

SheetDialog::SheetDialog(const QString& caption)
    : BtnOK(Named<QPushButton>("BtnOK", "确定", this)), BtnCancel(Named<QPushButton>("BtnCancel", "取消", this))
{
    setWindowTitle(caption);
    BtnOK->setDefault(true);
    OnClick(BtnOK, [this] { accept(); });
    OnClick(BtnCancel, [this] { reject(); });
}

void SheetDialog::SetContent(QLayout* content)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(content);
    layout->addSpacing(layout->spacing());
    layout->addLayout(buttons);

    // The buttons were made first, but the fields come first for the keyboard.
    setTabOrder(previousInFocusChain(), BtnOK);
    setTabOrder(BtnOK, BtnCancel);
}

TFormSheetSize::TFormSheetSize()
    : SheetDialog("设置表页大小"), EditRows(Named<QSpinBox>("EditRows", this)),
      EditCols(Named<QSpinBox>("EditCols", this))
{
    auto* grid = new QGridLayout;
    const auto addRow = [grid](int row, const QString& label, QSpinBox* edit, const QString& limits) {
        edit->setMaximum(LargestTypedCount);
        grid->addWidget(new QLabel(label), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(limits), row, 2);
    };
    addRow(0, "行数：", EditRows, "有效行数：1-65536");
    addRow(1, "列数：", EditCols, "有效列数：1-256");
    SetContent(grid);
}

int TFormSheetSize::Cols() const
{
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
    EditRows->selectAll();
}

TFormCRWH::TFormCRWH()
    : SheetDialog("行高"), LabelCR(Named<QLabel>("LabelCR", "行高：", this)),
      EditCRSize(Named<DigitsEdit>("EditCRSize", "0", this)), ComboBoxUnit(Named<QComboBox>("ComboBoxUnit", this))
{
    EditCRSize->setInputMethodHints(Qt::ImhDigitsOnly);
    ComboBoxUnit->addItems({"像素", "毫米"});
    ComboBoxUnit->setEnabled(false);
    auto* form = new QFormLayout;
    form->addRow(LabelCR, EditCRSize);
    form->addRow("单位：", ComboBoxUnit);
    SetContent(form);
}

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
    return StrToInt(EditCRSize->text());
}

void TFormCRWH::ResetUnit()
{
    ComboBoxUnit->setCurrentIndex(0);
}

TPasteSpecialfrm::TPasteSpecialfrm()
    : SheetDialog("选择性粘贴"), GroupWhat(Named<QButtonGroup>("GroupWhat", this)),
      CheckSkipBlanks(Named<QCheckBox>("CheckSkipBlanks", "跳过空单元")),
      CheckSameSize(Named<QCheckBox>("CheckSameSize", "等大小粘贴"))
{
    auto* grid = new QGridLayout;
    grid->addWidget(RadioBox("粘贴内容", {"全部", "单元公式", "文本或数值", "单元格式"}, GroupWhat), 0, 0, 1, 2);
    grid->addWidget(CheckSkipBlanks, 1, 0);
    grid->addWidget(CheckSameSize, 1, 1);
    SetContent(grid);
}

void TPasteSpecialfrm::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        GroupWhat->button(static_cast<int>(PasteWhat::Everything))->setChecked(true);
        CheckSameSize->setChecked(true);
    }
    SheetDialog::showEvent(event);
}

void TPasteSpecialfrm::accept()
{
    What = static_cast<PasteWhat>(GroupWhat->checkedId());
    BlankMode = CheckSkipBlanks->isChecked() ? PasteBlanks::Skip : PasteBlanks::Paste;
    SizeMode = CheckSameSize->isChecked() ? PasteSize::AsCopied : PasteSize::FillSelection;
    SheetDialog::accept();
}

TFormExportGuide::TFormExportGuide()
    : SheetDialog("文件类型"), RadioGroupFileType(Named<QButtonGroup>("RadioGroupFileType", this))
{
    auto* content = new QVBoxLayout;
    content->addWidget(RadioBox("文件类型",
                                {"Cel文件(*.Cel)", "Excel文件(*.xls)", "文本文件(*.TXT)", "网页文件(*.HTML;*.HTM)",
                                 "PDF文件(*.PDF)", "CVS文件(*.CVS)"},
                                RadioGroupFileType));
    SetContent(content);
}

TFormExportGuide::FileType TFormExportGuide::Chosen() const
{
    return static_cast<FileType>(RadioGroupFileType->checkedId());
}

} // namespace zorvik
