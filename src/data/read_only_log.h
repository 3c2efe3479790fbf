// The log of read-only text that the check refused, which an administrator reads to see what a book or a setting
// tried to send.
#pragma once

#include "data/sql_tokens.h"

#include <QLoggingCategory>
#include <QString>

namespace zorvik {

/// The category "zorvik.readonly": a warning for each refused text, holding the reason and the text.
Q_DECLARE_LOGGING_CATEGORY(ReadOnlyLog)

/// RequireReadOnlyServerText, which logs a refusal before it throws it on.
void RequireLoggedReadOnlyText(const QString& sql, SqlDialect dialect);

} // namespace zorvik
