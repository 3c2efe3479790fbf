#include "workbench/windows/unit_info_form.h"

#include "platform/guard.h"
#include "platform/named_widget.h"
#include "platform/prompts.h"
#include "workbench/windows/input_limits.h"
#include "workbench/windows/unit_picker.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zorvik {
namespace {

constexpr int EditWidth = 300;
constexpr UnitFieldLengths InitialLengths = {
    .Code = 4, .Name = 0, .FuZeRen = 16, .TianBaoRen = 16, .Phone = 13, .Address = 60, .ZipCode = 6, .EMail = 32};

} // namespace

TFormInfo::TFormInfo(TADOConnection& connection, QWidget* parent)
    : QDialog(parent), edtobjjc(NewNamed<QLineEdit>("edtobjjc", this)),
      edtForder(NewNamed<QLineEdit>("edtForder", this)), edtFuZeRen(NewNamed<QLineEdit>("edtFuZeRen", this)),
      edtTianBaoRen(NewNamed<QLineEdit>("edtTianBaoRen", this)), edtPhone(NewNamed<QLineEdit>("edtPhone", this)),
      edtAddress(NewNamed<QLineEdit>("edtAddress", this)), edtZipCode(NewNamed<QLineEdit>("edtZipCode", this)),
      edtEMail(NewNamed<QLineEdit>("edtEMail", this)), ComboBox1(NewNamed<QComboBox>("ComboBox1", this)),
      ComboBox2(NewNamed<QComboBox>("ComboBox2", this)), Label12(NewNamed<QLabel>("Label12", this, "行业分类：")),
      btnOK(NewNamed<QPushButton>("btnOK", this, "确定")), FFields{edtobjjc,  edtForder,  edtFuZeRen, edtTianBaoRen,
                                                                   edtPhone,  edtAddress, edtZipCode, edtEMail,
                                                                   ComboBox1, ComboBox2}
{
    setWindowTitle(ViewCaption);
    auto* rows = new QFormLayout;
    rows->setLabelAlignment(Qt::AlignRight);
    rows->addRow("单位名称：", edtobjjc);
    rows->addRow("单位编码：", edtForder);
    rows->addRow("负 责 人：", edtFuZeRen);
    rows->addRow("填报人：", edtTianBaoRen);
    rows->addRow("联系电话：", edtPhone);
    rows->addRow("通信地址：", edtAddress);
    rows->addRow("邮    编：", edtZipCode);
    rows->addRow("电子邮件：", edtEMail);
    rows->addRow("单位性质：", ComboBox1);
    rows->addRow(Label12, ComboBox2);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(rows);
    layout->addWidget(btnOK, 0, Qt::AlignRight);

    // In view mode the fields are disabled, but they are there to be read.
    QPalette legible = palette();
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText})
        legible.setColor(QPalette::Disabled, role, legible.color(QPalette::Active, role));
    setPalette(legible);
    edtobjjc->setMinimumWidth(EditWidth);
    Label12->hide();
    ComboBox2->hide();
    LimitLengths(InitialLengths);
    btnOK->setDefault(true);
    OnClick(btnOK, [this] { btnOKClick(); });

    Picker = new UnitPicker(this, FFields, connection);
    Picker->OnPicked = [this] {
        edtForder->setReadOnly(true);
        CodeCheckEnabled = false;
    };
}

void TFormInfo::PrepareView(const Unit& unit)
{
    setWindowTitle(ViewCaption);
    FFields.Offer({unit.DWXZ}, {unit.HYFL});
    FFields.Show(unit);
}

void TFormInfo::PrepareAdd(const UnitFieldLengths& lengths, const QStringList& natures, const QStringList& industries)
{
    setWindowTitle(AddCaption);
    LimitLengths(lengths);
    FFields.Offer(natures, industries);
    Label12->show();
    ComboBox2->show();
}

void TFormInfo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormInfo::hideEvent(QHideEvent* event)
{
    Picker->Hide();
    QDialog::hideEvent(event);
}

/// The one button is the cancel button too; only the close box gives up.
void TFormInfo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        btnOK->click();
    else
        QDialog::keyPressEvent(event);
}

void TFormInfo::LimitLengths(const UnitFieldLengths& lengths)
{
    LimitTyping(edtobjjc, lengths.Name);
    LimitTyping(edtForder, lengths.Code);
    LimitTyping(edtFuZeRen, lengths.FuZeRen);
    LimitTyping(edtTianBaoRen, lengths.TianBaoRen);
    LimitTyping(edtPhone, lengths.Phone);
    LimitTyping(edtAddress, lengths.Address);
    LimitTyping(edtZipCode, lengths.ZipCode);
    LimitTyping(edtEMail, lengths.EMail);
}

void TFormInfo::FormShow()
{
    const bool viewing = windowTitle() == ViewCaption;
    CodeCheckEnabled = true;
    for (QLineEdit* edit : FFields.Edits()) {
        edit->setEnabled(!viewing);
        edit->setReadOnly(viewing);
        if (!viewing)
            edit->clear();
    }
    ComboBox1->setEnabled(!viewing);
    Picker->PickerButton->setVisible(!viewing);
    edtobjjc->setFocus();
}

void TFormInfo::btnOKClick()
{
    Picker->Hide();
    if (windowTitle() == AddCaption) {
        if (CodeCheckEnabled && !Picker->CheckUnitCode())
            return;
        for (QLineEdit* edit : FFields.Edits())
            edit->setText(edit->text().trimmed());
        if (const QString missing = FFields.FocusMissing(UnitFields::Industry::Optional); !missing.isEmpty())
            return ShowInformation("单位信息不完整，不能新增单位。\r\n[" + missing + "]信息必须填写。");
    }
    accept();
}

} // namespace zorvik
