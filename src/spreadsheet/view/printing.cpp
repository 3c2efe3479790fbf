/*
 * Sends the pages of a sheet to a printer or a PDF writer through one shared painting routine.
 * Both ways lay out the pages first, set up the device, choose the pages and paint them. PDF
 * output then gets a second pass that corrects its text, which needs the finished bytes. Page
 * numbers start at 0 in this code and at 1 for the user.
 */
#include "spreadsheet/view/printing.h"

#include "platform/busy.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "spreadsheet/view/page_painter.h"
#include "spreadsheet/view/pdf_text.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

namespace zorvik {
namespace {

constexpr int MaxCopies = 999;

QString JobName(const Sheet& sheet)
{
    return sheet.Print.Title.isEmpty() ? sheet.Label : sheet.Print.Title;
}

void RequirePages(const PagePainter& pages)
{
    if (pages.Pages().PageCount() == 0)
        throw Error("当前表页没有可打印的内容。");
}

void SetPaper(QPagedPaintDevice& device, const PrintSettings& print)
{
    device.setPageSize(PageSizeOf(print));
    device.setPageOrientation(print.Orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                              : QPageLayout::Portrait);
}

// Empty ranges choose all pages. Of five pages, the range 2-3 gives 1 and 2, while page 7 alone
// chooses nothing and is an Error.
QList<int> ChosenPages(const PagePainter& pages, const QPageRanges& ranges = {})
{
    QList<int> chosen;
    for (int page = 0; page < pages.Pages().PageCount(); ++page)
        if (ranges.isEmpty() || ranges.contains(page + 1))
            chosen << page;
    if (chosen.isEmpty())
        throw Error(QString("所选的页码不存在，当前表页共%1页。").arg(pages.Pages().PageCount()));
    return chosen;
}

// On a smaller paper than the sheet was set up for, pages shrink instead of losing their edges.
void PaintPages(QPagedPaintDevice& device, const PagePainter& pages, const QList<int>& chosen)
{
    const CursorScope busy;
    QPainter painter;
    bool isWell = painter.begin(&device);
    const QSizeF paper = device.pageLayout().fullRect(QPageLayout::Inch).size() * PixelsPerInch;
    const QSizeF wanted = pages.Pages().Paper;
    // At most 1, so a larger paper does not enlarge the page. A4 on A5 gives about 0.7; taking the
    // smaller ratio keeps both directions on the paper.
    const double shrink = std::min({1.0, paper.width() / wanted.width(), paper.height() / wanted.height()});
    for (qsizetype i = 0; isWell && i < chosen.size(); ++i) {
        // Beginning to paint has already opened the first page, so only later ones need a new one.
        isWell = i == 0 || device.newPage();
        pages.Paint(painter, chosen[i], device.logicalDpiX() * shrink);
    }
    // Ending the painter completes the output and can fail as well, so its result counts too.
    if (!isWell || !painter.end())
        throw Error("打印失败，请检查打印机或输出文件。");
}

void WritePdf(const QString& fileName, const QByteArray& pdf)
{
    WriteFileBytes(fileName, WithOrdinaryCharacters(pdf, QFont(FontTable().At(0))));
}

} // namespace

bool PrintSheet(const Workbook& book, int sheet, bool askUser)
{
    const PagePainter pages(book, sheet);
    if (!askUser && pages.Pages().PageCount() == 0)
        return true;
    RequirePages(pages);
    const PrintSettings& print = book.SheetAt(sheet).Print;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(JobName(book.SheetAt(sheet)));
    printer.setCopyCount(std::clamp(print.Copies, 1, MaxCopies));
    SetPaper(printer, print);
    if (!Prompt().ChoosePrinter(printer, askUser))
        return false;
    // Puts the origin at the paper's corner, where PagePainter expects it, instead of the corner
    // of the printable area.
    printer.setFullPage(true);
    // Read after the dialog, in which the user may have chosen a range and an order.
    QList<int> chosen = ChosenPages(pages, printer.pageRanges());
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::ranges::reverse(chosen);
    PaintPages(printer, pages, chosen);
    // Output that went to a file is read back and rewritten, which has to wait until painting has
    // ended. Without a file name isFile() is false.
    if (const QString file = printer.outputFileName(); QFileInfo(file).isFile())
        WritePdf(file, ReadFileBytes(file));
    return true;
}

bool PrintSheetBlock(Workbook book, int sheet, const Block& block)
{
    if (!book.HasSheet(sheet) || block.IsEmpty())
        throw Error("请先选择要打印的区域。");
    // Changes only this function's own book, so the caller's print area stays as it was.
    book.Sheets[sheet].Print.Area = block;
    return PrintSheet(book, sheet, true);
}

void ExportPdf(const Workbook& book, int sheet, const QString& fileName)
{
    const PagePainter pages(book, sheet);
    RequirePages(pages);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(JobName(book.SheetAt(sheet)));
    // Without margins the origin is the paper's corner, as with a full page on the printer.
    writer.setPageMargins({});
    SetPaper(writer, book.SheetAt(sheet).Print);
    PaintPages(writer, pages, ChosenPages(pages));
    // Reached only when painting has succeeded, so an Error until then leaves an existing file as
    // it was.
    WritePdf(fileName, buffer.data());
}

} // namespace zorvik
