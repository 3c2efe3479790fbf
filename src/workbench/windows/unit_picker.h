// Picks a unit's code and details from the catalogue B01: from a list of matches while a name is typed, or from a
// floating tree behind the name edit's button.
#pragma once

#include "workbench/windows/unit_fields.h"

#include <QObject>

#include <functional>

class QAction;
class QDialog;
class QListWidget;

namespace zorvik {

class UnitTreeView;

class UnitPicker : public QObject {
public:
    /// The fields must already stand on the form.
    UnitPicker(QWidget* form, const UnitFields& fields, TADOConnection& connection);

    QListWidget* const ReditCode;
    QDialog* const PickerWindow;
    UnitTreeView* const PickerTree;
    /// The button in the name edit.
    QAction* const PickerButton;

    /// The fields have been filled from the catalogue.
    std::function<void()> OnPicked;

    void Hide();

    /// Whether the catalogue knows the beginning of the code in the code edit; tells the user when it doesn't.
    bool CheckUnitCode();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool HandleKey(QObject* watched, int key);
    void ShowMatches(const QString& text);
    void ReditCodeDblClick();
    void ShowCodePicker();
    void PlaceCodePicker();
    void CodePickerDblClick();
    void Pick(const Unit& entry, QWidget* focus);
    void FillFromB01(int objId);

    const UnitFields FFields;
    TADOConnection& FConnection;
    std::vector<Unit> FMatches;
};

} // namespace zorvik
