/*
 * Tests how formulas and relations written for rows and columns of a data area are expanded,
 * calculated and checked, and how pages and their errors are presented. The first tests call the
 * parsers directly. The others build a two-page book from source text, put numbers into it and
 * read the outcome back. Open comes first in each of those, because it replaces the book that Put
 * and Text work on.
 */
#include "sample/book_source.h"
#include "sheet/cell5_control.h"
#include "support/testing.h"
#include "workbench/core/cell_refs.h"
#include "workbench/core/error_marks.h"
#include "workbench/core/formula_template.h"
#include "workbench/core/page_formulas.h"
#include "workbench/core/page_tree.h"
#include "workbench/core/relations.h"

#include <QTreeWidget>

namespace zorvik {
namespace {

TEST(FormulaTemplate, ExpandsOverTheDataArea)
{
    // The geometry gives leading columns, leading rows, columns and rows. In the first case row 10
    // lies at 5 + 10 = 15 and the columns start after B, hence C15 and D15. Row 0 and negative
    // rows reach above the area: with three leading rows, 行-2 is row 1. In the last case row 12
    // exceeds the ten rows and row 0 is no cell, so both stay as written.
    const std::tuple<PageGeometry, QString, QString> cases[] = {
        {{2, 5, 2, 10}, "行10=行1+行2+…+行5", "C15=C6+C7+C8+C9+C10 D15=D6+D7+D8+D9+D10"},
        {{1, 4, 3, 2}, "列3=列1-列2", "D5=B5-C5 D6=B6-C6"},
        {{0, 3, 1, 2}, "行1=行0+行-2", "A4=A3+A1"},
        {{25, 0, 28, 1}, "列1=列2+列27+列28", "Z1=AA1+AZ1+BA1"},
        {{0, 0, 1, 9}, "行9=行1-…-行2+行3*…*行5", "A9=A1-A2+A3*A4*A5"},
        {{0, 0, 1, 10}, "行1=行12+行0", "A1=行12+行0"},
    };
    for (const auto& [geometry, text, instances] : cases)
        EXPECT_EQ(ExpandFormulaTemplate(geometry, text).join(' '), instances);
    // An ellipsis needs a row or column reference on both sides, and a huge range is refused
    // instead of being expanded.
    for (const QString text : {"行1=…+行3", "行1=行2+…", "行1=行2+…+A3", "行1=行2+…+行999999999"})
        EXPECT_THAT(ErrorOf([&] { ExpandFormulaRanges(text); }), HasText(text));
}

TEST(CellRefs, AreFoundOutsideTextsAndNumbers)
{
    EXPECT_EQ(ExtractCellRefs("A1+B12*2-SUM(C3:a1)"), "A1,B12,C3,a1");
    // Quoted texts, the exponent in 1E5 and names that merely contain a reference must not count
    // as cells.
    EXPECT_EQ(ExtractCellRefs(R"(IF("A1"='B2',1E5,_C3+D4E))"), "");
    EXPECT_EQ(ParseCellRef("ab12"), (CellRef{28, 12}));
    EXPECT_THROW(ParseCellRef("A1x"), Error);
}

/// Pages "1" and "表1" with the data area B2:D11 each.
class ReportBook : public testing::Test {
protected:
    void Open(const QString& commands)
    {
        // The closing "sheet 1" returns to the first page, so a test's commands define their
        // formulas and relations there.
        const QString source = "parameters\n"
                               "sheet 1\nsize 5 12\npage B2:D11 甲\n"
                               "sheet 表1\nsize 5 12\npage B2:D11 乙\nparent 1\n"
                               "sheet 1\n";
        Sheet.LoadFromVariant(BuildBook(ParseSource(source + commands, "test")));
    }
    void Put(const QString& cell, double number, int page = 1)
    {
        Sheet.SetCellNumber(ParseCellRef(cell).Col, ParseCellRef(cell).Row, page, number, false);
    }
    QString Text(const QString& cell) { return Sheet.GetCellText(ParseCellRef(cell).Col, ParseCellRef(cell).Row, 1); }

