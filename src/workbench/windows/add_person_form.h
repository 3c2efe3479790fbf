// The window for a unit's public recruitment plan (table A04).
#pragma once

#include "platform/ini_file.h"
#include "workbench/windows/unit_records_form.h"

namespace zorvik {

class TfrmAddPerson : public UnitRecordsForm {
public:
    /// config is the set's "Config.ini".
    TfrmAddPerson(TADOConnection& connection, const Unit& unit, const TIniFile& config, QWidget* parent = nullptr);

    QLineEdit* const DBEdit1;     ///< time
    QLineEdit* const DBEdit2;     ///< post
    QLineEdit* const DBEdit3;     ///< duties
    QComboBox* const DBComboBox1; ///< education
    QLineEdit* const DBComboBox2; ///< speciality
    QComboBox* const DBComboBox3; ///< political status
    QLineEdit* const DBEdit4;     ///< number of new graduates
    QLineEdit* const DBEdit5;     ///< number of others
    QLineEdit* const DBEdit6;     ///< method
    QLineEdit* const DBEdit7;     ///< other conditions

private:
    void ADOQuery1BeforePost() override;
};

} // namespace zorvik
