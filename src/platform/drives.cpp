#include "platform/drives.h"

#include <QFile>
#include <QStorageInfo>
#include <QtEndian>

#include <algorithm>
#include <vector>

namespace zorvik {
namespace {

const Drives* installedDrives = nullptr;

/// A node of a version resource: three 16-bit words, a UTF-16 key, a value and child nodes, each aligned to 4 bytes.
struct VersionNode {
    static constexpr qsizetype HeadSize = 6;

    QString Key;
    QByteArray Body; ///< the value, then the children
    qsizetype ValueSize = 0;
};

qsizetype Aligned(qsizetype offset)
{
    return (offset + 3) / 4 * 4;
}

quint16 WordAt(const QByteArray& bytes, qsizetype offset)
{
    return offset + 2 <= bytes.size() ? qFromLittleEndian<quint16>(bytes.constData() + offset) : 0;
}

QString TextAt(const QByteArray& bytes, qsizetype offset)
{
    QString text;
    for (; WordAt(bytes, offset) != 0; offset += 2)
        text += QChar(WordAt(bytes, offset));
    return text;
}

std::vector<VersionNode> Children(const VersionNode& parent)
{
    std::vector<VersionNode> nodes;
    for (qsizetype at = Aligned(parent.ValueSize); WordAt(parent.Body, at) >= VersionNode::HeadSize;) {
        const QByteArray bytes = parent.Body.mid(at, WordAt(parent.Body, at));
        const QString key = TextAt(bytes, VersionNode::HeadSize);
        nodes.push_back({key, bytes.mid(Aligned(VersionNode::HeadSize + 2 * (key.size() + 1))), WordAt(bytes, 2)});
        at += Aligned(bytes.size());
    }
    return nodes;
}

VersionNode Child(const VersionNode& parent, const QString& key)
{
    const auto nodes = Children(parent);
    const auto found = std::ranges::find_if(
        nodes, [&](const VersionNode& node) { return node.Key.compare(key, Qt::CaseInsensitive) == 0; });
    return found != nodes.end() ? *found : VersionNode();
}

/// The resource is found by its key, which spares a walk through the program's section tables.
VersionNode FindVersionResource(const QString& path)
{
    constexpr qint64 LargestProgram = 16 * 1024 * 1024;
    const QString rootKey = "VS_VERSION_INFO";
    QByteArray pattern;
    for (const QChar letter : rootKey)
        pattern.append(letter.toLatin1()).append('\0');

    QFile file(path);
    const QByteArray program = file.open(QIODevice::ReadOnly) ? file.read(LargestProgram) : QByteArray();
    const qsizetype start = program.indexOf(pattern) - VersionNode::HeadSize;
    return start < 0 ? VersionNode() : Child({.Body = program.mid(start, WordAt(program, start))}, rootKey);
}

} // namespace

QString Drives::RootFolder(const QString&) const
{
    return {};
}

bool Drives::IsRemovable(const QString&) const
{
    return false;
}

std::optional<DiskSpace> Drives::Space(const QString& folder) const
{
    const QStorageInfo disk(folder);
    if (!disk.isValid() || !disk.isReady())
        return std::nullopt;
    return DiskSpace{static_cast<double>(disk.bytesTotal()), static_cast<double>(disk.bytesAvailable())};
}

QMap<QString, QString> Drives::VersionStrings(const QString& path) const
{
    const VersionNode root = FindVersionResource(path);
    const QByteArray translation = Child(Child(root, "VarFileInfo"), "Translation").Body;
    const QString table = QString::asprintf("%04x%04x", WordAt(translation, 0), WordAt(translation, 2));
    QMap<QString, QString> strings;
    for (const VersionNode& node : Children(Child(Child(root, "StringFileInfo"), table)))
        strings[node.Key] = TextAt(node.Body, 0);
    return strings;
}

const Drives& CurrentDrives()
{
    static const Drives system;
    return installedDrives ? *installedDrives : system;
}

void InstallDrives(const Drives* drives)
{
    installedDrives = drives;
}

} // namespace zorvik
