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
        {"select ¥commit", "¥commit", "U+00A5", "¥commit"},
        {"select $commit", "$commit", "", "$commit"},
        {"select $1commit", "$1commit", "", "$1commit"},
        {"select ￥exec('delete from A03 commit')", "￥exec", "U+FFE5", "￥exec"},
        {"select ¥ as yen, $1.5 as dollars", "", "U+00A5", "U+00A5"},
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
        {"exec dbo.Pr_年报 'x'", "", "exec", "exec"},
        // ODBC drivers rewrite their escape sequences before the server reads the text: {call p(...)} becomes a call
        // of p, and {fn ...} a function of the server's.
        {"select 1 as a {call sp_executesql(N'delete from A03 commit')}", "{", "{", "{"},
        {"{call sp_executesql(N'delete from A03 commit')}", "{", "{", "{"},
        {"select {fn user()} from dual", "{", "{", "{"},
        // Reading: characters that a server may read otherwise, outside literals.
        // Oracle takes any delimiter after q' but space, tab and return; how it counts a character beyond U+FFFF isn't
        // known.
        {"select q'\fx\f' from dual", "", "U+000C", "U+000C"},
        {"select q'\u3000commit\u3000' from dual", "", "U+3000", "U+3000"},
        {"select q'\U0001D11Ecommit\U0001D11E' from dual", "", "U+1D11E", "U+1D11E"},
        {"select 1 as a\u200Bcommit", "U+200B", "U+200B", "U+200B"},
        {"select 1 as a\uFEFFcommit", "U+FEFF", "U+FEFF", "U+FEFF"},
        {"select 1 -- x\u2028commit", "U+2028", "U+2028", "U+2028"},
        {"select 1 -- x\xC2\x85"
         "commit",
         "U+0085", "U+0085", "U+0085"},
        {"select 1 /* x\vy */", "U+000B", "U+000B", "U+000B"},
        {"select [a\u00A0b]", "U+00A0", "U+00A0", "U+00A0"},
        {"select 1 as x（commit）", "U+FF08", "U+FF08", "U+FF08"},
        {"select '\u200B\f' as [名称], 1 as 人数 -- 注释", "", "", ""},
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
        {"select 1 --x\rcommit", "U+000D", "U+000D", "U+000D"},
        {"with -- x\r'\nfunction f return number is pragma autonomous_transaction; begin delete from A03; commit; "
         "return 1; end;\nselect f from dual --'",
         "U+000D", "U+000D", "U+000D"},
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
         ";", "openrowset"},
        {"select * from opendatasource('a', 'b').x.y.z", "opendatasource", "", "opendatasource"},
        {"select * from openquery(HR2, 'x')", "openquery", "", "openquery"},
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
        {"begin sys.\"DBMS_SQL\".parse(1); end;", "", "begin", "begin"},
        {"begin dbms_scheduler.run_job('x'); end;", "", "begin", "begin"},
        {"declare pragma autonomous_transaction; begin delete from #t; commit; end;", "commit", "declare", "commit"},
        {"declare x varchar2(9); begin delete from #t; x := q'[it's]'; commit; end;", "", "declare", "declare"},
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
        {"select getdate() at time zone 'UTC'", "", "", ""},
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
        {"select * from A01 option (recompile, use hint ('DISABLE_OPTIMIZER_ROWGOAL'))", "", "", ""},
        {"select * from A01 option (maxdop 1) use hint ('x')", "use", "", "use"},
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
                testing::AllOf(HasText("NOLOCK"), HasText("HOLDLOCK")));
}

} // namespace
} // namespace zorvik
