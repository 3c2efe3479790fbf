// Feeds arbitrary text to the read-only check and the tokenizer it reads with. The check may refuse the text, but
// must neither crash nor hang, and the tokens must give back the text they were read from. The first byte picks the
// dialect; the rest is read once as UTF-8 and once as UTF-16, so that lone surrogates come in as they are.

#include "data/read_only_text.h"
#include "data/sql_tokens.h"
#include "platform/error.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace zorvik;

namespace {

void Check(const QString& sql, SqlDialect dialect)
{
    for (const SqlDialect each : {SqlDialect::Plain, SqlDialect::TransactSql, SqlDialect::Oracle}) {
        const SqlTokens tokens(sql, each);
        if (!sql.startsWith(tokens.Text()))
            std::abort();
        for (const SqlToken& token : tokens) {
            token.Name();
            token.LiteralText();
        }
        tokens.Statements();
    }
    try {
        RequireReadOnlyServerText(sql, dialect);
    } catch (const Error&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    constexpr SqlDialect Dialects[] = {SqlDialect::Plain, SqlDialect::TransactSql, SqlDialect::Oracle};
    const SqlDialect dialect = Dialects[data[0] % 3];
    const auto* text = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;

    Check(QString::fromUtf8(text, static_cast<qsizetype>(length)), dialect);

    QString wide(static_cast<qsizetype>(length / 2), Qt::Uninitialized);
    std::memcpy(wide.data(), text, wide.size() * sizeof(char16_t));
    Check(wide, dialect);
    return 0;
}
