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
        // The whole text, also where the reason shows it only in part.
        const QString reason = MessageOf(error);
        const QString text = sql.trimmed();
        qCWarning(ReadOnlyLog).noquote() << "拒绝以只读方式执行：" +
                                                (reason.contains(text) ? reason : reason + "\n" + text);
        throw;
    }
}

} // namespace zorvik
