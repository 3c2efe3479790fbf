/*
 * Packs a folder into a single archive and extracts one again, treating the first failure as the
 * end of the work. Packing writes under a temporary name and moves the closed archive to its
 * target as the last step. Unpacking first sets the archive's events, which detect clashing names
 * and either refuse questions or note the failure, and then runs the extraction and reports what
 * was noted.
 */
#include "exchange/archive/folder_archive.h"

#include "exchange/archive/archive_errors.h"
#include "exchange/archive/exchange_archive.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QUuid>

namespace zorvik {
namespace {

// The handlers throw because LocateSegment and LocateLastSegment repeat their question until a
// file fits; one that merely returned would be called over and over.
void RefuseQuestions(TExchangeArchive& archive)
{
    archive.ErrorAction = eaAbort;
    archive.RestoreAction = raOverwrite;
    archive.OnRequestCryptKey = [](QString&) { throw EArchiver("压缩文件已加密，需要口令才能解压。"); };
    archive.OnLocateSegment = [](int segment, QString&) {
        throw EArchiver(Format("找不到压缩文件的第 %d 个分割文件。", segment));
    };
    archive.OnLocateLastSegment = [](QString&) { throw EArchiver("找不到压缩文件的最后一个分割文件。"); };
}

/// A full disk or a mistyped key is no reason to ask the sender for another file.
QString FailureText(const std::exception& error, const TFileEntry& entry)
{
    const bool damaged = dynamic_cast<const EArchiverDamaged*>(&error) ||
                         dynamic_cast<const EArchiverBadCRC*>(&error) ||
                         dynamic_cast<const EArchiverUncompress*>(&error);
    return damaged ? QString("压缩文件已损坏，其中的“%1”无法读取，不能使用这个文件。").arg(entry.Name)
                   : QString("无法解压“%1”：%2").arg(entry.Name, MessageOf(error));
}

} // namespace

void PackFolder(const QString& folder, const QString& archiveName)
{
    if (!IsDirectory(folder))
        throw EArchiver(QString("找不到文件夹“%1”。").arg(folder));
    const QString target = QFileInfo(ResolvePath(archiveName)).absoluteFilePath();
    // The temporary file lies beside the target, so inside the folder it would be packed into
    // itself.
    if (IsWithinFolder(target, folder))
        throw EArchiver("不能把压缩文件保存在要压缩的文件夹中。");

    const QString aside = FolderPart(target) + '~' + QUuid::createUuid().toString(QUuid::Id128) + ".tmp";
    // Declared before the archive and so run after the archive's destructor, when the file is no
    // longer held open.
    const auto removeAside = qScopeGuard([&] { RemoveFile(aside); });
    TExchangeArchive archive;
    archive.CompressionLevel = clMaximum;
    archive.ErrorAction = eaAbort;
    archive.Options |= oNoSpanning;
    archive.SetFileName(aside);
    if (!archive.AddDirectory(folder))
        throw EArchiver(QString("文件夹“%1”中有文件无法加入压缩文件。").arg(folder));
    archive.Close();
    MoveIntoPlace(aside, target);
}

void UnpackArchive(const QString& archiveName, const QString& folder, UnpackQuestions questions)
{
    // Opening a name that doesn't exist would create an archive.
    if (!IsFile(archiveName))
        throw EArchiver(QString("找不到文件“%1”。").arg(archiveName));

    // The handlers below refer to these two, so they are declared first and outlive the archive.
    QSet<QString> destinations;
    QString failure;
    TExchangeArchive archive;
    archive.SetFileName(archiveName);
    archive.ExtractPath = folder;
    archive.OnExtractFile = [&](const TFileEntry& entry, QString& destPath, bool&) {
        // Case is folded because "A.txt" and "a.txt" are one file on Windows. Folders may occur
        // twice, but a file may not take a name already used.
        const QString destination = (destPath + NamePart(entry.Name)).toCaseFolded();
        if (entry.Has(efFile) && destinations.contains(destination))
            throw EArchiver(QString("压缩文件中有两个名为“%1”的文件。").arg(entry.Name));
        destinations.insert(destination);
    };
    if (questions == UnpackQuestions::None) {
        RefuseQuestions(archive);
    } else {
        // A folder that lacks an entry is of no use, so asking whether to go on past it would change nothing.
        archive.OnError = [&](const std::exception& error, const TFileEntry& entry, TErrorAction& action) {
            failure = FailureText(error, entry);
            action = eaAbort;
        };
    }

    try {
        archive.ExtractFiles();
    } catch (const SilentAbort&) {
        // Without a noted failure the user cancelled, and the abort passes on unchanged. Otherwise
        // the noted text is thrown after the archive is closed.
        if (failure.isEmpty())
            throw;
    }
    archive.Close();
    if (!failure.isEmpty())
        throw EArchiver(failure);
}

} // namespace zorvik
