#include "data/sql_tokens.h"
#include "support/testing.h"

namespace zorvik {
namespace {

/// Each token as kind and text, "W" a word, "Q" a quoted name, "L" a literal, "S" a symbol.
QString Sketch(const QString& sql, SqlDialect dialect)
{
    QStringList tokens;
    for (const SqlToken& token : SqlTokens(sql, dialect))
        tokens.append(QString("WQLS"[static_cast<int>(token.Type)]) + ':' + token.Text);
    return tokens.join(' ');
}

TEST(SqlTokens, AreReadAsEachServerReadsThem)
{
    using enum SqlDialect;
    const struct {
        SqlDialect Dialect;
        const char* Sql;
        const char* Tokens;
    } cases[] = {
        {Plain, "select 1commit", "W:select W:1 W:commit"},
        {Plain, "1e5x 2E-3 7e 1.5", "W:1e5 W:x W:2E-3 W:7 W:e W:1 S:. W:5"},
        // SQL Server reads a point and an exponent with or without digits after them.
        {TransactSql, "1.e5x 1.e 1e 2E-3 .5 a.b", "W:1.e5 W:x W:1.e W:1e W:2E-3 W:.5 W:a S:. W:b"},
        {Oracle, "1.5e-3x", "W:1.5e-3 W:x"},
        {TransactSql, "0x1Fgo", "W:0x1F W:go"},
        // SQL Server reads a currency sign, with or without digits, as money.
        {TransactSql, "select $1commit ¥ ￥2.5", "W:select W:$1 W:commit W:¥ W:￥2.5"},
        {Plain, "$1commit", "W:$1commit"},
        {Plain, "a--x\rcommit", "W:a W:commit"},
        {TransactSql, "/* a /* b */ commit */ x", "W:x"},
        {Oracle, "/* a /* b */ commit */ x", "W:commit S:* S:/ W:x"},
        {TransactSql, "[a]]commit] x", "Q:[a]]commit] W:x"},
        {Plain, "[a]]b]", "Q:[a] S:] W:b S:]"},
        {TransactSql, "\"a\"\"b\" N'it''s' n'x'", "Q:\"a\"\"b\" L:N'it''s' L:n'x'"},
        {Plain, "N'x'", "W:N L:'x'"},
        {Oracle, "q'[it's commit]' Q'{a}' nq'<b>' q'!c!' x", "L:q'[it's commit]' L:Q'{a}' L:nq'<b>' L:q'!c!' W:x"},
        {TransactSql, "q'[it's commit]'", "W:q L:'[it' W:s W:commit S:] L:'"},
        {Oracle, "q' x' q", "W:q L:' x' W:q"},
        {Oracle, "q'[unclosed", "L:q'[unclosed"},
        // A character beyond U+FFFF is one.
        {Plain, "a\U0001D11Eb", "W:a\U0001D11Eb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sketch(c.Sql, c.Dialect), QString(c.Tokens)) << c.Sql;
}

TEST(SqlTokens, GiveNamesAndLiteralsWithoutTheirQuotes)
{
    const SqlTokens tokens(u"[a]]b] \"c\"\"d\" sys.[sp_executesql] N'it''s' 'e' x", SqlDialect::TransactSql);
    QStringList names, literals;
    for (const SqlToken& token : tokens) {
        names.append(token.Name());
        literals.append(token.LiteralText());
    }
    EXPECT_EQ(names.join('|'), "a]b|c\"d|sys|.|sp_executesql|N'it''s'|'e'|x");
    EXPECT_EQ(literals.mid(5).join('|'), "it's|e|x");
    EXPECT_TRUE(tokens[4].IsNamed(u"SP_ExecuteSQL"));
    EXPECT_FALSE(tokens[4].Is("sp_executesql")) << "a quoted name is no keyword";
    EXPECT_EQ(SqlTokens(u"q'<a'b>' nq'(c)'", SqlDialect::Oracle)[1].LiteralText(), "c");
    EXPECT_EQ(SqlTokens(u"q'<a'b>'", SqlDialect::Oracle)[0].LiteralText(), "a'b");
}

TEST(SqlName, ComparesAsTheServersDo)
{
    const struct {
        const char* Sql;
        const char* Name;
    } cases[] = {
        // SQL Server ignores trailing blanks in comparing names, and a width-insensitive collation the width.
        {"[sp_executesql  ]", "sp_executesql"},
        {"\"a\"\"b \"", "a\"b"},
        {"[a]]b]", "a]b"},
        {"ｓｐ_ｅｘｅｃｕｔｅｓｑｌ", "sp_executesql"},
        {"[ＣＯＭＭＩＴ]", "COMMIT"},
        {"人数", "人数"},
        {"Pr_x", "Pr_x"},
    };
    for (const auto& c : cases) {
        const QString sql = c.Sql;
        SqlLexer lexer(sql, SqlDialect::TransactSql);
        SqlLexeme lexeme;
        ASSERT_TRUE(lexer.Next(lexeme));
        EXPECT_EQ(SqlName(lexeme).View(), QString(c.Name)) << c.Sql;
    }
}

TEST(SqlLexer, MarksWhatAServerMightReadOtherwiseOutsideLiterals)
{
    using enum SqlDialect;
    const struct {
        SqlDialect Dialect;
        QString Sql;
        qsizetype Unreadable;
    } cases[] = {
        {TransactSql, "select '\u200B\f\u3000' as [名称], 1 as 人数 -- 注释\r\n/* ünïcödé */", -1},
        // In a comment any space may stand, but nothing that a server might take for a line end.
        {TransactSql, "-- \u3000\u00A0x\r\n/* \u2003 /* \u202F */ */ select 1", -1},
        {Oracle, "select 1 /* \u3000\u2029 */", 13},
        {TransactSql, "select 1 -- \u200B", 12},
        {TransactSql, "select\u3000x", 6},
        {TransactSql, "select x\u200By", 8},
        {TransactSql, "select [x\u00A0y]", 9},
        {TransactSql, "-- a\u2028commit", 4},
        {TransactSql, "/* \u0085 */", 3},
        {TransactSql, "select \v", 7},
        {TransactSql, QString("select x") + QChar(0xD800), 8},
        {TransactSql, QString("select x") + QChar(0xDC00) + "y", 8},
        {TransactSql, "select x\U000E0001", 8},
        {TransactSql, "select x\uE000", 8},
        // Beyond ASCII a name holds only letters, marks and digits.
        {TransactSql, "select x\uFF08y", 8},
        {TransactSql, "select x¥", 8},
        {TransactSql, "select x\U0001D11E", 8},
        {TransactSql, "select ¥1", -1},
        {Oracle, "select ¥1", 7},
        // Oracle's q' takes only printable ASCII here.
        {Oracle, "q'\fx\f'", 2},
        {Oracle, "nq'\u3000x\u3000'", 3},
        {Oracle, "q'\U0001D11Ex\U0001D11E'", 2},
        {TransactSql, "q'\fx\f'", -1},
    };
    for (const auto& c : cases) {
        SqlLexer lexer(c.Sql, c.Dialect);
        for (SqlLexeme lexeme; lexer.Next(lexeme);) {
        }
        EXPECT_EQ(lexer.Unreadable(), c.Unreadable) << c.Sql.toStdString();
    }
}

} // namespace
} // namespace zorvik
