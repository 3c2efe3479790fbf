/*
 * The grid's widget: it paints the sheet, passes input on to FKeys and FMouse, and runs the editor
 * in which cells are typed. Input events go through HandleInput under a guard, so an error such as
 * StoreEntry's for a faulty formula ends in event. An entry lasts from BeginEntry to StoreEntry or
 * CancelEntry; the editor is made once and reused, so Entry, not FEditor, tells whether one is
 * open. Invalidate asks for a single repaint however often it is called, and drops the page breaks
 * that paintEvent keeps.
 */
#include "spreadsheet/view/grid_view.h"

#include "platform/error.h"
#include "platform/guard.h"
#include "spreadsheet/io/pagination.h"
#include "spreadsheet/model/number_format.h"
#include "spreadsheet/view/cell5.h"
#include "spreadsheet/view/cell_editor.h"
#include "spreadsheet/view/cell_text.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QPainter>
#include <QToolTip>

#include <utility>

namespace zorvik {
namespace {

constexpr int SmallestEditorFont = 12;
constexpr int LongestHint = 1000;

QList<int> PageStarts(const QList<PageBand>& bands)
{
    QList<int> starts;
    for (const PageBand& band : bands)
        starts << band.Own.Last + 1;
    return starts;
}

// The note, the link, and a number that is too wide to be shown as it is.
QString HintFor(const Workbook& book, int sheet, const Block& face)
{
    const CellAddress at{face.Col1, face.Row1, sheet};
    const Cell& cell = book.CellAt(at);
    QStringList lines{cell.Extras().Note};
    if (!cell.Extras().Hyperlink.isEmpty())
        lines << cell.Extras().Hyperlink << "按住 Ctrl 单击可打开链接";
    // Compared at a font scale of 1, less the padding on both sides, so the view's zoom plays no
    // part.
    const int room = SheetPainter(book, sheet).SizeOf(face).width() - 2 * CellPadding;
    if (cell.Content.IsNumber() &&
        CellText(book.DisplayText(at), {}, CellFont(book, book.StyleAt(at), 1), room).Width() > room)
        lines.prepend(book.DisplayText(at));
    // Trimming removes the empty line that a missing note leaves.
    return lines.join('\n').trimmed();
}

} // namespace

GridView::GridView(TCell5& control)
    : QWidget(&control), FControl(control), FKeys(control, *this), FMouse(control, *this)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // A promise to Qt to cover the whole widget, which PaintGrid keeps by filling the window
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only with a button held, and the cursor could not
    // follow the zones.
    setMouseTracking(true);
}

// A snapshot of the present scroll position and size; take a new one after either has changed.
GridGeometry GridView::Geometry() const
{
    return {FControl.FDocument.Structure(), FControl.CurrentSheet(), FControl.FPlace.Scroll, size()};
}

Block GridView::FaceOf(CellPos pos) const
{
    return FControl.ShownSheet().MergeAt(pos).value_or(Block::Of(pos));
}

void GridView::Reveal(CellPos pos)
{
    // A hidden view may not have its final size yet. The last position asked for is kept until
    // HandleResize.
    if (!isVisible()) {
        FToReveal = pos;
        return;
    }
    const GridGeometry geometry = Geometry();
    for (const Lines lines : {Lines::Cols, Lines::Rows})
        FControl.ScrollTo(lines, geometry.Along(lines).TopShowing(FControl.Clamped(pos).Along(lines)));
}

void GridView::Invalidate()
{
    FPageBreaks.reset();
    // The flag is set only while the view is visible, and further calls do nothing until
    // paintEvent clears it.
    if (isVisible() && !std::exchange(FPaintPending, true))
        update();
}

void GridView::paintEvent(QPaintEvent*)
{
    FPaintPending = false;
    const Workbook& book = FControl.FDocument.Book();
    const GridGeometry geometry = Geometry();
    GridMarks marks{.Selection = FControl.Selection(),
                    .Current = FaceOf(FControl.CurrentCell()),
                    .FillHandle = FMouse.OffersFill(),
                    .Preview = FMouse.Preview(),
                    .ReadOnlyColor = FControl.RdonlyCellColor()};
    if (const std::optional<int> chart = FMouse.SelectedChart())
        marks.SelectedChart = geometry.RectOf(FControl.ShownSheet().Charts[*chart]);
    if (book.ShowPageBreaks)
        FindPageBreaks(marks);
    QPainter painter(this);
    PaintGrid(painter, rect(), book, FControl.CurrentSheet(), geometry, marks);
}

