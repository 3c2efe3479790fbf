// check-read-only: reads the statements that the stand-in servers logged during a test run (ZORVIK_STATEMENT_LOG)
// and puts each through the check of read-only text, as its server's dialect reads it. Fails when a statement that
// was sent read-only would be refused: the check would then stop a query that the program needs.

#include "data/read_only_text.h"
#include "platform/error.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QStringList>

#include <iostream>

namespace {

/// "\\r", "\\n", "\\t" and "\\\\" back into what they stand for.
QString Unescaped(QStringView text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\' || i + 1 == text.size()) {
            plain += text[i];
            continue;
        }
        const QChar next = text[++i];
        plain += next == u'r' ? QChar(u'\r') : next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next;
    }
    return plain;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace zorvik;
    const QCoreApplication application(argc, argv);
    const QStringList files = QCoreApplication::arguments().mid(1);
    if (files.isEmpty()) {
        std::cerr << "用法：check-read-only LOG...\n";
        return 2;
    }
    QSet<QString> seen;
    int readOnly = 0, others = 0, refusedReadOnly = 0, refusedOthers = 0;
    for (const QString& name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            std::cerr << "check-read-only: 无法打开 " << name.toStdString() << '\n';
            return 2;
        }
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).chopped(1);
            if (seen.contains(line))
                continue;
            seen.insert(line);
            const QStringList parts = line.split(u'\t');
            if (parts.size() != 3)
                continue;
            const SqlDialect dialect = parts[0] == "Oracle" ? SqlDialect::Oracle : SqlDialect::TransactSql;
            const bool sentReadOnly = parts[1] == "1";
            (sentReadOnly ? readOnly : others)++;
            try {
                RequireReadOnlyServerText(Unescaped(parts[2]), dialect);
            } catch (const Error& error) {
                (sentReadOnly ? refusedReadOnly : refusedOthers)++;
                if (sentReadOnly)
                    std::cout << parts[0].toStdString() << ": " << MessageOf(error).simplified().toStdString() << '\n';
            }
        }
    }
    std::cout << "read-only: " << readOnly << " different statements, " << refusedReadOnly << " refused; "
              << "others: " << others << ", " << refusedOthers << " would be refused were they read-only\n";
    return refusedReadOnly == 0 ? 0 : 1;
}
