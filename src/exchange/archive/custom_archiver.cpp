#include "exchange/archive/custom_archiver.h"

#include "exchange/archive/archive_errors.h"
#include "exchange/archive/archive_stream.h"
#include "platform/format.h"
#include "platform/text_encoding.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace zorvik {
namespace {

constexpr QStringView EmptyFolderName = u".";
constexpr int FewestBlocksPerSegment = 3;

QString WithBackslashes(QString path)
{
    return path.replace('/', '\\');
}

} // namespace

TCustomArchiver::TCustomArchiver() : TCustomExtractor(CreateMessages()) {}

TCustomArchiver::~TCustomArchiver()
{
    CloseForDestruction();
}

void TCustomArchiver::SetMaxSegmentSize(int size)
{
    if (size > 0 && size < FewestBlocksPerSegment * BlockSize())
        throw EArchiver(Messages().MaxSegmentSizeTooSmall);
    FMaxSegmentSize = size;
}

void TCustomArchiver::CreateArchive()
{
    const auto flagFor = [this](TOption option, ArchiveFlag flag) { return Options.testFlag(option) ? flag : 0; };
    StartArchive(
        flagFor(oCompress, afCompressed) | flagFor(oCreateSolidArchives, afSolid) | flagFor(oCrypt, afEncrypted), {});
}

void TCustomArchiver::StartArchive(quint8 flags, const QByteArray& comment)
{
    Options &= ~oOpenSingleSegment;
    auto archiveId = static_cast<qint32>(GetTickCount());
    // The old form's segments must never pass for the new form's.
    if (FSolid && archiveId == FSolid->OuterHeader.ArchiveId)
        archiveId ^= 1;
    FHeader = {.Version = ArchiveFormat::Version,
               .ArchiveId = archiveId,
               .BlockSize = BlockSize(),
               .Segment = 1,
               .Flags = static_cast<quint8>(flags | afLastSegment),
               .Comment = comment};
    FHeader.EndOffset = GetHeaderSize();
    if (Options.testFlag(oEraseFirstDisk) && !FRepack && IsRemovableDrive(FNameParts.Drive)) {
        AskForNewDisk();
        FFileName = SegmentFileName(1);
    }
    if (FHeader.Has(afEncrypted) && !FKey)
        EnterCryptKey();

    CreateSegmentFile();
    if (Options.testFlag(oWriteSFXCode) || IsExeName(FFileName)) {
        SeekTo(*FStream, 0);
        WriteSFXCode();
        WriteHeader();
    }
}

void TCustomArchiver::WriteSFXCode()
{
    if (SFXGenerator)
        SFXGenerator->WriteSFXCodeTo(*FStream);
    else
        Raise(OnWriteSFXCode, *FStream);
}

void TCustomArchiver::AfterHeaderUpdate()
{
    if (SFXGenerator && IsExeName(FFileName)) {
        const qint64 position = Position();
        SFXGenerator->UpdateSFXTag(*FStream);
        MoveTo(position);
    }
    TCustomExtractor::AfterHeaderUpdate();
}

void TCustomArchiver::SetComment(const QString& text)
{
    Open();
    if (FHeader.ArchiveInfo.Count != 0 || FHeader.SegmentInfo.Count != 0)
        return;
    CheckWritable();
    FHeader.Comment = EncodeCp936(text);
    FHeader.EndOffset = GetHeaderSize();
    WriteHeader();
    FModified = true;
}

bool TCustomArchiver::AddDirectory(const QString& folder)
{
    bool added = false;
    RunOperation([&] {
        if (!IsDirectory(folder))
            return;
        const QScopedValueRollback base(FBaseFolder, AddTrailingBackslash(folder));
        if (FProgressTotal == 0)
            FProgressTotal = FolderSize(folder, Filter, Options.testFlag(oRecurseFolders));
        added = AddFolder(FBaseFolder);
    });
    return added;
}