void GridView::FindPageBreaks(GridMarks& marks)
{
    if (!FPageBreaks) {
        const Sheet& sheet = FControl.ShownSheet();
        // Put in first, so these breaks remain if Paginate throws.
        FPageBreaks.emplace(sheet.Cols.Breaks.values(), sheet.Rows.Breaks.values());
        // With margins that leave no room there are only the breaks set by hand.
        RunIgnoringErrors([this] {
            const Pagination pages = Paginate(FControl.FDocument.Book(), FControl.CurrentSheet());
            FPageBreaks->first << PageStarts(pages.ColBands);
            FPageBreaks->second << PageStarts(pages.RowBands);
        });
    }
    marks.ColBreaks = FPageBreaks->first;
    marks.RowBreaks = FPageBreaks->second;
}

// Null before the first entry and between entries, although the editor still exists then.
CellEditor* GridView::Entry() const
{
    return FEditor && FEditor->IsOpen() ? FEditor : nullptr;
}

bool GridView::MayChange(CellPos pos)
{
    const CellAddress at{pos.Col, pos.Row, FControl.CurrentSheet()};
    // A position outside the sheet is refused without a hint.
    if (!FControl.FDocument.Structure().Has(at))
        return false;
    if (!FControl.WorkbookReadonly && !FControl.FDocument.StyleAt(at).IsReadOnly())
        return true;
    if (isVisible())
        QToolTip::showText(mapToGlobal(Geometry().RectOf(FaceOf(pos)).center()), "此单元格为只读，不能修改。", this);
    return false;
}

bool GridView::BeginEntry(CellPos pos, EntryStart start)
{
    const Workbook& book = FControl.FDocument.Book();
    const CellAddress at{pos.Col, pos.Row, FControl.CurrentSheet()};
    // Headers are not scrolled to. For a cell this must come before PlaceEditor, which needs the
    // cell in sight to put the editor over it.
    if (pos.Col > 0 && pos.Row > 0)
        Reveal(pos);
    if (book.CellAt(at).Extras().CheckBox || !MayChange(pos))
        return false;
    if (!FEditor)
        FEditor = new CellEditor(this);
    QFont font = CellFont(book, book.StyleAt(at), Geometry().Zoom());
    // At a low zoom the typed text is larger than the cell's own, so that it stays legible.
    font.setPixelSize(std::max(font.pixelSize(), SmallestEditorFont));
    // Decides both whether the entry starts empty and whether the arrow keys leave it.
    FEditor->Replacing = start == EntryStart::Replace;
    FEditor->Open(at, FEditor->Replacing ? QString() : EntryText(book.CellAt(at), book.StyleAt(at)), font);
    FMouse.DeselectChart();
    PlaceEditor();
    update();
    return true;
}

void GridView::PlaceEditor()
{
    // When its cell is scrolled out of sight the entry stays where it was.
    if (CellEditor* entry = Entry())
        if (const QRect cell = Geometry().RectOf(FaceOf(entry->Address().Pos())); !cell.isEmpty())
            entry->Cover(cell);
}

// Needs an editor, so callers check Entry first.
QString GridView::EntryProblem() const
{
    const QString text = FEditor->Text();
    const Document& document = FControl.FDocument;
    // A lone "=" is text, and so is "=A1" in a cell of kind Text.
    const bool isFormula =
        text.size() > 1 && text.startsWith('=') && document.StyleAt(FEditor->Address()).Kind != NumberKind::Text;
    // An untouched entry is not checked, so a cell that already holds a faulty formula can be
    // opened and left again.
    return isFormula && !FEditor->IsUntouched() ? document.FormulaProblem(text.mid(1)) : QString();
}

void GridView::StoreEntry()
{
    if (!Entry())
        return;
    // Text still being composed is not yet in the editor and would be missing from what is read
    // below.
    if (hasFocus())
        QGuiApplication::inputMethod()->commit();
    // Thrown before anything is closed, so the entry stays open with its text.
    if (const QString problem = EntryProblem(); !problem.isEmpty())
        throw Error(QString("公式有误：%1。").arg(problem));
    const bool untouched = FEditor->IsUntouched();
    const QString text = FEditor->Text();
    // Closed first: handlers of the change ask for the book, which stores whatever entry is open.
    CancelEntry();
    // Looking into a cell without typing makes no change to the document. The editor still knows
    // its address after closing.
    if (!untouched)
        FControl.FDocument.Enter(FEditor->Address(), text);
}

void GridView::CancelEntry()
{
    if (!Entry())
        return;
    FEditor->Close();
    // Drops a composition that is still under way; StoreEntry has committed it before calling
    // this.
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
    FMouse.ClearPreview();
    update();
}

