/*
 * Exports one sheet or a whole book as a BIFF8 workbook inside a compound file. SheetWriter turns
 * each sheet into a stream of its own, while ExcelStyles and BiffStringTable are shared by the
 * sheets and collect what their cells refer to. Only then are the global records put together,
 * since they hold the shared tables and the offset of each sheet. The model counts rows and
 * columns of the body from 1 and Excel from 0, hence the many subtractions of 1.
 */
#include "spreadsheet/io/excel_export.h"

#include "platform/error.h"
#include "platform/files.h"
#include "spreadsheet/io/biff_stream.h"
#include "spreadsheet/io/compound_file.h"
#include "spreadsheet/io/excel_styles.h"
#include "spreadsheet/io/pagination.h"
#include "spreadsheet/io/shown_cells.h"

#include <QRegularExpression>

#include <algorithm>

namespace zorvik {
namespace {

constexpr int ExcelRows = 65536;
constexpr int ExcelCols = 256;
constexpr int MaxLabelLength = 31;
constexpr int TwipsPerPixel = 15;
constexpr int MaxRowTwips = 8190;
constexpr int DigitPixels = 7; // column widths count 256ths of a digit of the default font
constexpr int MaxColUnits = 255 * 256;

enum class Substream : unsigned { Globals = 0x0005, Worksheet = 0x0010 };

void Begin(BiffStream& stream, Substream kind)
{
    constexpr unsigned Biff8 = 0x0600, Build = 0x0DBB, BuildYear = 1996, LowestVersion = 6;
    BiffFields fields;
    fields.U16(Biff8).U16(static_cast<unsigned>(kind)).U16(Build).U16(BuildYear).U32(0).U32(LowestVersion);
    stream.Add(BiffId::Bof, fields);
}

// Excel refuses a workbook whose labels are long, alike or hold certain signs.
QString UniqueLabel(QString label, const QStringList& taken)
{
    static const QRegularExpression forbidden(R"([\[\]:*?/\\\x00-\x1F]|^'|'$)");
    // Cutting comes first, so an apostrophe that the cut leaves at the end is replaced too. One
    // sign replaces one, and the length stays within the limit.
    label = label.left(MaxLabelLength).replace(forbidden, "_");
    if (label.isEmpty())
        label = QString("Sheet%1").arg(taken.size() + 1);
    QString unique = label;
    // Compares without case: after Data, a sheet named data becomes data(2). The label gives way
    // to the suffix, so one of 31 characters keeps 28 in front of (2).
    for (int n = 2; taken.contains(unique, Qt::CaseInsensitive); ++n) {
        const QString suffix = QString("(%1)").arg(n);
        unique = label.left(MaxLabelLength - suffix.size()) + suffix;
    }
    return unique;
}

unsigned RowTwips(int pixels)
{
    // 20 pixels become 300 twips; 0 is raised to 1, and 600 pixels, which would be 9000, stop at
    // 8190.
    return std::clamp(pixels * TwipsPerPixel, 1, MaxRowTwips);
}

class SheetWriter {
public:
    SheetWriter(const Workbook& book, int sheet, ExcelStyles& styles, BiffStringTable& strings)
        : FSheet(book.SheetAt(sheet)), FUsed(book.UsedBlock(sheet)), FCells(ShownCells(FSheet)), FStyles(styles),
          FStrings(strings)
    {
        // Checked before any record is written. The last used row and column count from 1, so they
        // compare directly with Excel's totals.
        if (FUsed.Col2 > ExcelCols || FUsed.Row2 > ExcelRows)
            throw Error(QString("表页“%1”超出了Excel文件65536行、256列的限制。").arg(FSheet.Label));
    }

