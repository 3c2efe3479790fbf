// The dialog in which the subordinates that take part in a sum are chosen.
#pragma once

#include "workbench/core/tables.h"
#include "workbench/core/unit_tree.h"

#include <QDialog>

#include <optional>
#include <vector>

class QKeyEvent;
class QTableWidget;

namespace zorvik {

class TFormGather : public QDialog {
public:
    // The connection must outlive the dialog.
    TFormGather(TADOConnection& connection, TableSet tables, QWidget* parent = nullptr);

    // Lists a unit's direct subordinates, all chosen, and answers their number. OK stores the choice.
    int LoadChildren(int parentId);

    QTableWidget* const DBGrid;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BOkClick();
    void ChooseAll(bool chosen);
    void Choose(int row, bool chosen);
    void DBGridKeyDown(const QKeyEvent& key);

    TADOConnection& FConnection;
    const TableSet FTables;
    std::vector<Unit> FUnits;
    // While Ctrl or Shift is held, every row that the keys move to is chosen, or not.
    std::optional<bool> FSweep;
};

} // namespace zorvik
