#include "data/read_only_text.h"

#include "platform/error.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace zorvik {
namespace {

/// Why a word is kept out; each gives its own ending to the message.
enum class Danger { EndsTransaction, RunsHiddenText, ActsOutside, ChangesSession };

struct Refusal {
    QString Word;
    Danger Why;
};

/// Each runs a text that it is handed. Pr_SepString is the personnel database's own: it runs its first argument, and
/// the program calls it only where the login's rights are meant.
const char* const HiddenTextRunners[] = {"sp_executesql",  "sp_sqlexec", "sp_prepare",   "sp_prepexec",
                                         "sp_prepexecrpc", "sp_execute", "Pr_SepString", "DBMS_SQL",
                                         "DBMS_UTILITY",   "DBMS_DDL",   "DBMS_JOB",     "DBMS_SCHEDULER"};
/// Families of system procedures that run texts: sp_cursoropen, sp_cursorprepexec, ...; sp_MSforeachtable, ...
const char* const HiddenTextRunnerPrefixes[] = {"sp_cursor", "sp_MSforeach"};
const char* const RemoteSources[] = {"OPENROWSET", "OPENQUERY", "OPENDATASOURCE"};
/// Oracle commits before and after each of these, even in a read-only transaction.
const char* const OracleDefinitions[] = {"CREATE",  "ALTER", "DROP",    "TRUNCATE", "RENAME", "GRANT",     "REVOKE",
                                         "COMMENT", "AUDIT", "NOAUDIT", "ANALYZE",  "PURGE",  "FLASHBACK", "LOCK"};
const char* const CompoundOperators[] = {"+", "-", "*", "/", "%", "&", "|", "^"};
/// SET options that change only the messages a statement gives.
const char* const HarmlessOptions[] = {"NOCOUNT", "ANSI_WARNINGS"};

bool IsAnyOf(const SqlTokens& tokens, qsizetype index, std::span<const char* const> texts)
{
    return std::ranges::any_of(texts, [&](const char* text) { return tokens.Is(index, text); });
}

bool IsNamedAnyOf(const SqlTokens& tokens, qsizetype index, std::span<const char* const> names)
{
    return std::ranges::any_of(names,
                               [&](const char* name) { return tokens.IsNamed(index, QString::fromLatin1(name)); });
}

bool NameStartsWith(const SqlTokens& tokens, qsizetype index, const char* prefix)
{
    return tokens.IsName(index) && tokens[index].Name().startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

bool IsExec(const SqlTokens& tokens, qsizetype index)
{
    return tokens.Is(index, "EXEC") || tokens.Is(index, "EXECUTE");
}

bool BeginsStatement(const SqlTokens& tokens, qsizetype index)
{
    return index == 0 || tokens.Is(index - 1, ";");
}

/// SET @variable = ..., or a column's in UPDATE ... SET column = ... or column += ..., rather than an option.
bool IsAssignment(const SqlTokens& tokens, qsizetype set)
{
    if (tokens.Is(set + 1, "@"))
        return true;
    const qsizetype after = set + 2;
    if (!tokens.IsName(set + 1))
        return false;
    const bool compound = IsAnyOf(tokens, after, CompoundOperators) && tokens.Is(after + 1, "=");
    return tokens.Is(after, "=") || tokens.Is(after, ".") || compound;
}

/// The first option of SET a, b, c ON that isn't harmless.
std::optional<QString> HarmfulOption(const SqlTokens& tokens, qsizetype set)
{
    for (qsizetype option = set + 1; tokens.IsName(option); option += 2) {
        if (!IsNamedAnyOf(tokens, option, HarmlessOptions))
            return "SET " + tokens[option].Text;
        if (!tokens.Is(option + 1, ","))
            break;
    }
    return std::nullopt;
}

std::optional<Refusal> FindTransactSqlRefusal(const SqlTokens& tokens, qsizetype i, bool afterExec)
{
    const QString& word = tokens[i].Text;
    if (tokens.Is(i, "SET") && !IsAssignment(tokens, i)) {
        if (const std::optional<QString> option = HarmfulOption(tokens, i))
            return Refusal{*option, Danger::ChangesSession};
    }
    if (IsExec(tokens, i) && tokens.Is(i + 1, "AS"))
        return Refusal{word + " AS", Danger::ChangesSession};
    if (tokens.Is(i, "SETUSER") || tokens.Is(i, "REVERT"))
        return Refusal{word, Danger::ChangesSession};
    // EXEC ... AT linked server, but not the time zone of a date.
    if (afterExec && tokens.Is(i, "AT") && !tokens.Is(i + 1, "TIME"))
        return Refusal{word, Danger::ActsOutside};
    if (NameStartsWith(tokens, i, "xp_") || NameStartsWith(tokens, i, "sp_OA") ||
        IsNamedAnyOf(tokens, i, RemoteSources))
        return Refusal{tokens[i].Name(), Danger::ActsOutside};
    return std::nullopt;
}

std::optional<Refusal> FindOracleRefusal(const SqlTokens& tokens, qsizetype i)
{
    if (!BeginsStatement(tokens, i))
        return std::nullopt;
    if (tokens.Is(i, "ALTER") && tokens.Is(i + 1, "SESSION"))
        return Refusal{"ALTER SESSION", Danger::ChangesSession};
    if (tokens.Is(i, "SET") && tokens.Is(i + 1, "ROLE"))
        return Refusal{"SET ROLE", Danger::ChangesSession};
    if (IsAnyOf(tokens, i, OracleDefinitions))
        return Refusal{tokens[i].Text, Danger::ActsOutside};
    return std::nullopt;
}

std::optional<Refusal> FindRefusal(const SqlTokens& tokens, SqlDialect dialect)
{
    bool afterExec = false;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString& word = tokens[i].Text;
        if (tokens.Is(i, "COMMIT") || tokens.Is(i, "ROLLBACK") || tokens.Is(i, "IMPLICIT_TRANSACTIONS"))
            return Refusal{word, Danger::EndsTransaction};
        // EXEC (text), EXECUTE IMMEDIATE text and EXEC @procedure, but not EXEC @code = procedure.
        qsizetype procedure = i + 1;
        if (tokens.Is(procedure, "@") && tokens.Is(procedure + 2, "="))
            procedure += 3;
        if (IsExec(tokens, i) && (tokens.Is(i + 1, "(") || tokens.Is(i + 1, "IMMEDIATE") || tokens.Is(procedure, "@")))
            return Refusal{word, Danger::RunsHiddenText};
        const bool runnerFamily = std::ranges::any_of(
            HiddenTextRunnerPrefixes, [&](const char* prefix) { return NameStartsWith(tokens, i, prefix); });
        if (IsNamedAnyOf(tokens, i, HiddenTextRunners) || runnerFamily)
            return Refusal{tokens[i].Name(), Danger::RunsHiddenText};
        if (tokens.Is(i, "AUTONOMOUS_TRANSACTION"))
            return Refusal{word, Danger::ActsOutside};

        const std::optional<Refusal> refusal =
            dialect == SqlDialect::Oracle ? FindOracleRefusal(tokens, i) : FindTransactSqlRefusal(tokens, i, afterExec);
        if (refusal)
            return refusal;
        afterExec = afterExec || IsExec(tokens, i);
    }
    return std::nullopt;
}

bool IsNumber(const SqlToken& token)
{
    return token.Type == SqlToken::Kind::Word && !token.Text.isEmpty() && token.Text.front().isDigit();
}

/// The servers may also read a letter after digits as a part of the number: 1e, 1d and 1f are numbers to some.
/// The text is read that way too where it makes a difference.
std::optional<SqlTokens> OtherReading(const SqlTokens& tokens)
{
    std::optional<SqlTokens> other;
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        const SqlToken& token = tokens[i];
        if (token.Type == SqlToken::Kind::Word && token.Lead.isEmpty() && token.Text.size() > 1 &&
            QStringView(u"eEdDfF").contains(token.Text.front()) && IsNumber(tokens[i - 1])) {
            if (!other)
                other = tokens;
            (*other)[i].Text.remove(0, 1);
        }
    }
    return other;
}

