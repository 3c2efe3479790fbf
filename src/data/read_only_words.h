// What a read-only text may hold, word by word: the table that the read-only check reads.
#pragma once

#include "data/sql_lexer.h"

namespace zorvik {

/// Where a word's kind holds; anywhere else the word is refused.
enum class WordPlace {
    Anywhere,
    /// First in the text, after comments and opening parentheses: Oracle's one query.
    BeginsText,
    /// SET @variable, SET NOCOUNT, and the columns of UPDATE ... SET.
    SetsVariableOrNocount,
    /// DECLARE name CURSOR LOCAL: LOCAL right after CURSOR.
    BeforeLocal,
    /// CREATE TABLE #name, CREATE [UNIQUE] [[NON]CLUSTERED] INDEX name ON #name, DROP TABLE [IF EXISTS] #name[,
    /// #name...], TRUNCATE TABLE #name. A ##name is global, and no # table.
    OfTemporaryTable,
    /// INSERT [INTO], UPDATE, DELETE [FROM], MERGE [INTO], SELECT ... INTO, OUTPUT ... INTO and FETCH ... INTO, each
    /// [TOP (n)], only of a # table or a table variable named as the target; and the actions of MERGE's WHEN ...
    /// THEN, and FOR UPDATE of a cursor.
    OfOwnTable,
    /// OPEN, CLOSE, DEALLOCATE, FETCH [direction] [FROM] of a cursor that the text declared LOCAL; FETCH also in
    /// OFFSET ... ROWS FETCH NEXT ...
    OfLocalCursor,
    /// EXEC [@status =] [schema.]procedure, a procedure of the personnel database's own.
    CallsOwnProcedure,
};

enum class WordKind {
    // What a read-only text may hold.
    Query,
    Expression,
    Declaration,
    ControlFlow,
    Message,
    /// INSERT, UPDATE, DELETE, MERGE of what the text made.
    DataChange,
    TemporaryTable,
    LocalCursor,
    OwnProcedure,
    // What it may not.
    EndsTransaction,
    ActsOutside,
    ChangesSession,
    Definition,
    /// Nothing that reads needs it, so the check doesn't weigh what it does.
    NotReading,
};

bool MayHold(WordKind kind);

struct ReadOnlyWord {
    const char* Word;
    SqlDialect Dialect;
    WordPlace Place;
    WordKind Kind;
    /// Why the word may stand where it does, or why it is refused.
    const char* Reason;
};

/// The entry of this word, as SqlName compares it, in SqlDialect::TransactSql or SqlDialect::Oracle; or null. The table
/// holds every reserved keyword of SQL Server and the words that lead one of its statements though they aren't
/// reserved, and on Oracle the words that a query may begin with or may not hold. A word without an entry is a name.
const ReadOnlyWord* FindReadOnlyWord(QStringView word, SqlDialect dialect);

} // namespace zorvik
