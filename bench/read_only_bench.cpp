// The cost of checking a read-only text, which must grow in step with its length: a four times longer text takes
// about four times as long.

#include "data/read_only_text.h"
#include "platform/error.h"

#include <benchmark/benchmark.h>

namespace zorvik {
namespace {

/// About this many characters of a book's query, its members joined by UNION ALL.
QString LongSelect(qsizetype size)
{
    const QString member = "select A0101, A0111 + 1.5e0 as [年龄 ]]x], \"A0107\", N'张%' as a from dbo.A01 "
                           "where A0111 between 20 and 30 and A0101 like N'张%' /* 青年 */ -- 名单\r\nunion all ";
    QString sql;
    sql.reserve(size + member.size());
    while (sql.size() < size)
        sql += member;
    return sql + "select @@rowcount, 1, 2, 3, 4";
}

void ReadOnlyCheck(benchmark::State& state, const QString& (*text)(qsizetype), SqlDialect dialect)
{
    const QString& sql = text(state.range(0));
    for (auto _ : state) {
        try {
            RequireReadOnlyServerText(sql, dialect);
        } catch (const Error&) {
            // A refusal costs a reading too: the text is read up to the word it names.
        }
    }
    state.SetBytesProcessed(state.iterations() * sql.size() * 2);
}

const QString& Select(qsizetype size)
{
    static QHash<qsizetype, QString> texts;
    if (!texts.contains(size))
        texts[size] = LongSelect(size);
    return texts[size];
}

const QString& Semicolons(qsizetype size)
{
    static QHash<qsizetype, QString> texts;
    if (!texts.contains(size))
        texts[size] = QString(size, u';');
    return texts[size];
}

/// One bare name beyond ASCII, as long as the text: the check must not normalize it whole.
const QString& LongName(qsizetype size)
{
    static QHash<qsizetype, QString> texts;
    if (!texts.contains(size))
        texts[size] = "select " + QString(size, u'é');
    return texts[size];
}

constexpr qsizetype Quarter = 1 << 18;
constexpr qsizetype Whole = 1 << 20;

BENCHMARK_CAPTURE(ReadOnlyCheck, Select, Select, SqlDialect::Plain)
    ->Arg(Quarter)
    ->Arg(Whole)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadOnlyCheck, Semicolons, Semicolons, SqlDialect::TransactSql)
    ->Arg(Quarter)
    ->Arg(Whole)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadOnlyCheck, LongName, LongName, SqlDialect::TransactSql)
    ->Arg(Quarter)
    ->Arg(Whole)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zorvik
