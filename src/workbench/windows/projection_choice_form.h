// The choice of the units and the data rows for a row projection.
#pragma once

#include "workbench/core/parameter_sheet.h"

#include <QDialog>

namespace zorvik {

class TADOConnection;
class TCell5Control;
class UnitTreeView;

class TFormProjctionRow : public QDialog {
public:
    explicit TFormProjctionRow(QWidget* parent = nullptr);

    /// Shows the set's units, with unit 1 marked, and the page with a check box in the header of each data row. The
    /// marks are kept in A01 as they are made.
    void Prepare(TADOConnection& connection, const QString& bookPath, int page);

    UnitTreeView* const DBTreeViewUnit;
    TCell5Control* const Cell;

    /// After "确定": data row numbers and objids, joined by ",".
    QString SelectedRows;
    QString SelectedUnits;

private:
    void DBTreeViewUnitDblClick(int objId);
    void CellMouseLClick(int col, int row, bool isDown);
    void Button1Click();

    TADOConnection* FConnection = nullptr;
    PageGeometry FPage;
};

} // namespace zorvik