    TCell5Control Control;
    // Refers into Control, which therefore has to be declared first.
    TSheetBase& Sheet = *Control.Sheet;
};

TEST_F(ReportBook, CalculatesAPageAndZeroesWhatFails)
{
    Open("formula 列3=列1/列2\nformula 行1=行2+…+行10\nformula E1=IF(B2=9,1,2)");
    Put("B3", 6);
    Put("C3", 4);
    Put("B11", 3);
    // B2 becomes 6 + 3 = 9, which the condition in E1 depends on. D3 is 6 / 4 = 1.5, while D11
    // divides 3 by an empty cell and becomes 0.
    CalculatePageFormulas(Sheet, 1);
    EXPECT_EQ(Text("B2"), "9");
    EXPECT_EQ(Text("D3"), "1.5");
    EXPECT_EQ(Text("D11"), "0");
    EXPECT_EQ(Text("E1"), "1");
}

TEST_F(ReportBook, ABadFormulaTemplateChangesNothing)
{
    // In turn: a source row below the sheet, a target row outside the area, no equals sign, a
    // target that is no reference, a syntax error and an unknown function.
    for (const QString bad : {"行1=行12", "行11=行1", "列1+列2", "3=列1", "列2=列1+(", "列2=SUMM(列1)"}) {
        Open("formula 列3=列1+1\nformula " + bad);
        EXPECT_THROW(CalculatePageFormulas(Sheet, 1), Error) << bad.toStdString();
        // D2 would hold the first template, which is valid; it must stay unset as well when a
        // later template is bad.
        EXPECT_FALSE(Sheet.HasFormula(4, 2, 1));
    }
}

TEST_F(ReportBook, ListsTheFailingRelationsOfEveryPage)
{
    Open("relation 行1=行2+行3\nrelation B2>5\nrelation B2=(\nrelation 行1>=行12\nrelation 列1>=0");
    // 0.1 + 0.2 differs from 0.3 in binary floating point, yet column B must pass, so the
    // comparison needs a tolerance.
    Put("B2", 0.3);
    Put("B3", 0.1);
    Put("B4", 0.2);
    Put("C2", 1);
    Put("D4", 1);
    const CheckResult result = CheckAllPageRelations(Sheet);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Lines.join('|'),
              "1|\t行1=行2+行3|\t\tC2=C3+C4|\t\tD2=D3+D4|\tB2>5|\tB2=( （语法错）|\t行1>=行12|"
              "\t\tB2>=行12 （语法错）|\t\tC2>=行12 （语法错）|\t\tD2>=行12 （语法错）|表1|\t没有错误");
    EXPECT_TRUE(CheckPageRelations(Sheet, 2).Ok);
    EXPECT_TRUE(CheckPageRelations(Sheet, 1, CheckStyle::ReportWindow).Lines.contains("\tB2=("));
}

TEST_F(ReportBook, CrossPageReferencesMatchWholeNamesAndNumbers)
{
    // A reference is 表 and the page name, so 表1 means page "1" and 表表1 means page "表1". Row 10
    // must not be read as row 1: B11 + B2 = 5 + 2 equals the 7 on the other page.
    Open("cross 表1列1行10+表1列1行1=表表1列2行1");
    Put("B11", 5);
    Put("B2", 2);
    Put("C2", 7, 2);
    EXPECT_EQ(CheckCrossPageRelations(Sheet).Lines, QStringList{"没有错误"});

    Open("cross 表1列1行1=1\ncross 表1列1行12 = 0\ncross 表无列1行1=0");
    const CheckResult result = CheckCrossPageRelations(Sheet);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Lines.join('|'), "表1列1行1=1|表1列1行12 = 0 （语法错）|表无列1行1=0 （语法错）");
    EXPECT_EQ(CheckCrossPageRelations(Sheet, CheckStyle::ReportWindow).Lines[1], "表1列1行12=0");
}

TEST_F(ReportBook, AnErrorLineNamesCellsOfTheCurrentPage)
{
    Open("");
    Sheet.SetSheetLabel(1, "T1");
    Sheet.SetSheetLabel(2, "T2");
    Sheet.SetCurrentSheet(2);
    using Cells = std::vector<CellRef>;
    // ZZ9 lies outside the five columns and is dropped. Across pages, cells of the current page T2
    // count and those of T1 do not.
    EXPECT_EQ(CellsOfErrorLine(Sheet, "B2=C3+ZZ9", ErrorScope::InPage), (Cells{{2, 2}, {3, 3}}));
    EXPECT_EQ(CellsOfErrorLine(Sheet, "T1!B2=T2!C3", ErrorScope::CrossPage), (Cells{{3, 3}}));
    EXPECT_EQ(CellsOfErrorLine(Sheet, "列1=B2", ErrorScope::InPage), Cells{});
}

TEST_F(ReportBook, ShowsItsPagesAsATree)
{
    Open("");
    QTreeWidget tree;
    FillSheetTree(Sheet, tree, true);
    SelectSheetNode(tree, 2, true);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0)->child(0));
    EXPECT_EQ(tree.currentItem()->text(0), "乙");
    EXPECT_EQ(tree.currentItem()->checkState(0), Qt::Checked);

    // The stored parent is one more than the page number: 2 means page 1, even when written "2.0".
    // The other values name no page, the page itself or no number, and leave it a root of its own.
    for (const auto& [parent, roots] : {std::pair{"2.0", 1}, {"1", 2}, {"3", 2}, {"x", 2}}) {
        Sheet.SetCellText(ParameterColumn::Parent, ParameterRow(2), ParameterSheet, parent, false, true);
        FillSheetTree(Sheet, tree, false);
        EXPECT_EQ(tree.topLevelItemCount(), roots) << parent;
    }
}

TEST_F(ReportBook, RefusesADataAreaThatLeavesItsPage)
{
    Open("");
    // Twelve rows starting at row 2 would end at row 13 of a sheet of 12. The last value is far
    // beyond the range of an int.
    for (const double rows : {12.0, -1.0, 1e18}) {
        Sheet.SetCellNumber(ParameterColumn::RowCount, ParameterRow(1), ParameterSheet, rows, false);
        EXPECT_THAT(ErrorOf([&] { ReadPageGeometry(Sheet, 1); }), HasText("数据区"));
    }
}

} // namespace
} // namespace zorvik