bool TCustomArchiver::AddFolder(const QString& folder)
{
    const QStringList files = FilesMatching(folder, Filter);
    const QStringList folders = Options.testFlag(oRecurseFolders) ? SubFolders(folder) : QStringList();
    if (files.isEmpty() && folders.isEmpty() && Options.testFlag(oStoreEmptyFolders))
        return AddFile(folder + EmptyFolderName.toString());
    return std::ranges::all_of(files, [&](const QString& name) { return AddFile(folder + name); }) &&
           std::ranges::all_of(folders, [&](const QString& name) { return AddFolder(folder + name + '\\'); });
}

QString TCustomArchiver::StoredName(const QString& fileName) const
{
    const QString path = WithBackslashes(fileName);
    if (PathStorage == psWhole)
        return path;
    if (PathStorage == psNone || FBaseFolder.isEmpty())
        return NamePart(path);

    QString reference = WithBackslashes(FBaseFolder);
    if (Options.testFlag(oIncludeStartingDirectory))
        reference = FolderPart(RemoveTrailingBackslash(reference));
    const bool inside = reference.endsWith('\\') && path.startsWith(reference, Qt::CaseInsensitive);
    return inside ? path.mid(reference.size()) : path;
}

bool TCustomArchiver::AddFile(const QString& fileName)
{
    const bool emptyFolder = NamePart(fileName) == EmptyFolderName;
    bool exists = false;
    RunOperation([&] {
        CheckWritable();
        exists = emptyFolder || IsFile(fileName);
        if (!exists)
            return;
        OpenLastSegment();
        CheckWritable();
        BeginEntry(fileName);
        if (emptyFolder)
            AddEmptyFolderEntry();
        else
            AddSourceFile(fileName);
    });
    return exists;
}

void TCustomArchiver::BeginEntry(const QString& fileName)
{
    FEntry = {.Name = StoredName(fileName),
              .FileDate = GetFileDateTime(fileName),
              .Attributes = FileGetAttr(fileName),
              .Segment = FHeader.Segment,
              .Flags = efFile,
              .Size = static_cast<qint32>(std::min(GetFileSizeOf(fileName), ArchiveFormat::MaxOffset))};
}

void TCustomArchiver::AddEmptyFolderEntry()
{
    FEntry.Flags = efEmptyFolder | efComplete;
    MoveTo(FHeader.EndOffset);
    WriteFileEntry(FEntry);
    CommitEntry();
}

void TCustomArchiver::AddSourceFile(const QString& fileName)
{
    const qint64 size = FEntry.Size;
    if (FProgressTotal == 0)
        FProgressTotal = size;
    bool accept = true;
    Raise(OnAddFile, FEntry, accept);

    const double processed = FProcessedBytes;
    if (accept) {
        const QString& text = Messages().AddingFile;
        Announce(Format(text, NamePart(fileName), size), Format(text, fileName, size));
        if (TryEntry([&] { AddFileEntry(fileName, size); })) {
            NoteInFileList(FEntry);
            Raise(OnFileAdded, FEntry);
            return;
        }
    }
    FProcessedBytes = processed + size;
    ReportProgress();
}

void TCustomArchiver::AddFileEntry(const QString& fileName, qint64 size)
{
    const auto source =
        OpenFileStream(fileName, Options.testFlag(oSecureAccess) ? FileAccess::ReadDenyWrite : FileAccess::ReadShared);
    if (source->size() > ArchiveFormat::MaxOffset)
        throw EArchiverTooLarge();
    if (source->size() != size)
        throw EArchiver(QString("文件“%1”在加入压缩文件时被改动了。").arg(NamePart(fileName)));

    // A failed entry must leave no trace in the header that the next one writes.
    auto restoreHeader = qScopeGuard([this, header = FHeader] {
        if (FHeader.Segment == header.Segment)
            FHeader = header;
        else
            FHeader.SegmentInfo = {};
    });
    MoveTo(FHeader.EndOffset);
    WriteFileEntry(FEntry);
    WriteFileBlocks(*source);
    FEntry.Flags |= efComplete;
    RewriteEntry();
    FHeader.ArchiveInfo.Size += FEntry.Size;
    FHeader.ArchiveInfo.StoredSize += FEntry.StoredSize;
    CommitEntry();
    restoreHeader.dismiss();
    FProgressBasis += FEntry.StoredSize;
    ++FProcessedFiles;
}

