/*
 * Works out which rows and columns go on each printed page, and at what scale. Paginate finds the
 * block to print, gives each direction a Divider, settles the scale and then cuts the two
 * directions into bands independently; a page is one column band crossed with one row band. Bands
 * are measured in unscaled pixels, so the room on paper is divided by the scale before it is
 * compared with them. The remaining functions turn print settings into paper sizes, scales and
 * caption texts.
 */
#include "spreadsheet/io/pagination.h"

#include "platform/error.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zorvik {
namespace {

// Repeated lines that take more of the page than this are printed only where they stand.
constexpr double MaxRepeatedShare = 2.0 / 3;
// Forgives binary rounding when lines have been scaled to fill the page exactly.
constexpr double Slack = 1e-6;

Span Clipped(Span span, int first, int last)
{
    // The result may be empty, with First beyond Last; users of these spans test IsEmpty before
    // measuring.
    return {std::max(span.First, first), std::min(span.Last, last)};
}

// The line in which a run of pixels from the start of line `first` ends.
int LineReached(const Axis& axis, int first, double pixels)
{
    int line = first;
    // With columns 80 wide, 100 pixels from column 3 leave 20 and end in column 4, while exactly
    // 80 end in column 3. The last line of the axis stops the search.
    while ((pixels -= axis.VisibleSize(line)) > 0 && line < axis.Count - 1)
        ++line;
    return line;
}

// Judged from the characters alone, so that pages do not depend on the fonts installed.
double RoughTextWidth(const QString& text, const CellStyle& style)
{
    constexpr double NarrowShare = 0.55;
    double ems = 0;
    // ASCII characters count 0.55 em and others a full em, so ten Latin letters at 12 points come
    // to 5.5 em, or 66 points, before the change to pixels.
    for (const QChar character : text)
        ems += character.unicode() < 0x80 ? NarrowShare : 1;
    return ems * style.PointSize() * PixelsPerInch / 72;
}

// The column into which the row's last text runs on.
int SpillEnd(const Workbook& book, int index, int row)
{
    const Sheet& sheet = book.SheetAt(index);
    CellPos last;
    sheet.Cells.ForEach({1, row, sheet.Cols.Count - 1, row}, [&](CellPos pos, const Cell&) { last = pos; });
    const CellValue& value = sheet.Cells.At(last).Content;
    const CellStyle& style = book.StyleAt({last.Col, row, index});
    // Zero means that nothing runs on; the caller takes a maximum, so it has no effect there.
    if (last.Col == 0 || !value.IsText() || style.Layout > TextLayout::SingleLine || style.Align & CellAlign::Right)
        return 0;
    double width = RoughTextWidth(value.Text(), style);
    // Centred text sticks out equally on both sides, so only half the excess goes right: 200
    // pixels in a column of 80 reach (200 + 80) / 2 = 140 from the column's left edge.
    if (style.Align & CellAlign::HCenter)
        width = (width + sheet.Cols.VisibleSize(last.Col)) / 2;
    const int end = LineReached(sheet.Cols, last.Col, width);
    return end > last.Col && !sheet.MergeAt(last) ? end : 0;
}

Block PrintedBlock(const Workbook& book, int index)
{
    const Sheet& sheet = book.SheetAt(index);
    // An area set by the user is taken as it is, without widening for text or charts that reach
    // beyond it.
    if (!sheet.Print.Area.IsEmpty())
        return sheet.Print.Area.Intersected(sheet.Body());
    Block block = book.UsedBlock(index);
    for (int row = block.Row1; row <= block.Row2; ++row)
        block.Col2 = std::max(block.Col2, SpillEnd(book, index, row));
    // Uniting with a block that starts at cell 1, 1 means that a sheet with a chart prints from
    // its first cell on.
    for (const Chart& chart : sheet.Charts)
        block = block.United({1, 1, LineReached(sheet.Cols, chart.Anchor.Col, chart.OffsetX + chart.Width),
                              LineReached(sheet.Rows, chart.Anchor.Row, chart.OffsetY + chart.Height)});
    return block.Intersected(sheet.Body());
}

// Divides the columns, or the rows, of the printed block.
class Divider {
public:
    Divider(const Sheet& sheet, Lines lines, const Block& printed)
        : FAxis(sheet.Along(lines)), FRange(printed.Along(lines))
    {
        const PrintSettings& print = sheet.Print;
        const bool isCols = lines == Lines::Cols;
        // Row headers take up width, so they belong to the division of columns, and column headers
        // to that of rows.
        FHasHeader = isCols ? print.RowHeaders : print.ColHeaders;
        FLeading = Clipped(isCols ? print.LeftCols : print.TopRows, 1, FAxis.Count - 1);
        FTrailing = Clipped(isCols ? print.RightCols : print.BottomRows, 1, FAxis.Count - 1);
        FStarts.push_back(0);
        for (int line = 0; line <= std::max({FRange.Last, FLeading.Last, FTrailing.Last, 0}); ++line)
            FStarts.push_back(FStarts.back() + FAxis.VisibleSize(line));
        // The first line of a merged block is left out, because a page may begin there without
        // splitting the block.
        for (const Block& merge : sheet.MergesIn(printed))
            for (int line = merge.Along(lines).First + 1; line <= merge.Along(lines).Last; ++line)
                FInsideMerge.insert(line);
    }

