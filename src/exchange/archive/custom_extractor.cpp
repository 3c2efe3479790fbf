#include "exchange/archive/custom_extractor.h"

#include "exchange/archive/archive_dialogs.h"
#include "exchange/archive/archive_errors.h"
#include "exchange/archive/archive_stream.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/text_encoding.h"

#include <QFileInfo>
#include <QScopedValueRollback>

#include <algorithm>
#include <cstdlib>

namespace zorvik {
namespace {

/// The longest path a system can hold; it also bounds the work that one stored name can cause.
constexpr int LongestName = 4096;

QStringList Components(const QString& path)
{
    return QString(path).replace('\\', '/').split('/', Qt::SkipEmptyParts);
}

void SetReadOnly(QFile& file, bool readOnly)
{
    const auto writers = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
    file.setPermissions(readOnly ? file.permissions() & ~writers : file.permissions() | QFile::WriteOwner);
}

} // namespace

TCustomExtractor::TCustomExtractor() : TCustomExtractor(CreateMessages()) {}

TCustomExtractor::TCustomExtractor(std::unique_ptr<TExtrMessages> messages) : TArchiveRoot(std::move(messages)) {}

TCustomExtractor::~TCustomExtractor()
{
    CloseForDestruction();
}

void TCustomExtractor::StartOperation()
{
    FOverwriteAll = false;
    TArchiveRoot::StartOperation();
}

void TCustomExtractor::AfterOpen()
{
    if (!FHeader.Comment.isEmpty())
        Raise(OnShowComment, DecodeCp936(FHeader.Comment));
    if (FHeader.Has(afSolid))
        OpenSolid();
    TArchiveRoot::AfterOpen();
    if (Options.testAnyFlags(oEnumerateAfterOpen | oMaintainFileDirectory)) {
        const QScopedValueRollback range(FProgressRange, ProgressRange::UpperHalf);
        const QScopedValueRollback total(FProgressTotal);
        const QScopedValueRollback processed(FProcessedBytes);
        EnumerateFiles();
    }
}

void TCustomExtractor::BeforeClose()
{
    if (FSolid)
        ReleaseSolid();
    TArchiveRoot::BeforeClose();
}

void TCustomExtractor::ForEachEntry(const std::function<void()>& visit)
{
    FProgressTotal = FProgressBasis;
    FProcessedBytes = 0;
    FProcessedFiles = 0;
    if (!SingleSegment())
        OpenSegment(1);
    CheckHeader();
    qint64 count = 0;
    for (;; ++count) {
        while (CheckSegmentEnd()) {
        }
        if (AtEndOfData())
            break;
        ReadFileEntry(FEntry);
        visit();
    }
    // Nothing else would show that a bent end offset has cut whole entries off.
    if (!SingleSegment() && count != FHeader.ArchiveInfo.Count)
        throw EArchiverDamaged();
}

void TCustomExtractor::EnumerateFiles()
{
    RunOperation([this] {
        ClearFileList();
        Announce(Messages().LoadingArchiveContnent, Messages().LoadingArchiveContnent);
        ForEachEntry([this] {
            NoteInFileList(FEntry);
            SkipFile(FEntry.Offset);
            if (!FEntry.Has(efEmptyFolder) || Options.testFlag(oShowEmptyFolders))
                Raise(OnEnumeration, FEntry);
        });
    });
}

void TCustomExtractor::ExtractFiles()
{
    if (ExtractPath.isEmpty())
        throw EArchiver(Messages().NeedExtractPath);
    RunOperation([this] { ForEachEntry([this] { ExtractCurrentEntry(); }); });
}

void TCustomExtractor::ExtractEntryTo(int segment, qint32 offset, const QString& destFileName, double totalSize)
{
    RunOperation([&] {
        FProgressTotal = totalSize;
        OpenSegment(segment);
        MoveTo(offset);
        ReadFileEntry(FEntry);
        ExtractFile(TFileEntry(FEntry), destFileName);
    });
}

void TCustomExtractor::ExtractCurrentEntry()
{
    if (FEntry.Name.size() > LongestName)
        throw EArchiverDamaged();
    const TFileEntry entry = FEntry;
    QString destPath = GetDestPath(entry);
    bool accept = true;
    Raise(OnExtractFile, entry, destPath, accept);
    if (accept)
        ExtractFile(entry, AddTrailingBackslash(destPath) + NamePart(entry.Name));
    else
        SkipFile(entry.Offset);
}

QString TCustomExtractor::GetDestPath(const TFileEntry& entry) const
{
    if (!Options.testFlag(oRestorePath))
        return ExtractPath;
    QString path = AddTrailingBackslash(ExtractPath);
    for (const QString& folder : Components(FolderPart(entry.Name).mid(DrivePart(entry.Name).size()))) {
        if (IsPlainFileName(folder))
            path += folder + '\\';
    }
    return path;
}

void TCustomExtractor::ExtractFile(const TFileEntry& entry, const QString& destFileName)
{
    if (!ShouldRestore(entry, destFileName)) {
        SkipFile(entry.Offset);
        return;
    }
    const QString& text = Messages().ExtractingFile;
    Announce(Format(text, NamePart(destFileName), entry.Size), Format(text, destFileName, entry.Size));

    const double processed = FProcessedBytes;
    if (!TryEntry([&] { RestoreEntry(entry, destFileName); })) {
        FProcessedBytes = processed;
        // The record of the segment the failure happened in, which need not be the entry's first.
        SkipFile(FEntry.Offset);
    }
}

bool TCustomExtractor::ShouldRestore(const TFileEntry& entry, const QString& destFileName)
{
    if (!IsFile(destFileName))
        return RestoreAction != raExistingOnly && RestoreAction != raUpdateExisting;
    switch (RestoreAction) {
    case raSkip:
        return false;
    case raUpdate:
    case raUpdateExisting:
        return GetFileDateTime(destFileName) < entry.FileDate;
    case raAsk:
        return FOverwriteAll || AskToOverwrite(entry, destFileName);
    case raOverwrite:
    case raExistingOnly:
        break;
    }
    return true;
}

bool TCustomExtractor::AskToOverwrite(const TFileEntry& entry, const QString& destFileName)
{
    const auto pause = PauseTiming();
    const int answer = QueryOverwrite({.ExistingName = ShortenPath(destFileName, ShownNameLength),
                                       .EntryName = ShortenPath(entry.Name, ShownNameLength),
                                       .ExistingSize = GetFileSizeOf(destFileName),
                                       .EntrySize = entry.Size,
                                       .ExistingDate = GetFileDateTime(destFileName),
                                       .EntryDate = entry.FileDate});
    if (answer == idCancel)
        throw SilentAbort();
    FOverwriteAll = answer == idYesToAll;
    return answer == idYes || FOverwriteAll;
}

void TCustomExtractor::RefuseLinks(const QString& destination) const
{
    // The folder the caller named may be a link; nothing that a stored name adds to it may.
    const QString root = AddTrailingBackslash(ExtractPath);
    const QString trusted = !root.isEmpty() && destination.startsWith(root) ? root : FolderPart(destination);
    QString path = LocalPath(trusted);
    for (const QString& name : Components(destination.mid(trusted.size()))) {
        path = JoinPath(path, name);
        const QFileInfo found(path);
        if (found.isSymLink())
            throw EArchiver(QString("“%1”是符号链接，不能向其中解压文件。").arg(path));
        if (!found.exists())
            break;
    }
}

void TCustomExtractor::RestoreEntry(const TFileEntry& entry, const QString& destFileName)
{
    const QString folder = FolderPart(destFileName);
    if (entry.Has(efFile) && !IsPlainFileName(NamePart(destFileName)))
        throw EArchiver(QString("“%1”不是有效的文件名。").arg(entry.Name));
    RefuseLinks(entry.Has(efFile) ? destFileName : folder);
    CreateFolderPath(folder);
    if (!IsDirectory(folder))
        throw Error(Messages().CannotCreateDir);
    if (entry.Has(efEmptyFolder))
        return;

    // A lone segment holds only a stretch of the file; the other stretches must stay.
    const bool patch = SingleSegment() && IsFile(destFileName) && (entry.DataOffset != 0 || !entry.Has(efComplete));
    if (patch) {
        QFile existing(LocalPath(destFileName));
        SetReadOnly(existing, false);
    }
    auto file = OpenFileStream(destFileName, patch ? FileAccess::ReadWrite : FileAccess::Create);
    ReadFileBlocks(*file);
    ++FProcessedFiles;
    if (const QDateTime date = FromFileDate(entry.FileDate); date.isValid())
        file->setFileTime(date, QFile::FileModificationTime);
    if (IsReadOnlyAttribute(entry.Attributes))
        SetReadOnly(*file, true);
    file.reset();
    Raise(OnFileExtracted, entry, folder);
}

void TCustomExtractor::ReadFileBlocks(QIODevice& dest)
{
    qint64 done = SingleSegment() ? FEntry.DataOffset : 0;
    SeekTo(dest, done);
    do {
        if (FEntry.DataOffset != done)
            throw EArchiverDamaged();
        PrepareBuffers();
        const qint64 end = Position() + FEntry.SegmentStoredSize;
        while (Position() < end) {
            const QByteArrayView block = ReadBlock(end - Position());
            if (block.isEmpty() || block.size() != std::min<qint64>(FHeader.BlockSize, FEntry.Size - done))
                throw EArchiverDamaged();
            WriteBytes(dest, block);
            done += block.size();
            ReportProgress();
        }
        if (done - FEntry.DataOffset != FEntry.SegmentSize || (FEntry.Has(efComplete) && done != FEntry.Size))
            throw EArchiverDamaged();
    } while (FollowEntry());
}

QByteArrayView TCustomExtractor::ReadBlock(qint64 storedLeft)
{
    const qint64 signedSize = ReadInt32(*FStream);
    const auto checksum = static_cast<quint32>(ReadInt32(*FStream));
    const qint64 size = std::abs(signedSize);
    if (size > std::ssize(FInputBuffer) || size + ArchiveFormat::BlockHeadSize > storedLeft)
        throw EArchiverDamaged();
    ReadBytes(*FStream, std::span(FInputBuffer).first(size));
    FProcessedBytes += size + ArchiveFormat::BlockHeadSize;

    QByteArrayView data(FInputBuffer.data(), size);
    if (FEntry.Has(efEncrypted)) {
        if (!FKey)
            RequestCryptKey();
        const auto length = DecryptBlock(FInputBuffer, data);
        if (!length || BlockChecksum({FInputBuffer.data(), *length}) != checksum)
            throw EArchiverBadKey(Messages().BadKey);
        data = {FInputBuffer.data(), *length};
    } else if (BlockChecksum(data) != checksum) {
        throw EArchiverBadCRC(Messages().BadCRC);
    }
    if (signedSize < 0)
        return data;

    const auto length = UncompressBlock(std::span(FOutputBuffer).first(FHeader.BlockSize), data);
    if (!length)
        throw EArchiverUncompress(Messages().CouldNotUncompressBlock);
    return {FOutputBuffer.data(), *length};
}

bool TCustomExtractor::FollowEntry()
{
    if (FEntry.Has(efComplete) || SingleSegment())
        return false;
    FEntryTorn = true;
    const TFileEntry previous = FEntry;
    if (!CheckSegmentEnd())
        throw EArchiverDamaged();
    ReadFileEntry(FEntry);
    if (FEntry.Name != previous.Name || FEntry.Size != previous.Size || FEntry.FileDate != previous.FileDate)
        throw EArchiver(Messages().WrongNextSegment);
    FEntryTorn = false;
    return true;
}

void TCustomExtractor::SkipFile(qint32 offset)
{
    MoveTo(offset);
    ReadFileEntry(FEntry);
    const qint16 segment = FEntry.Segment;
    do {
        MoveTo(Position() + FEntry.SegmentStoredSize);
        FProcessedBytes += FEntry.SegmentStoredSize;
    } while (FollowEntry());
    FEntry.Segment = segment;
    FEntry.Offset = offset;
    ++FProcessedFiles;
    ReportProgress();
}

std::optional<qsizetype> TCustomExtractor::CopyBlock(std::span<char> dest, QByteArrayView source)
{
    if (source.size() > std::ssize(dest))
        return std::nullopt;
    if (dest.data() != source.data())
        std::ranges::copy(source, dest.begin());
    return source.size();
}

std::optional<qsizetype> TCustomExtractor::UncompressBlock(std::span<char> dest, QByteArrayView source)
{
    return OnUncompressBlock ? OnUncompressBlock(dest, source) : CopyBlock(dest, source);
}

std::optional<qsizetype> TCustomExtractor::DecryptBlock(std::span<char> dest, QByteArrayView source)
{
    return OnDecryptBlock ? OnDecryptBlock(dest, source) : CopyBlock(dest, source);
}

} // namespace zorvik
