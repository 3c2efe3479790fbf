#include "workbench/windows/review_panel.h"

#include "platform/named_widget.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zorvik {

ReviewPanel::ReviewPanel(QWidget* parent)
    : QWidget(parent), EditForder(NewNamed<QLineEdit>("EditForder", this)),
      EditObjJC(NewNamed<QLineEdit>("EditObjJC", this)), EditFuZeRen(NewNamed<QLineEdit>("EditFuZeRen", this)),
      EditTianBaoRen(NewNamed<QLineEdit>("EditTianBaoRen", this)), EditPhone(NewNamed<QLineEdit>("EditPhone", this)),
      LabelTableIn(NewNamed<QLabel>("LabelTableIn", this)), LabelTableOut(NewNamed<QLabel>("LabelTableOut", this)),
      BtnStartImport(NewNamed<QPushButton>("BtnStartImport", this)),
      BtnEndImport(NewNamed<QPushButton>("BtnEndImport", this))
{
    setObjectName("Panel1");
    auto* group = new QGroupBox("单位信息");
    auto* fields = new QHBoxLayout(group);
    const auto addField = [&](const QString& label, QLineEdit* edit, int stretch) {
        edit->setEnabled(false);
        QPalette legible = edit->palette();
        legible.setColor(QPalette::Disabled, QPalette::Text, legible.color(QPalette::Active, QPalette::Text));
        edit->setPalette(legible);
        fields->addWidget(new QLabel(label));
        fields->addWidget(edit, stretch);
    };
    addField("编  码：", EditForder, 2);
    addField("名  称：", EditObjJC, 5);
    addField("负责人：", EditFuZeRen, 2);
    addField("填报人：", EditTianBaoRen, 2);
    addField("联系电话：", EditPhone, 3);

    LabelTableIn->hide();
    LabelTableOut->hide();
    BtnStartImport->setText("接收");
    BtnStartImport->setToolTip("“校核所有”和“校核表间”都正确之后才能接收");
    BtnEndImport->setText("退出");
    ForgetChecks();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addWidget(BtnStartImport, 0, Qt::AlignBottom);
    layout->addWidget(BtnEndImport, 0, Qt::AlignBottom);
}

void ReviewPanel::ShowUnit(const Unit& unit)
{
    EditForder->setText(unit.Forder);
    EditObjJC->setText(unit.Objjc);
    EditFuZeRen->setText(unit.FuZeRen);
    EditTianBaoRen->setText(unit.TianBaoRen);
    EditPhone->setText(unit.Phone);
}

void ReviewPanel::ForgetChecks()
{
    LabelTableIn->setText("没有进行校核");
    LabelTableOut->setText("没有进行校核");
    BtnStartImport->setEnabled(false);
}

} // namespace zorvik
