// A result set held in memory: field definitions and rows, independent of the connection it came from.
#pragma once

#include "data/field.h"
#include "data/value.h"

#include <QStringList>

#include <vector>

namespace zorvik {

/// A view of one row; valid while its recordset lives unchanged.
class Record {
public:
    Record(const FieldDefs& fields, const Values& values) : FFields(&fields), FValues(&values) {}

    /// Both throw Error when there is no such field. In a hot loop look the index up once.
    const Value& operator[](int index) const;
    const Value& operator[](const QString& name) const;

    bool HasField(const QString& name) const { return IndexOfField(*FFields, name) >= 0; }
    const Values& AllValues() const { return *FValues; }

private:
    const FieldDefs* FFields;
    const Values* FValues;
};

/// for (Record unit : connection.Query("select * from A01 where parentid = ?", {id})) use(unit["objjc"].AsTrimmed());
struct Recordset {
    FieldDefs Fields;
    /// Every row has one value per field.
    std::vector<Values> Rows;

    int RecordCount() const { return static_cast<int>(Rows.size()); }
    int FieldCount() const { return static_cast<int>(Fields.size()); }
    bool IsEmpty() const { return Rows.empty(); }
    /// In any letter case; -1 when there is no such field.
    int IndexOf(const QString& fieldName) const { return IndexOfField(Fields, fieldName); }
    QStringList FieldNames() const;
    /// Counted from 0; throws Error when there is no such row.
    Record operator[](int row) const;

    class Iterator {
    public:
        Iterator(const FieldDefs& fields, std::vector<Values>::const_iterator row) : FFields(&fields), FRow(row) {}
        Record operator*() const { return {*FFields, *FRow}; }
        Iterator& operator++()
        {
            ++FRow;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const FieldDefs* FFields;
        std::vector<Values>::const_iterator FRow;
    };
    Iterator begin() const { return {Fields, Rows.begin()}; }
    Iterator end() const { return {Fields, Rows.end()}; }
};

} // namespace zorvik