    // Meant for a single call, since the records pile up in FStream. The Bof record has to be
    // first and Eof last.
    BiffStream Write(bool isActive)
    {
        constexpr unsigned FixedHeight = 0x0001;
        Begin(FStream, Substream::Worksheet);
        FStream.Add(BiffId::DefaultRowHeight, BiffFields().U16(FixedHeight).U16(RowTwips(FSheet.Rows.DefaultSize)));
        WritePageSettings();
        WriteColumns();
        // Excel wants the first row and the one behind the last, counted from 0. With rows 1 to 5
        // used these are 0 and 5, so Row2 serves unchanged; the same goes for columns.
        FStream.Add(BiffId::Dimensions, BiffFields().U32(0).U32(FUsed.Row2).U16(0).U16(FUsed.Col2).U16(0));
        for (int row = 1; row <= FUsed.Row2; ++row)
            WriteRow(row);
        WriteWindow(isActive);
        WriteMerges();
        FStream.Add(BiffId::Eof);
        return FStream;
    }

private:
    void WritePageSettings()
    {
        constexpr unsigned UsualOptions = 0x04C1, FitToPages = 0x0100;
        constexpr unsigned AcrossFirst = 0x0001, Upright = 0x0002, Resolution = 600;
        const PrintSettings& print = FSheet.Print;
        const auto inches = [](int tenths) { return TenthsToPixels(tenths) / PixelsPerInch; };
        FStream.Add(BiffId::SheetOptions,
                    BiffFields().U16(UsualOptions | (print.Fit == PageFit::None ? 0 : FitToPages)));
        FStream.Add(BiffId::CenterHorizontally, BiffFields().U16(print.CenterHorizontally));
        FStream.Add(BiffId::CenterVertically, BiffFields().U16(print.CenterVertically));
        FStream.Add(BiffId::LeftMargin, BiffFields().F64(inches(print.MarginLeft)));
        FStream.Add(BiffId::RightMargin, BiffFields().F64(inches(print.MarginRight)));
        FStream.Add(BiffId::TopMargin, BiffFields().F64(inches(print.MarginTop)));
        FStream.Add(BiffId::BottomMargin, BiffFields().F64(inches(print.MarginBottom)));
        BiffFields setup;
        setup.U16(print.Paper == PaperKind::Custom ? 0 : PageSizeOf(print).windowsId());
        // Scale in percent, first page number, then pages across and down. Fitting to the width
        // alone gives 0 pages down, which lets Excel use as many as it needs.
        setup.U16(qRound(PrintScaleOf(print) * 100)).U16(1).U16(1).U16(print.Fit == PageFit::Width ? 0 : 1);
        setup.U16((print.Order == PageOrder::AcrossThenDown ? AcrossFirst : 0) |
                  (print.Orientation == PageOrientation::Landscape ? 0 : Upright));
        setup.U16(Resolution).U16(Resolution).F64(inches(print.HeaderMargin)).F64(inches(print.FooterMargin)).U16(1);
        FStream.Add(BiffId::PageSetup, setup);
    }

    void WriteColumns()
    {
        // Count includes column 0, so the last real column is Count - 1.
        for (int col = 1; col <= std::min(FSheet.Cols.Count - 1, ExcelCols); ++col) {
            // 70 pixels are 10 digits, or 2560 units. A hidden column still gets its own width
            // here and is hidden by the flag, so it can be shown again at that width.
            const int width = std::min(FSheet.Cols.Size(col) * 256 / DigitPixels, MaxColUnits);
            const bool isHidden = FSheet.Cols.VisibleSize(col) == 0;
            FStream.Add(BiffId::ColInfo,
                        BiffFields().U16(col - 1).U16(col - 1).U16(width).U16(FStyles.XfFor(0, {})).U32(isHidden));
        }
    }

    void WriteRow(int row)
    {
        constexpr unsigned FixedHeight = 0x0140, Hidden = 0x0020;
        BiffFields fields;
        fields.U16(row - 1).U16(0).U16(FUsed.Col2).U16(RowTwips(FSheet.Rows.Size(row))).U32(0);
        FStream.Add(BiffId::Row, fields.U32(FixedHeight | (FSheet.Rows.VisibleSize(row) == 0 ? Hidden : 0)));
        // Cells beyond the extent of this row have nothing to write.
        for (int col = 1; col <= std::min(FUsed.Col2, FCells.ColExtent(row) - 1); ++col)
            WriteCell({col, row});
    }

    void WriteCell(CellPos pos)
    {
        constexpr unsigned ValueError = 0x0F;
        // Writes the content and not the formula, so the exported cells hold plain values.
        const CellValue& value = FCells.At(pos).Content;
        BiffFields fields;
        fields.U16(pos.Row - 1).U16(pos.Col - 1).U16(FStyles.XfFor(FCells.StyleAt(pos), value));
        if (value.IsNumber()) {
            FStream.Add(BiffId::NumberCell, fields.F64(value.Number()));
        } else if (value.IsText()) {
            // Tested before IndexOf, so that a text too long does not enter the shared table.
            if (value.Text().size() > BiffStringTable::MaxTextLength)
                throw Error(
                    QString("表页“%1”单元格%2的文字太长，Excel文件无法容纳。").arg(FSheet.Label, CellName(pos)));
            FStream.Add(BiffId::StringCell, fields.U32(FStrings.IndexOf(value.Text())));
        } else if (value.IsError()) {
            // The last byte tells Excel that the code is an error and not a truth value. Whatever
            // the error was, it goes out as the same code.
            FStream.Add(BiffId::ErrorCell, fields.U8(ValueError).U8(1));
        } else if (FCells.StyleAt(pos) != 0) {
            FStream.Add(BiffId::BlankCell, fields);
        }
    }

    void WriteWindow(bool isActive)
    {
        constexpr unsigned UsualOptions = 0x00B4, GridLines = 0x0002, Active = 0x0600, GridColor = 0x40;
        BiffFields fields;
        fields.U16(UsualOptions | (FSheet.View.GridLines ? GridLines : 0) | (isActive ? Active : 0));
        FStream.Add(BiffId::SheetWindow, fields.U32(0).U32(GridColor).U32(0).U32(0));
    }

