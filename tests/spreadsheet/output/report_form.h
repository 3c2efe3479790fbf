// A small report form for the output tests: a title, merged headings, borders and figures.
#pragma once

#include "spreadsheet/model/document.h"
#include "support/testing.h"

namespace zorvik {

// GoogleTest builds a new fixture for each test, so edits don't carry over. Page breaks and
// exported sizes in the tests are worked out from the figures set here, so changing a height,
// width or font changes their expected values.
class ReportForm : public testing::Test {
protected:
    ReportForm()
    {
        Doc.SetSheetLabel(0, "工资表");
        Put(1, 1, "职工工资统计表");
        Doc.Merge(0, {1, 1, 3, 1});
        Doc.EditStyle({1, 1, 0}, [&](CellStyle& style) {
            style.Align = CellAlign::HCenter;
            style.FontIndex = Doc.FontIndex("黑体");
            style.FontSize = 16;
            style.FontStyle = FontBits::Bold;
        });
        Doc.SetLineSize(0, Lines::Rows, 1, 40);
        Doc.SetLineSize(0, Lines::Cols, 1, 140);
        PutRow(2, {QString("单位"), QString("人数"), QString("工资")});
        PutRow(3, {QString("机关"), 12.0, 1234.5});
        // Column 3 is left out because the formula below fills it: 1234.5 * 2 = 2469.
        PutRow(4, {QString("学校"), 30.0});
        Doc.SetFormula({3, 4, 0}, "C3*2");
        Doc.EditStyles(0, {1, 2, 3, 4}, [](CellStyle& style) {
            for (const BorderSide side : {BorderSide::Left, BorderSide::Top, BorderSide::Right, BorderSide::Bottom})
                style.Border(side).Style = LineStyle::Thin;
        });
        // Blocks are {first column, first row, last column, last row}, so this is column 3 of rows
        // 3 and 4, shown as 1,234.50.
        Doc.EditStyles(0, {3, 3, 3, 4}, [](CellStyle& style) {
            style.Decimals = 2;
            style.Grouping = DigitGrouping::Thousands;
        });
    }

    void Put(int col, int row, const QString& text) { Doc.SetValue({col, row, 0}, text); }

    void PutRow(int row, const QList<CellValue>& values)
    {
        for (int col = 1; col <= values.size(); ++col)
            Doc.SetValue({col, row, 0}, values[col - 1]);
    }

    // Row 0, the header, is included in the line count, hence the + 1. Labels start at row 5 to
    // spare the report; a lastRow below 5 adds none.
    void FillTo(int lastRow)
    {
        Doc.SetLineCount(0, Lines::Rows, lastRow + 1);
        for (int row = 5; row <= lastRow; ++row)
            Put(1, row, QString("单位%1号").arg(row));
    }

    // Edits a copy and hands it back through the document, so settings that edit doesn't touch
    // keep their values.
    void EditPrint(const std::function<void(PrintSettings&)>& edit)
    {
        PrintSettings settings = Doc.Book().SheetAt(0).Print;
        edit(settings);
        Doc.SetPrintSettings(0, settings);
    }

    TempProgramFolder Folder;
    ScriptedPrompts User;
    Document Doc;
};

} // namespace zorvik
