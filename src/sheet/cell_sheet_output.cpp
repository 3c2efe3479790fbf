// TCellSheet: exporting, printing and the print settings record.
#include "sheet/cell_sheet.h"

#include "platform/guard.h"
#include "spreadsheet/dialogs/output_commands.h"
#include "spreadsheet/io/excel_export.h"
#include "spreadsheet/io/html_export.h"
#include "spreadsheet/io/text_export.h"
#include "spreadsheet/view/cell5.h"
#include "spreadsheet/view/printing.h"

#include <QScopeGuard>

namespace zorvik {
namespace {

/// A header or footer is read as one text whose parts are separated by "|".
void SplitBarText3(const PageCaption& caption, QString& left, QString& center, QString& right)
{
    const QString text = caption.Left + '|' + caption.Center + '|' + caption.Right;
    left = text.section('|', 0, 0);
    center = text.section('|', 1, 1);
    right = text.section('|', 2, 2);
}

TCell5SheetPrintInfo PrintInfoOf(const PrintSettings& settings)
{
    TCell5SheetPrintInfo info;
    info.Setting1 = static_cast<int>(settings.Paper);
    info.Setting2 = settings.Scale;
    info.Setting3 = static_cast<int>(settings.Orientation);
    SplitBarText3(settings.Header, info.HeaderLeft, info.HeaderCenter, info.HeaderRight);
    SplitBarText3(settings.Footer, info.FooterLeft, info.FooterCenter, info.FooterRight);
    info.Setting4 = settings.Title;
    info.Setting5 = settings.PaperWidth;
    info.Setting6 = settings.PaperHeight;
    info.SideValue1 = settings.MarginLeft;
    info.SideValue2 = settings.MarginTop;
    info.SideValue3 = settings.MarginRight;
    info.SideValue4 = settings.MarginBottom;
    info.RangePair1 = settings.TopRows;
    info.RangePair2 = settings.BottomRows;
    info.RangePair3 = settings.LeftCols;
    info.RangePair4 = settings.RightCols;
    info.Flag1 = settings.CenterHorizontally;
    info.Flag2 = settings.CenterVertically;
    info.PrintOption1 = settings.RowHeaders << 0;
    info.PrintOption2 = settings.GridLines << 1;
    info.PrintOption3 = settings.ColHeaders << 2;
    info.PrintOption4 = settings.Colors << 3;
    info.Setting7 = static_cast<int>(settings.Order);
    info.Setting8 = settings.FirstPageNumber;
    info.Setting9 = settings.Fit == PageFit::Width;
    info.Setting10 = settings.Copies;
    info.Setting11 = settings.Fit == PageFit::Page;
    info.AreaValue1 = settings.Area.Col1;
    info.AreaValue2 = settings.Area.Row1;
    info.AreaValue3 = settings.Area.Col2;
    info.AreaValue4 = settings.Area.Row2;
    info.Setting12 = settings.HeaderMargin;
    info.Setting13 = settings.FooterMargin;
    return info;
}

PrintSettings SettingsOf(const TCell5SheetPrintInfo& info)
{
    return {
        .Paper = static_cast<PaperKind>(info.Setting1),
        .PaperWidth = info.Setting5,
        .PaperHeight = info.Setting6,
        .Orientation = static_cast<PageOrientation>(info.Setting3),
        .Scale = info.Setting2,
        .Fit = info.Setting11 > 0 ? PageFit::Page : (info.Setting9 > 0 ? PageFit::Width : PageFit::None),
        .MarginLeft = info.SideValue1,
        .MarginTop = info.SideValue2,
        .MarginRight = info.SideValue3,
        .MarginBottom = info.SideValue4,
        .HeaderMargin = info.Setting12,
        .FooterMargin = info.Setting13,
        .CenterHorizontally = info.Flag1 > 0,
        .CenterVertically = info.Flag2 > 0,
        .Header = {info.HeaderLeft, info.HeaderCenter, info.HeaderRight},
        .Footer = {info.FooterLeft, info.FooterCenter, info.FooterRight},
        .Title = info.Setting4,
        .TopRows = info.RangePair1,
        .BottomRows = info.RangePair2,
        .LeftCols = info.RangePair3,
        .RightCols = info.RangePair4,
        .Area = {info.AreaValue1, info.AreaValue2, info.AreaValue3, info.AreaValue4},
        .RowHeaders = info.PrintOption1 > 0,
        .ColHeaders = info.PrintOption3 > 0,
        .GridLines = info.PrintOption2 > 0,
        .Colors = info.PrintOption4 > 0,
        .Order = static_cast<PageOrder>(info.Setting7),
        .FirstPageNumber = info.Setting8,
        .Copies = info.Setting10,
    };
}

} // namespace

void TCellSheet::ExportToFile(const QString& fileName, ExportKind kind)
{
    if (!AllowOutput(Output::Export))
        return;
    const Workbook& book = Doc().Book();
    const int sheet = GetCurrentSheet();
    switch (kind) {
    case ExportKind::Excel:
        return ExportExcel(book, fileName);
    case ExportKind::Text:
        return ExportText(book, sheet, fileName, " ");
    case ExportKind::Html:
        return ExportHtml(book, sheet, fileName);
    case ExportKind::Csv:
        return ExportCsv(book, sheet, fileName);
    case ExportKind::Pdf:
        return ExportPdf(book, sheet, fileName);
    }
}

void TCellSheet::ExportWithDialog(ExportKind mode)
{
    if (!AllowOutput(Output::Export))
        return;
    if (mode == ExportKind::Excel)
        RunExcelExport(CellControl, Doc().Book(), GetCurrentSheet());
    else if (mode == ExportKind::Text)
        RunTextExport(CellControl, Doc().Book(), GetCurrentSheet());
}

void TCellSheet::PageSetup()
{
    if (AllowOutput(Output::PageSetup))
        RunPageSetup(CellControl, Doc(), GetCurrentSheet());
}

void TCellSheet::PrintPreview()
{
    if (AllowOutput(Output::Preview))
        RunPrintPreview(CellControl, Doc().Book(), GetCurrentSheet());
}

void TCellSheet::Print(PrintMode mode, int sheet)
{
    if (AllowOutput(Output::Print))
        PrintSheet(Doc().Book(), sheet, mode == PrintMode::WithDialog);
}

void TCellSheet::PrintBlock(int col1, int row1, int col2, int row2)
{
    if (AllowOutput(Output::PrintBlock))
        PrintSheetBlock(Doc().Book(), GetCurrentSheet(), {col1, row1, col2, row2});
}

void TCellSheet::PrintAllSheets()
{
    PrintSheetsExcept(std::nullopt);
}

void TCellSheet::PrintAllSheetsExcept(int sheet)
{
    PrintSheetsExcept(sheet);
}

void TCellSheet::PrintSheetsExcept(std::optional<int> skipped)
{
    const auto restore =
        qScopeGuard([this, current = GetCurrentSheet()] { RunGuarded([&] { SetCurrentSheet(current); }); });
    for (int sheet = 0; sheet < GetSheetCount(); ++sheet) {
        if (sheet == skipped)
            continue;
        SetCurrentSheet(sheet);
        // Someone who cancels the choice of a printer does not want to be asked again for every sheet.
        if (AllowOutput(Output::Print) && !PrintSheet(Doc().Book(), sheet, false))
            return;
    }
}

void TCellSheet::GetPrintInfo(int sheet, TCell5SheetPrintInfo& info) const
{
    info = PrintInfoOf(Shape(sheet).Print);
}

bool TCellSheet::SetPrintInfo(int sheet, const TCell5SheetPrintInfo& info)
{
    Doc().SetPrintSettings(sheet, SettingsOf(info));
    return true;
}

} // namespace zorvik