    void WriteMerges()
    {
        // 2 bytes of count and 1026 blocks of 8 bytes make 8210, within the 8224 a record may
        // hold. Larger sheets of merges spread over several records, and without merges none is
        // written.
        constexpr qsizetype PerRecord = 1026;
        QList<Block> merges = FSheet.Merges;
        // Works on a copy; blocks that reach outside the used area are left out of the export.
        merges.removeIf([this](const Block& merge) { return !FUsed.Contains(merge); });
        for (qsizetype first = 0; first < merges.size(); first += PerRecord) {
            const QList<Block> batch = merges.mid(first, PerRecord);
            BiffFields fields;
            fields.U16(batch.size());
            for (const Block& merge : batch)
                fields.U16(merge.Row1 - 1).U16(merge.Row2 - 1).U16(merge.Col1 - 1).U16(merge.Col2 - 1);
            FStream.Add(BiffId::MergedCells, fields);
        }
    }

    const Sheet& FSheet;
    const Block FUsed;
    const CellGrid FCells;
    ExcelStyles& FStyles;
    BiffStringTable& FStrings;
    BiffStream FStream;
};

// The part of the global records whose length does not depend on the sheet offsets. The tab is
// counted among the exported sheets, not among those of the book.
BiffStream Preamble(const ExcelStyles& styles, int activeTab)
{
    constexpr unsigned Utf16 = 1200, WindowWidth = 18000, WindowHeight = 11000, ScrollBarsAndTabs = 0x38;
    constexpr unsigned TabBarPerMille = 600;
    BiffStream stream;
    Begin(stream, Substream::Globals);
    stream.Add(BiffId::CodePage, BiffFields().U16(Utf16));
    BiffFields window;
    window.U32(0).U16(WindowWidth).U16(WindowHeight).U16(ScrollBarsAndTabs);
    stream.Add(BiffId::BookWindow, window.U16(activeTab).U16(0).U16(1).U16(TabBarPerMille));
    stream.Add(BiffId::DateMode, BiffFields().U16(0));
    styles.WriteTo(stream);
    return stream;
}

// Each sheet's label with where its records begin.
BiffStream Directory(const QStringList& labels, const QList<BiffStream>& sheets, qsizetype offset)
{
    BiffStream stream;
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        // The offset is counted from the start of the whole stream. With 2000 as the first and
        // sheets of 500 and 300 bytes, the entries hold 2000 and 2500. Labels have at most 31
        // characters, so the one-byte length is enough.
        stream.Add(BiffId::BoundSheet, BiffFields().U32(offset).U16(0).ShortText(labels[i]));
        offset += sheets[i].Bytes().size();
    }
    return stream;
}

} // namespace

void ExportExcel(const Workbook& book, const QString& fileName, std::optional<int> onlySheet)
{
    const Span wanted = onlySheet ? Span{*onlySheet, *onlySheet} : Span{0, book.SheetCount() - 1};
    // When the active sheet is not exported, the first exported one takes its place, as Excel
    // needs a tab to open on.
    const int active = wanted.Contains(book.ActiveSheet) ? book.ActiveSheet : wanted.First;
    ExcelStyles styles(book);
    BiffStringTable strings;
    QStringList labels;
    QList<BiffStream> sheets;
    for (int sheet = wanted.First; sheet <= wanted.Last; ++sheet) {
        // The labels given so far are passed along, so an earlier sheet keeps its name and a later
        // one gives way.
        labels << UniqueLabel(book.SheetAt(sheet).Label, labels);
        sheets << SheetWriter(book, sheet, styles, strings).Write(sheet == active);
    }

    // Must follow the loop above: the styles are written here, after the sheets have asked for
    // their formats.
    BiffStream stream = Preamble(styles, active - wanted.First);
    BiffStream ending;
    strings.WriteTo(ending);
    ending.Add(BiffId::Eof);
    // The offsets depend on the size of the directory that holds them. A first directory with
    // offset 0 is built only to be measured; offsets take four bytes whatever their value, so the
    // second one has the same size.
    const qsizetype globalsSize =
        stream.Bytes().size() + Directory(labels, sheets, 0).Bytes().size() + ending.Bytes().size();
    // Directory, shared strings and Eof have to precede the sheets in just this way, and the
    // sheets must keep the order of the directory, or the offsets would point elsewhere.
    stream.Append(Directory(labels, sheets, globalsSize));
    stream.Append(ending);
    for (const BiffStream& sheet : std::as_const(sheets))
        stream.Append(sheet);
    // The file is written last, so an error thrown while building the sheets leaves it untouched.
    WriteFileBytes(fileName, MakeCompoundFile("Workbook", stream.Bytes()));
}

} // namespace zorvik
