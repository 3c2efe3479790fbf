// The description of one column of a result set.
#pragma once

#include "data/value.h"

#include <QList>
#include <QString>

namespace zorvik {

/// The numbers are stored in recordset files: add new types at the end.
enum TFieldType : quint8 {
    ftString,
    ftFixedChar,
    ftWideString,
    ftMemo,
    ftFmtMemo,
    ftSmallint,
    ftInteger,
    ftWord,
    ftLargeint,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDateTime,
    ftGuid,
    ftBlob,
};

struct TFieldDef {
    QString Name;
    TFieldType DataType = ftWideString;
    /// Characters of a text field, decimal places of a BCD field, otherwise 0.
    int Size = 0;
    /// Digits of a BCD field, otherwise 0.
    int Precision = 0;
    /// The table column that the field shows; empty for an expression, which can't be edited.
    QString Origin = {};
};

using FieldDefs = QList<TFieldDef>;

/// The position of the field of that name in any letter case, or -1.
int IndexOfField(const FieldDefs& fields, QStringView name);
/// The same, but throws Error when there is no such field.
int RequireField(const FieldDefs& fields, const QString& name);

/// The kind of the values, other than null, that a field of this type holds.
Value::Kind KindOfFieldType(TFieldType type);

/// The value as the field holds it. A blank text becomes null in a field that holds no text.
/// Throws Error, naming the field, where something would be lost: "abc" in a number field, 2.5 in an integer field.
Value ConvertForField(const Value& value, const TFieldDef& field);

} // namespace zorvik
