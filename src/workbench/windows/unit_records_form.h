// The common part of the windows that list one unit's rows of a side table and edit them one at a time.
#pragma once

#include "data/ado_query.h"
#include "workbench/core/unit_tree.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zorvik {

class UnitRecordsForm : public QDialog {
public:
    const int UnitId;
    TADOQuery ADOQuery1;

    QLineEdit* const Edit1;
    QTableWidget* const DBGridEh1;
    QPushButton* const BtnInsert;
    QPushButton* const BtnEdit;
    QPushButton* const BtnDelete;
    QPushButton* const BtnPost;
    QPushButton* const BtnCancel;

    /// Asks what is to become of a record that is still in edit.
    void reject() override;

protected:
    struct Column {
        QString Field;
        /// A "|" separates the upper title from the lower.
        QString Title;
        int Width;
    };

    /// The statement's one parameter is the unit's id.
    UnitRecordsForm(TADOConnection& connection, const Unit& unit, const QString& sql, std::vector<Column> columns,
                    QWidget* parent);

    /// Editors fill the panel below the grid row by row. Changing one puts the current record in edit.
    QLineEdit* AddEdit(const QString& name, const QString& field, const QString& label);
    QComboBox* AddList(const QString& name, const QString& field, const QString& label, const QStringList& items);

    /// Completes the record, or throws to refuse it.
    virtual void ADOQuery1BeforePost() = 0;

    void showEvent(QShowEvent* event) override;

private:
    struct Editor {
        QString Field;
        QWidget* Widget;
        bool Changed = false;
    };

    void AddEditor(const QString& name, const QString& field, const QString& label, QWidget* widget);
    void BuildGrid();
    void FormShow();
    void EditorChanged(QWidget* widget);
    void GridRowChanged();
    void InsertClick();
    void PostPending();
    void ADOQuery1BeforeDelete();
    /// Runs a data-set operation under the guard, then shows where it has left things.
    bool Perform(const std::function<void()>& operation);
    bool Editing() const;
    void ShowRows();
    void ShowRecord();
    void EnableButtons();

    const std::vector<Column> FColumns;
    std::vector<Editor> FEditors;
    QGridLayout* const FPanel;
    /// Set while the program, not the user, changes the widgets.
    bool FShowing = false;
};

} // namespace zorvik
