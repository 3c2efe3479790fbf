/*
 * Splits lines of name=value into a table and reads them back as text, integer or colour. Names
 * are upper-cased both on storing and on lookup, so the two always meet. Values are converted only
 * when asked for, so a malformed one throws at its reader, not at parsing.
 */
#include "reports/query/directive.h"

#include "platform/error.h"
#include "platform/format.h"

#include <QStringTokenizer>

namespace zorvik {

Directive::Directive(const QString& lines)
{
    // A \r\n pair becomes two line ends; the empty line between them has no equals sign and is
    // skipped.
    const QString text = QString(lines).replace('\r', '\n');
    for (const QStringView line : QStringTokenizer(text, u'\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QString name = line.first(equals).trimmed().toString().toUpper();
        // The first line with a name wins. Only the first equals sign splits, so a=b=c stores b=c
        // under A.
        if (!FValues.contains(name))
            FValues.insert(name, line.sliced(equals + 1).trimmed().toString());
    }
}

Directive Directive::Of(Record record, const QString& column)
{
    return record.HasField(column) ? Directive(record[column].AsString()) : Directive();
}

QString Directive::Text(const QString& name) const
{
    return FValues.value(name.toUpper());
}

std::optional<int> Directive::Integer(const QString& name) const
{
    return Text(name).isEmpty() ? std::nullopt : std::optional(RequiredInteger(name));
}

int Directive::RequiredInteger(const QString& name) const
{
    if (const std::optional<int> value = ParseInteger(Text(name)))
        return *value;
    throw Error(Format("查询结果中的设置项 %s 应为整数，实际是“%s”。", name, Text(name)));
}

std::optional<QColor> Directive::Color(const QString& name) const
{
    const std::optional<int> value = Integer(name);
    if (!value)
        return std::nullopt;
    return QColor(*value & 0xFF, (*value >> 8) & 0xFF, (*value >> 16) & 0xFF);
}

} // namespace zorvik
