// EXEC on the stand-in's SQL Server: the framework's procedures, and EXEC of a text, as the view script runs its
// CREATE VIEW.
#include "platform/error.h"
#include "support/personnel/sql_server_session.h"

#include <QScopeGuard>

#include <algorithm>
#include <iterator>

namespace zorvik {
namespace {

/// The maximum depth of procedures and texts run by EXEC within each other.
constexpr int NestingLimit = 32;

/// The last part of a name such as master..[sp_who] or sys.sp_who, from `at` on; `at` is left after it.
QString ProcedureName(const SqlTokens& tokens, qsizetype& at)
{
    // Each turn keeps only the last part read: for master..sp_who the name is first master and
    // then, past both dots, sp_who. A dot with no name after it is refused.
    QString name;
    for (;;) {
        while (tokens.Is(at, "."))
            ++at;
        if (!tokens.IsName(at))
            throw Error("Incorrect syntax near '" + tokens.value(at).Text + "'.");
        name = tokens[at++].Name();
        if (!tokens.Is(at, "."))
            return name;
    }
}

} // namespace

// The arguments are evaluated into `values`, the procedure may change them there, and the OUTPUT
// ones are copied back afterwards. A procedure that throws never gets as far as the copying.
void SqlServerSession::Exec(const SqlTokens& call)
{
    if (call.Is(0, "as"))
        throw Error("The test server doesn't run EXECUTE AS.");
    if (call.Is(0, "(")) {
        const qsizetype close = call.FindInScope(1, {});
        if (close + 1 < call.size())
            throw Error("The test server runs EXEC (text) without AS or AT.");
        // The text is evaluated with the caller's variables but runs in a scope of its own, where
        // they don't exist.
        return RunDynamic(Evaluate(Slice(call, 1, close)).AsString());
    }
    // [@code =] procedure
    const bool coded = call.Is(1, "=");
    qsizetype at = coded ? 2 : 0;
    if (call.value(at).Text.startsWith('@'))
        throw Error("The test server doesn't run EXEC of a procedure that a variable names.");
    const QString procedure = ProcedureName(call, at);
    const QList<Argument> arguments = ReadArguments(Slice(call, at, call.size()));
    Values values;
    for (const Argument& argument : arguments)
        values.push_back(argument.Given);
    // EXEC (text) has returned above, so only a procedure's call is held to the count it started
    // with.
    const int before = Transaction().Count;
    const int code =
        procedure.compare("sp_executesql", Qt::CaseInsensitive) == 0 ? ExecuteSql(values) : Call(procedure, values);
    // Variables get their values before the transaction counts are compared, so the mismatch error
    // finds them already set.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (!arguments[i].Output.isEmpty())
            Variable(arguments[i].Output) = values[static_cast<size_t>(i)];
    }
    if (coded)
        Variable(call.first().Text) = code;
    // The server says so on return; what the procedure committed stays committed.
    if (Transaction().Count < before)
        throw Error(QString("Transaction count after EXECUTE indicates a mismatching number of BEGIN and COMMIT "
                            "statements. Previous count = %1, current count = %2.")
                        .arg(before)
                        .arg(Transaction().Count));
}

QList<SqlServerSession::Argument> SqlServerSession::ReadArguments(const SqlTokens& tokens)
{
    QList<Argument> arguments;
    for (SqlTokens written : Split(tokens, ",")) {
        Argument argument;
        // The procedures take their arguments by position; "@name =" is skipped.
        if (written.size() > 2 && written[0].Text.startsWith('@') && written.Is(1, "="))
            written = Slice(written, 2, written.size());
        // For `@p = @n output` only `@n output` is left here. The variable is noted as the
        // receiver, and its present value is still passed in.
        if (written.Is(written.size() - 1, "output") || written.Is(written.size() - 1, "out")) {
            written.removeLast();
            if (written.size() != 1 || !written[0].Text.startsWith('@'))
                throw Error("Only a variable can receive an OUTPUT argument.");
            argument.Output = written[0].Text;
        }
        const bool negative = written.size() == 2 && written.Is(0, "-");
        if (written.size() != 1 && !negative)
            throw Error("An argument of a procedure can't be an expression.");
        // DEFAULT is passed as null. A negative number arrives as two tokens, which is why "-" and
        // one more token are let through.
        argument.Given = written.Is(0, "default") ? Value() : Evaluate(written);
        arguments.append(argument);
    }
    return arguments;
}