    double WholeSize() const { return Band(FRange).Size; }

    void DropRepeatsUnlessRoomy(double room)
    {
        // Repeats go only if they are too large and the whole range needs more than one page. With
        // room for 900, repeats of 650 exceed the limit of 600 but stay if everything fits.
        if (SizeOf(FLeading) + SizeOf(FTrailing) > room * MaxRepeatedShare && WholeSize() > room + Slack)
            FLeading = FTrailing = {};
    }

    // The least room in which no line would be cut off.
    double LeastRoom() const
    {
        double room = 0;
        // Each line is measured together with the header and repeats it would be printed with: 40
        // of header, 80 of repeats and a line of 300 need 420.
        for (int line = FRange.First; line <= FRange.Last; ++line)
            room = std::max(room, ShownSize({line, line}));
        return room;
    }

    QList<PageBand> Divide(double room, bool honoursBreaks) const
    {
        QList<PageBand> bands;
        // LastOnPage returns at least first, so the loop always moves on.
        for (int first = FRange.First; first <= FRange.Last;) {
            const Span own{first, LastOnPage(first, room, honoursBreaks)};
            // A stretch made up of hidden lines only would give an empty page.
            if (SizeOf(own) > 0)
                bands << Band(own);
            first = own.Last + 1;
        }
        return bands;
    }

private:
    double SizeOf(Span span) const { return span.IsEmpty() ? 0 : FStarts[span.Last + 1] - FStarts[span.First]; }
    Span Header() const { return FHasHeader ? Span{0, 0} : Span{}; }
    // Only repeated lines that lie before the band are added, so none is printed twice. With rows
    // 1 to 2 repeated, a page from row 1 adds nothing and one from row 30 adds both.
    Span Before(Span own) const { return Clipped(FLeading, 1, own.First - 1); }
    Span After(Span own) const { return Clipped(FTrailing, own.Last + 1, FAxis.Count - 1); }
    double ShownSize(Span own) const
    {
        return SizeOf(Header()) + SizeOf(Before(own)) + SizeOf(own) + SizeOf(After(own));
    }

    PageBand Band(Span own) const
    {
        // The spans stand in the order in which they appear on the page.
        PageBand band{own, {Header(), Before(own), own, After(own)}, ShownSize(own)};
        band.Shown.removeIf([](Span span) { return span.IsEmpty(); });
        return band;
    }

    int LastOnPage(int first, double room, bool honoursBreaks) const
    {
        // The first line is taken without a test, so a line too large for the page still gets one.
        int last = first;
        for (;; ++last) {
            // Breaks holds the lines that begin a new page, hence the look at the next line.
            if (last == FRange.Last || (honoursBreaks && FAxis.Breaks.contains(last + 1)))
                return last;
            if (ShownSize({first, last + 1}) > room + Slack)
                break;
        }
        // A merged block goes whole to the next page, unless that would leave this one half empty.
        for (int earlier = last; earlier >= first && ShownSize({first, earlier}) > room / 2; --earlier)
            if (!FInsideMerge.contains(earlier + 1))
                return earlier;
        // No acceptable place was found, so the merged block is split where the page is full.
        return last;
    }

    const Axis& FAxis;
    const Span FRange;
    bool FHasHeader = false;
    Span FLeading;
    Span FTrailing;
    std::vector<double> FStarts;
    QSet<int> FInsideMerge;
};

} // namespace

Page Pagination::PageAt(int index) const
{
    // Needs at least one band in each direction, as it divides by their counts. With 2 column and
    // 3 row bands, index 3 is column band 1 and row band 1 when going across, but column band 1
    // and row band 0 when going down.
    if (Order == PageOrder::AcrossThenDown)
        return {ColBands[index % ColBands.size()], RowBands[index / ColBands.size()]};
    return {ColBands[index / RowBands.size()], RowBands[index % RowBands.size()]};
}

Pagination BlankPages(const PrintSettings& print)
{
    Pagination pages;
    pages.Order = print.Order;
    pages.Paper = PageSizeOf(print).size(QPageSize::Inch) * PixelsPerInch;
    // The paper is turned before the margins are taken off, so they apply to the sides of the
    // turned page.
    if (print.Orientation == PageOrientation::Landscape)
        pages.Paper.transpose();
    pages.Body = QRectF({}, pages.Paper)
                     .adjusted(TenthsToPixels(print.MarginLeft), TenthsToPixels(print.MarginTop),
                               -TenthsToPixels(print.MarginRight), -TenthsToPixels(print.MarginBottom));
    constexpr int LeastBody = 100;
    // At least 10 millimetres must remain each way. Margins wider than the paper make the size
    // negative and are caught here too.
    if (std::min(pages.Body.width(), pages.Body.height()) < TenthsToPixels(LeastBody))
        throw Error("页边距过大，纸张上没有可打印的位置。");
    return pages;
}

