#include "data/read_only_log.h"

#include "data/read_only_text.h"
#include "platform/error.h"

namespace zorvik {

Q_LOGGING_CATEGORY(ReadOnlyLog, "zorvik.readonly")

void RequireLoggedReadOnlyText(const QString& sql, SqlDialect dialect)
{
    try {
        RequireReadOnlyServerText(sql, dialect);
    } catch (const Error& error) {
        qCWarning(ReadOnlyLog).noquote() << QString("拒绝以只读方式执行：%1\n%2").arg(MessageOf(error), sql);
        throw;
    }
}

} // namespace zorvik
