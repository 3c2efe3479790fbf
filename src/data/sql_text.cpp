/*
 * Makes pieces of statement text out of names, texts and numbers. Names are checked and refused
 * with Error when they don't fit, texts are escaped, and numbers are only joined.
 */
#include "data/sql_text.h"

#include "platform/error.h"

#include <QStringList>

#include <algorithm>

namespace zorvik {
namespace {

[[noreturn]] void RefuseName(const QString& name)
{
    throw Error(QString("“%1”不是合法的表名或字段名。").arg(name));
}

} // namespace

bool IsPlainIdentifier(QStringView name, TempPrefix prefix)
{
    if (prefix == TempPrefix::Allowed && name.startsWith(u'#'))
        name = name.sliced(1);
    // Tested as whole code points, because the surrogate halves of a letter beyond U+FFFF are no
    // letters by themselves. A lone "#" is empty by now and is refused.
    return !name.isEmpty() &&
           std::ranges::all_of(name.toUcs4(), [](char32_t c) { return QChar::isLetterOrNumber(c) || c == U'_'; });
}

QString PlainIdentifier(const QString& name, TempPrefix prefix)
{
    if (!IsPlainIdentifier(name, prefix))
        RefuseName(name);
    return name;
}

QString BracketedName(const QString& name)
{
    if (name.isEmpty() || name.contains(u'[') || name.contains(u']') || name.contains(QChar::Null))
        RefuseName(name);
    return u'[' + name + u']';
}

QString QuotedStr(const QString& text)
{
    return u'\'' + QString(text).replace("'", "''") + u'\'';
}

QString IdList(const QList<int>& ids)
{
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return texts.join(u',');
}

QString Placeholders(int count)
{
    return QStringList(count, "?").join(u',');
}

} // namespace zorvik
