/*
 * Runs a statement, keeps its whole result in memory and moves an editable cursor over it.
 * FVisible lists, in ascending order, the rows of FData that pass the filter, and FPosition counts
 * within FVisible, not within FData. Edits go into FBuffer and reach the stored row in Post, after
 * Store has written the change to the database or queued it for UpdateBatch. The moves and the
 * search that moves call FinishEdit first, so a pending edit is posted or dropped before the
 * cursor leaves its record. While browsing, FBuffer is all null, which Insert and Current rely on.
 */
#include "data/ado_query.h"

#include "data/recordset_file.h"
#include "data/row_writer.h"
#include "data/sql_tokens.h"
#include "platform/error.h"

#include <algorithm>
#include <iterator>

namespace zorvik {
namespace {

QStringView WithoutTrailingBlanks(QStringView text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

// Null matches only null. If either side is text, both are compared as text; two other values of
// different kinds are compared as floating-point numbers, so an integer 5 finds 5.0.
bool Matches(const Value& value, const Value& key, TLocateOptions options)
{
    if (value.IsNull() || key.IsNull())
        return value.IsNull() && key.IsNull();
    const bool textual = value.GetKind() == Value::Kind::Text || key.GetKind() == Value::Kind::Text;
    if (!textual && value.GetKind() == key.GetKind())
        return value == key;
    if (!textual)
        return value.AsFloat() == key.AsFloat();

    const QString text = value.AsString();
    const QString wanted = key.AsString();
    const Qt::CaseSensitivity sensitivity = options.CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Blanks count here: the key "ab " doesn't find "abc".
    if (options.PartialKey)
        return text.startsWith(wanted, sensitivity);
    return WithoutTrailingBlanks(text).compare(WithoutTrailingBlanks(wanted), sensitivity) == 0;
}

// Keeps the order of the names, since Find pairs them with the key values by position. Blanks
// around a name are dropped, so "a; b" works.
QList<int> RequireFields(const FieldDefs& fields, const QString& names)
{
    QList<int> indexes;
    for (const QString& name : names.split(u';'))
        indexes << RequireField(fields, name.trimmed());
    return indexes;
}

} // namespace

TADOQuery::TADOQuery(TADOConnection* connection, QString sql, Values parameters)
    : Connection(connection), SQL(std::move(sql)), Parameters(std::move(parameters))
{
}

void TADOQuery::SetParameter(const QString& name, Value value)
{
    // Stored in upper case, as BoundStatement looks it up, so ":id" and ":ID" are one parameter.
    FNamedParameters[name.toUpper()] = std::move(value);
}

void TADOQuery::Open()
{
    // Closing first means that a statement that fails leaves the query closed rather than on its
    // old rows.
    Close();
    const auto [sql, parameters] = BoundStatement();
    std::vector<Recordset> results = RequireConnection().QueryAll(sql, parameters);
    FLaterResults.assign(std::make_move_iterator(results.begin()), std::make_move_iterator(results.end()));
    // Set before any rows are shown, because showing them fires AfterScroll, whose handler may
    // already edit and so need the text in Store.
    FOpenedSql = sql;
    // A statement without result sets still leaves the query active, with no fields and no
    // records.
    if (!NextRecordset())
        Show({});
}

void TADOQuery::Open(const QString& sql, Values parameters)
{
    SQL = sql;
    Parameters = std::move(parameters);
    Open();
}

void TADOQuery::OpenRecordset(Recordset recordset)
{
    Close();
    Show(std::move(recordset));
}

bool TADOQuery::NextRecordset()
{
    if (FLaterResults.empty())
        return false;
    // Taken off the queue before Show, whose AfterScroll handler may itself ask for the next set.
    Recordset next = std::move(FLaterResults.front());
    FLaterResults.pop_front();
    Show(std::move(next));
    return true;
}

int TADOQuery::ExecSQL()
{
    Close();
    const auto [sql, parameters] = BoundStatement();
    return RequireConnection().Execute(sql, parameters);
}

// Drops an unposted edit and any batch not yet sent. The filter and the parameters stay, and apply
// again at the next opening.
void TADOQuery::Close()
{
    FData = {};
    FLaterResults.clear();
    FOpenedSql.clear();
    FVisible.clear();
    FBuffer.clear();
    FBatch.clear();
    FState = dsInactive;
    FPosition = 0;
    FBof = FEof = true;
}

void TADOQuery::LoadFromFile(const QString& path)
{
    // The file is read before the old result is closed, so a failed load leaves that result open.
    OpenRecordset(LoadRecordset(path));
}

void TADOQuery::SaveToFile(const QString& path) const
{
    RequireActive();
    SaveRecordset(FData, path);
}

Record TADOQuery::Current() const
{
    RequireActive();
    return FState != dsBrowse || IsEmpty() ? Record(FData.Fields, FBuffer) : FData[FVisible[FPosition]];
}

void TADOQuery::SetRecNo(int number)
{
    FinishEdit();
    MoveTo(number - 1);
}

// Throws outside 1 to RecordCount, where SetRecNo would stop at the nearer end. It gives the
// stored row, without a pending edit.
Record TADOQuery::RecordAt(int number) const
{
    if (number < 1 || number > RecordCount())
        throw Error(QString("结果集中没有第%1条记录。").arg(number));
    return FData[FVisible[number - 1]];
}

void TADOQuery::First()
{
    FinishEdit();
    // One before the first record, so that Bof is raised as well; Last does the same with Eof.
    MoveTo(-1);
}

void TADOQuery::Last()
{
    FinishEdit();
    MoveTo(RecordCount());
}

void TADOQuery::Next()
{
    FinishEdit();
    MoveTo(FPosition + 1);
}

void TADOQuery::Prior()
{
    FinishEdit();
    MoveTo(FPosition - 1);
}

bool TADOQuery::Locate(const QString& keyFields, const Values& keyValues, TLocateOptions options)
{
    FinishEdit();
    const int position = Find(keyFields, keyValues, options);
    if (position >= 0)
        MoveTo(position);
    return position >= 0;
}

Values TADOQuery::Lookup(const QString& keyFields, const Values& keyValues, const QString& resultFields) const
{
    Values result;
    // The result fields are resolved only after a match, so an unknown name among them goes
    // unnoticed when nothing is found.
    if (const int position = Find(keyFields, keyValues, {}); position >= 0)
        for (int index : RequireFields(Fields(), resultFields))
            result.push_back(RecordAt(position + 1)[index]);
    return result;
}

void TADOQuery::SetFilter(std::function<bool(Record)> filter)
{
    FFilter = std::move(filter);
    if (!Active())
        return;
    // Posted before the filter is applied, since an edit belongs to the row at FVisible[FPosition]
    // and rebuilding the list would lose that link.
    FinishEdit();
    ApplyFilter();
}

void TADOQuery::Edit()
{
    RequireEditable();
    if (FState != dsBrowse)
        return;
    if (IsEmpty())
        return Insert();
    // A copy, so Cancel has nothing to undo in the stored row.
    FBuffer = Current().AllValues();
    FState = dsEdit;
}

void TADOQuery::Insert()
{
    RequireEditable();
    FinishEdit();
    FState = dsInsert;
}

void TADOQuery::SetField(int index, const Value& value)
{
    if (FState != dsEdit && FState != dsInsert)
        throw Error("数据集不在编辑或增加状态。");
    if (index < 0 || index >= FieldCount())
        throw Error(QString("结果集中没有第%1个字段。").arg(index + 1));
    const TFieldDef& field = Fields()[index];
    // In rows that came from a statement, a column without an origin can't be written back. Rows
    // from elsewhere have no statement, so all their fields may change.
    if (!FOpenedSql.isEmpty() && field.Origin.isEmpty())
        throw Error(QString("字段[%1]不能修改。").arg(field.Name));
    FBuffer[index] = ConvertForField(value, field);
}

void TADOQuery::SetField(const QString& name, const Value& value)
{
    SetField(RequireField(Fields(), name), value);
}

void TADOQuery::Post()
{
    if (FState != dsEdit && FState != dsInsert)
        throw Error("数据集不在编辑或增加状态。");
    Fire(BeforePost);
    if (FState == dsEdit) {
        Values& row = FData.Rows[FVisible[FPosition]];
        // Stored before the row changes: if the write throws, the row keeps its old values and the
        // buffer stays in edit.
        Store({row, FBuffer});
        row = FBuffer;
    } else {
        Store({{}, FBuffer});
        // Both positions are taken before the lists grow: with 3 records showing, the new one gets
        // position 3. It shows even if the filter would reject it, until the filter is next
        // applied.
        FPosition = RecordCount();
        FVisible.push_back(FData.RecordCount());
        FData.Rows.push_back(FBuffer);
        FBof = FEof = false;
    }
    Cancel();
}

void TADOQuery::Cancel()
{
    if (!Active())
        return;
    FBuffer.assign(FieldCount(), {});
    FState = dsBrowse;
}

void TADOQuery::Delete()
{
    RequireEditable();
    if (FState == dsInsert)
        return Cancel();
    if (IsEmpty())
        throw Error("没有可以删除的记录。");
    Fire(BeforeDelete);
    const int row = FVisible[FPosition];
    // Uses the stored row, not the buffer, so a pending edit plays no part in the delete.
    Store({FData.Rows[row], {}});
    Cancel();
    FData.Rows.erase(FData.Rows.begin() + row);
    // The rows after the erased one have moved up by one. With FVisible {0, 2, 5} and row 2
    // deleted, {0, 5} becomes {0, 4}. This needs FVisible in ascending order.
    for (auto later = FVisible.erase(FVisible.begin() + FPosition); later != FVisible.end(); ++later)
        --*later;
    // Deleting the last of 3 records moves the cursor from position 2 to 1; with none left it is
    // 0.
    FPosition = std::max(0, std::min(FPosition, RecordCount() - 1));
    FBof = FEof = IsEmpty();
    Fire(AfterScroll);
}

void TADOQuery::UpdateBatch()
{
    FinishEdit();
    if (FBatch.empty())
        return;
    // RequireConnection comes first, so the null check is done before the next line dereferences
    // Connection.
    RowWriter writer(RequireConnection(), FOpenedSql, Fields());
    Transaction transaction(*Connection);
    for (const Change& change : FBatch)
        writer.Write(change.Before, change.After);
    transaction.Commit();
    // Cleared only after the commit, so a failed write rolls everything back and keeps the changes
    // for another call.
    FBatch.clear();
}

TADOConnection& TADOQuery::RequireConnection() const
{
    if (!Connection)
        throw Error("查询没有指定数据库连接。");
    return *Connection;
}

// Turns named marks into "?" marks, with one value for each occurrence: ":a + :b + :a" with a = 1
// and b = 2 gives three marks and the values {1, 2, 1}. A name without a value stays in the text
// as it is. If Parameters has values, the named ones are ignored.
std::pair<QString, Values> TADOQuery::BoundStatement() const
{
    if (FNamedParameters.isEmpty() || !Parameters.empty())
        return {SQL, Parameters};
    SqlTokens tokens(SQL);
    Values parameters;
    for (qsizetype index = 0; index < tokens.size(); ++index) {
        if (!tokens.Is(index, ":") || !tokens.IsName(index + 1))
            continue;
        const auto value = FNamedParameters.constFind(tokens[index + 1].Name().toUpper());
        if (value == FNamedParameters.cend())
            continue;
        parameters.push_back(*value);
        tokens[index].Text = "?";
        tokens.removeAt(index + 1);
    }
    return {tokens.Text(), parameters};
}

void TADOQuery::Show(Recordset recordset)
{
    FData = std::move(recordset);
    FBuffer.assign(FieldCount(), {});
    // Active before ApplyFilter, because the AfterScroll handler it fires may read the current
    // record.
    FState = dsBrowse;
    ApplyFilter();
}

void TADOQuery::ApplyFilter()
{
    FVisible.clear();
    for (int row = 0; row < FData.RecordCount(); ++row)
        if (!FFilter || FFilter(FData[row]))
            FVisible.push_back(row);
    FPosition = 0;
    FBof = true;
    FEof = IsEmpty();
    Fire(AfterScroll);
}

/// Posts what was changed; a record that was begun and left untouched is dropped.
void TADOQuery::FinishEdit()
{
    RequireActive();
    if (FState == dsBrowse)
        return;
    // An insert is untouched while all its fields are null, an edit while it equals the stored
    // row. Neither then reaches BeforePost or the database.
    const bool untouched =
        FState == dsInsert ? std::ranges::all_of(FBuffer, &Value::IsNull) : FBuffer == FData.Rows[FVisible[FPosition]];
    untouched ? Cancel() : Post();
}

/// A position beyond either end stops there and raises that end's flag.
void TADOQuery::MoveTo(int position)
{
    if (IsEmpty())
        return;
    // Fired before anything changes, so a handler that throws leaves the cursor and its flags as
    // they were.
    Fire(BeforeScroll);
    FBof = position < 0;
    // With 3 records, position 2 is the last one and Eof stays false; position 3 raises Eof and
    // the cursor stays at 2.
    FEof = position >= RecordCount();
    FPosition = std::max(0, std::min(position, RecordCount() - 1));
    Fire(AfterScroll);
}

void TADOQuery::RequireActive() const
{
    if (!Active())
        throw Error("数据集没有打开。");
}

void TADOQuery::RequireEditable() const
{
    RequireActive();
    if (LockType == ltReadOnly)
        throw Error("数据集是只读的，不能修改。");
}

// Gives a position in FVisible, or -1, so records hidden by the filter are not found.
int TADOQuery::Find(const QString& keyFields, const Values& keyValues, TLocateOptions options) const
{
    RequireActive();
    const QList<int> indexes = RequireFields(Fields(), keyFields);
    // Without this check, lists of unequal length would simply compare as different, and the
    // mistake would look like a record not found.
    if (indexes.size() != std::ssize(keyValues))
        throw Error("查找的字段与值的个数不一致。");
    const auto found = std::ranges::find_if(FVisible, [&](int row) {
        return std::ranges::equal(indexes, keyValues, [&](int index, const Value& key) {
            return Matches(FData.Rows[row][index], key, options);
        });
    });
    return found == FVisible.end() ? -1 : static_cast<int>(found - FVisible.begin());
}

void TADOQuery::Store(Change change)
{
    // Rows from elsewhere have no statement to write back through, so their changes stay in FData.
    if (FOpenedSql.isEmpty())
        return;
    if (LockType == ltBatchOptimistic)
        FBatch.push_back(std::move(change));
    else
        RowWriter(RequireConnection(), FOpenedSql, Fields()).Write(change.Before, change.After);
}

void TADOQuery::Fire(const Event& event)
{
    // A copy, since a handler may detach itself.
    if (const Event handler = event)
        handler(*this);
}

} // namespace zorvik