Pagination Paginate(const Workbook& book, int sheet)
{
    const PrintSettings& print = book.SheetAt(sheet).Print;
    Pagination pages = BlankPages(print);
    const Block printed = PrintedBlock(book, sheet);
    // With nothing to print, the paper and body are still filled in but there are no bands.
    if (printed.IsEmpty())
        return pages;
    Divider cols(book.SheetAt(sheet), Lines::Cols, printed);
    Divider rows(book.SheetAt(sheet), Lines::Rows, printed);
    const QSizeF body = pages.Body.size();
    // Only ever lowers the scale: at scale 1, a size of 800 in a room of 600 gives 0.75, while at
    // 0.5 it already fits and nothing changes. At the lower limit the content may still be too
    // large and is then spread over more pages.
    const auto shrinkTo = [&pages](double room, double size) {
        if (size * pages.Scale > room)
            pages.Scale = std::max(room / size, MinPrintScale);
    };

    const bool fitsHeight = print.Fit == PageFit::Page;
    const bool fitsWidth = print.Fit == PageFit::Width || fitsHeight;
    if (fitsWidth)
        shrinkTo(body.width(), cols.WholeSize());
    else
        pages.Scale = PrintScaleOf(print);
    if (fitsHeight)
        shrinkTo(body.height(), rows.WholeSize());
    // The room depends on the scale, so the fitting has to be settled first.
    cols.DropRepeatsUnlessRoomy(body.width() / pages.Scale);
    rows.DropRepeatsUnlessRoomy(body.height() / pages.Scale);
    // Comes after the repeats may have been dropped, since they count towards the room each line
    // needs.
    shrinkTo(body.width(), cols.LeastRoom());
    shrinkTo(body.height(), rows.LeastRoom());

    // Manual breaks are ignored in a direction that is being fitted to the page.
    pages.ColBands = cols.Divide(body.width() / pages.Scale, !fitsWidth);
    pages.RowBands = rows.Divide(body.height() / pages.Scale, !fitsHeight);
    return pages;
}

QPageSize PageSizeOf(const PrintSettings& settings)
{
    switch (settings.Paper) {
    case PaperKind::A3:
        return QPageSize(QPageSize::A3);
    case PaperKind::A5:
        return QPageSize(QPageSize::A5);
    case PaperKind::B4:
        return QPageSize(QPageSize::JisB4);
    case PaperKind::B5:
        return QPageSize(QPageSize::JisB5);
    case PaperKind::Letter:
        return QPageSize(QPageSize::Letter);
    case PaperKind::Legal:
        return QPageSize(QPageSize::Legal);
    case PaperKind::Custom: {
        const auto side = [](int tenths) { return std::clamp(tenths, MinPaperSide, MaxPaperSide) / 10.0; };
        // The exact match keeps Qt from replacing the size with a standard one close to it.
        return QPageSize(QSizeF(side(settings.PaperWidth), side(settings.PaperHeight)), QPageSize::Millimeter, {},
                         QPageSize::ExactMatch);
    }
    default:
        return QPageSize(QPageSize::A4);
    }
}

double PrintScaleOf(const PrintSettings& settings)
{
    // A scale of zero or less counts as unset and gives full size.
    return settings.Scale > 0 ? std::clamp(settings.Scale, MinPrintScale, MaxPrintScale) : 1;
}

double TenthsToPixels(int tenthsOfMillimetre)
{
    constexpr double TenthsPerInch = 254;
    return std::clamp(tenthsOfMillimetre, 0, MaxPaperSide) * PixelsPerInch / TenthsPerInch;
}

QString ExpandCaption(const QString& text, int page, int pageCount, const QString& label)
{
    // Read once, so that the date and time in a caption belong to the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    const QHash<QChar, QString> codes{{'P', QString::number(page)},
                                      {'N', QString::number(pageCount)},
                                      {'D', now.toString("yyyy-MM-dd")},
                                      {'T', now.toString("HH:mm")},
                                      {'A', label},
                                      {'&', "&"}};
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Codes work in either case, and an unknown code or a final & stays as typed. Inserted
        // text is not scanned again, so a label containing &P is kept literally, and &&P gives &P.
        if (text[i] == '&' && i + 1 < text.size() && codes.contains(text[i + 1].toUpper()))
            result += codes[text[++i].toUpper()];
        else
            result += text[i];
    }
    return result;
}

} // namespace zorvik
