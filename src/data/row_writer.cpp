/*
 * Turns an edited row into one INSERT, UPDATE or DELETE on the table that the query names. Update
 * and Delete first have ConditionFor look the row up by its old values, and it throws when it
 * finds none or can't single one out. Values travel as parameters, in the order of their question
 * marks.
 */
#include "data/row_writer.h"

#include "data/sql_text.h"
#include "data/sql_tokens.h"
#include "platform/error.h"

#include <algorithm>

namespace zorvik {
namespace {

QString TableOf(const QString& selectSql)
{
    const SqlTokens tokens(selectSql);
    const qsizetype table = tokens.FindInScope(0, {"FROM"}) + 1;
    const bool plainSelect = tokens.Is(0, "SELECT") && !tokens.Is(1, "DISTINCT") &&
                             tokens.FindInScope(0, {"GROUP", "UNION", "EXCEPT", "INTERSECT"}) == tokens.size();
    // WHERE, ORDER, a semicolon or the end must come right after the table name. In SELECT * FROM
    // A01 WHERE ... the name is token 3 and WHERE token 4, which passes; an alias in between is
    // refused.
    if (!plainSelect || !tokens.IsName(table) || tokens.FindInScope(table, {"WHERE", "ORDER", ";"}) != table + 1)
        throw Error("此查询不是来自单个表，结果不能修改。");
    return tokens[table].Name();
}

/// Long values can't be compared on every server, and times may have been rounded on their way here.
bool CanIdentify(const TFieldDef& field)
{
    return !field.Origin.isEmpty() && field.DataType != ftMemo && field.DataType != ftFmtMemo &&
           field.DataType != ftBlob && field.DataType != ftDateTime;
}

} // namespace

// The connection and the fields are kept by reference, so both must outlive the writer.
RowWriter::RowWriter(TADOConnection& connection, const QString& selectSql, const FieldDefs& fields)
    : FConnection(connection), FFields(fields), FTable(TableOf(selectSql))
{
}

void RowWriter::Write(const Values& before, const Values& after)
{
    if (before.empty())
        Insert(after);
    else if (after.empty())
        Delete(before);
    else
        Update(before, after);
}

void RowWriter::Insert(const Values& row)
{
    QStringList columns;
    Values parameters;
    for (int index = 0; index < FFields.size(); ++index) {
        // A null is left out, so the column takes its default if it has one.
        if (!row[index].IsNull()) {
            columns << FConnection.QuoteName(FFields[index].Origin);
            parameters.push_back(row[index]);
        }
    }
    const QString values = columns.isEmpty()
                               ? "DEFAULT VALUES"
                               : QString("(%1) VALUES (%2)").arg(columns.join(u','), Placeholders(columns.size()));
    FConnection.Execute(QString("INSERT INTO %1 %2").arg(FConnection.QuoteName(FTable), values), parameters);
}

void RowWriter::Update(const Values& before, const Values& after)
{
    QStringList assignments;
    Values parameters;
    for (int index = 0; index < FFields.size(); ++index) {
        if (after[index] != before[index]) {
            assignments << FConnection.QuoteName(FFields[index].Origin) + "=?";
            parameters.push_back(after[index]);
        }
    }
    if (assignments.isEmpty())
        return;
    // Comes after the loop, since the condition's values must follow those of SET in the
    // parameters.
    const QString condition = ConditionFor(before, parameters);
    FConnection.Execute(
        QString("UPDATE %1 SET %2 WHERE %3").arg(FConnection.QuoteName(FTable), assignments.join(u','), condition),
        parameters);
}

void RowWriter::Delete(const Values& row)
{
    Values parameters;
    const QString condition = ConditionFor(row, parameters);
    FConnection.Execute(QString("DELETE FROM %1 WHERE %2").arg(FConnection.QuoteName(FTable), condition), parameters);
}

/// A condition that holds for exactly one row; its values are appended to the parameters.
QString RowWriter::ConditionFor(const Values& row, Values& parameters)
{
    // Keeps the condition valid when no field can identify the row; it then matches the whole
    // table, and the checks below decide.
    QStringList terms = {"0=0"};
    Values values;
    for (int index = 0; index < FFields.size(); ++index) {
        if (!CanIdentify(FFields[index]))
            continue;
        // A comparison with null by = never holds, so a null needs its own test and no parameter.
        terms << FConnection.QuoteName(FFields[index].Origin) + (row[index].IsNull() ? " IS NULL" : "=?");
        if (!row[index].IsNull())
            values.push_back(row[index]);
    }
    const QString condition = terms.join(" AND ");
    const QString table = FConnection.QuoteName(FTable);
    const QString candidates = QString("FROM %1 WHERE %2").arg(table, condition);

    // Reads all columns, not just those of the query, so that the comparison of whole rows below
    // sees every difference.
    const Recordset matches = FConnection.Query("SELECT * " + candidates, values);
    if (matches.IsEmpty())
        throw Error("无法定位要修改的记录：它已被删除或被其他操作更改。");
    // Both forms of the condition below hold each question mark once, so the same values fit
    // either.
    parameters.insert(parameters.end(), values.begin(), values.end());
    if (matches.RecordCount() == 1)
        return condition;
    // Among rows that are alike in every column, any one will do.
    if (FConnection.IsEmbedded() && std::ranges::count(matches.Rows, matches.Rows.front()) == matches.RecordCount())
        return QString("rowid = (SELECT max(rowid) %1)").arg(candidates);
    // Reached when several rows agree in the compared columns but differ in another, such as a
    // memo, and for full duplicates when the database isn't embedded.
    throw Error("查询的字段不足以确定唯一的记录，无法修改。");
}

} // namespace zorvik
