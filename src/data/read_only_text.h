// The check of text that a read-only scope sends to a server. The scope rolls its transaction back; the check lets
// through only what it knows to act inside that transaction, and refuses the rest.
#pragma once

#include "data/sql_lexer.h"

#include <QString>

namespace zorvik {

/// Throws Error, naming the word, its line and column, and why, unless the text, as this server reads it, holds only
/// what read_only_words.h and read_only_functions.h allow:
/// - on SQL Server each keyword where its entry allows it, writes only of the # tables and table variables that the
///   text made, no four-part name, calls only of built-in functions that compute and of the database's own, and a
///   call, by EXEC or by a name first in the text, only of a procedure of the personnel database's own;
/// - on Oracle one query, that begins with SELECT or WITH and holds no PL/SQL, database link or external table, and
///   calls only Oracle's built-in SQL functions;
/// - and, outside literals, only what every server reads alike: no number run into a word, no character but a
///   printable one, space, tab and line ends (in comments any space too), in names beyond ASCII only letters, marks
///   and digits, and no name longer than SqlNameLimit; and nothing that a driver rewrites: no brace or ODBC long
///   escape, in comments and names too.
/// For SqlDialect::Plain, as for SQLite through ODBC, the text must pass as both servers read it.
void RequireReadOnlyServerText(const QString& sql, SqlDialect dialect);

/// Whether the text begins, after comments and opening parentheses, with SELECT or WITH: a query.
bool BeginsAsQuery(QStringView sql, SqlDialect dialect);

} // namespace zorvik
