/*
 * Builds the semicolon-separated attribute string of an ODBC connection out of the connection
 * options, and masks passwords in texts that may quote it. The provider name picks one of three
 * layouts, and the INI file can override driver names and the TDS version. Both public functions
 * share one escaping rule, so a password is also found in the form in which it was written into
 * the string.
 */
#include "data/odbc/odbc_settings.h"

#include "platform/ini_file.h"
#include "platform/paths.h"

#include <QRegularExpression>
#include <QStringList>

namespace zorvik {
namespace {

QString Driver(const QString& key, const QString& fallback)
{
    return TIniFile(ProgramPath("KOLVA.INI")).ReadString("ODBC", key, fallback);
}

/// In braces wherever the value could otherwise pass for further attributes.
QString Escaped(QString value)
{
    // The last two alternatives catch a blank at either end. A closing brace inside is doubled:
    // p};1 becomes {p}};1}.
    static const QRegularExpression special(R"([;{}=]|^\s|\s$)");
    return value.contains(special) ? u'{' + value.replace("}", "}}") + u'}' : value;
}

} // namespace

QString OdbcConnectionString(const ConnectionOptions& options)
{
    QStringList attributes;
    const auto add = [&](const QString& key, const QString& value) {
        if (!value.isEmpty())
            attributes << key + u'=' + Escaped(value);
    };
    const QString provider = options.Get("Provider").toUpper();
    const QString source = options.Get("Data Source");
    if (provider == SqlServerProviderName) {
        add("DRIVER", Driver("SqlServerDriver", "FreeTDS"));
        add("SERVER", source.isEmpty() || source == "." || source.toLower() == "(local)" ? "localhost" : source);
        add("DATABASE", options.Get("Initial Catalog"));
        add("ClientCharset", "UTF-8");
        // Left to itself the driver tries one protocol version after another, each for the whole login time-out.
        add("TDS_Version", Driver("TdsVersion", "7.4"));
        if (options.Timeouts.CommandSeconds > 0)
            add("Timeout", QString::number(options.Timeouts.CommandSeconds));
    } else if (provider == OdbcProviderName) {
        add("DSN", source);
        // This text already consists of whole attributes; add would put braces round its
        // separators and make it one value.
        if (const QString extended = options.Get("Extended Properties"); !extended.isEmpty())
            attributes << extended;
    } else {
        add("DRIVER", Driver("OracleDriver", "Oracle"));
        add("DBQ", source);
    }
    add("UID", options.Get("User ID"));
    add("PWD", options.Get("Password"));
    return attributes.join(u';');
}

QString WithoutPasswords(QString text, const ConnectionOptions& options)
{
    // The branch reset (?| gives both alternatives group 1: the inside of a braced value, or the
    // characters up to the next semicolon.
    static const QRegularExpression attribute(R"((?:PWD|Password)\s*=\s*(?|\{((?:[^}]|\}\})*)\}|([^;]*)))",
                                              QRegularExpression::CaseInsensitiveOption);
    // With the escaped form first, {a;b} becomes *** as a whole instead of {***}.
    QStringList passwords = {Escaped(options.Get("Password")), options.Get("Password")};
    for (const QRegularExpressionMatch& match : attribute.globalMatch(options.Get("Extended Properties")))
        passwords << match.captured(1) << match.captured(1).replace("}}", "}");
    // Replacing an empty string would insert the stars between all characters.
    for (const QString& password : passwords)
        if (!password.isEmpty())
            text.replace(password, "***");
    return text;
}

} // namespace zorvik
