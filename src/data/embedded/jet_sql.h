// Translates the Jet dialect of the program's statements and of users' report queries into SQLite's
// (docs/embedded-sql.md).
#pragma once

#include <QString>

#include <vector>

namespace zorvik {

/// What "a & b" turns into; whoever runs the translated text supplies it.
inline constexpr char JoinFunction[] = "jet_join";

struct JetStatement {
    enum class Kind {
        /// Begins as a query does; only these are tried in read-only mode.
        Select,
        /// Sql creates Table.
        CreateTable,
        /// Sql is the SELECT whose rows make the new Table.
        SelectInto,
        /// Sql is the new definition, name included, of Column of Table.
        AlterColumn,
        Other,
    };

    Kind Type = Kind::Other;
    QString Sql;
    QString Table;
    QString Column;
};

/// One entry for each statement of the text. Throws Error for transaction statements, which only the connection
/// may issue.
std::vector<JetStatement> TranslateJetSql(const QString& sql);

} // namespace zorvik
