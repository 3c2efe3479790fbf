/*
 * Asks for the kind, title, source block and series direction of a chart, with a live preview, and
 * adds the chart to the sheet. NewChart proposes a chart for the selection, the wizard's fields
 * change a copy of it, and on confirmation the place is worked out again from the source finally
 * entered. Sheet size and chart list are then changed within one UserEdit.
 */
#include "spreadsheet/dialogs/insert_commands.h"

#include "platform/error.h"
#include "platform/prompts.h"
#include "spreadsheet/dialogs/command_dialog.h"
#include "spreadsheet/dialogs/preview_box.h"
#include "spreadsheet/model/chart_data.h"
#include "spreadsheet/view/chart_painter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

#include <algorithm>

namespace zorvik {
namespace {

// Below its figures, and below the charts that are there already.
Chart NewChart(const Sheet& sheet, const Block& source)
{
    Chart chart;
    chart.Source = source;
    // A wide block of at most two rows is read by rows, anything else by columns: A1:E2 gives
    // rows, A1:C10 and the square A1:B2 give columns.
    chart.Series = source.Height() <= 2 && source.Width() > source.Height() ? Lines::Rows : Lines::Cols;
    // Limited to the rows in use, so that selecting whole columns does not send the chart to the
    // foot of the sheet. With Row2 at 10 and a RowExtent of 11 the anchor row is 12, one row below
    // the figures left free. The inner maximum keeps the bounds of clamp in order on a tiny sheet.
    const int lastRow = std::min(source.Row2, sheet.Cells.RowExtent() - 1);
    chart.Anchor = {std::max(source.Col1, 1), std::clamp(lastRow + 2, 1, std::max(sheet.Rows.Count - 1, 1))};
    // Charts at the same anchor are stacked: the new one starts a default row's height below the
    // lowest of them.
    for (const Chart& other : sheet.Charts)
        if (other.Anchor == chart.Anchor)
            chart.OffsetY = std::max(chart.OffsetY, other.OffsetY + other.Height + DefaultRowHeight);
    return chart;
}

class ChartWizard final : public CommandDialog {
public:
    ChartWizard(QWidget* parent, const Workbook& book, int sheet, const Chart& start)
        : CommandDialog(parent, "图表向导"), FStart(start)
    {
        FKind->addItems({"柱形图", "折线图", "饼图"});
        FKind->setCurrentIndex(static_cast<int>(start.Kind));
        FTitle->setText(start.Title);
        FSource->setText(BlockName(start.Source));
        FSeries->addItems({"每列一个系列", "每行一个系列"});
        FSeries->setCurrentIndex(start.Series == Lines::Cols ? 0 : 1);
        FLegend->setText("显示图例");
        FLegend->setChecked(start.ShowLegend);

        auto* preview = new PreviewBox;
        preview->setMinimumSize(Chart{}.Width, Chart{}.Height);
        // The preview holds its own copy of the workbook and reads the fields anew at each
        // painting.
        preview->OnPaint = [this, book, sheet](QPainter& painter, const QRect& box) {
            PaintChart(painter, box, book, sheet, Entered());
        };
        // Every field that Entered reads is followed here; a new field needs its own line too.
        preview->Follow(FKind, &QComboBox::currentIndexChanged);
        preview->Follow(FTitle, &QLineEdit::textChanged);
        preview->Follow(FSource, &QLineEdit::textChanged);
        preview->Follow(FSeries, &QComboBox::currentIndexChanged);
        preview->Follow(FLegend, &QCheckBox::toggled);
        Form().addRow(preview);
    }

    Chart Entered() const
    {
        Chart chart = FStart;
        chart.Kind = static_cast<ChartKind>(FKind->currentIndex());
        chart.Title = FTitle->text();
        // Text that is no block name becomes an empty block rather than an error, as this also
        // runs while the user is typing.
        chart.Source = ParseBlockName(FSource->text().trimmed()).value_or(Block{});
        chart.Series = FSeries->currentIndex() == 0 ? Lines::Cols : Lines::Rows;
        chart.ShowLegend = FLegend->isChecked();
        return chart;
    }

private:
    const Chart FStart;
    // Each initialiser adds its row as it runs, so the order of declaration is the order on the
    // form.
    QComboBox* const FKind = AddField<QComboBox>("图表类型：", "Kind");
    QLineEdit* const FTitle = AddField<QLineEdit>("标题：", "Title");
    QLineEdit* const FSource = AddField<QLineEdit>("数据区域：", "Source");
    QComboBox* const FSeries = AddField<QComboBox>("数据系列：", "Series");
    QCheckBox* const FLegend = AddField<QCheckBox>({}, "Legend");
};

} // namespace

bool RunChartWizard(QWidget* parent, Document& document, int sheet, const Block& selection)
{
    // A copy, so `before` still describes the old sheet while the document is being changed.
    const Workbook book = document.Book();
    const Sheet& before = book.SheetAt(sheet);
    ChartWizard wizard(parent, book, sheet, NewChart(before, selection));
    wizard.OnConfirm = [&] {
        Chart chart = wizard.Entered();
        if (ReadChartData(book, sheet, chart).Series.isEmpty())
            throw Error("数据区域应为一块含有数字的区域，例如 A1:C10，且不能过大。");
        // The source may have been edited since the start, and the chart belongs below the block
        // it really shows.
        const Chart placed = NewChart(before, chart.Source);
        chart.Anchor = placed.Anchor;
        chart.OffsetY = placed.OffsetY;
        document.UserEdit([&] {
            // The sheet grows so that the whole chart can be seen and printed.
            const int rows = chart.Anchor.Row + (chart.OffsetY + chart.Height) / DefaultRowHeight + 1;
            const int cols = chart.Anchor.Col + chart.Width / DefaultColWidth + 1;
            // The present count is the lower bound, so the sheet can grow but never shrinks here.
            document.SetLineCount(sheet, Lines::Rows, std::clamp(rows, before.Rows.Count, MaxRowCount));
            document.SetLineCount(sheet, Lines::Cols, std::clamp(cols, before.Cols.Count, MaxColCount));
            document.SetCharts(sheet, before.Charts + QList{chart});
        });
    };
    return ShowModal(wizard);
}

} // namespace zorvik
