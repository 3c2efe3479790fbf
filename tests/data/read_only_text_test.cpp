#include "data/read_only_text.h"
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
        {Plain, "1e5x 2E-3 7e", "W:1e5 W:x W:2E-3 W:7 W:e"},
        {TransactSql, "0x1Fgo", "W:0x1F W:go"},
        {TransactSql, "select $1commit", "W:select S:$ W:1 W:commit"},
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
    };
    for (const auto& [dialect, sql, tokens] : cases)
        EXPECT_EQ(Sketch(sql, dialect), QString(tokens)) << sql;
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

/// The word that the refusal names, or "" for a text that may be sent.
QString RefusedWord(const QString& sql, SqlDialect dialect)
{
    const QString error = ErrorOf([&] { RequireReadOnlyServerText(sql, dialect); });
    if (error.isEmpty())
        return {};
    EXPECT_THAT(error, HasText("这条SQL语句只能读取数据"));
    return error.section(u'“', 1).section(u'”', 0, 0);
}

TEST(ReadOnlyText, RefusesWhatOutlivesTheRollbackAndNothingElse)
{
    using enum SqlDialect;
    const struct {
        SqlDialect Dialect;
        const char* Sql;
        const char* Word;
    } cases[] = {
        // Ending the transaction.
        {TransactSql, "delete from A03 select 1commit", "commit"},
        {TransactSql, "delete from A03 select 1ecommit", "commit"},
        {TransactSql, "select 1.5e3rollback", "rollback"},
        {TransactSql, "select $1commit", "commit"},
        {Oracle, "select 1dcommit from dual", "commit"},
        {TransactSql, "select 1 --x\rcommit", "commit"},
        // Text that runs unseen.
        {TransactSql, "exec [sp_executesql] N'x'", "sp_executesql"},
        {TransactSql, "exec master..\"SP_EXECUTESQL\" N'x'", "SP_EXECUTESQL"},
        {TransactSql, "exec sp_cursorprepexec 1", "sp_cursorprepexec"},
        {TransactSql, "exec sp_execute 1", "sp_execute"},
        {TransactSql, "exec sp_prepexecrpc 1", "sp_prepexecrpc"},
        {TransactSql, "exec sp_MSforeachdb N'x'", "sp_MSforeachdb"},
        {TransactSql, "exec dbo.Pr_SepString 'x', ',', @l output", "Pr_SepString"},
        {TransactSql, "declare @p varchar(9) exec @p", "exec"},
        {TransactSql, "exec('x')", "exec"},
        {Oracle, "begin execute immediate 'x'; end;", "execute"},
        {Oracle, "begin sys.\"DBMS_SQL\".parse(1); end;", "DBMS_SQL"},
        {Oracle, "begin dbms_scheduler.run_job('x'); end;", "dbms_scheduler"},
        // Work outside the transaction.
        {TransactSql, "exec master.dbo.xp_cmdshell 'x'", "xp_cmdshell"},
        {TransactSql, "exec sp_OAMethod 1", "sp_OAMethod"},
        {TransactSql, "select * from opendatasource('a', 'b').x.y.z", "opendatasource"},
        {TransactSql, "select * from openquery(HR2, 'x')", "openquery"},
        {TransactSql, "exec Pr_x 1 at HR2", "at"},
        {Oracle, "declare pragma autonomous_transaction; begin null; end;", "autonomous_transaction"},
        {Oracle, "  Truncate table A03", "Truncate"},
        {Oracle, "comment on table A01 is 'x'", "comment"},
        {Oracle, "flashback table A01 to before drop", "flashback"},
        {Oracle, "lock table A03 in share mode", "lock"},
        {Oracle, "create table x as select * from A01", "create"},
        // Settings that last.
        {TransactSql, "set noexec on", "SET noexec"},
        {TransactSql, "SET NOCOUNT ON SET FMTONLY ON", "SET FMTONLY"},
        {TransactSql, "set ansi_warnings, parseonly on", "SET parseonly"},
        {TransactSql, "set transaction isolation level read uncommitted", "SET transaction"},
        {TransactSql, "update A01 set A0101 = 'x' set rowcount 1", "SET rowcount"},
        {TransactSql, "execute as login = 'sa'", "execute AS"},
        {TransactSql, "revert", "revert"},
        {Oracle, "alter session set current_schema = X", "ALTER SESSION"},
        {Oracle, "set role all", "SET ROLE"},
        // A server of unknown kind is read both ways.
        {Plain, "/* a /* b */ commit */ select 1", "commit"},
        {Plain, "truncate table A03", "truncate"},
        // What may be sent.
        {TransactSql, "select 1 as [a]]commit]", ""},
        {TransactSql, "/* a /* b */ commit */ select 1", ""},
        {TransactSql, "select 'commit', [rollback], \"exec\" from A01 -- commit", ""},
        {TransactSql, "set nocount on; declare @x int; set @x = 1; select @x", ""},
        {TransactSql, "update A01 set A0101 = 'x', A0111 += 1 where 1 = 0", ""},
        {TransactSql, "exec Pr_sysSTATCreateRowView 'V', 'A01', '1=1'", ""},
        {TransactSql, "declare @f varchar(99), @j int; exec @j = Pr_sysGetJoinClause 'A01,A02', 0, @f output", ""},
        {TransactSql, "select getdate() at time zone 'UTC'", ""},
        {TransactSql, "Select Top 1 * from T_VEKUV1", ""},
        {TransactSql, "select lock, comment, alter from A01", ""},
        {Oracle, "select q'[it's commit time]' from dual", ""},
        {Oracle, "select comment, \"DROP\" from A01 where set_role = 1", ""},
        {Oracle, "with x as (select 1 a from dual) select * from x", ""},
        {Oracle, "begin Pr_sysSTATCreateRowView('V', 'A01', '1=1');end;", ""},
    };
    for (const auto& [dialect, sql, word] : cases)
        EXPECT_EQ(RefusedWord(sql, dialect), QString(word)) << sql;
}

} // namespace
} // namespace zorvik
