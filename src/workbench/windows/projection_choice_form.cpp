#include "workbench/windows/projection_choice_form.h"

#include "data/ado_connection.h"
#include "data/sql_text.h"
#include "platform/guard.h"
#include "platform/named_widget.h"
#include "platform/prompts.h"
#include "reports/projection/projection_sheet.h"
#include "sheet/cell5_control.h"
#include "spreadsheet/view/cell5.h"
#include "workbench/core/program_settings.h"
#include "workbench/core/tables.h"
#include "workbench/windows/unit_tree_view.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QSplitter>

namespace zorvik {
namespace {

constexpr int HeaderColumn = 0;

} // namespace

TFormProjctionRow::TFormProjctionRow(QWidget* parent)
    : QDialog(parent), DBTreeViewUnit(NewNamed<UnitTreeView>("DBTreeViewUnit", this, UnitTreeView::Marks::CheckBoxes)),
      Cell(NewNamed<TCell5Control>("Cell", this))
{
    setObjectName("FormProjctionRow");
    setWindowTitle("按行提取数据");
    resize(980, 580);
    DBTreeViewUnit->setToolTip("单位体系");
    DBTreeViewUnit->OnToggle = [this](int objId, bool) { DBTreeViewUnitDblClick(objId); };
    Cell->SetToolBarVisible(false);
    Cell->SetStatusBarVisible(false);
    Cell->Sheet->CellControl->WorkbookReadonly = true;
    Cell->OnMouseLClick = [this](TCell5*, int col, int row, bool isDown) { CellMouseLClick(col, row, isDown); };

    auto* splitter = new QSplitter;
    splitter->addWidget(DBTreeViewUnit);
    splitter->addWidget(Cell);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 700});

    auto* ok = NewNamed<QPushButton>("Button1", this, QString("确定"));
    auto* cancel = NewNamed<QPushButton>("Button2", this, QString("取消"));
    ok->setDefault(true);
    OnClick(ok, [this] { Button1Click(); });
    OnClick(cancel, [this] { reject(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
}

void TFormProjctionRow::Prepare(TADOConnection& connection, const QString& bookPath, int page)
{
    FConnection = &connection;
    connection.Execute("UPDATE a01 SET searchflag = 1 WHERE objid = ?", {RootUnitId});
    DBTreeViewUnit->SetUnits(UnitTree::Read(connection));
    DBTreeViewUnit->RevealMarkedUnits();

    TSheetBase& sheet = *Cell->Sheet;
    FPage = OpenSinglePage(sheet, bookPath, page, ReadStatYear());
    // The boxes stand in the row headers, which a book may have hidden.
    sheet.SetSheetOptionB(true, 0);
    for (int row = FPage.BeginRow + 1; row <= FPage.BeginRow + FPage.RowCount; ++row) {
        sheet.SetCellInputType(HeaderColumn, row, 0, {}, InputType::CheckBox);
        sheet.SetCellNumber(HeaderColumn, row, 0, 0, false);
    }
}

void TFormProjctionRow::DBTreeViewUnitDblClick(int objId)
{
    SetSearchFlag(*FConnection, objId, !DBTreeViewUnit->Units().Find(objId)->SearchFlag);
    DBTreeViewUnit->SetUnits(UnitTree::Read(*FConnection));
}

void TFormProjctionRow::CellMouseLClick(int col, int row, bool isDown)
{
    if (col != HeaderColumn || isDown || row <= FPage.BeginRow || row > FPage.BeginRow + FPage.RowCount)
        return;
    TSheetBase& sheet = *Cell->Sheet;
    sheet.SetCellNumber(col, row, 0, 1 - sheet.GetCellNumber(col, row, 0), false);
    sheet.Refresh();
}

void TFormProjctionRow::Button1Click()
{
    QList<int> rows;
    for (int rowNo = 1; rowNo <= FPage.RowCount; ++rowNo) {
        if (Cell->Sheet->GetCellNumber(HeaderColumn, FPage.BeginRow + rowNo, 0) == 1)
            rows.append(rowNo);
    }
    SelectedRows = IdList(rows);
    SelectedUnits = IdList(FConnection->QueryIntegers("select objid from a01 where searchflag = 1"));
    if (SelectedRows.isEmpty())
        ShowInformation("没有选择投影行，无法进行数据投影！");
    else if (SelectedUnits.isEmpty())
        ShowInformation("没有选择单位，无法进行数据投影！");
    else
        accept();
}

} // namespace zorvik
