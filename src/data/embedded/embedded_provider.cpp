#include "data/embedded/embedded_provider.h"

#include "data/embedded/file_header.h"
#include "data/embedded/jet_sql.h"
#include "data/embedded/password.h"
#include "data/embedded/schema_changes.h"
#include "data/embedded/sqlite.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/paths.h"

#include <QCache>

#include <optional>

namespace zorvik {
namespace {

using Kind = JetStatement::Kind;

constexpr int CachedTexts = 512;

/// A statement is prepared when its turn first comes: it may need the tables of those before it.
struct Step {
    JetStatement Statement;
    std::optional<SqliteStatement> Prepared;
};
using Script = std::vector<Step>;

std::shared_ptr<DatabaseFile> ShareUsable(const QString& path)
{
    std::shared_ptr<DatabaseFile> file = DatabaseFile::Share(path);
    file->RequireUsable();
    return file;
}

[[noreturn]] void RefuseWrite()
{
    throw Error("此处只能执行查询语句，不能修改数据库。");
}

[[noreturn]] void RefuseParameters()
{
    throw Error("SQL语句的参数个数与提供的值不一致。");
}

/// Null counts as the empty text, unless both values are null, and a whole number has no ".0".
void JoinTexts(sqlite3_context* call, int count, sqlite3_value** values)
{
    std::optional<QByteArray> text;
    for (sqlite3_value* value : std::span(values, count)) {
        if (sqlite3_value_type(value) == SQLITE_FLOAT)
            text = text.value_or("") + FloatToStr(sqlite3_value_double(value)).toUtf8();
        else if (const unsigned char* utf8 = sqlite3_value_text(value))
            text = text.value_or("") + reinterpret_cast<const char*>(utf8);
    }
    if (text)
        sqlite3_result_text64(call, text->constData(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

class EmbeddedProvider final : public Provider {
public:
    EmbeddedProvider(const QString& path, const QString& password, bool neverWrites)
        : FFile(ShareUsable(path)), FDatabase(path), FNeverWrites(neverWrites)
    {
        if (!PasswordMatches(FDatabase, password))
            throw Error("数据库密码不正确。\r\n文件：" + path);
        FDatabase.Run("PRAGMA synchronous = FULL");
        FDatabase.Run("PRAGMA temp_store = MEMORY");
        FDatabase.Run("PRAGMA cache_size = -32768"); // KiB
        // Before SQLite 3.42 a join through an automatic index misses texts that differ only in trailing blanks.
        FDatabase.Run("PRAGMA automatic_index = OFF");
        sqlite3_create_function(FDatabase.Handle(), JoinFunction, 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                JoinTexts, nullptr, nullptr);
        sqlite3_set_authorizer(FDatabase.Handle(), Authorize, this);
    }

    std::vector<Recordset> Query(const QString& sql, const Values& parameters) override
    {
        std::vector<Recordset> results;
        Run(sql, parameters, results);
        return results;
    }

    int Execute(const QString& sql, const Values& parameters) override
    {
        std::vector<Recordset> results;
        return Run(sql, parameters, results);
    }

    QStringList TableNames() override
    {
        static const QString sql = "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> ? "
                                   "AND name NOT GLOB 'sqlite_*' ORDER BY name COLLATE NOCASE";
        const std::vector<Recordset> results = Query(sql, {PasswordTable});
        QStringList names;
        for (Record table : results.front())
            names << table[0].AsString();
        return names;
    }

    void Begin(int level) override
    {
        RequireTransactionIntact();
        FDatabase.Run(level == 1 ? "BEGIN" : "SAVEPOINT nested");
        FInTransaction = true;
    }

    void Commit(int level) override
    {
        RequireTransactionIntact();
        FDatabase.Run(level == 1 ? "COMMIT" : "RELEASE nested");
        FInTransaction = level > 1;
    }

    void Rollback(int level) override
    {
        FInTransaction = level > 1;
        if (sqlite3_get_autocommit(FDatabase.Handle()))
            return;
        FDatabase.Run(level == 1 ? "ROLLBACK" : "ROLLBACK TO nested");
        if (level > 1)
            FDatabase.Run("RELEASE nested");
    }

    void SetReadOnly(bool readOnly) override { FReadOnly = readOnly || FNeverWrites; }

private:
    /// What a query can reach by itself: pragmas through their table form, and the password's hash.
    static int Authorize(void* self, int action, const char* subject, const char*, const char*, const char*)
    {
        const bool sensitive = action == SQLITE_PRAGMA || (action == SQLITE_READ && !qstricmp(subject, PasswordTable));
        return sensitive && static_cast<EmbeddedProvider*>(self)->FReadOnly ? SQLITE_DENY : SQLITE_OK;
    }

    /// After some errors, a full disk among them, the engine rolls the whole transaction back by itself. Whatever
    /// the caller went on to write would then be committed piece by piece.
    void RequireTransactionIntact() const
    {
        if (FInTransaction && sqlite3_get_autocommit(FDatabase.Handle()))
            throw Error("事务已因先前的错误而撤销，数据没有保存。");
    }

    Script& ScriptFor(const QString& sql)
    {
        if (Script* cached = FScripts.object(sql))
            return *cached;
        auto script = std::make_unique<Script>();
        for (JetStatement& statement : TranslateJetSql(sql))
            script->push_back({std::move(statement), std::nullopt});
        Script& kept = *script;
        FScripts.insert(sql, script.release());
        return kept;
    }

    int Run(const QString& sql, std::span<const Value> parameters, std::vector<Recordset>& results)
    {
        RequireTransactionIntact();
        Script& script = ScriptFor(sql);
        int changed = 0;
        for (Step& step : script) {
            const size_t count = Prepare(step);
            if (count > parameters.size() || (&step == &script.back() && count < parameters.size()))
                RefuseParameters();
            changed += RunStep(step, parameters.first(count), results);
            parameters = parameters.subspan(count);
        }
        return changed;
    }

    /// Gives the number of parameters that the step takes.
    int Prepare(Step& step)
    {
        const Kind kind = step.Statement.Type;
        // Refused unprepared: some pragmas act while they are being prepared.
        if (FReadOnly && kind != Kind::Select)
            RefuseWrite();
        if (kind == Kind::CreateTable || kind == Kind::AlterColumn)
            return 0;
        if (!step.Prepared)
            step.Prepared.emplace(FDatabase, step.Statement.Sql);
        if (FReadOnly && !step.Prepared->OnlyReads())
            RefuseWrite();
        return step.Prepared->ParameterCount();
    }

    int RunStep(Step& step, std::span<const Value> parameters, std::vector<Recordset>& results)
    {
        switch (step.Statement.Type) {
        case Kind::CreateTable:
            CreateTable(FDatabase, step.Statement);
            return 0;
        case Kind::AlterColumn:
            AlterColumn(FDatabase, step.Statement);
            return 0;
        case Kind::SelectInto:
            return SelectInto(FDatabase, step.Statement, parameters);
        default:
            break;
        }
        const sqlite3_int64 changedBefore = sqlite3_total_changes64(FDatabase.Handle());
        if (Recordset result = step.Prepared->Run(parameters); result.FieldCount() > 0)
            results.push_back(std::move(result));
        return static_cast<int>(sqlite3_total_changes64(FDatabase.Handle()) - changedBefore);
    }

    // In this order: the statements go first and the shared descriptor last.
    std::shared_ptr<DatabaseFile> FFile;
    SqliteDatabase FDatabase;
    QCache<QString, Script> FScripts{CachedTexts};
    const bool FNeverWrites;
    bool FReadOnly = FNeverWrites;
    bool FInTransaction = false;
};

} // namespace

std::unique_ptr<Provider> OpenEmbeddedProvider(const ConnectionOptions& options)
{
    const QString path = options.Get("Data Source");
    if (path.isEmpty())
        throw Error("数据库连接字符串中没有指定数据库文件。");
    return std::make_unique<EmbeddedProvider>(ResolvePath(path), options.Get("Jet OLEDB:Database Password"),
                                              options.Get("Mode").compare("Read", Qt::CaseInsensitive) == 0);
}

} // namespace zorvik
