// The ten editors of a unit's details, as the unit dialog and the maintenance window both have them.
#pragma once

#include "workbench/core/unit_tree.h"

#include <QStringList>

class QComboBox;
class QLineEdit;

namespace zorvik {

struct UnitFields {
    enum class Industry { Optional, Required };

    QLineEdit* Objjc;
    QLineEdit* Forder;
    QLineEdit* FuZeRen;
    QLineEdit* TianBaoRen;
    QLineEdit* Phone;
    QLineEdit* Address;
    QLineEdit* ZipCode;
    QLineEdit* EMail;
    QComboBox* DWXZ;
    QComboBox* HYFL;

    QList<QLineEdit*> Edits() const { return {Objjc, Forder, FuZeRen, TianBaoRen, Phone, Address, ZipCode, EMail}; }

    /// Replaces the items of the two lists, selecting none.
    void Offer(const QStringList& natures, const QStringList& industries) const;

    /// A list that doesn't offer the unit's value selects nothing.
    void Show(const Unit& unit) const;

    /// The unit with the editors' trimmed texts. Where a list has nothing selected, the unit keeps its value.
    Unit Apply(Unit unit) const;

    /// The name of the most important required detail that is empty, whose editor gets the focus; empty when all
    /// are there.
    QString FocusMissing(Industry industry) const;
};

} // namespace zorvik