std::optional<Refusal> FindRefusal(const QString& sql, SqlDialect dialect)
{
    const SqlTokens tokens(sql, dialect);
    std::optional<Refusal> refusal = FindRefusal(tokens, dialect);
    if (!refusal) {
        if (const std::optional<SqlTokens> other = OtherReading(tokens))
            refusal = FindRefusal(*other, dialect);
    }
    return refusal;
}

QString Reason(Danger why)
{
    switch (why) {
    case Danger::EndsTransaction:
    case Danger::RunsHiddenText:
        return "结束事务或在执行时才拼成语句";
    case Danger::ActsOutside:
        return "在事务之外生效";
    case Danger::ChangesSession:
        return "改变连接上以后语句的执行方式";
    }
    return {};
}

} // namespace

void RequireReadOnlyServerText(const QString& sql, SqlDialect dialect)
{
    // A server of unknown kind gets a text only if both would take it.
    std::optional<Refusal> refusal = FindRefusal(sql, dialect == SqlDialect::Plain ? SqlDialect::TransactSql : dialect);
    if (dialect == SqlDialect::Plain && !refusal)
        refusal = FindRefusal(sql, SqlDialect::Oracle);
    if (refusal) {
        throw Error("这条SQL语句只能读取数据，其中不能有" + Reason(refusal->Why) + "的“" + refusal->Word + "”：\r\n" +
                    sql.trimmed());
    }
}

} // namespace zorvik
