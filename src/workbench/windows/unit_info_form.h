// The dialog that shows the details of a unit or collects those of a new one.
#pragma once

#include "workbench/core/program_settings.h"
#include "workbench/windows/unit_fields.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace zorvik {

class UnitPicker;

/// The caption chooses the mode. Under any but these two, the dialog collects details without checking them.
class TFormInfo : public QDialog {
public:
    static inline const QString ViewCaption = "当前单位信息";
    static inline const QString AddCaption = "新增填报单位";

    /// The connection's B01 is the catalogue to pick from.
    explicit TFormInfo(TADOConnection& connection, QWidget* parent = nullptr);

    QLineEdit* const edtobjjc;
    QLineEdit* const edtForder;
    QLineEdit* const edtFuZeRen;
    QLineEdit* const edtTianBaoRen;
    QLineEdit* const edtPhone;
    QLineEdit* const edtAddress;
    QLineEdit* const edtZipCode;
    QLineEdit* const edtEMail;
    QComboBox* const ComboBox1;
    QComboBox* const ComboBox2;
    QLabel* const Label12;
    QPushButton* const btnOK;
    UnitPicker* Picker;

    /// Readies the dialog for viewing that unit.
    void PrepareView(const Unit& unit);
    /// Readies it for adding a unit, with these choices of nature and industry.
    void PrepareAdd(const UnitFieldLengths& lengths, const QStringList& natures, const QStringList& industries);

    /// What the fields hold, as a unit without id or parent.
    Unit Details() const { return FFields.Apply({}); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LimitLengths(const UnitFieldLengths& lengths);
    void FormShow();
    void btnOKClick();

    const UnitFields FFields;
    bool CodeCheckEnabled = true;
};

} // namespace zorvik
