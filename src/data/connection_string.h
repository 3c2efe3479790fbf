// Connection strings: "key=value" pairs separated by semicolons.
#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace zorvik {

inline constexpr char JetProviderName[] = "Microsoft.Jet.OLEDB.4.0";
inline constexpr char SqlServerProviderName[] = "SQLOLEDB.1";
inline constexpr char OracleProviderName[] = "MSDAORA.1";
inline constexpr char OracleNativeProviderName[] = "ORAOLEDB.ORACLE.1";
inline constexpr char OdbcProviderName[] = "MSDASQL.1";

/// How long a server may keep the program waiting.
struct ConnectionTimeouts {
    int ConnectSeconds = 15;
    /// 0 for no limit.
    int CommandSeconds = 0;
};

class ConnectionOptions {
public:
    /// Throws Error on a malformed string, without quoting it: it may hold a password.
    explicit ConnectionOptions(const QString& connectionString);

    /// Keys ignore letter case and the last of a repeated key counts. Empty when absent.
    QString Get(const QString& key) const;

    ConnectionTimeouts Timeouts;

private:
    QList<std::pair<QString, QString>> FPairs;
};

/// A value (a path, a password) as it must stand in a connection string: quoted only where it has to be.
QString QuoteConnectionValue(const QString& value);

/// The connection string of an embedded database file.
QString EmbeddedConnectionString(const QString& path, const QString& password = {});

} // namespace zorvik
