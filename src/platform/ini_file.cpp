#include "platform/ini_file.h"

#include "platform/error.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/text_file.h"

#include <QFile>
#include <QHash>

#include <optional>

namespace zorvik {
namespace {

/// A section heading (no key) or a setting, with the index of its line.
struct Entry {
    QString Section;
    QString Key;
    QString Value;
    qsizetype Line = 0;
};

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString Unquoted(const QString& value)
{
    const bool quoted = value.size() >= 2 && value.front() == value.back() && (value[0] == '"' || value[0] == '\'');
    return quoted ? value.mid(1, value.size() - 2) : value;
}

QList<Entry> Parse(const QStringList& lines)
{
    QList<Entry> entries;
    QString section;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString line = lines[index].trimmed();
        if (line.startsWith('[') && line.contains(']')) {
            section = line.mid(1, line.lastIndexOf(']') - 1).trimmed();
            entries.append({section, {}, {}, index});
        } else if (const qsizetype equals = line.indexOf('='); equals > 0 && !line.startsWith(';')) {
            entries.append({section, line.left(equals).trimmed(), Unquoted(line.mid(equals + 1).trimmed()), index});
        }
    }
    return entries;
}

/// Settings are read for every page of every unit, so a file is parsed again only when its bytes have changed.
QList<Entry> Load(const QString& path)
{
    struct Parsed {
        QByteArray Bytes;
        QList<Entry> Entries;
    };
    static QHash<QString, Parsed> cache;

    QFile file(ResolvePath(path));
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    Parsed& parsed = cache[path];
    if (parsed.Bytes != bytes)
        parsed = {bytes, Parse(SplitLines(DecodeTextFile(bytes)))};
    return parsed.Entries;
}

std::optional<Entry> Find(const QList<Entry>& entries, const QString& section, const QString& key)
{
    for (const Entry& entry : entries) {
        if (!entry.Key.isEmpty() && SameName(entry.Key, key.trimmed()) && SameName(entry.Section, section))
            return entry;
    }
    return std::nullopt;
}

std::optional<qsizetype> LastLineOf(const QList<Entry>& entries, const QString& section)
{
    std::optional<qsizetype> line;
    for (const Entry& entry : entries) {
        if (SameName(entry.Section, section))
            line = entry.Line;
    }
    return line;
}

} // namespace

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& fallback) const
{
    const std::optional<Entry> entry = Find(Load(FFileName), section, key);
    return entry ? entry->Value : fallback;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int fallback) const
{
    return ParseInteger(ReadString(section, key)).value_or(fallback);
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool fallback) const
{
    const QString value = ReadString(section, key);
    if (SameName(value, "true") || SameName(value, "false"))
        return SameName(value, "true");
    return ParseInteger(value).value_or(fallback) != 0;
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    QStringList keys;
    for (const Entry& entry : Load(FFileName)) {
        if (!entry.Key.isEmpty() && SameName(entry.Section, section))
            keys.append(entry.Key);
    }
    return keys;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) const
{
    if (value.contains('\r') || value.contains('\n'))
        throw Error(QString("设置项“%1”的值不能包含换行。").arg(key));
    const QString stored = Unquoted(value.trimmed()) == value ? value : '"' + value + '"';

    QStringList lines = FileExists(FFileName) ? SplitLines(ReadTextFile(FFileName)) : QStringList();
    const QList<Entry> entries = Parse(lines);
    if (const std::optional<Entry> entry = Find(entries, section, key))
        lines[entry->Line] = entry->Key + '=' + stored;
    else if (const std::optional<qsizetype> last = LastLineOf(entries, section))
        lines.insert(*last + 1, key + '=' + stored);
    else
        lines << '[' + section + ']' << key + '=' + stored;
    WriteTextFile(FFileName, JoinLines(lines));
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value) const
{
    WriteString(section, key, QString::number(value));
}

} // namespace zorvik
