// The window in which the clerk maintains the master tree of units and ticks the units of each report set. It is kept
// for the run, so that what the clerk set in it (whether unticking asks first, its size) stays; the sets, the units and
// their details are read afresh at each showing.
#pragma once

#include "workbench/core/unit_maintenance.h"
#include "workbench/windows/unit_fields.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zorvik {

class TADOQuery;
class UnitPicker;
class UnitTreeView;

class TFormUnitSystem : public QDialog {
public:
    /// The connection is the main window's, open on the current set.
    TFormUnitSystem(TADOConnection& connection, const QString& currentSet, QWidget* parent = nullptr);
    ~TFormUnitSystem() override;

    /// The set that the connection has open after a switch of sets; the next showing works on it.
    void SetCurrentSet(const QString& set);

    QListWidget* const ListBox1;
    QLabel* const LabelExplain;
    UnitTreeView* const DBTreeViewUnit;
    QPushButton* const Button3; ///< add
    QPushButton* const Button4; ///< delete
    QPushButton* const Button7; ///< tick all
    QPushButton* const Button8; ///< tick none
    QCheckBox* const ChbShowInfo;
    QGroupBox* const GroupBox1;
    QLineEdit* const editobjjc;
    QLineEdit* const EditForder;
    QLineEdit* const EditFuZeRen;
    QLineEdit* const EditTianBaoRen;
    QLineEdit* const EditPhone;
    QLineEdit* const EditAddress;
    QLineEdit* const EditZipCode;
    QLineEdit* const EditEMail;
    QComboBox* const ComboBox1;
    QComboBox* const ComboBox2;
    QLabel* const Label12;
    QGroupBox* const GroupBox2;
    QRadioButton* const RadioButton1; ///< roster of all units
    QRadioButton* const RadioButton2; ///< roster of the ticked units
    QPushButton* const Button6;       ///< print the roster
    QPushButton* const Button1;       ///< save
    QPushButton* const Button2;       ///< save and leave
    UnitPicker* Picker;

    /// Whether anything was changed or saved since the window was shown.
    bool UnitsChanged = false;

    /// Shows the roster of the query's units on the template.
    std::function<void(TADOQuery& units, const QString& templatePath)> OnShowRoster;

    void Button6Click();

    /// Asks first when there are unsaved changes.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum class SaveOutcome { Refused, Failed, Saved };

    // unit_system_layout.cpp
    void BuildLayout();
    void BuildDetailsBox();
    void BuildRosterBox();

    void ConnectHandlers();
    void FormShow();
    void BtnRefreshClick();
    void ListBox1Click();
    void ChooseSet(const QString& set);
    void DBTreeViewUnitDblClick(int objId);
    void Button7Click(bool ticked);
    void FocusChanged(QWidget* now);
    void Button5Click();
    bool UpdateUnitDetails();
    void Button3Click();
    void Button4Click();
    SaveOutcome BtnSaveClick();
    bool SynchroniseSets();
    void Button2Click();
    bool ConfirmUntick(const QString& question) const;
    void ReadTree();
    void ShowUnitDetails();
    void SetSaveEnabled(bool enabled);

    TADOConnection& FConnection;
    QString FCurrentSet;
    const UnitFields FFields;
    /// One for each showing.
    std::optional<UnitMaintenance> FMaintenance;
    QStringList FNatures;
    QStringList FIndustries;
    /// The unit whose details the fields hold.
    int FShownId = 0;
    /// The detail editor that last had the focus, while the focus is on none of this window's other widgets.
    QWidget* FActiveEditor = nullptr;
};

} // namespace zorvik
