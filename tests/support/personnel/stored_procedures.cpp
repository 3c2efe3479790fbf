// The stored procedures of the stand-in personnel database.
#include "data/sql_text.h"
#include "platform/error.h"
#include "support/personnel/personnel_database.h"
#include "support/personnel/server_session.h"

namespace zorvik {
namespace {

// Reads column 0 of each row as text. A query without rows gives an empty list, which JoinClause
// takes to mean that no key was found.
QStringList FirstColumn(const Recordset& rows)
{
    QStringList texts;
    for (Record row : rows)
        texts.append(row[0].AsString());
    return texts;
}

} // namespace

// Finds the procedure by name, ignoring case, and by its count of arguments. Output parameters are
// written back into `arguments`, and result sets are added to FResults. The return value is 0,
// except that Pr_sysGetJoinClause gives 1 when it has found a clause.
int ServerSession::Call(const QString& procedure, Values& arguments)
{
    // The texts are copied before a branch writes to `arguments`, so FServer.Calls keeps what the
    // caller passed. The call is recorded even when it ends in the error below.
    QStringList texts;
    for (const Value& argument : arguments)
        texts.append(argument.AsString());
    FServer.Calls.append(procedure + '(' + texts.join('|') + ')');

    const auto is = [&](const char* name, int fewest, int most) {
        return procedure.compare(name, Qt::CaseInsensitive) == 0 && texts.size() >= fewest && texts.size() <= most;
    };
    const auto answer = [&](const QString& sql, const Values& values = {}) {
        FResults.push_back(FDatabase.Run(sql, values));
    };
    const QString codeTableOfField = "select fcode from vekst_fields where objname = ?";

    if (is("Pr_sysSTATCreateRowView", 3, 3)) {
        CreateRowView(texts[0], texts[1], texts[2]);
    } else if (is("Pr_sysSortTables", 1, 1)) {
        arguments[0] = SortTables(texts[0]);
    } else if (is("Pr_sysGetJoinClause", 3, 3)) {
        // The tables are taken in the order given, without sorting: the first one starts the join,
        // so parents must come before their children.
        arguments[2] = JoinClause(texts[0]);
        return arguments[2] != Value("");
    } else if (is("Pr_SepString", 3, 3)) {
        // Runs the first argument as a query and joins its first column with the second: rows a
        // and b with the separator ';' give "a;b".
        arguments[2] = FirstColumn(RunProcedureText(texts[0])).join(texts[1]);
    } else if (is("Pr_sysField2CodeTable", 1, 1)) {
        const QString table = FDatabase.Run(codeTableOfField, arguments)[0][0].AsString();
        answer("select * from " + table + " where objid <> 0 order by parentid, objname");
    } else if (is("Pr_sysField2CodeTableJC", 1, 1)) {
        answer("select cjc || '  ' from vekst_codes where cname = (" + codeTableOfField + ")", arguments);
    } else if (is("PR_SYSTABLEADDFILTER", 3, 4)) {
        // Three arguments grow to four, and a fourth that was passed is overwritten: "T" and "a =
        // 1" give "T where a = 1", which is also answered as a row.
        arguments.resize(4);
        arguments[3] = texts[0] + " where " + texts[1];
        answer("select ?", {arguments[3]});
    } else if (is("Pr_userRecurDelete", 2, 3)) {
        answer("select 48 as ICON, '已删除' || ? as LabelText", {arguments[1]});
    } else if (is("Pr_sysCommit", 0, 0)) {
        // Ends as some procedures of a database do, with COMMIT, and so commits what its caller did.
        RunProcedureText("commit");
    } else if (is("Pr_sysCommitAndBegin", 0, 0)) {
        // Commits everything its caller did and opens as many transactions again: @@TRANCOUNT is as it was.
        const int levels = FTransaction.Count;
        // `levels` must be read before this. With a count of 2 the loop begins two transactions,
        // with 0 none.
        EndTransaction(true);
        for (int level = 0; level < levels; ++level)
            BeginTransaction();
    } else if (is("xp_fileexist", 1, 1)) {
        // ?1 binds the one argument to all three flags: 'D:\data' gives 0, 1, 1.
        answer(R"(select ?1 = 'D:\data\hr.mdf', ?1 = 'D:\data', ?1 like 'D:\%')", arguments);
    } else if (is("xp_fixeddrives", 0, 0)) {
        answer("select 'C' as drive, 100 as free union all select 'D', 1023");
    } else if (!is("Pr_userRecurUpdate", 4, 5) && !is("Pr_userRecurUpdateForPublic", 4, 5)) {
        // The two update procedures named in the condition do nothing and return 0. A known name
        // with the wrong count of arguments ends here too.
        throw Error("No stored procedure " + procedure + " takes these arguments.");
    }
    return 0;
}

// Puts a comma-separated list in the order of objid. The commas around both sides keep T1 from
// matching inside T10. The list is upper-cased and instr minds case, so stored names must be in
// upper case to be found; names that are not stored drop out.
QString ServerSession::SortTables(const QString& tables)
{
    return FirstColumn(FDatabase.Run("select tablename from vekst_fieldcont1 "
                                     "where instr(?, ',' || tablename || ',') order by objid",
                                     {',' + tables.toUpper() + ','}))
        .join(',');
}

// Joins each table after the first to its parent on the parent's key fields. A single table comes
// back as it is; one table without a parent or key in the list makes the whole clause empty.
QString ServerSession::JoinClause(const QString& sortedTables)
{
    const QStringList tables = sortedTables.split(',');
    QString clause = tables.first();
    for (const QString& table : tables.mid(1)) {
        // For EMP under DEPT with the key ID this yields DEPT.ID=EMP.ID, so the child must have a
        // column of the same name as the key.
        const QStringList keys = FirstColumn(
            FDatabase.Run("select P.tablename || '.' || K.fieldname || '=' || C.tablename || '.' || K.fieldname "
                          "from vekst_fieldcont1 C join vekst_fieldcont1 P on P.objid = C.parentid "
                          "join vekst_fieldcont1 K on K.parentid = P.objid and K.fkey = 'P' "
                          "where C.tablename = ? and instr(?, P.tablename)",
                          {table, sortedTables}));
        if (keys.isEmpty())
            return "";
        clause += " join " + table + " on " + keys.join(" and ");
    }
    return clause;
}

// Columns are named table_field, so that fields of the same name in two tables stay distinct.
// Without a join clause the tables are listed with commas, and the condition alone relates them.
void ServerSession::CreateRowView(const QString& view, const QString& tables, const QString& condition)
{
    const QString sorted = SortTables(tables);
    const QString joined = JoinClause(sorted);
    QStringList columns;
    for (const QString& table : sorted.split(',')) {
        for (const QString& field : FirstColumn(FDatabase.Run("select name from pragma_table_info(?)", {table})))
            columns.append(QString("%1.%2 %1_%2").arg(table, field));
    }
    FDatabase.Run("drop view if exists " + PlainIdentifier(view));
    const QString select =
        "select " + columns.join(',') + " from " + (joined.isEmpty() ? sorted : joined) + " where " + condition;
    // SQLite would check the names in a view only when it is used.
    RunStatement(Tokenize(select + " limit 0"));
    RunStatement(Tokenize("create view " + view + " as " + select));
}

} // namespace zorvik
