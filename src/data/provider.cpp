/*
 * Maps provider names to the factories that open them, and builds the text and the values of an
 * sp_executesql call. The map is filled on first use, and a ProviderRegistration swaps one entry
 * for as long as it lives.
 */
#include "data/provider.h"

#include "data/embedded/embedded_provider.h"
#include "data/odbc/odbc_provider.h"
#include "platform/error.h"

#include <QHash>

#include <utility>

namespace zorvik {
namespace {

/// Keyed by the name in upper case.
QHash<QString, ProviderFactory>& Registry()
{
    static QHash<QString, ProviderFactory> registry = {
        {QString(JetProviderName).toUpper(), OpenEmbeddedProvider},
        {SqlServerProviderName, OpenOdbcProvider},
        {OracleProviderName, OpenOdbcProvider},
        {OracleNativeProviderName, OpenOdbcProvider},
        {OdbcProviderName, OpenOdbcProvider},
    };
    return registry;
}

} // namespace

QString ExecuteSqlCall::Sql() const
{
    // With declarations and two parameters this gives four markers, matching the four values of
    // Arguments. Both methods must test Declarations alike, or the values shift.
    QString sql = "exec sp_executesql ?";
    if (!Declarations.isEmpty())
        sql += ", ?";
    for (size_t i = 0; i < Parameters.size(); ++i)
        sql += ", ?";
    return sql;
}

Values ExecuteSqlCall::Arguments() const
{
    Values arguments = {Statement};
    if (!Declarations.isEmpty())
        arguments.push_back(Declarations);
    arguments.insert(arguments.end(), Parameters.begin(), Parameters.end());
    return arguments;
}

ProviderFactory FindProvider(const QString& name)
{
    if (name.isEmpty())
        throw Error("数据库连接字符串中没有指定Provider。");
    ProviderFactory factory = Registry().value(name.toUpper());
    if (!factory)
        throw Error(QString("未找到数据库提供程序“%1”。").arg(name));
    return factory;
}

// FName is declared before FPrevious and so is ready as the key. For an unknown name FPrevious
// stays empty, and FindProvider treats the restored empty entry as not found.
ProviderRegistration::ProviderRegistration(const QString& name, ProviderFactory factory)
    : FName(name.toUpper()), FPrevious(std::exchange(Registry()[FName], std::move(factory)))
{
}

ProviderRegistration::~ProviderRegistration()
{
    Registry()[FName] = std::move(FPrevious);
}

} // namespace zorvik
