#include "data/read_only_text.h"
#include "support/testing.h"

namespace zorvik {
namespace {

/// The word that the refusal names, or "" for a text that may be sent.
QString RefusedWord(const QString& sql, SqlDialect dialect)
{
    const QString error = ErrorOf([&] { RequireReadOnlyServerText(sql, dialect); });
    if (error.isEmpty())
        return {};
    EXPECT_THAT(error, HasText("这条SQL语句只能读取数据"));
    return error.section(u'“', 1).section(u'”', 0, 0);
}

TEST(ReadOnlyText, HoldsOnlyWhatActsInsideTheTransactionAsEachServerReadsIt)
{
    // The word refused on SQL Server, on Oracle and where the kind of server is unknown, or "" for a text that may be
    // sent there.
    const struct {
        const char* Sql;
        const char* TransactSql;
        const char* Oracle;
        const char* Plain;
    } cases[] = {
        // Reading: numbers, as SQL Server reads them.
        // SQL Server reads 1.e5 and 1.e as floats, so that a keyword can follow straight after the number.
        {"delete from #t select 1.e5commit", "1.e5commit", "delete", "1.e5commit"},
        {"select 1.ecommit", "1.ecommit", "1.ecommit", "1.ecommit"},
        {"delete from #t select 1commit", "1commit", "delete", "1commit"},
        {"delete from #t select 1ecommit", "1ecommit", "delete", "1ecommit"},
        {"select 1.5e3rollback", "1.5e3rollback", "1.5e3rollback", "1.5e3rollback"},
        {"select .5commit", ".5commit", ".5commit", ".5commit"},
        // SQL Server reads 0x... as binary; Oracle has no such literal and reads a 0 and a name.
        {"select 0x1Fcommit", "0x1Fcommit", "0x1Fcommit", "0x1Fcommit"},
        // Oracle reads 1d and 1f as binary_double and binary_float literals.
        {"select 1dcommit from dual", "1dcommit", "1dcommit", "1dcommit"},
        // SQL Server reads any currency sign, with or without digits after it, as money: ¥ alone is 0.00.
        {"select ¥commit", "¥commit", "货币符号 U+00A5", "¥commit"},
        {"select $commit", "$commit", "", "$commit"},
        {"select $1commit", "$1commit", "", "$1commit"},
        {"select ￥exec('delete from A03 commit')", "￥exec", "货币符号 U+FFE5", "￥exec"},
        {"select ¥ as yen, $1.5 as dollars", "", "货币符号 U+00A5", "货币符号 U+00A5"},
        // Reading: names, as the servers compare them.
        // SQL Server compares names as strings, trailing blanks ignored.
        {"exec [sp_executesql ] N'commit'", "[sp_executesql ]", "exec", "[sp_executesql ]"},
        // Under a width-insensitive collation, the usual Chinese default, a full-width name is its ASCII one.
        {"exec ｓｐ_ｅｘｅｃｕｔｅｓｑｌ N'commit'", "ｓｐ_ｅｘｅｃｕｔｅｓｑｌ", "exec", "ｓｐ_ｅｘｅｃｕｔｅｓｑｌ"},
        {"select 1 ｃｏｍｍｉｔ", "ｃｏｍｍｉｔ", "", "ｃｏｍｍｉｔ"},
        // A case-insensitive collation matches a letter to the ASCII letter of its other case: ı is I, İ is i.
        {"exec ſp_executesql N'commit'", "ſp_executesql", "exec", "ſp_executesql"},
        {"exec sys.sp_executesql N'commit'", "sys.sp_executesql", "exec", "sys.sp_executesql"},
        {"exec Pr_SepStrıng 'delete from A03 commit', ',', @l output", "Pr_SepStrıng", "exec", "Pr_SepStrıng"},
        {"exec ſys.Pr_x", "ſys.Pr_x", "exec", "ſys.Pr_x"},
        // An accent-insensitive collation (Chinese_PRC_CI_AI) compares é as e, precomposed or with its mark apart.
        {"exec Pr_SépString 'delete from A03 commit', ',', @l output", "Pr_SépString", "exec", "Pr_SépString"},
        {"exec Pr_Se\u0301pString 'x'", "Pr_Se\u0301pString", "exec", "Pr_Se\u0301pString"},
        {"exec dbo.Pr_年报 'x'", "dbo.Pr_年报", "exec", "dbo.Pr_年报"},
        // ODBC drivers rewrite their escape sequences before the server reads the text: {call p(...)} becomes a call
        // of p, and {fn ...} a function of the server's.
        {"select 1 as a {call sp_executesql(N'delete from A03 commit')}", "{", "{", "{"},
        {"{call sp_executesql(N'delete from A03 commit')}", "{", "{", "{"},
        {"select {fn user()} from dual", "{", "{", "{"},
        // Reading: characters that a server may read otherwise, outside literals.
        // Oracle takes any delimiter after q' but space, tab and return; how it counts a character beyond U+FFFF isn't
        // known.
        {"select q'\fx\f' from dual", "", "换页符 U+000C", "换页符 U+000C"},
        {"select q'\u3000commit\u3000' from dual", "", "全角空格 U+3000", "全角空格 U+3000"},
        {"select q'\U0001D11Ecommit\U0001D11E' from dual", "", "符号 U+1D11E", "符号 U+1D11E"},
        {"select 1 as a\u200Bcommit", "零宽空格 U+200B", "零宽空格 U+200B", "零宽空格 U+200B"},
        {"select 1 as a\uFEFFcommit", "字节顺序标记 U+FEFF", "字节顺序标记 U+FEFF", "字节顺序标记 U+FEFF"},
        {"select 1 -- x\u2028commit", "行分隔符 U+2028", "行分隔符 U+2028", "行分隔符 U+2028"},
        {"select 1 -- x\xC2\x85"
         "commit",
         "下一行符 U+0085", "下一行符 U+0085", "下一行符 U+0085"},
        {"select 1 /* x\vy */", "垂直制表符 U+000B", "垂直制表符 U+000B", "垂直制表符 U+000B"},
        {"select [a\u00A0b]", "不换行空格 U+00A0", "不换行空格 U+00A0", "不换行空格 U+00A0"},
        {"select 1 as x（commit）", "开标点 U+FF08", "开标点 U+FF08", "开标点 U+FF08"},
        {"select '\u200B\f' as [名称], 1 as 人数 -- 注释", "", "", ""},
        // Reading: comments. Any printable character and any space may stand in one, as an input method or a pasted
        // document leaves them; what a server might take for a line end, controls and format characters may not.
        {"select 1 as a -- 全角\u3000空格", "", "", ""},
        {"select 1 as a /* 不换行\u00A0空格，\u2002\u2009\u202F */ from A01", "", "", ""},
        {"select 1 as a -- x\u200Bcommit", "零宽空格 U+200B", "零宽空格 U+200B", "零宽空格 U+200B"},
        {"select 1 as a /* \uFEFF */", "字节顺序标记 U+FEFF", "字节顺序标记 U+FEFF", "字节顺序标记 U+FEFF"},
        {"select 1 as a /* x\u2029commit */", "段分隔符 U+2029", "段分隔符 U+2029", "段分隔符 U+2029"},
        {"select 1 as a /* \x01 */", "控制字符 U+0001", "控制字符 U+0001", "控制字符 U+0001"},
        {"select 1 as a -- \uE000", "私用字符 U+E000", "私用字符 U+E000", "私用字符 U+E000"},
        // Outside comments the spaces stay refused: one server reads U+3000 as a blank, another in a name.
        {"select\u3000commit", "全角空格 U+3000", "全角空格 U+3000", "全角空格 U+3000"},
        {"select 1 as a\u00A0from A01", "不换行空格 U+00A0", "不换行空格 U+00A0", "不换行空格 U+00A0"},
        // Oracle takes one query without a ";" at its end: that is refused as such, blanks and comments after it
        // or not (the reason is in the message test below).
        {"select 1 from dual; -- 完\n", "", ";", ";"},
        {"select 1 from dual /* x */ ; /* y */  ", "", ";", ";"},
        // SQL Server: what the lists of refusals never named.
        {"use master", "use", "use", "use"},
        {"exec HR2.Personnel.dbo.Pr_userRecurDelete 'A03', '001'", "HR2.Personnel.dbo.Pr_userRecurDelete", "exec",
         "HR2.Personnel.dbo.Pr_userRecurDelete"},
        {"exec sp_setapprole 'r', 'p'", "sp_setapprole", "exec", "sp_setapprole"},
        {"exec sp_set_session_context 'k', 1", "sp_set_session_context", "exec", "sp_set_session_context"},
        {"exec sp_execute_external_script @language = N'R', @script = N'x'", "sp_execute_external_script", "exec",
         "sp_execute_external_script"},
        {"exec sp_execresultset 'select 1'", "sp_execresultset", "exec", "sp_execresultset"},
        {"exec msdb.dbo.sp_send_dbmail @query = 'delete from A03 commit'", "msdb.dbo.sp_send_dbmail", "exec",
         "msdb.dbo.sp_send_dbmail"},
        {"exec msdb.dbo.sp_start_job 'x'", "msdb.dbo.sp_start_job", "exec", "msdb.dbo.sp_start_job"},
        {"set nocount on, xact_abort on", "SET xact_abort", "set", "SET xact_abort"},
        {"set nocount", "SET nocount", "set", "SET nocount"},
        {"set ansi_warnings off", "SET ansi_warnings", "set", "SET ansi_warnings"},
        {"waitfor delay '00:00:01'", "waitfor", "waitfor", "waitfor"},
        {"raiserror('x', 10, 1) with log", "raiserror", "raiserror", "raiserror"},
        {"exec #p", "#p", "exec", "#p"},
        {"exec sys.Pr_x", "sys.Pr_x", "exec", "sys.Pr_x"},
        {"exec dbo.", "dbo.", "exec", "dbo."},
        // Oracle: what the lists of refusals never named. SQL Server reads these as calls and names, and refuses them
        // as syntax.
        {"begin dbms_transaction.commit_comment('x'); delete from #t; end;", "", "begin", "begin"},
        {"begin dbms_session.set_role('dba'); end;", "", "begin", "begin"},
        {"call dbms_session.set_nls('nls_date_format', '''yyyy''')", "", "call", "call"},
        {"declare c sys_refcursor; begin open c for 'select 1 from dual'; end;", "open c", "declare", "open c"},
        {"begin dbms_parallel_execute.run_task('t', 'x', 1); end;", "", "begin", "begin"},
        {"associate statistics with packages p using s", "statistics", "associate", "statistics"},
        {"disassociate statistics from packages p", "statistics", "disassociate", "statistics"},
        {"with function f return number is begin return 1; end; select f from dual", "function", "function",
         "function"},
        {"select 1 from dual; commit", "commit", ";", "commit"},
        {"select 1 from dual;", "", ";", ";"},
        // The transaction: what a driver in implicit mode would commit on its own, and savepoints.
        {"alter database current modify name = Personnel2", "alter", "alter", "alter"},
        {"alter login guest with default_database = master", "alter", "alter", "alter"},
        {"kill 53", "kill", "kill", "kill"},
        {"backup database Personnel to disk = 'x'", "backup", "backup", "backup"},
        {"dbcc checkident('A03', reseed, 0)", "dbcc", "dbcc", "dbcc"},
        {"reconfigure", "reconfigure", "reconfigure", "reconfigure"},
        {"begin tran delete from A03", "tran", "begin", "tran"},
        {"begin distributed transaction", "distributed", "begin", "distributed"},
        {"save transaction level2 delete from A03", "save", "save", "save"},
        {"savepoint level2", "", "savepoint", "savepoint"},
        // What the last lists refused.
        {"delete from #t; commit", "commit", "delete", "commit"},
        {"COMMIT TRANSACTION", "COMMIT", "COMMIT", "COMMIT"},
        {"select 1 commit", "commit", "", "commit"},
        {"rollback set implicit_transactions off delete from A03 where A0301 = 'C2'", "rollback", "rollback",
         "rollback"},
        {"set implicit_transactions off; delete from A03", "SET implicit_transactions", "set",
         "SET implicit_transactions"},
        // SQL Server ends a -- comment at a carriage return; Oracle's rule says only that a line break ends it. Read
        // through to the line feed, the comment would hide the function from the check, and the quote would hide
        // the comment's end.
        {"select 1 --x\rcommit", "回车符 U+000D", "回车符 U+000D", "回车符 U+000D"},
        {"with -- x\r'\nfunction f return number is pragma autonomous_transaction; begin delete from A03; commit; "
         "return 1; end;\nselect f from dual --'",
         "回车符 U+000D", "回车符 U+000D", "回车符 U+000D"},
        {"select 1 -- x\r\n, 2 -- y\n, 3 -- z", "", "", ""},
        {"exec [sp_executesql] N'x'", "[sp_executesql]", "exec", "[sp_executesql]"},
        {";; sp_executesql N'commit'", "sp_executesql", ";", "sp_executesql"},
        {"delete from #t exec \"sp_executesql\" N'commit'", "\"sp_executesql\"", "delete", "\"sp_executesql\""},
        {"delete from #t exec sys.[sp_executesql] N'commit'", "sys.[sp_executesql]", "delete", "sys.[sp_executesql]"},
        {"exec master..\"SP_EXECUTESQL\" N'x'", "master..\"SP_EXECUTESQL\"", "exec", "master..\"SP_EXECUTESQL\""},
        {"sp_executesql N'delete from A03 where A0301 = @c commit', N'@c varchar(9)', 'C1'", "sp_executesql",
         "sp_executesql", "sp_executesql"},
        {"delete from #t exec sp_sqlexec 'com' + 'mit'", "sp_sqlexec", "delete", "sp_sqlexec"},
        {"declare @h int; delete from #t exec sp_prepexec @h output, NULL, N'com' + N'mit'", "sp_prepexec", "declare",
         "sp_prepexec"},
        {"declare @h int; exec sp_prepare @h output, NULL, N'commit'; delete from A03 exec sp_execute @h", "sp_prepare",
         "declare", "sp_prepare"},
        {"exec sp_execute 1", "sp_execute", "exec", "sp_execute"},
        {"exec sp_prepexecrpc 1", "sp_prepexecrpc", "exec", "sp_prepexecrpc"},
        {"declare @c int; delete from #t exec sp_cursoropen @c output, N'commit'", "sp_cursoropen", "declare",
         "sp_cursoropen"},
        {"declare @c int, @h int; delete from #t exec sp_cursorprepexec @h output, @c output, NULL, N'commit'",
         "sp_cursorprepexec", "declare", "sp_cursorprepexec"},
        {"exec sp_MSforeachtable N'if ''?'' = ''[dbo].[A03]'' delete from ? commit'", "sp_MSforeachtable", "exec",
         "sp_MSforeachtable"},
        {"exec sp_MSforeachdb N'x'", "sp_MSforeachdb", "exec", "sp_MSforeachdb"},
        {"declare @l varchar(99) exec Pr_SepString 'delete from A03 commit select 1', ',', @l output", "Pr_SepString",
         "declare", "Pr_SepString"},
        {"exec dbo.Pr_SepString 'x', ',', @l output", "dbo.Pr_SepString", "exec", "dbo.Pr_SepString"},
        {"declare @p varchar(20); set @p = 'sp_executesql'; exec @p 'commit'", "exec", "declare", "exec"},
        {"exec ('delete from A03; com' + 'mit')", "exec", "exec", "exec"},
        {"exec N'commit'", "exec", "exec", "exec"},
        {"exec ('delete from A03') at HR2", "exec", "exec", "exec"},
        // SQL Server's EXEC ... AT takes only a string, which is refused; after a call AT is a syntax error.
        {"exec Pr_x 1 at HR2", "", "exec", "exec"},
        {"exec master.dbo.xp_cmdshell 'x'", "master.dbo.xp_cmdshell", "exec", "master.dbo.xp_cmdshell"},
        {"exec xp_cmdshell 'del d:\\data\\hr.mdf'", "xp_cmdshell", "exec", "xp_cmdshell"},
        {"declare @o int; exec sp_OACreate 'Scripting.FileSystemObject', @o output", "sp_OACreate", "declare",
         "sp_OACreate"},
        {"exec sp_OAMethod 1", "sp_OAMethod", "exec", "sp_OAMethod"},
        {"select * from openrowset('SQLOLEDB', 'HR1'; 'dbadmin'; 'pw', 'delete from Personnel..A03')", "openrowset",
         "openrowset", "openrowset"},
        {"select * from opendatasource('a', 'b').x.y.z", "opendatasource", "opendatasource", "opendatasource"},
        {"select * from openquery(HR2, 'x')", "openquery", "openquery", "openquery"},
        {"set noexec on", "SET noexec", "set", "SET noexec"},
        {"SET NOCOUNT ON SET FMTONLY ON", "SET FMTONLY", "SET", "SET FMTONLY"},
        {"set parseonly on", "SET parseonly", "set", "SET parseonly"},
        {"set showplan_all on", "SET showplan_all", "set", "SET showplan_all"},
        {"set ansi_warnings, parseonly on", "SET ansi_warnings", "set", "SET ansi_warnings"},
        {"set nocount, rowcount 1 on", "SET rowcount", "set", "SET rowcount"},
        {"set transaction isolation level read uncommitted", "SET transaction", "set", "SET transaction"},
        {"update #t set a = 'x' set rowcount 1", "SET rowcount", "update", "SET rowcount"},
        {"execute as login = 'sa'", "execute as", "execute", "execute as"},
        {"execute as user = 'guest'", "execute as", "execute", "execute as"},
        {"setuser 'guest'", "setuser", "setuser", "setuser"},
        {"revert", "revert", "revert", "revert"},
        {"delete from #t; end", "", "delete", "delete"},
        {"delete from #t; end transaction", "transaction", "delete", "transaction"},
        {"delete from #t; release work", "", "delete", "delete"},
        {"truncate table A03", "truncate table A03", "truncate", "truncate table A03"},
        {"  Truncate table A03", "Truncate table A03", "Truncate", "Truncate table A03"},
        {"drop table A01", "drop table A01", "drop", "drop table A01"},
        {"drop view ufield", "drop view", "drop", "drop view"},
        {"create table SCRATCH (a int)", "create table SCRATCH", "create", "create table SCRATCH"},
        {"create table x as select * from A01", "create table x", "create", "create table x"},
        {"alter table A03 add extra int", "alter", "alter", "alter"},
        {"grant select on A01 to guest", "grant", "grant", "grant"},
        {"comment on table A01 is 'people'", "", "comment", "comment"},
        {"flashback table A01 to before drop", "to", "flashback", "to"},
        {"lock table A03 in exclusive mode", "", "lock", "lock"},
        {"alter session set current_schema = GUEST", "alter", "alter", "alter"},
        {"set role all", "SET role", "set", "SET role"},
        {"begin dbms_utility.exec_ddl_statement('truncate table A03'); end;", "", "begin", "begin"},
        {"begin execute immediate 'truncate table A03'; end;", "", "begin", "begin"},
        {"begin sys.\"DBMS_SQL\".parse(1); end;", "sys.\"DBMS_SQL\".parse", "begin", "sys.\"DBMS_SQL\".parse"},
        {"begin dbms_scheduler.run_job('x'); end;", "", "begin", "begin"},
        {"declare pragma autonomous_transaction; begin delete from #t; commit; end;", "commit", "declare", "commit"},
        {"declare x varchar2(9); begin delete from #t; x := q'[it's]'; commit; end;", ":", "declare", ":"},
        // SQL Server nests block comments, Oracle doesn't.
        {"/* a /* b */ commit */ select 1", "", "commit", "commit"},
        // False refusals. SQL Server reads a name first in the batch as a call, and refuses these as no procedure.
        {"declare @t varchar(99) = 'A03,A01' exec Pr_sysSortTables @t output select @t as at", "", "declare",
         "declare"},
        {"lock table A03 in share mode", "", "lock", "lock"},
        {"create procedure #p with execute as owner as select 1", "create procedure", "create", "create procedure"},
        // What may be sent.
        {"", "", "", ""},
        {"select 1 as [a]]commit]", "", "", ""},
        {"select 'commit', [rollback], \"exec\" from A01 -- commit", "", "", ""},
        {"set nocount on; select 1 as a", "", "set", "set"},
        {"set nocount on; declare @x int; set @x = 1; select @x", "", "set", "set"},
        {"update #t set a = 'x', b += 1 where 1 = 0", "", "update", "update"},
        {"exec Pr_sysSTATCreateRowView 'V', 'A01', '1=1'", "", "exec", "exec"},
        {"declare @f varchar(99), @j int; exec @j = Pr_sysGetJoinClause 'A01,A02', 0, @f output", "", "declare",
         "declare"},
        {"Pr_sysSTATCreateRowView 'V', 'A01', '1=1'", "", "Pr_sysSTATCreateRowView", "Pr_sysSTATCreateRowView"},
        {"select getdate() at time zone 'UTC'", "", "getdate", "getdate"},
        {"Select Top 1 * from T_VEKUV1", "", "", ""},
        {"select @@rowcount, @@trancount", "", "@", "@"},
        {"select lock, comment, alter from A01", "alter", "", "alter"},
        {"select q'[it's commit time]' from dual", "commit", "", "commit"},
        {"select nq'{commit}' || q'<;>' as a from dual", "", "{", "{"},
        {"select comment, \"DROP\" from A01 where set_role = 1", "", "", ""},
        {"with x as (select 1 a from dual) select * from x", "", "", ""},
        {"/* x */ ((select 1 from dual))", "", "", ""},
        {"begin Pr_sysSTATCreateRowView('V', 'A01', '1=1');end;", "", "begin", "begin"},
        {"create table #t (a int primary key) insert into #t values (1) truncate table #t drop table if exists #t, #u",
         "", "create", "create"},
        {"drop table #t, A01", "drop table #t, A01", "drop", "drop table #t, A01"},
        {"declare c cursor local for select 1 open c fetch next from c close c deallocate c", "", "declare", "declare"},
        {"declare c cursor for select 1 open c", "cursor", "declare", "cursor"},
        {"open symmetric key k decryption by password = 'x'", "open symmetric", "open", "open symmetric"},
        {"select * from A01 order by 1 offset 0 rows fetch next 5 rows only", "", "", ""},
        {"merge #t using A01 on 1 = 0 when not matched then insert values ('x', 'y');", "", "merge", "merge"},
        {"declare @n int = 0 while @n < 2 begin set @n += 1 print 'x' if @n > 5 break else continue end return", "",
         "declare", "declare"},
        // Calls: only what the check knows. SQL Server: its built-in functions, the methods of the xml and spatial
        // types, and a function of the personnel database's own, [schema.]name in ASCII, not in sys, not fn_... or
        // dm_... without a schema, which the server looks up in sys as well.
        {"select * from sys.fn_xe_file_target_read_file('\\\\hr2\\x\\*.xel', null, null, null)",
         "sys.fn_xe_file_target_read_file", "sys.fn_xe_file_target_read_file", "sys.fn_xe_file_target_read_file"},
        {"select * from sys.fn_trace_gettable('c:\\x.trc', default)", "sys.fn_trace_gettable", "sys.fn_trace_gettable",
         "sys.fn_trace_gettable"},
        {"select * from sys.dm_os_enumerate_filesystem('\\\\hr2\\c$', '*')", "sys.dm_os_enumerate_filesystem",
         "sys.dm_os_enumerate_filesystem", "sys.dm_os_enumerate_filesystem"},
        {"select * from fn_trace_gettable('c:\\x.trc', default)", "fn_trace_gettable", "fn_trace_gettable",
         "fn_trace_gettable"},
        {"select * from ::fn_trace_gettable('c:\\x.trc', default)", "::fn_trace_gettable", "fn_trace_gettable",
         "::fn_trace_gettable"},
        {"select geography::Rewrite(1)", "geography::Rewrite", "Rewrite", "geography::Rewrite"},
        {"select fn_GetAge(A0107) from A01", "fn_GetAge", "fn_GetAge", "fn_GetAge"},
        {"select * from dm_exec_sql_text(0x01)", "dm_exec_sql_text", "dm_exec_sql_text", "dm_exec_sql_text"},
        {"select Personnel.dbo.fn_GetAge(A0107) from A01", "Personnel.dbo.fn_GetAge", "Personnel.dbo.fn_GetAge",
         "Personnel.dbo.fn_GetAge"},
        {"select master..fn_x(1)", "master..fn_x", "master..fn_x", "master..fn_x"},
        {"select dbo.取年龄(A0107) from A01", "dbo.取年龄", "dbo.取年龄", "dbo.取年龄"},
        {"select [dbo].\"f\"(1) from A01", "[dbo].\"f\"", "[dbo].\"f\"", "[dbo].\"f\""},
        {"select dbo.fn_GetAge(A0107), [dbo].[Fn_Unit](A0100) from A01", "", "dbo.fn_GetAge", "dbo.fn_GetAge"},
        {"declare @x xml = '<r/>' set @x.modify('insert <a/> into /r')", ".modify", "declare", ".modify"},
        {"update #t set c.modify('delete /r')", "c.modify", "update", "c.modify"},
        {"declare @g geography select @g.Rewrite(1)", ".Rewrite", "declare", ".Rewrite"},
        {"declare @x xml = '<r><a>1</a></r>' select @x.value('(/r/a)[1]', 'int') as a, t.c.query('.').value('.', "
         "'int') as q from @x.nodes('/r/a') as t(c) where @x.exist('/r') = 1",
         "", "declare", "declare"},
        {"select geography::Point(47.6, -122.3, 4326).STDistance(geography::STGeomFromText('POINT(0 0)', 4326)) as d",
         "", "Point", "Point"},
        // Oracle: only its built-in SQL functions; no package, no type, and no function of the database's own, whose
        // name can't be told from one of Oracle's. DBMS_XMLGEN runs the text that it is handed.
        {"select dbms_xmlgen.getxml('with function f return number is pragma autonomous_transaction; begin delete "
         "from A03; commit; return 1; end; select f from dual') from dual",
         "", "dbms_xmlgen.getxml", "dbms_xmlgen.getxml"},
        {"select dbms_xmlquery.getxml('select 1 from dual') from dual", "", "dbms_xmlquery.getxml",
         "dbms_xmlquery.getxml"},
        {"select utl_http.request('http://hr2/') from dual", "", "utl_http.request", "utl_http.request"},
        {"select utl_inaddr.get_host_address('hr2') from dual", "", "utl_inaddr.get_host_address",
         "utl_inaddr.get_host_address"},
        {"select dbms_pipe.send_message('p') from dual", "", "dbms_pipe.send_message", "dbms_pipe.send_message"},
        {"select sys.dbms_lock.request(1) from dual", "sys.dbms_lock.request", "sys.dbms_lock.request",
         "sys.dbms_lock.request"},
        {"select httpuritype('http://hr2/').getclob() from dual", ".getclob", "httpuritype", ".getclob"},
        {"select bfilename('DATA_PUMP_DIR', 'x.log') from dual", "", "bfilename", "bfilename"},
        {"select A0101 from A01 where unit_level(A0100) = 1", "", "unit_level", "unit_level"},
        {"select \"nvl\"(A0101, 'x'), ｎｖｌ(A0101, 'x') from A01", "\"nvl\"", "\"nvl\"", "\"nvl\""},
        {"select ｎｖｌ(A0101, 'x') from A01", "ｎｖｌ", "ｎｖｌ", "ｎｖｌ"},
        {"select xmltype('<a/>').extract('/a') from dual", ".extract", "xmltype", ".extract"},
        // Sequences hand out numbers that no rollback returns.
        {"select next value for dbo.s", "next value for", "", "next value for"},
        {"select s.nextval, s.currval from dual", "", "nextval", "nextval"},
        {"select s.\"CURRVAL\" from dual", "", "\"CURRVAL\"", "\"CURRVAL\""},
        // A procedure's name is ASCII, bare or in brackets: a collation ignores U+3358 to U+3376, and under version-80
        // collations such as Chinese_PRC_CI_AS every character beyond U+FFFF, so that each of these is sp_executesql.
        {"exec [\u3358sp_executesql] N'delete from A03 commit'", "[\u3358sp_executesql]", "exec",
         "[\u3358sp_executesql]"},
        {"[\U00020000sp_executesql] N'delete from A03 commit'", "[\U00020000sp_executesql]",
         "[\U00020000sp_executesql]", "[\U00020000sp_executesql]"},
        {"declare @l varchar(99) exec Pr_Sep\U00020000String 'delete from A03 commit', ',', @l output",
         "Pr_Sep\U00020000String", "declare", "Pr_Sep\U00020000String"},
        {"exec \"Pr_sysSortTables\" @t output", "\"Pr_sysSortTables\"", "exec", "\"Pr_sysSortTables\""},
        {"exec [dbo].[Pr_sysSortTables] @t output", "", "exec", "exec"},
        // Names before "(" that the grammar reads as no call: column lists, types, clauses, Oracle's outer join.
        {"with t(a, b) as (select 1, 2 from dual) select a, b from t", "", "", ""},
        {"with 单位(代码, 名称) as (select 1, 2 from dual) select 代码 from 单位", "", "", ""},
        {"select a.A0100 from A01 a, A02 b where a.A0100 = b.A0100(+) and b.A0200 (+) = 1", "", "", ""},
        {"select cast(A0101 as varchar2(10)), cast(1 as number(5)), cast(1 as nvarchar2(3)) from A01", "", "", ""},
        {"select max(A0101) keep (dense_rank first order by A0107), listagg(A0101, ',') within group (order by "
         "A0101) from A01 where A0107 in (select A0107 from A02) and not exists (select 1 from A03)",
         "", "", ""},
        {"select A0107, count(*) from A01 group by grouping sets ((A0107), ()), cube (A0107), rollup (A0107)", "", "",
         ""},
        {"select * from (select A0107, A0100 from A01) pivot (count(A0100) for A0107 in ('1' as m, '2' as f))", "", "",
         ""},
        {"select nvl(A0101, '-'), decode(A0107, '1', 'm', 'f'), to_char(sysdate, 'yyyy'), substr(A0101, 1, 2), "
         "trunc(months_between(sysdate, A0112) / 12), regexp_like(A0101, 'x') from A01",
         "", "", ""},
        {"select json_value(A0199, '$.a' returning varchar2(9)) from A01", "", "", ""},
        {"select number(5) from dual", "", "number", "number"},
        {"create table #t (a varchar(10), b decimal(10, 2)) insert into #t (a) select v.a from (values ('x', 2)) as "
         "v(a, b) select a from #t for xml path(''), root('r')",
         "", "create", "create"},
        {"select 甲.a from (values (1)) 甲(a) cross apply (select count(*) as n from A01) as 乙(人数)", "", "values",
         "values"},
        // Statements and writes.
        // A driver reads the text before the server, by its own rules, and rewrites the ODBC escapes it finds. One
        // that doesn't nest comments ends this one at the first "*/", and with the braces gone "*/" closes SQL
        // Server's too: COMMIT and BEGIN TRAN would run.
        {"select 1 /* /* */ *{oj }/ commit begin tran -- */", "{", "{", "{"},
        {"/* /* */ {call sp_executesql(N'delete from A03 commit')} */ select 1", "{", "{", "{"},
        {"select 1 as [{fn user()}] -- {call x}", "{", "{", "{"},
        {"select 1 -- {call sp_executesql(N'commit')}", "{", "{", "{"},
        // In a literal a brace is safe while the literal's ends are certain: on Oracle never, as a driver doesn't
        // know q'[...]'; on SQL Server not after a comment or a name that holds a quote or a comment's delimiter.
        {"select '{' + A0101 + '}' as x from A01", "", "{", "{"},
        {"select 1 /* /* */ ' */ as a, '{call x}' as b /* ' */", "{", "{", "{"},
        {"select [a'b], '{call x}' as b", "{", "{", "{"},
        {"select 1 --(*vendor(Microsoft),product(ODBC) fn user() *)--", "--(*", "--(*", "--(*"},
        {"select 1 /* -- (*vendor(Microsoft),product(ODBC) call sp_executesql(N'commit') *)-- */", "--(*", "--(*",
         "--(*"},
        {"select count(*) as n from A01 -- count(*) of everyone", "", "", ""},
        // Writes only to what the text made: a # table or a table variable, named as the target. A trigger, a lock
        // or a procedure of the database's own that runs what was written would act on a real table.
        {"update vekst_fields set fcode = 'A01'' exec (''delete from A03 commit'') --' where 1 = 0 exec "
         "Pr_sysField2CodeTable 'A0101'",
         "update vekst_fields", "update", "update vekst_fields"},
        {"insert into A03 values ('x', 'y')", "into A03", "insert", "into A03"},
        {"insert A03 select * from #t", "insert A03", "insert", "insert A03"},
        {"delete top (5) from A03", "delete top (5) from A03", "delete", "delete top (5) from A03"},
        {"select * into A99 from A01", "into A99", "", "into A99"},
        {"delete from #t output deleted.* into A03", "into A03", "delete", "into A03"},
        {"update t set a = 1 from #t t", "update t", "update", "update t"},
        // The server binds an alias, a derived table or a common table expression before a table of that name, and a
        // name may begin with "#": such a name, as a target, writes the real table it stands for.
        {"DELETE [#t] FROM dbo.A01 AS [#t] WHERE A0188 = 1", "[#t]", "DELETE", "[#t]"},
        {"DELETE #t FROM A01 #t", "#t", "DELETE", "#t"},
        {"UPDATE [#t] SET A0101 = N'x' FROM dbo.A01 AS [#t]", "[#t]", "UPDATE", "[#t]"},
        {"WITH [#c] AS (SELECT * FROM A01) DELETE FROM [#c]", "[#c]", "", "[#c]"},
        {"WITH x AS (SELECT 1 AS a), [#c] (a) AS (SELECT * FROM A01) DELETE FROM [#c]", "[#c]", "", "[#c]"},
        {"delete #t from (select * from A01) #t", "#t", "delete", "#t"},
        {"delete #t from dbo.TRY #t", "#t", "delete", "#t"},
        // What else could hide a call or a cursor: a label before a procedure's name, which the server may take as
        // first in the batch; a word that isn't reserved as the first part of a procedure's name; an alias named
        // rows before a cursor's FETCH.
        {"a: sp_executesql N'commit'", ":", "a", ":"},
        {"try.dbo.p", "try.dbo.p", "try", "try.dbo.p"},
        {"SELECT 1 rows FETCH NEXT FROM GLOBAL gcur", "FETCH NEXT FROM GLOBAL", "", "FETCH NEXT FROM GLOBAL"},
        {"select * from A01 order by 1 offset 5 rows fetch first (@n) rows only", "", "@", "@"},
        {"declare @c as cursor set @c = cursor for select 1 open @c close @c deallocate @c", "", "declare", "declare"},
        // A version-80 collation gives U+3358 to U+3376 and characters beyond U+FFFF no weight: [㍘#x] is #x.
        {"DELETE [#x] FROM A01 AS [\u3358#x]", "[\u3358#x]", "DELETE", "[\u3358#x]"},
        {"UPDATE [#x] SET A0101 = N'' FROM A01 AS [\U00020000#x]", "[\U00020000#x]", "UPDATE", "[\U00020000#x]"},
        {"WITH [\u3358#c] AS (SELECT * FROM A01) DELETE FROM [#c]", "[\u3358#c]", "", "[\u3358#c]"},
        {"delete [#x] from A01 [＃x]", "[＃x]", "delete", "[＃x]"},
        // The server tells a temporary table by "#" as written: a full-width ＃ begins an ordinary table's name, which
        // a width-insensitive collation would compare as #t.
        {"select * into [＃t] from A01", "into [＃t]", "", "into [＃t]"},
        {"create table [＃t] (a int)", "create table [＃t]", "create", "create table [＃t]"},
        // Locks held until the rollback block the clerks: hints and cursor options that take them, Oracle's FOR
        // UPDATE.
        {"select * from A01 with (updlock, holdlock) while 1 = 1 select 1", "updlock", "", "updlock"},
        {"select * from A01 with (tablockx)", "tablockx", "", "tablockx"},
        {"select * from A01 with (tablock) option (table hint(A01, tablock))", "tablock", "option", "tablock"},
        {"select * from A01 a with (xlock) join A02 b with (serializable) on a.A0100 = b.A0100", "xlock", "", "xlock"},
        {"declare c cursor local scroll_locks for select A0101 from A01", "scroll_locks", "declare", "scroll_locks"},
        // SQL Server takes FOR UPDATE only in a cursor's declaration.
        {"select * from A01 for update", "", "update", "update"},
        {"select * from A01 where A0100 = '001' for update nowait", "update nowait", "update", "update nowait"},
        // The framework's procedures that delete and update records.
        {"exec Pr_userRecurDelete 'A01', '001'", "Pr_userRecurDelete", "exec", "Pr_userRecurDelete"},
        {"Pr_userRecurUpdateForPublic 'A01', '001', 'x', 1", "Pr_userRecurUpdateForPublic",
         "Pr_userRecurUpdateForPublic", "Pr_userRecurUpdateForPublic"},
        // Oracle's string aggregation by XMLType, and an interval's precisions.
        {"select rtrim(xmlagg(xmlelement(e, A0101 || ',')).extract('//text()').getclobval(), ',') from A01", ".extract",
         "", ".extract"},
        {"select a.getclobval() from A01 a", "", "a.getclobval", "a.getclobval"},
        {"select cast(x as interval day(3) to second(6)), cast(y as interval year(4) to month) from A01", "to", "",
         "to"},
        {"select a into #t from A01 drop table if exists #t, #u update #t set a = 1 from #t join A01 on #t.a = "
         "A01.a, #u",
         "", "update", "update"},
        {"with c as (select * from #t) delete from c", "delete from c", "", "delete from c"},
        {"merge A03 using A01 on 1 = 0 when matched then delete;", "merge A03", "merge", "merge A03"},
        {"update A01 set A0101 = 'x' where current of c", "update A01", "update", "update A01"},
        {"declare c cursor local for select 1 from A01 for update A01 set A0101 = 'x'", "update A01", "declare",
         "update A01"},
        // A ## table is every connection's, and no # table.
        {"select * into ##t from A01", "into ##t", "", "into ##t"},
        {"insert into [##t] values (1)", "into [##t]", "insert", "into [##t]"},
        {"create table ##t (a int)", "create table ##t", "create", "create table ##t"},
        {"drop table #a, ##b", "drop table #a, ##b", "drop", "drop table #a, ##b"},
        {"truncate table ##t", "truncate table ##t", "truncate", "truncate table ##t"},
        {"create index ix on ##t (a)", "create index ix on ##t", "create", "create index ix on ##t"},
        {"alter table ##t add c int", "alter", "alter", "alter"},
        {"create index ix on A01 (A0101)", "create index ix on A01", "create", "create index ix on A01"},
        {"alter table #t add c int; alter table A01 add d int", "alter", "alter", "alter"},
        {"alter table #t drop table A01", "alter", "alter", "alter"},
        {"declare @t table (a int) insert into @t values (1) insert @t select 2 update @t set a = 3 delete from @t "
         "where a = 1 delete top (1) @t select a from @t",
         "", "declare", "declare"},
        {"create table #t (a int) insert #t values (1) update top (1) #t set a = 2 merge top (5) into #t as t using "
         "A01 on 1 = 0 when matched then update set a = 1 when not matched then insert (a) values (1) when not "
         "matched by source then delete; select * into #u from #t",
         "", "create", "create"},
        {"declare c cursor local for select a from #t for update of a open c fetch next from c into @a close c", "",
         "declare", "declare"},
        // False refusals of the last check.
        {"create table #t (a int, b int) create unique clustered index ix on #t (a) create index iy on #t (b) alter "
         "table #t add c int alter table #t alter column c bigint alter table #t drop column c alter table #t add "
         "constraint pk primary key nonclustered (b)",
         "", "create", "create"},
        // Oracle has no OPTION clause, and reads option ( as a call of a function it doesn't know.
        {"select * from A01 option (recompile, use hint ('DISABLE_OPTIMIZER_ROWGOAL'))", "", "option", "option"},
        {"select * from A01 option (maxdop 1) use hint ('x')", "use", "option", "use"},
        {"declare @t table (a int) merge @t as t using A01 on 1 = 0 when not matched then insert (a) values (1) "
         "output $action, inserted.a into #log;",
         "", "declare", "declare"},
        // Every statement by its first words, reserved or not.
        {"receive top (1) * from q", "receive", "receive", "receive"},
        {"select 1 as a; receive * from q", "receive", ";", "receive"},
        {"send on conversation @h message type m ('x')", "send", "send", "send"},
        {"get conversation group @g from q", "get", "get", "get"},
        {"move conversation @h to @g", "move", "move", "move"},
        {"begin dialog conversation @h from service s to service 't'", "dialog", "begin", "dialog"},
        {"begin conversation timer (@h) timeout = 1", "conversation", "begin", "conversation"},
        {"end conversation @h", "conversation", "end", "conversation"},
        {"disable trigger all on A01", "disable", "disable", "disable"},
        {"enable trigger t on A01", "enable", "enable", "enable"},
        {"begin try select 1 / 0 end try begin catch throw end catch", "", "begin", "begin"},
        {"throw 50000, 'x', 1", "", "throw", "throw"},
        // A cursor of a name that OPEN, CLOSE, FETCH or DEALLOCATE reads as a keyword would let OPEN SYMMETRIC KEY
        // and the like pass as its opening.
        {"declare symmetric cursor local for select 1 open symmetric key k decryption by password = 'x'", "symmetric",
         "declare", "symmetric"},
        {"declare [symmetric] cursor local for select 1 open symmetric key k decryption by password = 'x'",
         "[symmetric]", "declare", "[symmetric]"},
        {"declare master cursor local for select 1 open master key decryption by password = 'x'", "master", "declare",
         "master"},
        {"declare global cursor local for select 1 close global c", "global", "declare", "global"},
        // A cursor variable is local, as every variable is, and points only to a cursor of the text's own.
        {"declare @c cursor, @a int set @c = cursor forward_only static for select 1 open @c fetch next from @c into "
         "@a close @c deallocate @c",
         "", "declare", "declare"},
        {"declare c cursor local for select 1 declare @c cursor set @c = c open @c", "", "declare", "declare"},
        {"declare @c cursor set @c = cursor global for select 1", "cursor global", "declare", "cursor global"},
        {"declare @c cursor set @c = g open @c", "set @c = g", "declare", "set @c = g"},
        {"declare @c int open @c", "open @c", "declare", "open @c"},
        // Objects elsewhere: a linked server's, a database link's, an external table's.
        {"select * from HR2.Personnel.dbo.A01", "HR2.Personnel.dbo.A01", "", "HR2.Personnel.dbo.A01"},
        {"select * into #t from [HR2].[Personnel]..[A01]", "[HR2].[Personnel]..[A01]", "", "[HR2].[Personnel]..[A01]"},
        {"select * from HR2...A01", "HR2...A01", "", "HR2...A01"},
        {"select Personnel.dbo.A01.* from Personnel.dbo.A01", "", "", ""},
        {"select * from A01@hr2", "", "@", "@"},
        {"select * from A01@\"hr2.example\"", "", "@", "@"},
        {"select * from external ((a number) type oracle_loader default directory d access parameters (preprocessor "
         "d:'x.sh') location ('x.csv')) t",
         "external", "external", "external"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Sql);
        EXPECT_EQ(RefusedWord(c.Sql, SqlDialect::TransactSql), QString(c.TransactSql)) << "SQL Server";
        EXPECT_EQ(RefusedWord(c.Sql, SqlDialect::Oracle), QString(c.Oracle)) << "Oracle";
        EXPECT_EQ(RefusedWord(c.Sql, SqlDialect::Plain), QString(c.Plain)) << "unknown";
    }
}

TEST(ReadOnlyText, RefusesANameLongerThanTheServersTakeBeforeComparingIt)
{
    // The servers take 128 characters, one beyond U+FFFF counting as one: 𠀀 is U+20000, a letter.
    const QString extension = QString::fromUcs4(U"\U00020000");
    const struct {
        QString Name;
        bool Refused;
    } cases[] = {
        {QString(128, u'a'), false},
        {QString(129, u'a'), true},
        {QString(129, u'é'), true},
        {extension.repeated(128), false},
        {extension.repeated(129), true},
        {"[" + QString(128, u'é') + "]", false},
        {"[" + QString(129, u'a') + "]", true},
        // A doubled closing quote is one character of the name.
        {"\"" + QString(127, u'a') + "\"\"\"", false},
        {"\"" + QString(128, u'a') + "\"\"\"", true},
        {"@" + QString(129, u'a'), true},
    };
    for (const auto& c : cases) {
        const QString sql = "select " + c.Name + " from dual";
        SCOPED_TRACE(sql.first(20).toStdString() + "... (" + std::to_string(c.Name.size()) + ")");
        for (const SqlDialect dialect : {SqlDialect::TransactSql, SqlDialect::Oracle, SqlDialect::Plain}) {
            const QString error = ErrorOf([&] { RequireReadOnlyServerText(sql, dialect); });
            EXPECT_EQ(error.contains("名称不能长于128个字符"), c.Refused)
                << static_cast<int>(dialect) << error.toStdString();
        }
    }
    // A number is no name.
    EXPECT_EQ(RefusedWord("select " + QString(200, u'1') + " from dual", SqlDialect::Plain), "");
}

TEST(ReadOnlyText, SaysWhereTheRefusedWordStandsAndNamesAnInvisibleCharacter)
{
    using enum SqlDialect;
    const struct {
        SqlDialect Dialect;
        QString Sql;
        const char* Message;
    } cases[] = {
        // Lines end at a line feed, a carriage return and line feed, or a carriage return alone. A column counts
        // characters as they show: é written as e and its accent, a character beyond U+FFFF and a tab are one each.
        {TransactSql, "select 1\r\n  commit", "“commit”（第2行第3列）"},
        {TransactSql, "select 1\r\rcommit", "“commit”（第3行第1列）"},
        {TransactSql, "select 1\n\tcommit", "“commit”（第2行第2列）"},
        {TransactSql, "select [e\u0301\U00020000] commit", "“commit”（第1行第13列）"},
        // A rule that looks ahead gives the place of the word that it begins at.
        {TransactSql, "select 1\ndrop table A01", "“drop table A01”（第2行第1列）"},
        {Oracle, "select 1 from dual\n  where 1 = 1 order by 1; commit", "“;”（第2行第25列）"},
        {Oracle, "\n  delete from A03", "“delete”（第2行第3列）"},
        // A character is named, with its code, at its own place.
        {TransactSql, "select 1 as a\u200Bb", "“零宽空格 U+200B”（第1行第14列）"},
        {Plain, "select 1 as a -- x\n\u3000from A01", "“全角空格 U+3000”（第2行第1列）"},
        {TransactSql, "select 1 -- x\rcommit", "“回车符 U+000D”（第1行第14列）：“--”注释后的回车须紧跟换行"},
        {TransactSql, "select x（1）", "“开标点 U+FF08”（第1行第9列）：名称中ASCII以外只能有字母"},
        {Oracle, "select q'\u3000x\u3000' from dual", "“全角空格 U+3000”（第1行第10列）：Oracle的q'...'字面量"},
        {TransactSql, "select x\U000E0001", "“格式字符 U+E0001”"},
        // A surrogate without its partner is named as itself, not with the code unit after it.
        {TransactSql, QString("select x") + QChar(0xD800) + "y", "“孤立的高位代理项 U+D800”（第1行第9列）"},
        {TransactSql, QString("select x") + QChar(0xD800) + QChar(0xD800) + QChar(0xDC00), "“孤立的高位代理项 U+D800”"},
        {TransactSql, QString("select x") + QChar(0xDC00), "“孤立的低位代理项 U+DC00”"},
        // Oracle's trailing ";" is asked to go; one before another statement is a second statement.
        {Oracle, "select 1 from dual; -- 完", "“;”（第1行第19列）：请删去查询末尾的分号"},
        {Plain, "select 1 from dual;", "请删去查询末尾的分号"},
        {Oracle, "select 1 from dual; select 2 from dual", "“;”（第1行第19列）：Oracle上的只读文本只能是一条语句"},
        // A long name is shown by its beginning, and refused as such before a rule weighs it.
        {TransactSql, "exec sp_" + QString(200, u'x'), "“sp_xxxxxxxxxxxxx…”（第1行第6列）：名称不能长于128个字符"},
        // A long name is shown by its beginning.
        {TransactSql, "select 1 as\n" + QString(200, u'é'), "“éééééééééééééééé…”（第2行第1列）：名称不能长于128个字符"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Sql.toStdString());
        EXPECT_THAT(ErrorOf([&] { RequireReadOnlyServerText(c.Sql, c.Dialect); }), HasText(c.Message));
    }
}

TEST(ReadOnlyText, RefusesWhereARuleRunsOutOfLookAhead)
{
    // The check looks a few hundred lexemes ahead; a list longer than that must not read as ended where it stopped.
    const auto list = [](int count, const char* format) {
        QStringList items;
        for (int i = 0; i < count; ++i)
            items.append(QString(format).arg(i));
        return items.join(", ");
    };
    const struct {
        QString Sql;
        bool Refused;
    } cases[] = {
        {"drop table " + list(100, "#t%1") + ", A01", true},
        {"drop table " + list(127, "#t%1") + ", A01", true},
        {"drop table " + list(300, "#t%1") + ", A01", true},
        {"drop table " + list(100, "#t%1"), false},
        {"update top (" + QString(200, u'(') + "1" + QString(200, u')') + ") #t set a = 1", true},
        {"set nocount" + QString(", nocount").repeated(200) + " on; set ansi_warnings off", true},
        {"select " + list(300, "%1") + " from A01", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Sql.left(60).toStdString());
        EXPECT_EQ(RefusedWord(c.Sql, SqlDialect::TransactSql).isEmpty(), !c.Refused);
    }
    // On Oracle too: a name of more parts than the check can look over may end in a call.
    const QString parts = "select a" + QString(".a").repeated(200) + " from dual";
    EXPECT_EQ(RefusedWord(parts, SqlDialect::Oracle), "a");
    EXPECT_EQ(RefusedWord("select a" + QString(".a").repeated(100) + " from dual", SqlDialect::Oracle), "");
}

TEST(ReadOnlyText, PointsToWhatMayStandInstead)
{
    const QString raiserror =
        ErrorOf([] { RequireReadOnlyServerText("raiserror('x', 10, 1)", SqlDialect::TransactSql); });
    EXPECT_THAT(raiserror, testing::AllOf(HasText("THROW"), HasText("PRINT"), testing::Not(HasText("WITH LOG"))));
    EXPECT_THAT(ErrorOf([] {
                    RequireReadOnlyServerText("set transaction isolation level read uncommitted",
                                              SqlDialect::TransactSql);
                }),
                testing::AllOf(HasText("NOLOCK"), testing::Not(HasText("HOLDLOCK"))));
}

} // namespace
} // namespace zorvik
