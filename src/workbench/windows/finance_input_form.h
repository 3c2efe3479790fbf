// The window for a unit's allowance and other-subsidy items (table A02), which explain the totals on its pages.
#pragma once

#include "platform/ini_file.h"
#include "workbench/windows/unit_records_form.h"

namespace zorvik {

class TfrmFinanceInput : public UnitRecordsForm {
public:
    /// config is the set's "Config.ini". In review mode the window edits the received copy of the table.
    TfrmFinanceInput(TADOConnection& connection, const Unit& unit, const TIniFile& config, bool reviewMode,
                     QWidget* parent = nullptr);

    QComboBox* const DBEdit4;     ///< page name
    QLineEdit* const DBEdit1;     ///< item
    QComboBox* const DBComboBox1; ///< category
    QLineEdit* const DBEdit2;     ///< total
    QLineEdit* const DBEdit6;     ///< rate
    QLineEdit* const DBEdit3;     ///< persons
    QLineEdit* const DBEdit7;     ///< months

private:
    void ADOQuery1BeforePost() override;
};

} // namespace zorvik
