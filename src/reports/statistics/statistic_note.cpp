/*
 * Writes and reads the note text from which a cell's rows can be shown again, and makes the SQL
 * Server batch for its view. BuildStatisticNote and ParseStatisticNote are counterparts: both rely
 * on one text line per member in a fixed order. BuildViewScript fills the four places of
 * ViewScript; the fields and joins are worked out on the server when the batch runs, by the rights
 * of the login that runs it.
 */
#include "reports/statistics/statistic_note.h"

#include "data/sql_text.h"
#include "platform/comma_text.h"
#include "platform/text_file.h"

namespace zorvik {
namespace {

// The order is that of the lines BuildStatisticNote writes; LineCount comes last so that it equals
// their number, five.
enum NoteLine { MarkerLine, PrepareLine, ScriptLine, DetailLine, TablesLine, LineCount };

// In the two inner queries C is a table, P its parent, and F a field of the one or a key of the other. They are built
// as texts because the name of the right column depends on the login.
const QString ViewScript = R"sql(declare @view varchar(128), @tables varchar(max), @where varchar(max);
declare @leading varchar(max), @right varchar(200), @joined int, @from varchar(max), @sql varchar(max), @list varchar(max);
set @view = %1;
set @tables = %2;
set @where = %3;
set @leading = %4;
set @right = ' 1=1 ';
if isnull(IS_SRVROLEMEMBER('sysadmin'), 0) = 0 set @right = ' F.' + quotename('P_' + system_user) + ' > 0 ';
exec Pr_sysSortTables @tables output;
set @from = @tables;
set @joined = 1;
if charindex(',', @tables) > 0 exec @joined = Pr_sysGetJoinClause @tables, 0, @from output;
if @joined = 0
begin
  set @from = @tables;
  set @sql = 'select rtrim(P.tablename) + ''.'' + rtrim(F.fieldname) + ''='' + rtrim(C.tablename) + ''.'''
    + ' + rtrim(F.fieldname) from vekst_fieldcont1 C join vekst_fieldcont1 P on P.objid = C.parentid'
    + ' join vekst_fieldcont1 F on F.parentid = P.objid and F.fkey = ''P'' and F.fieldname is not null'
    + ' where charindex('','' + rtrim(C.tablename) + '','', '''
    + substring(@tables, charindex(',', @tables), 8000) + ','') > 0 and' + @right;
  exec Pr_SepString @sql, ' and ', @list output;
  if @list <> '' set @where = @list + ' and (' + @where + ')';
end;
set @sql = 'select rtrim(C.tablename) + ''.'' + rtrim(F.fieldname) + '' '' + rtrim(C.tablename) + ''_'''
  + ' + rtrim(F.fieldname) + case when I.ftype = ''D'' then '','' + rtrim(C.tablename) + ''.H'' + rtrim(F.fieldname)'
  + ' + '' '' + rtrim(C.tablename) + ''_H'' + rtrim(F.fieldname) else '''' end'
  + ' from vekst_fieldcont1 C join vekst_fieldcont1 F on F.parentid = C.objid'
  + ' join vekst_fields I on I.objname = F.fieldname'
  + ' where charindex('','' + rtrim(C.tablename) + '','', '',' + @tables + ','') > 0 and' + @right
  + 'order by case when charindex('','' + rtrim(C.tablename) + '','', '',' + @leading + ','') > 0 then 0 else 1 end,'
  + ' C.objid, F.forder';
exec Pr_SepString @sql, ',', @list output;
exec('create view ' + @view + ' as SELECT ' + @list + ' from ' + @from + ' where ' + @where);)sql";

} // namespace

QString BuildStatisticNote(const StatisticNote& note)
{
    // Folding each text into one line keeps line breaks in the SQL from adding lines to the note,
    // which ParseStatisticNote would then refuse.
    const auto oneLine = [](const QString& text) { return ToCommaText(SplitLines(text)); };
    return JoinLines({StatisticNoteMarker, oneLine(note.PrepareStatement), oneLine(note.ViewScript),
                      oneLine(note.DetailSql), ToCommaText(note.Tables)});
}

std::optional<StatisticNote> ParseStatisticNote(const QString& text)
{
    const QStringList lines = SplitLines(text);
    if (lines.size() != LineCount || lines[MarkerLine] != StatisticNoteMarker)
        return std::nullopt;
    // The lines are joined with CR LF, whatever breaks the text had before.
    const auto decoded = [&](NoteLine line) { return FromCommaText(lines[line]).join("\r\n"); };
    return StatisticNote{decoded(PrepareLine), decoded(ScriptLine), decoded(DetailLine),
                         FromCommaText(lines[TablesLine])};
}

// With several tables the batch first asks Pr_sysGetJoinClause for the joins. When that returns 0,
// it lists the tables with commas and adds the key relations to the condition, which gets
// parentheses so that an OR in it does not undo them.
QString BuildViewScript(const QString& viewName, const QStringList& tables, const QString& condition,
                        const QStringList& leadingTables)
{
    // One call fills all four places in a single pass, so a condition such as LIKE '%1' is not
    // taken for a place.
    return ViewScript.arg(QuotedStr(viewName), QuotedStr(tables.join(',')), QuotedStr(condition),
                          QuotedStr(leadingTables.join(',')));
}

} // namespace zorvik
