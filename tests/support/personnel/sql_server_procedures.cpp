// EXEC on the stand-in's SQL Server: the framework's procedures, and the system procedures that run a text of their
// own, at once or later from a handle.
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

void SqlServerSession::Exec(const SqlTokens& call)
{
    if (call.Is(0, "as")) {
        // EXECUTE AS USER = 'name' or EXECUTE AS LOGIN = 'name'
        if ((!call.Is(1, "user") && !call.Is(1, "login")) || !call.Is(2, "="))
            throw Error("The test server runs EXECUTE AS USER and EXECUTE AS LOGIN only.");
        return Impersonate(Evaluate(Slice(call, 3, 4)).AsString(), true);
    }
    if (call.Is(0, "(")) {
        const qsizetype close = call.FindInScope(1, {});
        if (call.Is(close + 1, "at"))
            throw Error("Could not find server '" + call.value(close + 2).Name() + "' in sys.servers.");
        if (close + 1 < call.size())
            throw Error("The test server runs EXEC (text) without AS or AT.");
        return RunDynamic(Evaluate(Slice(call, 1, close)).AsString(), {}, {});
    }
    // [@code =] procedure, or a variable that holds its name
    const bool coded = call.Is(1, "=");
    qsizetype at = coded ? 2 : 0;
    QString procedure;
    if (call.value(at).Text.startsWith('@')) {
        const SqlTokens named = Tokenize(Variable(call[at++].Text).AsString());
        qsizetype part = 0;
        procedure = ProcedureName(named, part);
    } else {
        procedure = ProcedureName(call, at);
    }
    QList<Argument> arguments = ReadArguments(Slice(call, at, call.size()));
    int code = 0;
    if (!CallSystemProcedure(procedure, arguments)) {
        Values values;
        for (const Argument& argument : arguments)
            values.push_back(argument.Given);
        code = Call(procedure, values);
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            if (!arguments[i].Output.isEmpty())
                Variable(arguments[i].Output) = values[static_cast<size_t>(i)];
        }
    }
    if (coded)
        Variable(call.first().Text) = code;
}

QList<SqlServerSession::Argument> SqlServerSession::ReadArguments(const SqlTokens& tokens)
{
    QList<Argument> arguments;
    for (SqlTokens written : Split(tokens, ",")) {
        Argument argument;
        if (written.size() > 2 && written[0].Text.startsWith('@') && written.Is(1, "=")) {
            argument.Name = written[0].Text.toLower();
            written = Slice(written, 2, written.size());
        }
        if (written.Is(written.size() - 1, "output") || written.Is(written.size() - 1, "out")) {
            written.removeLast();
            if (written.size() != 1 || !written[0].Text.startsWith('@'))
                throw Error("Only a variable can receive an OUTPUT argument.");
            argument.Output = written[0].Text;
        }
        const bool negative = written.size() == 2 && written.Is(0, "-");
        if (written.size() != 1 && !negative)
            throw Error("An argument of a procedure can't be an expression.");
        argument.NarrowLiteral = written[0].Type == SqlToken::Kind::Literal && written[0].Text.startsWith('\'');
        argument.Given = written.Is(0, "default") ? Value() : Evaluate(written);
        arguments.append(argument);
    }
    return arguments;
}

bool SqlServerSession::CallSystemProcedure(const QString& name, QList<Argument>& arguments)
{
    const auto is = [&](const char* procedure) { return name.compare(procedure, Qt::CaseInsensitive) == 0; };
    const auto text = [&](qsizetype i) { return i < arguments.size() ? arguments[i].Given.AsString() : QString(); };
    const auto handle = [&](qsizetype i) { return i < arguments.size() ? arguments[i].Given.AsInteger() : 0; };
    const auto output = [&](qsizetype i, const Value& value) {
        if (i < arguments.size() && !arguments[i].Output.isEmpty())
            Variable(arguments[i].Output) = value;
    };
    // sp_prepexec @handle OUTPUT, @params, @stmt, values...; sp_cursorprepexec @handle OUTPUT, @cursor OUTPUT,
    // @params, @stmt, @options, @scrollopt, @ccopt, @rowcount, values...; and so on.
    if (is("sp_executesql")) {
        if (arguments.isEmpty() || arguments[0].NarrowLiteral)
            throw Error("Procedure expects parameter '@statement' of type 'ntext/nchar/nvarchar'.");
        RunDynamic(text(0), text(1), arguments.mid(2));
    } else if (is("sp_sqlexec")) {
        RunDynamic(text(0), {}, {});
    } else if (is("sp_prepare") || is("sp_cursorprepare")) {
        output(0, Prepare(text(1), text(2)));
    } else if (is("sp_prepexec")) {
        const int prepared = Prepare(text(1), text(2));
        output(0, prepared);
        RunPrepared(prepared, arguments.mid(3));
    } else if (is("sp_execute")) {
        RunPrepared(handle(0), arguments.mid(1));
    } else if (is("sp_unprepare") || is("sp_cursorunprepare")) {
        FPrepared.remove(handle(0));
    } else if (is("sp_cursoropen")) {
        output(0, ++FLastHandle);
        RunDynamic(text(1), text(5), arguments.mid(6));
    } else if (is("sp_cursorprepexec")) {
        const int prepared = Prepare(text(2), text(3));
        output(0, prepared);
        output(1, ++FLastHandle);
        RunPrepared(prepared, arguments.mid(8));
    } else if (is("sp_cursorexecute")) {
        output(1, ++FLastHandle);
        RunPrepared(handle(0), arguments.mid(5));
    } else if (is("sp_MSforeachtable")) {
        RunForEachTable(arguments);
    } else if (!is("sp_cursorclose")) {
        return false;
    }
    return true;
}

