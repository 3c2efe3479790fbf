// What a read-only text may call, function by function: the table that the read-only check reads where a name is
// followed by "(", and the sequences that it refuses.
#pragma once

#include "data/sql_lexer.h"

#include <span>

namespace zorvik {

/// How a name of the table stands in the text.
enum class CallForm {
    /// name(...): a built-in function.
    Function,
    /// value.name(...): a method of the xml or spatial types, on a column, a variable or an expression.
    Method,
    /// type::name(...): a method of the spatial or hierarchyid type itself.
    TypeMethod,
    /// A type with its length, precision or scale: varchar(10), number(5).
    Type,
    /// A word of a clause, before the parenthesis that the clause opens: OVER (, KEEP (, GROUPING SETS (.
    Clause,
    /// A word that draws a number from a sequence, with or without a parenthesis after it: NEXTVAL.
    Sequence,
};

enum class CallKind {
    // What a read-only text may call.
    /// Computes from its arguments and the rows read.
    Computes,
    /// Reads the database's data, metadata or the session's state.
    Reads,
    /// No call: a type or a clause.
    Grammar,
    // What it may not.
    ReadsFiles,
    ReachesNetwork,
    ActsOutside,
    RunsText,
    /// Hands out numbers that no rollback returns.
    DrawsNumbers,
    /// Changes the value that it is called on.
    ChangesValue,
};

bool MayCall(CallKind kind);

struct ReadOnlyCall {
    const char* Name;
    SqlDialect Dialect;
    CallForm Form;
    CallKind Kind;
    /// Why the name may be called, or why it is refused.
    const char* Reason;
};

/// The entry of this name, compared in any letter case, in SqlDialect::TransactSql or SqlDialect::Oracle; or null.
/// The table holds the built-in functions that the servers' lists of functions name, by category, with those that a
/// read-only text may not call.
const ReadOnlyCall* FindReadOnlyCall(QStringView name, SqlDialect dialect, CallForm form);

/// Every entry, for the docs and the table's own test.
std::span<const ReadOnlyCall> ReadOnlyCalls();

} // namespace zorvik