int SqlServerSession::ExecuteSql(const Values& arguments)
{
    if (arguments.empty())
        throw Error("Procedure or function 'sp_executesql' expects parameter '@statement', which was not supplied.");
    QHash<QString, Value> variables;
    if (arguments.size() > 1) {
        const QList<SqlTokens> declared = Split(Tokenize(arguments[1].AsString()), ",");
        // The text and the declaration take the first two places. With "@a int, @b int" declared,
        // a call has four arguments, and 4 - 2 matches the two names.
        if (static_cast<size_t>(declared.size()) != arguments.size() - 2)
            throw Error("The parameters of sp_executesql don't match their declaration.");
        for (qsizetype i = 0; i < declared.size(); ++i) {
            if (!declared[i].value(0).Text.startsWith('@'))
                RefuseSyntax(declared[i].value(0));
            // Names are keyed in lower case, as Translate looks them up. The declared type is not
            // used.
            variables.insert(declared[i][0].Text.toLower(), arguments[static_cast<size_t>(i) + 2]);
        }
    }
    const QString text = arguments[0].AsString();
    Receive(text);
    const auto tempTables = [this] {
        QStringList names;
        for (Record table :
             FDatabase.Run("select name from temp.sqlite_master where type = 'table' and name like '#%'"))
            names.append(table[0].AsString());
        return names;
    };
    // Only tables that are missing from this list are dropped afterwards, so the caller's own
    // temporary tables outlive the call.
    const QStringList before = tempTables();
    const auto drop = qScopeGuard([&] {
        // The guard's destructor is noexcept: an exception that left it would end the program.
        try {
            for (const QString& name : tempTables())
                if (!before.contains(name))
                    FDatabase.Run("drop table temp." + SqliteName(name));
        } catch (const Error&) {
            // A text that failed has left no table to drop.
        }
    });
    RunDynamic(text, std::move(variables));
    return 0;
}

void SqlServerSession::RunDynamic(const QString& text, QHash<QString, Value> variables)
{
    // Tested before anything is changed, so a refused call has no scope or context to restore.
    if (FNesting >= NestingLimit)
        throw Error("Maximum stored procedure, function, trigger, or view nesting level exceeded (limit 32).");
    QHash<QString, Value> outer = EnterScope(std::move(variables));
    // SET options that the text changes go back to the caller's on leaving. The transaction is not
    // part of this and stays as the text left it.
    const Context context = FContext;
    ++FNesting;
    const auto leave = qScopeGuard([&] {
        --FNesting;
        FContext = context;
        LeaveScope(std::move(outer));
    });
    // With FNesting above zero RunBatch leaves a doomed transaction open, for the outermost batch
    // to deal with.
    RunBatch(Tokenize(text));
}

Recordset SqlServerSession::RunProcedureText(const QString& text)
{
    // As INSERT ... EXEC takes them: the rows of all the text's results, which stay with the procedure.
    const size_t before = Results().size();
    // The text adds its results behind those already kept for the client; `before` marks where its
    // own begin.
    RunDynamic(text);
    Recordset rows;
    for (size_t i = before; i < Results().size(); ++i) {
        Recordset& result = Results()[i];
        // Results of two and three rows become one of five, provided that they have the same
        // number of columns. The first one names the fields.
        if (i > before && result.FieldCount() != rows.FieldCount())
            throw Error("Column name or number of supplied values does not match table definition.");
        if (i == before)
            rows.Fields = result.Fields;
        std::ranges::move(result.Rows, std::back_inserter(rows.Rows));
    }
    Results().resize(before);
    return rows;
}

} // namespace zorvik
