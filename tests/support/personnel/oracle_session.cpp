// The stand-in's Oracle SQL. "(+)" joins are rewritten and run; PL/SQL blocks are recognised by their text.
#include "data/sql_text.h"
#include "platform/error.h"
#include "support/personnel/server_session.h"

#include <QRegularExpression>

#include <algorithm>

namespace zorvik {
namespace {

class OracleSession final : public ServerSession {
public:
    OracleSession(PersonnelDatabase& server, const QString& user) : ServerSession(server)
    {
        FDatabase.Run("create temp view dual as select " + QuotedStr(user.toUpper()) + " as user");
        FDatabase.Run("create temp view user_tables as "
                      "select upper(name) as table_name from main.sqlite_master where type = 'table'");
        FDatabase.Run("create temp view user_tab_columns as select upper(T.name) as table_name, "
                      "upper(C.name) as column_name, C.cid + 1 as column_id "
                      "from main.sqlite_master T, pragma_table_info(T.name) C where T.type = 'table'");
    }

private:
    void RunBatch(const SqlTokens& batch) override
    {
        if (batch.Is(0, "set") && batch.Is(1, "transaction") && batch.Is(2, "read") && batch.Is(3, "only"))
            return MakeTransactionReadOnly();
        if (InReadOnlyTransaction() && !batch.Is(0, "select") && !batch.Is(0, "with"))
            throw Error("ORA-01456: may not perform insert/delete/update operation inside a READ ONLY transaction");
        if (batch.Is(0, "create") && batch.Text().contains("@parameter"))
            throw Error("Bind variables are not allowed in data definition.");
        // An empty text is null, bound or written.
        for (const SqlToken& token : batch) {
            if (token.Text.startsWith("@parameter") && Variable(token.Text) == Value(""))
                Variable(token.Text) = {};
        }
        if (batch.Is(0, "begin") || batch.Is(0, "declare"))
            RunBlock(batch.Text().trimmed());
        else if (batch.Is(0, "select") && batch.FindInScope(0, {"from"}) == batch.size())
            throw Error("FROM keyword not found where expected.");
        else
            RunForClient(batch);
    }

    void RunBlock(const QString& block)
    {
        const auto matching = [&](const QString& pattern) {
            const auto options =
                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;
            return QRegularExpression(QRegularExpression::anchoredPattern(QString(pattern).replace(' ', "\\s*")),
                                      options)
                .match(block);
        };
        if (const auto drop = matching(R"(declare num int; begin select count\(\*\) into num from user_tables )"
                                       R"(where table_name = '(\w+)'; if num>?=1 then )"
                                       R"(execute immediate ' (DROP TABLE \1)'; end if; end;)");
            drop.hasMatch()) {
            if (!FDatabase.Run("select 1 from user_tables where table_name = ?", {drop.captured(1)}).IsEmpty())
                FDatabase.Run(drop.captured(2));
        } else if (const auto carry = matching(R"(declare s varchar\(4000\); begin (\w+)\((.*), s\); )"
                                               R"((insert into \w+ values) \(s\); end;)");
                   carry.hasMatch()) {
            FDatabase.Run(carry.captured(3) + "(?)",
                          {CallWith(carry.captured(1), carry.captured(2) + ", null").back()});
        } else if (const auto call = matching(R"(begin (\w+)\((.*)\); end;)"); call.hasMatch()) {
            CallWith(call.captured(1), call.captured(2));
        } else {
            throw Error("Unknown PL/SQL block: " + block);
        }
    }

    Values CallWith(const QString& procedure, const QString& argumentList)
    {
        Values arguments;
        for (const SqlTokens& argument : Split(Tokenize(argumentList), ","))
            arguments.push_back(Evaluate(argument));
        Call(procedure, arguments);
        return arguments;
    }

    /// The table whose column carries the "(+)" of a condition; empty when there is none.
    static QString OuterTableOf(const SqlTokens& condition)
    {
        for (qsizetype i = 3; i < condition.size(); ++i) {
            if (condition.Is(i, "(") && condition.Is(i + 1, "+") && condition.Is(i + 2, ")"))
                return condition[i - 3].Text;
        }
        return {};
    }

    SqlTokens Translate(SqlTokens tokens) const override
    {
        if (std::ranges::any_of(tokens, [](const SqlToken& token) { return token.Is("substring") || token.Is(";"); }))
            throw Error("Invalid identifier or character.");
        for (SqlToken& token : tokens) {
            if (token.Type == SqlToken::Kind::Literal && token.Text == "''")
                token = {SqlToken::Kind::Word, "null", token.Lead};
        }
        if (!tokens.Text().contains("(+)"))
            return tokens;

        const qsizetype from = tokens.FindInScope(0, {"from"}), where = tokens.FindInScope(from, {"where"});
        const qsizetype order = tokens.FindInScope(where, {"order"});
        QHash<QString, QStringList> conditionsByOuterTable = {{"", {"1"}}};
        for (const SqlTokens& condition : Split(Slice(tokens, where + 1, order), "and"))
            conditionsByOuterTable[OuterTableOf(condition)].append(condition.Text().remove("(+)"));

        QString tables;
        for (const SqlTokens& table : Split(Slice(tokens, from + 1, where), ",")) {
            if (const QStringList on = conditionsByOuterTable.value(table.last().Text); !on.isEmpty())
                tables += " left join " + table.Text() + " on " + on.join(" and ");
            else
                tables += (tables.isEmpty() ? "" : ",") + table.Text();
        }
        return Tokenize(tokens.Text(0, from + 1) + tables + " where " + conditionsByOuterTable[""].join(" and ") +
                        tokens.Text(order, tokens.size()));
    }
};

} // namespace

std::unique_ptr<Provider> OpenOracleSession(PersonnelDatabase& server, const QString& user)
{
    return std::make_unique<OracleSession>(server, user);
}

} // namespace zorvik
