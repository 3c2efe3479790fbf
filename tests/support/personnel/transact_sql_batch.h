// How SQL Server divides a batch into statements, and its limit on recursive common table expressions. A semicolon
// between statements is optional: a statement ends where the next one's keyword stands outside parentheses, unless
// the statement goes on with that keyword, as INSERT ... SELECT, ... UNION SELECT and UPDATE ... SET do.
#pragma once

#include "data/sql_tokens.h"

namespace zorvik {

/// Whether the token at this index is a keyword that begins a statement, such as SELECT, COMMIT or EXEC, or the
/// WITH of a common table expression.
bool IsStatementWord(const SqlTokens& tokens, qsizetype index);

/// The index of the token after the statement that begins at `at`: its semicolon, an END or ELSE, the next
/// statement's keyword, or size(). For an IF it is the index of the statement that the condition governs.
qsizetype StatementEnd(const SqlTokens& tokens, qsizetype at);

/// The statement without its OPTION (...) clause, and with each recursive common table expression held to SQL
/// Server's limit: 100 levels below the anchor unless OPTION (MAXRECURSION n) says otherwise, n = 0 for none. A row
/// beyond the limit calls the SQLite function `exhausted` with the limit, which fails the statement.
SqlTokens WithRecursionLimit(SqlTokens statement, const char* exhausted);

} // namespace zorvik
