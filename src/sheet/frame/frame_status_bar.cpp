/*
 * Fills the status bar's labels with texts worked out from the grid control. Describe reads the
 * current address, the selection and the workbook afresh on each call and keeps nothing between
 * calls, so it has to be called again after a change. The constructor makes the labels that it
 * writes to.
 */
#include "sheet/frame/frame_status_bar.h"

#include "platform/format.h"
#include "spreadsheet/view/cell5.h"

#include <QLabel>

namespace zorvik {
namespace {

// Minimum widths in the order of Panels. The constructor uses one index for both arrays, so a new
// panel needs an entry here too.
constexpr std::array PanelWidths{300, 80, 80, 80, 6};

QString ContentText(const Cell& cell)
{
    // The formula is tested first, so such a cell shows its formula rather than its result.
    if (cell.HasFormula())
        return cell.FormulaText() + "(公式)";
    if (cell.Content.IsEmpty())
        return "(空值)";
    return cell.Content.Text().replace('\n', ' ') + (cell.Content.IsNumber() ? "(数值)" : "(字符)");
}

qint64 TotalSize(const Axis& axis, Span span)
{
    // Starts as if the lines had the default size, then corrects those with a size of their own.
    // With a default of 20 and row 3 at 50, rows 2 to 4 give 60 + 30 = 90. The 64-bit product
    // keeps large selections from overflowing.
    qint64 total = qint64(span.Count()) * axis.DefaultSize;
    for (auto it = axis.Sizes.lowerBound(span.First); it != axis.Sizes.end() && it.key() <= span.Last; ++it)
        total += it.value() - axis.DefaultSize;
    return total;
}

} // namespace

FrameStatusBar::FrameStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName("StatusBar");
    setSizeGripEnabled(false);
    for (size_t index = 0; index < Panels.size(); ++index) {
        Panels[index] = new QLabel(this);
        // Cell text that looks like markup is shown as typed.
        Panels[index]->setTextFormat(Qt::PlainText);
        Panels[index]->setMinimumWidth(PanelWidths[index]);
        addWidget(Panels[index], index == 0 ? 1 : 0);
    }
    // A long text is cut off rather than widening the window.
    Panels.front()->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void FrameStatusBar::Describe(TCell5& control)
{
    const CellAddress at = control.CurrentAddress();
    const Block block = control.Selection();
    const Workbook& book = control.Doc().Structure();
    const Sheet& sheet = book.SheetAt(at.Sheet);
    Panels[0]->setText(
        Format("%s(第%d列,第%d行)=%s", CellName(at.Pos()), at.Col, at.Row, ContentText(book.CellAt(at))));
    Panels[1]->setText(BlockName(block));
    Panels[2]->setText(Format("%d行 X %d列", block.Height(), block.Width()));
    Panels[3]->setText(QString("宽:%1高:%2")
                           .arg(TotalSize(sheet.Cols, block.Along(Lines::Cols)))
                           .arg(TotalSize(sheet.Rows, block.Along(Lines::Rows))));
}

} // namespace zorvik
