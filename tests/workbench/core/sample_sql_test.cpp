#include "data/read_only_text.h"
#include "platform/text_file.h"
#include "support/testing.h"
#include "support/workbench/sample_installation.h"

#include <QDirIterator>

namespace zorvik {
namespace {

// The sample's reports and Word templates read their report set's own database. Were the same texts sent to a
// server, the check of read-only text would let every one of them through.
TEST(SampleSql, PassesTheServersReadOnlyCheck)
{
    const SampleInstallation installation;
    QStringList texts;
    for (QDirIterator files(installation.Path(), {"*.sql"}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();)
        texts.append(ReadTextFile(files.next()));
    for (Record field : installation.OpenSet()->Query("select X004 from A05 where X004 <> ''"))
        texts.append(field[0].AsString());
    EXPECT_GE(texts.size(), 8);
    for (const QString& sql : texts) {
        for (const SqlDialect dialect : {SqlDialect::TransactSql, SqlDialect::Oracle})
            EXPECT_EQ(ErrorOf([&] { RequireReadOnlyServerText(sql, dialect); }), "");
    }
}

} // namespace
} // namespace zorvik
