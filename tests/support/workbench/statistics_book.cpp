/*
 * Builds a parameter sheet and three statistics pages in memory and returns them as a snapshot.
 * The sheets are sized first; then captions go into cells and the statistics definitions into cell
 * notes. Conditions for a row stand in column A, those for a column in row 1, and A1 concerns the
 * whole page. BlockText turns a block of results into one string that can be compared with the
 * expected values.
 */
#include "support/workbench/statistics_book.h"

#include "sheet/cell5_control.h"
#include "workbench/core/cell_refs.h"
#include "workbench/core/parameter_sheet.h"

namespace zorvik {
namespace {

constexpr int Pages = 3;

void Note(TSheetBase& sheet, int page, const QString& cell, const QStringList& lines)
{
    sheet.SetCellNote(page, ParseCellRef(cell).Col, ParseCellRef(cell).Row, lines.join("\r\n"));
}

void Texts(TSheetBase& sheet, int page, const QString& firstCell, const QStringList& texts)
{
    for (auto [col, row] = ParseCellRef(firstCell); const QString& text : texts)
        sheet.SetCellText(col++, row, page, text, false, false);
}

void DescribePages(TSheetBase& sheet)
{
    // Rows 2 to 4 describe pages 1 to 3. For page 1, two leading columns, two leading rows and a
    // block of 5 by 5 give the data area C3:G7.
    Texts(sheet, ParameterSheet, "A2", {"人数和工资统计表", "2", "2", "5", "5"});
    Texts(sheet, ParameterSheet, "A3", {"青年职工名单", "1", "2", "0", "0", "2"});
    Texts(sheet, ParameterSheet, "A4", {"工资记录统计表", "2", "2", "2", "2"});
    // Row numbers count within the data area, so the total in C3 is C4 + C5, which comes to 19 + 9
    // = 28 people.
    Texts(sheet, ParameterSheet, "L2", {"行1=行2+行3"});

    Texts(sheet, ParameterSheet, "A5", {"01", "01"});
    Note(sheet, ParameterSheet, "A5", {"单位", "select objid, parentid, objname, objjc", "from UN where objid <> 0"});
    Note(sheet, ParameterSheet, "B5", {"月份"});
    Texts(sheet, ParameterSheet, "N1", {"@单位", "@月份"});
    for (int page = 1; page <= Pages; ++page) {
        // Pages refer to the parameter cells by formula and hold no copies, so that a new value in
        // A5 or B5 reaches each of them.
        sheet.SetCellFormula(ParameterColumn::FirstParameter, ParameterRow(page), ParameterSheet, "A5");
        sheet.SetCellFormula(ParameterColumn::FirstParameter + 1, ParameterRow(page), ParameterSheet, "B5");
    }
}

void DefineHeadCounts(TSheetBase& sheet, int page)
{
    const QString woman = "女,==A01.A0107 = '2'";
    sheet.SetSheetLabel(page, "人数");
    Note(sheet, page, "A1", {"D不重复的人数COUNT,A01.A0100", "1", "单位,==A01.B0110 like '@单位%'"});
    Note(sheet, page, "A4", {"", "1", "A01.A0107 = '1'"});
    Note(sheet, page, "A5", {"", "1", woman});
    // The second line combines the numbered conditions under it: + is or, * is and, ~ is not.
    // (1+2)*~3 therefore takes people of at least 44.5 or at most 22 who are not women.
    Note(sheet, page, "A6", {"", "(1+2)*~3", "A01.A0111 >= 44.5", "A01.A0111 <= 22", woman});
    Note(sheet, page, "A7", {"", "1", "姓,==SUBSTRING(A01.A0101,1,1) = '无'"});
    // C1 and F1 have an empty first line and so count people as A1 says, while D1 and E1 name a
    // sum of their own.
    Note(sheet, page, "C1", {"", "", ""});
    Note(sheet, page, "D1", {"A            SUM  ,A02.A0202", "1", "A02.A0201 = \"@月份\""});
    Note(sheet, page, "E1", {"A            SUM  ,A02.A0203"});
    Note(sheet, page, "F1", {"", "1", "A03.A0301 = \"C1\""});
    Texts(sheet, page, "C2", {"人数", "月工资", "津贴", "已培训", "其他"});
    for (int row = 3; const char* caption : {"合计", "男", "女", "年长或年轻的男职工", "无"})
        sheet.SetCellText(2, row++, page, caption, false, false);
}

void DefineNameList(TSheetBase& sheet, int page)
{
    sheet.SetSheetLabel(page, "名单");
    Note(sheet, page, "A1", {"", "1", "A01.A0111 <= 23"});
    // The placeholders bring in the condition noted at A1 and the unit parameter, which is why the
    // list stops at age 23.
    Note(sheet, page, "B3",
         {"select A0101, A0111 from A01", "where #VEKS_filter# and B0110 like '#veks_@单位#%' order by A0100"});
    Texts(sheet, page, "B2", {"姓名", "年龄"});
}

void DefinePayRecords(TSheetBase& sheet, int page)
{
    sheet.SetSheetLabel(page, "工资");
    Note(sheet, page, "A1", {"A            COUNT,A02.A0100"});
    Note(sheet, page, "A3", {"", "1", "A02.A0202 > 6000"});
    Note(sheet, page, "A4", {"", "1*2", "A01.A0107 = '2'", "A02.A0201 = '02'"});
    Note(sheet, page, "C1", {"", "", ""});
    Note(sheet, page, "D1", {"", "1", "A01.A0107 = '2'"});
}

} // namespace

SheetSnapshot StatisticsBook()
{
    TCell5Control control;
    TSheetBase& sheet = *control.Sheet;
    sheet.InsertSheets(1, Pages + 1 - sheet.GetSheetCount());
    for (int page = 0; page <= Pages; ++page) {
        sheet.SetColCount(page, page == ParameterSheet ? 16 : 8);
        sheet.SetRowCount(page, 8);
    }
    DescribePages(sheet);
    DefineHeadCounts(sheet, 1);
    DefineNameList(sheet, 2);
    DefinePayRecords(sheet, 3);
    sheet.SetCurrentSheet(1);
    SheetSnapshot book;
    sheet.SaveToVariant(book);
    return book;
}

QString BlockText(const TSheetBase& sheet, int page, const QString& block)
{
    // Without a colon both sections yield the whole text, so "B3" is a block of one cell.
    const CellRef first = ParseCellRef(block.section(':', 0, 0)), last = ParseCellRef(block.section(':', -1));
    QStringList rows;
    for (int row = first.Row; row <= last.Row; ++row) {
        QStringList texts;
        for (int col = first.Col; col <= last.Col; ++col)
            texts.append(sheet.GetCellText(col, row, page));
        rows.append(texts.join(','));
    }
    return rows.join(';');
}

} // namespace zorvik
