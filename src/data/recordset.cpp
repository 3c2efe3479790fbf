/*
 * Checked access to the rows and fields of a result set in memory, with error messages that count
 * from 1.
 */
#include "data/recordset.h"

#include "platform/error.h"

namespace zorvik {

const Value& Record::operator[](int index) const
{
    // A negative index becomes a huge size_t, so this one comparison refuses it too.
    if (static_cast<size_t>(index) >= FValues->size())
        throw Error(QString("结果集中没有第%1个字段。").arg(index + 1));
    return (*FValues)[index];
}

const Value& Record::operator[](const QString& name) const
{
    return (*this)[RequireField(*FFields, name)];
}

QStringList Recordset::FieldNames() const
{
    QStringList names;
    for (const TFieldDef& field : Fields)
        names << field.Name;
    return names;
}

Record Recordset::operator[](int row) const
{
    if (static_cast<size_t>(row) >= Rows.size())
        throw Error(QString("结果集中没有第%1条记录。").arg(row + 1));
    return {Fields, Rows[row]};
}

} // namespace zorvik
