// The check of text that a read-only scope sends to a server. The scope rolls its transaction back; the check keeps
// out what would outlive that rollback.
#pragma once

#include "data/sql_tokens.h"

#include <QString>

namespace zorvik {

/// Throws Error, naming the word, when the text would, as this server reads it:
/// - end the transaction (COMMIT, ROLLBACK, IMPLICIT_TRANSACTIONS);
/// - run a text that the check can't see (EXEC (...), EXEC @procedure, EXECUTE IMMEDIATE, sp_executesql and its
///   kin, sp_MSforeach..., Pr_SepString, DBMS_SQL and the like);
/// - act outside the transaction (xp_..., sp_OA..., OPENROWSET, EXEC ... AT, autonomous transactions, and Oracle's
///   DDL, which commits on its own);
/// - change how later statements on the connection run or what they return (SET options, EXECUTE AS, SETUSER,
///   REVERT, ALTER SESSION).
/// For SqlDialect::Plain, a server of unknown kind, the text must pass as both servers read it.
void RequireReadOnlyServerText(const QString& sql, SqlDialect dialect);

} // namespace zorvik