void SqlServerSession::RunDynamic(const QString& text, const QString& parameterList, const QList<Argument>& values)
{
    // "@a int, @b varchar(9) output"
    QHash<QString, Value> inner;
    QStringList parameters;
    for (const SqlTokens& parameter : Split(Tokenize(parameterList), ",")) {
        if (!parameter.value(0).Text.startsWith('@') || parameter.size() < 2)
            throw Error("Incorrect syntax near '" + parameter.value(0).Text + "'.");
        parameters.append(parameter[0].Text.toLower());
        inner.insert(parameters.last(), {});
    }
    QStringList bound;
    for (qsizetype i = 0; i < values.size(); ++i) {
        bound.append(values[i].Name.isEmpty() ? parameters.value(i) : values[i].Name);
        if (!inner.contains(bound.last()))
            throw Error("The text was given more values than its parameters, or a value for a parameter it lacks.");
        inner[bound.last()] = values[i].Given;
    }
    if (FNesting >= NestingLimit)
        throw Error("Maximum stored procedure, function, trigger, or view nesting level exceeded (limit 32).");

    QHash<QString, Value> done;
    {
        QHash<QString, Value> outer = EnterScope(std::move(inner));
        const Context context = FContext;
        ++FNesting;
        const auto leave = qScopeGuard([&] {
            --FNesting;
            FContext = context;
            done = LeaveScope(std::move(outer));
        });
        RunBatch(Tokenize(text));
    }
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (!values[i].Output.isEmpty())
            Variable(values[i].Output) = done.value(bound[i]);
    }
}

Recordset SqlServerSession::RunProcedureText(const QString& text)
{
    // As INSERT ... EXEC takes them: the rows of all the text's results, which stay with the procedure.
    const size_t before = Results().size();
    RunDynamic(text, {}, {});
    Recordset rows;
    for (size_t i = before; i < Results().size(); ++i) {
        Recordset& result = Results()[i];
        if (i > before && result.FieldCount() != rows.FieldCount())
            throw Error("Column name or number of supplied values does not match table definition.");
        if (i == before)
            rows.Fields = result.Fields;
        std::ranges::move(result.Rows, std::back_inserter(rows.Rows));
    }
    Results().resize(before);
    return rows;
}

void SqlServerSession::RunForEachTable(const QList<Argument>& arguments)
{
    // @command1, @replacechar, @command2, @command3, @whereand, @precommand, @postcommand
    const QStringList names = {"@command1", "@replacechar", "@command2",   "@command3",
                               "@whereand", "@precommand",  "@postcommand"};
    QHash<QString, QString> given;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString name = arguments[i].Name.isEmpty() ? names.value(i) : arguments[i].Name;
        if (!names.contains(name))
            throw Error("Procedure or function sp_MSforeachtable has too many arguments specified.");
        given.insert(name, arguments[i].Given.AsString());
    }
    if (!given.value("@whereand").isEmpty())
        throw Error("The test server runs sp_MSforeachtable without @whereand.");
    const QString mark = given.value("@replacechar", "?");
    QStringList tables;
    for (Record table : FDatabase.Run("select name from main.sqlite_master where type = 'table' and "
                                      "name not like 'sqlite%' and name <> 'sysprocedures' order by name"))
        tables.append("[dbo].[" + table[0].AsString() + ']');
    if (!given.value("@precommand").isEmpty())
        RunDynamic(given.value("@precommand"), {}, {});
    for (const QString& table : tables) {
        for (const char* command : {"@command1", "@command2", "@command3"}) {
            if (!given.value(command).isEmpty())
                RunDynamic(QString(given.value(command)).replace(mark, table), {}, {});
        }
    }
    if (!given.value("@postcommand").isEmpty())
        RunDynamic(given.value("@postcommand"), {}, {});
}

int SqlServerSession::Prepare(const QString& parameterList, const QString& text)
{
    FPrepared.insert(++FLastHandle, {parameterList, text});
    return FLastHandle;
}

void SqlServerSession::RunPrepared(int handle, const QList<Argument>& values)
{
    if (!FPrepared.contains(handle))
        throw Error(QString("Could not find prepared statement with handle %1.").arg(handle));
    const Prepared prepared = FPrepared.value(handle);
    RunDynamic(prepared.Text, prepared.Parameters, values);
}

} // namespace zorvik
