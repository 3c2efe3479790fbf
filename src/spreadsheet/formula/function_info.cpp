/*
 * Takes name, category, signature and result kind from the first line of a registration text and
 * keeps the other lines, without the help markers, as the help.
 */
#include "spreadsheet/formula/function_info.h"

#include "platform/error.h"

#include <QRegularExpression>
#include <QStringList>

namespace zorvik {

FunctionInfo ParseFunctionRegistration(const QString& text)
{
    QStringList lines = text.split(QRegularExpression("\r?\n"));
    static const QRegularExpression declaration(R"re(\A\s*"([^"]*)"\s+(\w+)\s+((\w+)\s*\(.*\))\s*\z)re");
    // Splitting yields at least one line even for an empty text, which then fails the match.
    const QRegularExpressionMatch match = declaration.match(lines.takeFirst());
    if (!match.hasMatch())
        throw Error(QStringLiteral("自定义函数的声明无法识别：") + text);

    lines.removeAll(QStringLiteral("BEGIN_HELP"));
    lines.removeAll(QStringLiteral("END_HELP"));
    // Any other type name gives a number.
    const bool yieldsText = match.captured(2).compare(u"String", Qt::CaseInsensitive) == 0;
    // A "]" only marks the parameters before it as optional.
    return {match.captured(4), match.captured(1), match.captured(3).remove(u']'), lines.join(u'\n').trimmed(),
            yieldsText ? ValueKind::Text : ValueKind::Number};
}

} // namespace zorvik
