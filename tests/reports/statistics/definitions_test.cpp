/*
 * Checks the text work behind the statistics: turning the notes of rows and columns into
 * conditions and aggregates, putting parameter values into SQL, rewriting and searching
 * statements, and storing a cell's statements as a note. Most cases are pure string in, string
 * out; the search for table names first sets up the database object on a server. A rule that runs
 * through them is that quoted text is told apart from the SQL around it.
 */
#include "reports/statistics/note_definitions.h"
#include "reports/statistics/sql_templates.h"
#include "reports/statistics/statistic_note.h"

#include "framework/metadata/database_object.h"
#include "support/personnel/personnel_database.h"
#include "support/testing.h"

namespace zorvik {
namespace {

using testing::ElementsAre;

TEST(StatisticsDefinitions, ExpressionsNameTheirConditionLines)
{
    // The first entry is the expression, and a digit n in it stands for entry n. The operators *,
    // + and ~ become AND, OR and NOT with spaces around them, which is why two spaces meet before
    // NOT.
    EXPECT_EQ(ExpandConditionExpression({"1*(2+~3)", "a", "b", "c"}), "a AND (b OR  NOT c)");
    // Inserted lines are not expanded again, so x*2+1 keeps its operators. The 3 has no line and
    // stays as it is.
    EXPECT_EQ(ExpandConditionExpression({"1*2*3", "x*2+1", "~"}), "x*2+1 AND ~ AND 3");
    // One character names a line, so the tenth is called a.
    EXPECT_EQ(ExpandConditionExpression(QString("a+9 1 2 3 4 5 6 7 8 ninth tenth").split(' ')), "tenth OR ninth");
    EXPECT_EQ(ParseRowCondition("only a caption", {}), "");
    // Caption, expression, then the lines. A line loses its text up to the first comma and the two
    // characters after it; later commas belong to the condition.
    EXPECT_EQ(ParseRowCondition("\r\n1+2\r\n名称,01f(a,b) = 1\r\nc = 2", {}), "f(a,b) = 1 OR c = 2");

    EXPECT_EQ(CombineConditions("a", "b", false), " (a) and (b) ");
    EXPECT_EQ(CombineConditions(" ", "b", true), " Where  b ");
    EXPECT_EQ(CombineConditions("", " ", true), "");
}

TEST(StatisticsDefinitions, AColumnTakesItsOwnAggregateOrThePagesOrNone)
{
    const QString count = "D            COUNT,A01.A0100";
    EXPECT_EQ(BuildAggregate(count), "COUNT(Distinct A01.A0100)");
    // The first letter chooses Distinct or All. The caption after it is twelve wide, a Chinese
    // character counting as two, and only the first comma separates the function from its
    // argument.
    EXPECT_EQ(BuildAggregate("A工资合计    SUM  ,isnull(A02.A0202,0)"), "SUM(All isnull(A02.A0202,0))");
    EXPECT_EQ(ParseColumnDefinition("\r\n1\r\nx", {}, count).Aggregate, "COUNT(Distinct A01.A0100)");
    EXPECT_EQ(ParseColumnDefinition("", {}, count).Aggregate, "");
    EXPECT_EQ(ParseColumnDefinition("\r\n1\r\nx", {}, "").Aggregate, "");
}

TEST(StatisticsParameters, AValueCannotChangeTheStatement)
{
    // Inside a literal the value's quotes are doubled to match the literal's own kind. Outside
    // one, a negative number gets a space before it, as 5--3 would start a comment. Names match
    // whole and by case, so P leaves P2 and p alone, and a value that spells P2 is not replaced
    // again.
    const struct {
        QString Sql, Value, Expected;
    } cases[] = {
        {"a = 'P'", "x' or '1'='1", "a = 'x'' or ''1''=''1'"},
        {R"(a = "P")", R"(x" or "1"="1)", R"(a = 'x" or "1"="1')"},
        {R"(a = "it's P" or b = 'p')", "'", "a = 'it''s ''' or b = 'p'"},
        {"a = 'P' or b = P2", "P2", "a = 'P2' or b = 7"},
        {"a in (P)", "1, -2.5", "a in (1, -2.5)"},
        {"a = 5-P and b", "-3", "a = 5- -3 and b"},
        {"A01.P = 1", "A0107", "A01.A0107 = 1"},
        {"a /* P */ -- P", "*/\nor 1", "a /* P */ -- P"},
    };
    for (const auto& [sql, value, expected] : cases)
        EXPECT_EQ(WithSingleQuotes(SubstituteParameterNames(sql, {{"P", value}, {"P2", "7"}})), expected);

    // With no quotes around the name, a value may be just numbers or a name.
    for (const char* value : {"1 or 1=1", "1;drop table A01", "'", "1--", "1)"})
        EXPECT_THAT(ErrorOf([&] { SubstituteParameterNames("a = P", {{"P", value}}); }), HasText("只能是数字或名称"));
    EXPECT_THAT(ErrorOf([] { SubstituteParameterNames("a = 'P", {{"P", "x"}}); }), HasText("引号不成对"));
}

TEST(StatisticsParameters, QueryMarkersAreExpandedOnce)
{
    const StatParams params = {{"名", "O'#veks_n#"}, {"n", "3"}};
    // A blank filter becomes 1=1 to keep the condition valid. An unknown name gives nothing, a
    // marker without its closing # stays, and markers inside a value are left as text.
    EXPECT_EQ(ExpandQueryMarkers("#VEKS_FILTER# and a='#veks_名#' and b=#veks_N##veks_none# #veks_open", params, " "),
              "1=1 and a='O''#veks_n#' and b=3 #veks_open");
    // The filter is trimmed, and within a literal its quotes are doubled.
    EXPECT_EQ(ExpandQueryMarkers("#veks_filter#; exec('#veks_filter#')", params, " c='#veks_n#' "),
              "c='#veks_n#'; exec('c=''#veks_n#''')");
}

TEST(StatisticsSql, RewritingSparesLiteralsAndNumbers)
{
    // BA01 merely ends in the listed name and A02 is not listed, so both keep their dots.
    EXPECT_EQ(FlattenQualifiedNames("a01.x > 1.5 and A01.[y] = 'A01.b' and A02.z = dbo.f(BA01.x) ", {"A01"}),
              "a01_x > 1.5 and A01_y = 'A01.b' and A02.z = dbo.f(BA01.x) ");
    EXPECT_EQ(WithOracleFunctions("SubString(a,1,2) = 'substring'"), "substr(a,1,2) = 'substring'");
}

TEST(StatisticsSql, TablesAreFoundInTheSelectAndWhereClauses)
{
    PersonnelDatabase server;
    InitDatabaseObject(server.Owner, {}, {}, {});
    // A keyword counts when it fills its line exactly, so " from" with its leading space belongs
    // to the clause.
    EXPECT_EQ(ExtractClause("WHERE", "select\r\na\r\nwhere\r\nb\r\n from\r\norder by\r\nc"), "b\r\n from\r\n");
    // A03 stands in the FROM clause and in literals of both kinds, none of which count.
    EXPECT_THAT(GetUsedTableNames("SELECT\r\nsum(A02.x)\r\nFROM\r\nA03\r\nWHERE\r\n[A01].y='A03' and a02.z=\"A03\""),
                ElementsAre("A01", "A02"));
    EXPECT_THAT(ErrorOf([] { GetUsedTableNames("WHERE\r\nA01.y = 'it''s"); }), HasText("引号不成对"));
}

TEST(StatisticNotes, HaveFiveLinesWhateverTheStatementsHold)
{
    const StatisticNote note{"a, \"b\"\r\nc", "d\r\n\r\ne", "select 'f'\r\nfrom g", {"A01", "A02"}};
    const QString text = BuildStatisticNote(note);
    // The statements hold four line breaks themselves, so these must be stored in another form and
    // restored on reading.
    EXPECT_EQ(text.count("\r\n"), 5);
    const StatisticNote read = ParseStatisticNote(text).value();
    EXPECT_EQ(QStringList({read.PrepareStatement, read.ViewScript, read.DetailSql}) + read.Tables,
              QStringList({note.PrepareStatement, note.ViewScript, note.DetailSql}) + note.Tables);
    EXPECT_FALSE(ParseStatisticNote(text + "more"));
    EXPECT_FALSE(ParseStatisticNote({}));
}

} // namespace
} // namespace zorvik
