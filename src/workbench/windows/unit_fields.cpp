#include "workbench/windows/unit_fields.h"

#include <QComboBox>
#include <QLineEdit>

#include <utility>

namespace zorvik {
namespace {

constexpr std::pair<QLineEdit * UnitFields::*, QString Unit::*> Texts[] = {
    {&UnitFields::Objjc, &Unit::Objjc},     {&UnitFields::Forder, &Unit::Forder},
    {&UnitFields::FuZeRen, &Unit::FuZeRen}, {&UnitFields::TianBaoRen, &Unit::TianBaoRen},
    {&UnitFields::Phone, &Unit::Phone},     {&UnitFields::Address, &Unit::Address},
    {&UnitFields::ZipCode, &Unit::ZipCode}, {&UnitFields::EMail, &Unit::EMail},
};

} // namespace

void UnitFields::Offer(const QStringList& natures, const QStringList& industries) const
{
    for (const auto& [list, items] : {std::pair{DWXZ, natures}, std::pair{HYFL, industries}}) {
        list->clear();
        list->addItems(items);
        list->setCurrentIndex(-1);
    }
}

void UnitFields::Show(const Unit& unit) const
{
    for (const auto& [edit, text] : Texts) {
        (this->*edit)->setText(unit.*text);
        (this->*edit)->setCursorPosition(0);
    }
    DWXZ->setCurrentIndex(DWXZ->findText(unit.DWXZ));
    HYFL->setCurrentIndex(HYFL->findText(unit.HYFL));
}

Unit UnitFields::Apply(Unit unit) const
{
    for (const auto& [edit, text] : Texts)
        unit.*text = (this->*edit)->text().trimmed();
    if (DWXZ->currentIndex() >= 0)
        unit.DWXZ = DWXZ->currentText();
    if (HYFL->currentIndex() >= 0)
        unit.HYFL = HYFL->currentText();
    return unit;
}

QString UnitFields::FocusMissing(Industry industry) const
{
    const Unit unit = Apply({});
    const struct {
        const char* Name;
        QWidget* Editor;
        bool Missing;
    } details[] = {
        {"单位编码", Forder, unit.Forder.isEmpty()},
        {"单位名称", Objjc, unit.Objjc.isEmpty()},
        {"填报人", TianBaoRen, unit.TianBaoRen.isEmpty()},
        {"联系电话", Phone, unit.Phone.isEmpty()},
        {"单位性质", DWXZ, unit.DWXZ.isEmpty()},
        {"行业分类", HYFL, unit.HYFL.isEmpty() && industry == Industry::Required},
    };
    for (const auto& detail : details) {
        if (detail.Missing) {
            detail.Editor->setFocus();
            return detail.Name;
        }
    }
    return {};
}

} // namespace zorvik
