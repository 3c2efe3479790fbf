#include "data/connection_string.h"

#include "platform/error.h"

#include <QRegularExpression>

namespace zorvik {

ConnectionOptions::ConnectionOptions(const QString& connectionString)
{
    static const QRegularExpression pair(
        R"re([\s;]*(?:$|([^=;]+)=\s*(?:"((?:[^"]|"")*)"|'((?:[^']|'')*)'|([^;]*))\s*(?:;|$)))re");
    for (qsizetype at = 0; at < connectionString.size();) {
        const auto match = pair.match(connectionString, at, QRegularExpression::NormalMatch,
                                      QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch() || match.capturedLength() == 0)
            throw Error("数据库连接字符串的格式不正确。");
        // Only one of the three forms of the value has matched.
        FPairs.emplaceBack(match.captured(1).trimmed(), match.captured(2).replace("\"\"", "\"") +
                                                            match.captured(3).replace("''", "'") +
                                                            match.captured(4).trimmed());
        at = match.capturedEnd();
    }
}

QString ConnectionOptions::Get(const QString& key) const
{
    for (auto pair = FPairs.crbegin(); pair != FPairs.crend(); ++pair)
        if (pair->first.compare(key, Qt::CaseInsensitive) == 0)
            return pair->second;
    return {};
}

QString QuoteConnectionValue(const QString& value)
{
    if (!value.contains(u';') && !value.contains(u'"') && !value.contains(u'\'') && value == value.trimmed())
        return value;
    return u'"' + QString(value).replace("\"", "\"\"") + u'"';
}

QString EmbeddedConnectionString(const QString& path, const QString& password)
{
    return QString("Provider=%1;Data Source=%2;Jet OLEDB:Database Password=%3")
        .arg(JetProviderName, QuoteConnectionValue(path), QuoteConnectionValue(password));
}

} // namespace zorvik
