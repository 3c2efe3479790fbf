/*
 * Runs each exporter on the small report that ReportForm builds, then reads the result back from
 * disk. Excel files are queried with Python expressions through FromExcel, while CSV, delimited
 * text and HTML are compared as text. The report fills rows 1 to 4 of columns 1 to 3, so a test
 * adds its own data below or beside it. Document addresses are {column, row, sheet} with columns
 * and rows from 1, but the Python side takes (row, column) from 0, so {1, 2, 0} is xf(1, 0).
 */
#include "report_form.h"

#include "platform/files.h"
#include "platform/text_file.h"
#include "spreadsheet/io/excel_export.h"
#include "spreadsheet/io/html_export.h"
#include "spreadsheet/io/text_export.h"
#include "spreadsheet/view/printing.h"
#include "support/outside_readers.h"

namespace zorvik {
namespace {

class Export : public ReportForm {
protected:
    // Exports again on each call, so the expression sees the document as it stands now and the
    // previous file is overwritten.
    QString Excel(const QString& expression)
    {
        ExportExcel(Doc.Book(), File);
        return FromExcel(File, expression);
    }

    const QString File = Folder.Path("导出");
};

TEST_F(Export, ExcelHoldsValuesButNotThoseHiddenUnderAMerge)
{
    // Column 2 of row 1 lies under the title's merge over columns 1 to 3. The 99 is stored in the
    // document, yet the exported row must read back as title, '', ''.
    Doc.SetValue({2, 1, 0}, 99.0);
    // "007" must stay text with its zeros, and 0.1 + 0.2 must keep its full double rather than a
    // rounded 0.3. The failure comes back as error code 15, which is #VALUE!.
    PutRow(5, {QString("007"), 0.1 + 0.2, CellValue::Failure()});
    EXPECT_EQ(Excel("[sheet.row_values(r) for r in range(5)], sheet.cell_type(4, 2) == xlrd.XL_CELL_ERROR"),
              "([['职工工资统计表', '', ''], ['单位', '人数', '工资'], ['机关', 12.0, 1234.5], ['学校', 30.0, 2469.0], "
              "['007', 0.30000000000000004, 15]], True)");
}

TEST_F(Export, ExcelHoldsFormatsMergesAndSizes)
{
    Doc.EditStyle({1, 2, 0}, [&](CellStyle& style) {
        style.BackColor = Doc.ColorIndex(qRgb(1, 2, 3));
        style.TextColor = Doc.ColorIndex(qRgb(200, 0, 9));
        style.Layout = TextLayout::Wrap;
        style.Border(BorderSide::Top) = {LineStyle::Thick, style.TextColor};
        style.Border(BorderSide::Backslash).Style = LineStyle::Dash;
    });
    // A height of 0 hides row 3, which the last case reads as rowinfo_map[2].hidden.
    Doc.SetLineSize(0, Lines::Rows, 3, 0);
    // Excel counts in its own units. The 16 point title font is 320 twentieths of a point, weight
    // 700 is bold, the 40 pixel row is 600 twips, and column 1 is 5120, or 20 characters of 256
    // units. Border styles 1, 3 and 5 are thin, dashed and thick; the thin left line comes from
    // the fixture and the thick top one replaces the fixture's.
    const std::pair<QString, QString> cases[] = {
        {"[(f.name, f.height, f.weight) for f in [book.font_list[xf(0, 0).font_index]]]", "[('黑体', 320, 700)]"},
        {"xf(0, 0).alignment.hor_align, xf(1, 0).alignment.text_wrapped", "(2, 1)"},
        {"book.colour_map[xf(1, 0).background.pattern_colour_index]", "(1, 2, 3)"},
        {"book.colour_map[book.font_list[xf(1, 0).font_index].colour_index]", "(200, 0, 9)"},
        {"[(b.left_line_style, b.top_line_style, book.colour_map[b.top_colour_index], b.diag_down, b.diag_line_style)"
         " for b in [xf(1, 0).border]]",
         "[(1, 5, (200, 0, 9), 1, 3)]"},
        {"sheet.merged_cells", "[(0, 1, 0, 3)]"},
        {"sheet.colinfo_map[0].width, sheet.rowinfo_map[0].height, sheet.rowinfo_map[2].hidden", "(5120, 600, 1)"},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(Excel(expression), expected) << expression.toStdString();
}

TEST_F(Export, ExcelShowsNumbersAsTheSheetDoes)
{
    // Where Decimals is not set, the places follow the value: 1234.567 needs three, and 0.125 as a
    // percentage is 12.5 and needs one. A hidden zero is an empty third section in the format.
    const std::tuple<CellStyle, double, QString> cases[] = {
        {{}, 1.5, "General"},
        {{}, 123456789012.34, "0.00"},
        {{.Grouping = DigitGrouping::Thousands}, 1234.567, "#,##0.000"},
        {{.Decimals = 1, .Zero = ZeroDisplay::Hidden}, 0, "0.0;\\-0.0;;@"},
        {{.Decimals = 0, .Negative = NegativeStyle::Parentheses}, -3, "0;\\(0\\)"},
        {{.Kind = NumberKind::Percent}, 0.125, "0.0%"},
        {{.Kind = NumberKind::Currency, .Currency = CurrencySymbol::Dollar}, 3, "\"$\"0.00"},
        {{.Kind = NumberKind::Date, .Date = DateStyle::ChineseMonth}, 45000, "yyyy\"年\"m\"月\""},
        {{.Kind = NumberKind::Text}, 1, "@"},
    };
    QStringList expected;
    for (const auto& [style, number, format] : cases) {
        expected << format;
        // The size is read after the append, so the first case lands in column 1 and each later
        // one a column further along row 6.
        const CellAddress at{static_cast<int>(expected.size()), 6, 0};
        Doc.SetStyle(at, style);
        Doc.SetValue(at, number);
    }
    EXPECT_EQ(Excel("' '.join(book.format_map[xf(5, c).format_key].format_str for c in range(sheet.ncols))"),
              expected.join(' '));
}

TEST_F(Export, ExcelKeepsTextsThatSpanRecordsAndMendsLabels)
{
    FillTo(3000);
    // The text is 1 + 9000 * 2 + 1 = 18002 UTF-16 units, too long for one record of the xls
    // format. Each 𠮷 is a surrogate pair, and the single unit in front puts the pairs at odd
    // offsets.
    Put(2, 5, "首" + QString("𠮷").repeated(9000) + "尾");
    Doc.InsertSheets(1, 2);
    // Excel allows neither "/" nor ":" in a sheet name. Both labels become 甲_乙, and since names
    // must be unique the second gets "(2)".
    Doc.SetSheetLabel(1, "甲/乙");
    Doc.SetSheetLabel(2, "甲:乙");
    Doc.SetValue({1, 1, 2}, QString("末页"));
    EXPECT_EQ(Excel("sheet.cell_value(4, 1) == '首' + '𠮷' * 9000 + '尾', "
                    "sheet.col_values(0, 4) == ['单位%d号' % r for r in range(5, 3001)], "
                    "book.sheet_names(), book.sheet_by_index(2).cell_value(0, 0)"),
              "(True, True, ['工资表', '甲_乙', '甲_乙(2)'], '末页')");
}

TEST_F(Export, ExcelRefusesWhatItWouldLoseAndKeepsTheOldFile)
{
    WriteFileBytes(File, "old");
    Doc.SetLineCount(0, Lines::Cols, 300);
    // Column 257 is one past the last column an xls sheet can hold.
    Put(257, 1, "界外");
    EXPECT_THAT(ErrorOf([&] { ExportExcel(Doc.Book(), File); }), HasText("256列"));
    EXPECT_EQ(ReadFileBytes(File), "old");
}

TEST_F(Export, DelimitedFieldsCanAlwaysBeToldApart)
{
    // Quotes are doubled and a field with a quote or line break is quoted. Text starting with "="
    // gets an apostrophe so that a spreadsheet doesn't read it as a formula, but "-5" is a plain
    // number and stays as it is.
    PutRow(5, {QString("说\"明\"\n二"), QString("=cmd|x"), QString("-5")});
    ExportCsv(Doc.Book(), 0, File);
    EXPECT_EQ(ReadTextFile(File),
              "职工工资统计表,,\r\n单位,人数,工资\r\n机关,12,\"1,234.50\"\r\n学校,30,\"2,469.00\"\r\n"
              "\"说\"\"明\"\"\n二\",'=cmd|x,-5\r\n");
    // With a space as separator, text containing a space needs quotes, and an empty cell is
    // written as "" because a bare gap would be lost between two separators.
    PutRow(5, {QString("𠮷 田"), {}, 7.0});
    ExportText(Doc.Book(), 0, File, " ");
    EXPECT_THAT(ReadTextFile(File), HasText("\r\n\"𠮷 田\" \"\" 7\r\n"));
}

TEST_F(Export, HtmlIsEscapedAndSpansOnlyVisibleLines)
{
    Put(1, 3, "<script>&");
    // The font name tries to close the style block from inside the CSS, a second route for markup
    // besides the cell text.
    Doc.EditStyle({1, 3, 0}, [&](CellStyle& style) { style.FontIndex = Doc.FontIndex("x'}</style><script>"); });
    // Hiding column 2 cuts the title's span from 3 to 2 and drops the heading 人数 from the page.
    Doc.SetLineSize(0, Lines::Cols, 2, 0);
    ExportHtml(Doc.Book(), 0, File);
    const QString html = ReadTextFile(File);
    EXPECT_THAT(html, HasText("colspan=\"2\" rowspan=\"1\">职工工资统计表</td></tr>"));
    EXPECT_THAT(html, HasText(">&lt;script&gt;&amp;<"));
    EXPECT_THAT(html, HasText(">2,469.00<"));
    EXPECT_FALSE(html.contains("<script") || html.contains("人数"));
}

TEST_F(Export, EveryKindReportsAFileItCannotWrite)
{
    // The parent folder is not created, so opening the file for writing fails.
    const QString file = Folder.Path("没有/文件");
    EXPECT_THROW(ExportExcel(Doc.Book(), file), Error);
    EXPECT_THROW(ExportCsv(Doc.Book(), 0, file), Error);
    EXPECT_THROW(ExportHtml(Doc.Book(), 0, file), Error);
    EXPECT_THROW(ExportPdf(Doc.Book(), 0, file), Error);
}

} // namespace
} // namespace zorvik