void GridView::ToggleCheckBox(CellPos pos)
{
    Document& document = FControl.Doc();
    const CellAddress at{pos.Col, pos.Row, FControl.CurrentSheet()};
    // Exactly 1 becomes 0 and any other number becomes 1.
    if (MayChange(pos))
        document.UserEdit([&] { document.SetValue(at, document.CellAt(at).Content.Number() == 1 ? 0.0 : 1.0); });
}

bool GridView::event(QEvent* event)
{
    // Stays true when HandleInput throws, so a failed event does not go on to QWidget.
    bool handled = true;
    RunGuarded([&] { handled = HandleInput(*event); });
    return handled || QWidget::event(event);
}

bool GridView::HandleInput(QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
        QToolTip::hideText();
        return FKeys.Press(static_cast<QKeyEvent&>(event));
    case QEvent::ShortcutOverride:
        // While an entry is typed, Ctrl+C and its like are meant for its text, not for the window's commands.
        if (Entry())
            FEditor->Receive(event);
        // False hands the event to QWidget as well, as for the changes of focus and size below.
        return false;
    case QEvent::InputMethod:
        HandleComposition(static_cast<QInputMethodEvent&>(event));
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        FMouse.Handle(static_cast<QMouseEvent&>(event));
        return true;
    case QEvent::Wheel:
        FMouse.Wheel(static_cast<QWheelEvent&>(event));
        return true;
    case QEvent::ContextMenu:
        // For the mouse, ClickRight shows the menu itself, so the event is only used up here.
        if (static_cast<QContextMenuEvent&>(event).reason() == QContextMenuEvent::Keyboard)
            FControl.ShowMenu(MenuSection::Cells, FControl.CurrentCell(),
                              mapToGlobal(FControl.CellRect(FControl.CurrentCell()).center()));
        event.accept();
        return true;
    case QEvent::ToolTip:
        ShowCellHint(static_cast<QHelpEvent&>(event));
        return true;
    case QEvent::FocusOut:
        HandleFocusLoss(static_cast<QFocusEvent&>(event));
        return false;
    case QEvent::Show:
    case QEvent::Resize:
        HandleResize();
        return false;
    default:
        return false;
    }
}

void GridView::HandleComposition(QInputMethodEvent& event)
{
    const bool hasText = !event.preeditString().isEmpty() || !event.commitString().isEmpty();
    // An event without any text does not open an entry.
    if (!Entry() && !(hasText && BeginEntry(FControl.CurrentCell(), EntryStart::Replace)))
        return;
    FEditor->Receive(event);
    // A composition that was given up would otherwise leave behind the empty entry it had opened.
    const bool givenUp = !hasText && FEditor->Replacing && FEditor->IsUntouched();
    if (givenUp) {
        // CancelEntry would also reset the input method, whose event is still being handled.
        FEditor->Close();
        update();
    }
}

QVariant GridView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Tells the input method where to place its window: at the text cursor, converted to this
    // widget's coordinates, or at the cell where typing would begin.
    if (query == Qt::ImCursorRectangle)
        return Entry() ? FEditor->cursorRect().translated(FEditor->viewport()->mapTo(this, QPoint()))
                       : FControl.CellRect(FControl.CurrentCell());
    return Entry() ? FEditor->inputMethodQuery(query) : QWidget::inputMethodQuery(query);
}

// An entry with a fault stays open: a message box in the middle of a change of focus would swallow the user's click.
void GridView::HandleFocusLoss(const QFocusEvent& event)
{
    // Switching windows or opening a popup does not end the entry.
    const bool comesBack = event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason;
    if (Entry() && !comesBack && EntryProblem().isEmpty())
        StoreEntry();
}

void GridView::HandleResize()
{
    // A repaint requested before the view was hidden may never come, and a flag left set would
    // stop Invalidate from asking again.
    FPaintPending = false;
    if (!isVisible())
        return;
    // Emptied as it is read, so a later resize does not scroll back to the same cell.
    if (const std::optional<CellPos> pos = std::exchange(FToReveal, {}))
        Reveal(*pos);
    FControl.ScheduleSync();
}

void GridView::ShowCellHint(const QHelpEvent& event)
{
    const GridGeometry geometry = Geometry();
    const std::optional<CellPos> pos = geometry.CellAt(event.pos());
    if (!pos)
        return;
    const Block face = FaceOf(*pos);
    // An empty hint makes QToolTip hide the one that is showing.
    const QString hint = HintFor(FControl.FDocument.Book(), FControl.CurrentSheet(), face);
    // Escaped, or a note from outside would be shown as rich text.
    QToolTip::showText(event.globalPos(), hint.isEmpty() ? hint : Qt::convertFromPlainText(hint.left(LongestHint)),
                       this, geometry.RectOf(face));
}

} // namespace zorvik
