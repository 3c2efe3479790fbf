#include "workbench/windows/form_search.h"

#include "platform/guard.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zorvik {

TFormSearch::TFormSearch(QWidget* parent) : QDialog(parent), edtobjjc(new QLineEdit)
{
    setObjectName("FormSearch");
    setWindowTitle("查找");
    edtobjjc->setObjectName("edtobjjc");
    auto* ok = new QPushButton("确定");
    ok->setObjectName("Button1");
    ok->setDefault(true);
    OnClick(ok, [this] { accept(); });
    auto* cancel = new QPushButton("取消");
    cancel->setObjectName("Button2");
    OnClick(cancel, [this] { reject(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(new QLabel("请输入要查找的单位编码或名称："));
    layout->addWidget(edtobjjc);
    layout->addWidget(
        new QLabel("说明：系统采取模糊查询方式，例如，查找“001 人事部”\n      可以输入“00”、“人事部”、“部”。"));
    layout->addLayout(buttons);
}

} // namespace zorvik
