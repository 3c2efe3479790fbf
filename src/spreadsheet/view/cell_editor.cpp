/*
 * Shows and sizes the entry box of a grid cell without ever taking the keyboard focus. Open loads
 * the text, Cover gives the cell's rectangle, and Receive passes on the events that the grid hands
 * over; Cover, Receive and PointAt end in Fit, which recomputes the geometry from the text.
 * FPointed remembers the reference last put in by pointing, so that the next one can replace it.
 */
#include "spreadsheet/view/cell_editor.h"

#include "spreadsheet/view/grid_colors.h"

#include <QFocusEvent>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace zorvik {
namespace {

constexpr int FrameWidth = 2;
constexpr int SpareWidth = 16;

} // namespace

CellEditor::CellEditor(QWidget* grid) : QPlainTextEdit(grid)
{
    // In this order: a widget hands a new policy on to its proxy, and the grid must keep taking the focus.
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(grid);
    setStyleSheet(QString("QPlainTextEdit { background: white; color: black; border: %1px solid %2; }")
                      .arg(FrameWidth)
                      .arg(GridColor::Accent.name()));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrapMode(QTextOption::WrapAnywhere);
    document()->setDocumentMargin(0);
    setViewportMargins(FrameWidth, 0, 0, 0);
    hide();
}

// The focus event is sent by hand, because the box does not get the focus and its cursor would
// otherwise not blink. The modified flag is cleared after the text is set, since IsUntouched reads
// it.
void CellEditor::Open(CellAddress at, const QString& text, const QFont& font)
{
    FOpen = true;
    FAddress = at;
    FPointed.clear();
    setFont(font);
    setPlainText(text);
    document()->setModified(false);
    moveCursor(QTextCursor::End);
    show();
    QFocusEvent blink(QEvent::FocusIn);
    focusInEvent(&blink);
}

void CellEditor::Close()
{
    FOpen = false;
    QFocusEvent stopBlinking(QEvent::FocusOut);
    focusOutEvent(&stopBlinking);
    // Hiding a widget that shares the grid's focus would hand that focus on to the next widget.
    setFocusProxy(nullptr);
    hide();
    setFocusProxy(parentWidget());
}

void CellEditor::Cover(const QRect& cell)
{
    FCell = cell.adjusted(-1, -1, 0, 0);
    Fit();
}

void CellEditor::Receive(QEvent& input)
{
    // A key press ends the replacing of the last reference, so the next PointAt inserts beside it.
    if (input.type() == QEvent::KeyPress)
        FPointed.clear();
    event(&input);
    Fit();
}

void CellEditor::Fit()
{
    const QSize window = parentWidget()->size();
    const int margins = 3 * FrameWidth;
    // The last term keeps `widest` at 38 or more, so the division below is by at least 16 even in
    // a tiny window.
    const int widest = std::max({window.width() - FCell.left(), window.width() / 3, margins + 2 * SpareWidth});
    int width = FCell.width();
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // Text still being composed is not in the block's text, so it is added. If `widest` is
        // 222, a paragraph of 450 pixels counts as 450 / 200 + 1 = 3 lines, and an empty one as 1.
        const int needed = fontMetrics().horizontalAdvance(block.text() + block.layout()->preeditAreaText());
        width = std::max(width, std::min(needed + margins + SpareWidth, widest));
        lines += needed / (widest - margins - SpareWidth) + 1;
    }
    const int height = std::min(std::max(FCell.height(), lines * (fontMetrics().height() + 1) + 2 * FrameWidth),
                                std::max(window.height(), FCell.height()));
    // A box that would pass the right or bottom edge is moved back, but not beyond 0.
    setGeometry(std::max(0, std::min(FCell.left(), window.width() - width)),
                std::max(0, std::min(FCell.top(), window.height() - height)), width, height);
}

bool CellEditor::FollowsPointedReference() const
{
    return !FPointed.isEmpty() && Text().left(textCursor().position()).endsWith(FPointed);
}

bool CellEditor::AwaitsReference() const
{
    // The test for '=' comes before back(), which needs text that is not empty. "=A1+" awaits a
    // reference; "=A1" does so only if A1 was just pointed at.
    const QString before = Text().left(textCursor().position()).trimmed();
    return FOpen && before.startsWith('=') &&
           (FollowsPointedReference() || QStringView(u"=+-*/^&(,:<>").contains(before.back()));
}

void CellEditor::PointAt(const Block& block)
{
    QTextCursor cursor = textCursor();
    // Selecting the old reference makes insertText replace it, so A1 turns into A1:B3 as the block
    // grows.
    if (FollowsPointedReference())
        cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, static_cast<int>(FPointed.size()));
    FPointed = BlockName(block);
    cursor.insertText(FPointed);
    setTextCursor(cursor);
    Fit();
}

} // namespace zorvik
