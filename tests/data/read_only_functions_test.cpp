/*
 * Checks the table of calls that a read-only text may make, and the messages for calls that it
 * refuses. The first test goes through the table itself, the second sends whole texts to the
 * check.
 */
#include "data/read_only_functions.h"
#include "data/read_only_text.h"
#include "data/read_only_words.h"
#include "support/testing.h"

#include <set>

namespace zorvik {
namespace {

TEST(ReadOnlyFunctions, EachEntryHasItsReasonIsFoundAndStandsOnce)
{
    // The same name may stand for several servers or forms, but only once for each pair; names are
    // compared in upper case.
    std::set<std::tuple<SqlDialect, CallForm, QString>> seen;
    for (const ReadOnlyCall& entry : ReadOnlyCalls()) {
        const QString name = QString::fromLatin1(entry.Name);
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(QString::fromUtf8(entry.Reason).isEmpty());
        EXPECT_TRUE(seen.emplace(entry.Dialect, entry.Form, name.toUpper()).second) << "twice";
        // Comparing addresses shows that the search ends at this very entry, even for a name in
        // lower case.
        EXPECT_EQ(FindReadOnlyCall(name.toLower(), entry.Dialect, entry.Form), &entry);
        // A reserved word is read by the table of words and never reaches this one.
        if (entry.Form == CallForm::Function) {
            EXPECT_EQ(FindReadOnlyWord(name, entry.Dialect), nullptr);
        }
    }
    // Names known elsewhere must not be found for the wrong server or the wrong form of call.
    EXPECT_EQ(FindReadOnlyCall(u"GETDATE", SqlDialect::Oracle, CallForm::Function), nullptr);
    EXPECT_EQ(FindReadOnlyCall(u"value", SqlDialect::TransactSql, CallForm::Function), nullptr);
}

TEST(ReadOnlyFunctions, ARefusedCallSaysWhatMayBeCalled)
{
    const struct {
        const char* Sql;
        SqlDialect Dialect;
        const char* Says;
    } cases[] = {
        {"select unit_level(A0100) from A01", SqlDialect::Oracle, "数据库自己的函数"},
        {"select dbms_xmlgen.getxml('select 1 from dual') from dual", SqlDialect::Oracle, "程序包"},
        {"select fn_GetAge(A0107) from A01", SqlDialect::TransactSql, "fn_或dm_开头"},
        {"select * from sys.fn_trace_gettable('\\\\hr2\\x.trc', default)", SqlDialect::TransactSql, "UNC路径"},
        {"declare @x xml set @x.modify('delete /r')", SqlDialect::TransactSql, "modify"},
        {"exec [\u3358sp_executesql] N'commit'", SqlDialect::TransactSql, "ASCII字母"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Sql);
        // An accepted text gives an empty message and fails here as well.
        EXPECT_THAT(ErrorOf([&] { RequireReadOnlyServerText(c.Sql, c.Dialect); }), HasText(c.Says));
    }
}

} // namespace
} // namespace zorvik
