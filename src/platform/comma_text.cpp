#include "platform/comma_text.h"

#include <algorithm>

namespace zorvik {
namespace {

bool IsBlank(QChar c)
{
    return c.unicode() <= u' ';
}

QString Quoted(const QString& item)
{
    const bool plain = std::ranges::none_of(item, [](QChar c) { return IsBlank(c) || c == ',' || c == '"'; });
    return plain ? item : '"' + QString(item).replace('"', "\"\"") + '"';
}

/// Reads the item that starts at `at` and moves `at` behind it.
QString ReadItem(const QString& text, qsizetype& at)
{
    QString item;
    if (text[at] != '"') {
        while (at < text.size() && !IsBlank(text[at]) && text[at] != ',')
            item += text[at++];
        return item;
    }
    for (++at; at < text.size(); ++at) {
        if (text[at] == '"' && (++at == text.size() || text[at] != '"'))
            break;
        item += text[at];
    }
    return item;
}

} // namespace

QString ToCommaText(const QStringList& items)
{
    if (items.size() == 1 && items[0].isEmpty())
        return "\"\"";
    QStringList quoted;
    for (const QString& item : items)
        quoted.append(Quoted(item));
    return quoted.join(',');
}

QStringList FromCommaText(const QString& text)
{
    QStringList items;
    qsizetype at = 0;
    const auto moreAfterBlanks = [&] {
        while (at < text.size() && IsBlank(text[at]))
            ++at;
        return at < text.size();
    };
    while (moreAfterBlanks()) {
        items.append(ReadItem(text, at));
        if (moreAfterBlanks() && text[at] == ',') {
            ++at;
            if (!moreAfterBlanks())
                items.append(QString());
        }
    }
    return items;
}

} // namespace zorvik
