#include "workbench/windows/change_unit_form.h"

#include "platform/guard.h"
#include "platform/icons.h"
#include "platform/named_widget.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zorvik {
namespace {

constexpr int BoxWidth = 260;

} // namespace

TChangeUnitForm::TChangeUnitForm(TADOConnection& connection, const UnitClash& clash, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), Connection(connection),
      ObjId(clash.ObjId), LbUnitCode(NewNamed<QLabel>("LbUnitCode", this, clash.Code)),
      LbUnitName(NewNamed<QLabel>("LbUnitName", this, clash.Name)),
      EdtUnitCode(NewNamed<QLineEdit>("EdtUnitCode", this, clash.Code)),
      EdtUnitName(NewNamed<QLineEdit>("EdtUnitName", this, clash.Name)),
      BtnOk(NewNamed<QPushButton>("BtnOk", this, Icon("dialog-ok"), "确定")),
      BitBtn1(NewNamed<QPushButton>("BitBtn1", this, Icon("dialog-cancel"), "退出"))
{
    setObjectName("ChangeUnitForm");
    setWindowTitle("修改单位信息");
    LbUnitCode->setTextFormat(Qt::PlainText);
    LbUnitName->setTextFormat(Qt::PlainText);
    EdtUnitCode->setEnabled(clash.CodeClashes);
    EdtUnitName->setMinimumWidth(BoxWidth);

    auto* group = new QGroupBox("修改单位信息");
    auto* form = new QFormLayout(group);
    form->addRow("当前单位编码：", LbUnitCode);
    form->addRow("当前单位名称：", LbUnitName);
    form->addRow("修改单位编码：", EdtUnitCode);
    form->addRow("修改单位名称：", EdtUnitName);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(group);
    layout->addLayout(buttons);

    QLineEdit* clashing = clash.CodeClashes ? EdtUnitCode : EdtUnitName;
    clashing->setFocus();
    clashing->selectAll();
    BtnOk->setDefault(true);
    OnClick(BtnOk, [this] { BtnOkClick(); });
    OnClick(BitBtn1, [this] { reject(); });
}

void TChangeUnitForm::BtnOkClick()
{
    RenameReceivedUnit(EdtUnitCode->text().trimmed(), EdtUnitName->text().trimmed(), Connection, ObjId);
    accept();
}

} // namespace zorvik
