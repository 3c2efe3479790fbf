#include "workbench/windows/projection_form.h"

#include "data/ado_query.h"
#include "platform/busy.h"
#include "platform/comma_text.h"
#include "platform/format.h"
#include "platform/guard.h"
#include "platform/icons.h"
#include "platform/named_widget.h"
#include "reports/frame/frame_cell.h"
#include "reports/output/dataset_to_excel.h"
#include "reports/projection/projection_sheet.h"
#include "reports/projection/projection_table.h"
#include "sheet/cell5_control.h"

#include <QMenu>
#include <QMenuBar>

namespace zorvik {

TFormTouYing::TFormTouYing(QWidget* parent)
    : PrintWindow(parent, "数据分析"), FrameCell1(NewNamed<TFrameCell>("FrameCell1", this))
{
    setObjectName("FormTouYing");
    setCentralWidget(FrameCell1);
    BuildMenus();
}

void TFormTouYing::BuildMenus()
{
    TSheetBase& sheet = FrameCell1->Sheet();
    QMenu* menu = menuBar()->addMenu("文件");
    const auto add = [&menu](const char* caption, const char* icon, const char* keys, std::function<void()> handler) {
        QAction* item = menu->addAction(Icon(icon), caption);
        item->setShortcut(QKeySequence(keys));
        OnClick(item, std::move(handler));
        return item;
    };
    add("页面设置", "configure", "", [&sheet] { sheet.PageSetup(); });
    add("打印预览", "document-print-preview", "", [&sheet] { sheet.PrintPreview(); });
    add("打印", "document-print", "", [&sheet] { sheet.Print(PrintMode::WithDialog, sheet.GetCurrentSheet()); });
    add("输出到EXCEL", "document-export", "", [this] { EXCEL1Click(); })->setObjectName("EXCEL1");

    menu = menuBar()->addMenu("编辑");
    add("撤消", "edit-undo", "Ctrl+Z", [&sheet] { sheet.Undo(); });
    add("重做", "edit-redo", "Ctrl+Shift+Z", [&sheet] { sheet.Redo(); });
    add("复制", "edit-copy", "Ctrl+C", [&sheet] { sheet.CopySelection(); });
    add("剪切", "edit-cut", "Ctrl+X", [&sheet] { sheet.CutSelection(); });
    add("粘贴", "edit-paste", "Ctrl+V", [&sheet] {
        sheet.PasteClipboard(sheet.GetCurrentCol(), sheet.GetCurrentRow(), PasteWhat::Values, PasteBlanks::Paste,
                             PasteSize::AsCopied);
    });
}

void TFormTouYing::ShowProjection(TADOConnection& connection, const QString& bookPath, const QString& year,
                                  const QString& rows, const QString& units, int page)
{
    const CursorScope busy;
    TCellSheet& sheet = *FrameCell1->Cell5->Sheet;
    const PageGeometry geometry = OpenSinglePage(sheet, bookPath, page, year);
    Projection projection{page, geometry.ColCount, year, {}, {}};
    for (const QString& row : FromCommaText(rows))
        projection.Rows.append({StrToInt(row), ProjectedRowTitle(sheet, geometry, StrToInt(row))});
    for (const QString& unit : FromCommaText(units))
        projection.Units.append(StrToInt(unit));

    FConnection = &connection;
    FProjectionSelect = BuildProjectionTable(connection, projection);
    TADOQuery query(&connection, FProjectionSelect);
    query.Open();

    const int firstRow = ShapeProjectionSheet(sheet, geometry);
    int endRow = 0, endCol = 0;
    FrameCell1->FillQueryWithSpecials(1, firstRow, 1, query, endRow, endCol);
    DressProjectionRows(sheet, firstRow, query.RecordCount());
}

void TFormTouYing::EXCEL1Click()
{
    TADOQuery query;
    query.OpenRecordset(WithColumnTitles(FConnection->Query(FProjectionSelect)));
    ExportDataSetToExcel({}, query, 0, 0);
}

} // namespace zorvik