void TCustomArchiver::RewriteEntry()
{
    const qint64 position = Position();
    MoveTo(FEntry.Offset);
    WriteBytes(*FStream, EncodeEntry(FEntry));
    MoveTo(position);
}

/// Makes what was written up to the current position part of the archive.
void TCustomArchiver::CommitEntry()
{
    FHeader.EndOffset = static_cast<qint32>(Position());
    ++FHeader.ArchiveInfo.Count;
    ++FHeader.SegmentInfo.Count;
    WriteHeader();
    FModified = true;
}

void TCustomArchiver::WriteFileBlocks(QIODevice& source)
{
    const QScopedValueRollback writing(FWritingBlocks, true);
    if (FHeader.Has(afEncrypted) || Options.testFlag(oEncryptFiles))
        FEntry.Flags |= efEncrypted;
    PrepareBuffers();
    for (int done = 0; done < FEntry.Size;) {
        const int size = std::min(FHeader.BlockSize, FEntry.Size - done);
        ReadBytes(source, std::span(FInputBuffer).first(size));
        WriteBlock(size, done);
        done += size;
        FProcessedBytes += size;
        ReportProgress();
    }
}

/// Writes the `size` bytes in the input buffer, which stand at `dataOffset` in their file.
void TCustomArchiver::WriteBlock(int size, int dataOffset)
{
    std::span<char> buffer = FInputBuffer;
    QByteArrayView data(buffer.data(), size);
    if (FHeader.Has(afCompressed)) {
        const auto length = CompressBlock(FOutputBuffer, data);
        if (!length)
            throw EArchiverCompress(Messages().CouldNotCompressBlock);
        if (*length < size) {
            buffer = FOutputBuffer;
            data = {buffer.data(), *length};
        }
    }
    const bool compressed = data.size() < size;
    const quint32 checksum = BlockChecksum(data);
    if (FEntry.Has(efEncrypted)) {
        if (!FKey)
            EnterCryptKey();
        const auto length = CryptBlock(buffer, data);
        if (!length)
            throw EArchiverCompress(Messages().CouldNotCompressBlock);
        data = {buffer.data(), *length};
    }

    const auto length = static_cast<qint32>(data.size());
    const qint32 stored = length + ArchiveFormat::BlockHeadSize;
    if (qint64{FEntry.StoredSize} + stored > ArchiveFormat::MaxOffset)
        throw EArchiverTooLarge();
    if (CheckSegmentSpace(stored))
        FEntry.DataOffset = dataOffset;
    CheckAddressable(stored);
    WriteInt32(*FStream, compressed ? length : -length);
    WriteInt32(*FStream, static_cast<qint32>(checksum));
    WriteBytes(*FStream, data);

    FEntry.SegmentSize += size;
    FEntry.SegmentStoredSize += stored;
    FEntry.StoredSize += stored;
    FHeader.SegmentInfo.Size += size;
    FHeader.SegmentInfo.StoredSize += stored;
}

std::optional<qsizetype> TCustomArchiver::CompressBlock(std::span<char> dest, QByteArrayView source)
{
    return OnCompressBlock ? OnCompressBlock(dest, source, CompressionLevel) : CopyBlock(dest, source);
}

std::optional<qsizetype> TCustomArchiver::CryptBlock(std::span<char> dest, QByteArrayView source)
{
    return OnCryptBlock ? OnCryptBlock(dest, source) : CopyBlock(dest, source);
}

} // namespace zorvik
