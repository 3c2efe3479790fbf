// A statement with a cursor over its result, for code that moves through, searches or edits rows.
// Code that only reads or writes once is shorter with TADOConnection's own Query, Scalar and Execute.
#pragma once

#include "data/ado_connection.h"
#include "data/recordset.h"

#include <QHash>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace zorvik {

enum TADOLockType { ltReadOnly, ltOptimistic, ltBatchOptimistic };
enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

struct TLocateOptions {
    bool CaseInsensitive = false;
    /// A text matches when it begins with the key.
    bool PartialKey = false;
};

/// The whole result is read on opening, so an open query holds no lock and outlives changes to its tables.
class TADOQuery {
public:
    explicit TADOQuery(TADOConnection* connection = nullptr, QString sql = {}, Values parameters = {});

    TADOConnection* Connection;
    QString SQL;
    /// The values of the "?" marks, in order.
    Values Parameters;
    /// With ltBatchOptimistic, posts and deletes reach the database only with UpdateBatch.
    TADOLockType LockType = ltOptimistic;
    /// Free for the query's user; the fills of reports read it.
    int Tag = 0;

    /// A Before handler cancels its operation by throwing.
    using Event = std::function<void(TADOQuery&)>;
    Event BeforeScroll, AfterScroll, BeforePost, BeforeDelete;

    /// Gives the marks ":name" a value. A statement uses either these or "?" marks.
    void SetParameter(const QString& name, Value value);

    /// Runs SQL, also when already open, and goes to the first record.
    void Open();
    void Open(const QString& sql, Values parameters = {});
    /// Opens on rows that come from elsewhere; changes to them stay in memory.
    void OpenRecordset(Recordset recordset);
    void Requery() { Open(); }
    /// Moves on to the statement's next result set; false, and unchanged, when there is none.
    bool NextRecordset();
    /// That result set, without moving on; null when there is none.
    const Recordset* PeekNextRecordset() const { return FLaterResults.empty() ? nullptr : &FLaterResults.front(); }
    /// Runs SQL for its effect and gives the number of rows changed.
    int ExecSQL();
    void Close();
    bool Active() const { return FState != dsInactive; }
    TDataSetState State() const { return FState; }

    void LoadFromFile(const QString& path);
    void SaveToFile(const QString& path) const;

    /// All rows, whatever the filter.
    const Recordset& Data() const { return FData; }
    const FieldDefs& Fields() const { return FData.Fields; }
    int FieldCount() const { return FData.FieldCount(); }
    /// In any letter case; -1 when there is no such field.
    int IndexOf(const QString& fieldName) const { return FData.IndexOf(fieldName); }
    bool HasField(const QString& fieldName) const { return IndexOf(fieldName) >= 0; }

    /// The current record, with its pending edits; all null when there is none.
    Record Current() const;
    const Value& Field(int index) const { return Current()[index]; }
    const Value& FieldByName(const QString& name) const { return Current()[name]; }

    // Counts and positions are those of the rows that pass the filter. Moving posts a pending edit.
    int RecordCount() const { return static_cast<int>(FVisible.size()); }
    bool IsEmpty() const { return FVisible.empty(); }
    /// Counted from 1; 0 without records.
    int RecNo() const { return IsEmpty() ? 0 : FPosition + 1; }
    void SetRecNo(int number);
    /// The record of that number, without moving there.
    Record RecordAt(int number) const;
    /// True once a move has tried to pass that end; the cursor stays on the record there.
    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }
    void First();
    void Last();
    void Next();
    void Prior();

    /// Goes to the first record whose fields ("a;b") hold the values. Trailing blanks don't count, and a number
    /// matches its text. False, without moving, when there is none.
    bool Locate(const QString& keyFields, const Values& keyValues, TLocateOptions options = {});
    /// The result fields ("a;b") of that record, without moving; empty when there is none.
    Values Lookup(const QString& keyFields, const Values& keyValues, const QString& resultFields) const;
    /// Shows only the records that pass, and goes to the first. An empty function shows all.
    void SetFilter(std::function<bool(Record)> filter);

    // Editing needs a SELECT from one table.
    void Edit();
    /// Begins a new record, which Post puts after the last.
    void Insert();
    void SetField(int index, const Value& value);
    void SetField(const QString& name, const Value& value);
    /// When it throws, the record stays in edit.
    void Post();
    void Cancel();
    void Delete();
    /// Sends the pending changes in one transaction.
    void UpdateBatch();

private:
    /// Before is empty for an insert and After for a delete.
    struct Change {
        Values Before;
        Values After;
    };

    TADOConnection& RequireConnection() const;
    std::pair<QString, Values> BoundStatement() const;
    void Show(Recordset recordset);
    void ApplyFilter();
    void FinishEdit();
    void MoveTo(int position);
    void RequireActive() const;
    void RequireEditable() const;
    int Find(const QString& keyFields, const Values& keyValues, TLocateOptions options) const;
    void Store(Change change);
    void Fire(const Event& event);

    QHash<QString, Value> FNamedParameters;
    Recordset FData;
    std::deque<Recordset> FLaterResults;
    /// The text the rows came from; empty when they came from elsewhere.
    QString FOpenedSql;
    std::function<bool(Record)> FFilter;
    std::vector<int> FVisible;
    /// The record in edit; all null while browsing.
    Values FBuffer;
    std::vector<Change> FBatch;
    TDataSetState FState = dsInactive;
    int FPosition = 0;
    bool FBof = true;
    bool FEof = true;
};

} // namespace zorvik
