/*
 * Opens, checks and closes an archive file, and reads and writes its header and entry records.
 * Open remembers the name in FSaved, opens or creates the file, lets a handler refuse it and only
 * then sets FOpen; Close undoes this and puts the name back. FOpen and FStream are separate
 * states, since an open archive may be without its stream for a while. Positions count from
 * FStartOffset, where the archive begins in its file, and MoveTo adds it.
 */
#include "exchange/archive/archive_root.h"

#include "exchange/archive/archive_errors.h"
#include "exchange/archive/archive_stream.h"
#include "platform/format.h"
#include "platform/guard.h"

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>

namespace zorvik {

TArchiveRoot::TArchiveRoot() : TArchiveRoot(CreateMessages()) {}

TArchiveRoot::TArchiveRoot(std::unique_ptr<TMessages> messages) : FMessages(std::move(messages)) {}

TArchiveRoot::~TArchiveRoot()
{
    CloseForDestruction();
}

void TArchiveRoot::CloseForDestruction() noexcept
{
    // Silences OnClearFileList and OnAfterClose, while OnBeforeClose is still raised. Errors are
    // swallowed below because an exception leaving a noexcept function ends the program.
    FDestroying = true;
    RunIgnoringErrors([this] { Close(); });
}

void TArchiveRoot::SetFileName(const QString& fileName)
{
    // FFileName can differ from the name the archive was opened by. Setting that earlier name
    // again must not close it.
    if (fileName == FFileName || (FOpen && fileName == FSaved.FileName))
        return;
    // Close comes first, because it puts the saved name back and would overwrite the new one.
    Close();
    UseArchiveName(fileName);
}

void TArchiveRoot::UseArchiveName(const QString& fileName)
{
    FFileName = fileName;
    FNameParts = SplitArchiveName(fileName);
    // Kept apart because the base in FNameParts has lost a trailing number: a first segment
    // "x-7.arc" couldn't be rebuilt from "x".
    FFirstSegmentName = NamePart(fileName);
}

QString TArchiveRoot::SegmentFileName(int number) const
{
    return number == 1 ? FNameParts.Drive + FNameParts.Folder + FFirstSegmentName : FNameParts.FurtherSegment(number);
}

void TArchiveRoot::SetBlockSize(int size)
{
    // A size out of range is ignored and the old one stays.
    if (size >= ArchiveFormat::MinBlockSize && size <= ArchiveFormat::MaxBlockSize)
        FBlockSize = size;
}

void TArchiveRoot::Open()
{
    if (FStream)
        return;
    // The archive is open but its stream was given up: only the file is opened again, without
    // events or another PrepareArchive.
    if (FOpen) {
        OpenArchiveFile();
        return;
    }

    FModified = false;
    FReadOnly = false;
    BeforeOpen();
    if (FFileName.isEmpty())
        throw EArchiver(Messages().FileNameNeeded);

    // Armed only after BeforeOpen, which fills the FSaved that the guard restores. FReadOnly keeps
    // Close from writing to the header, and the name is put back here because Close does so only
    // once FOpen is set.
    auto closeOnFailure = qScopeGuard([this] {
        // An archive that failed to open is left as it was found.
        FReadOnly = true;
        RunIgnoringErrors([this] { Close(); });
        UseArchiveName(FSaved.FileName);
    });
    if (IsFile(FFileName))
        OpenArchiveFile();
    else
        CreateArchive();
    bool accept = true;
    Raise(OnAcceptArchive, FHeader, accept);
    if (!accept)
        throw EArchiver(Messages().AcceptArchiveFailed);
    PrepareArchive();
    // Set before AfterOpen, so that a failure there goes through the full closing steps.
    FOpen = true;
    AfterOpen();
    closeOnFailure.dismiss();
}

void TArchiveRoot::Close()
{
    // A handler that calls Close during the closing events returns here at once.
    if (FClosing)
        return;
    const QScopedValueRollback closing(FClosing, true);
    const bool wasOpen = FOpen;
    {
        // Runs even when BeforeClose throws, so the stream and key never outlive a failed close.
        // The read-only mark needs the stream and is therefore written inside this block.
        const auto release = qScopeGuard([this] {
            FStream.reset();
            FKey.reset();
            FOpen = false;
        });
        if (wasOpen) {
            BeforeClose();
            MarkReadOnlyIfAsked();
        }
    }
    if (wasOpen)
        AfterClose();
}

void TArchiveRoot::BeforeOpen()
{
    ClearFileList();
    // Taken before the event, so a name that a handler sets there lasts only until the archive
    // closes.
    FSaved = {FFileName, Options, FMaxSegmentSize};
    Raise(OnBeforeOpen);
}

void TArchiveRoot::AfterOpen()
{
    Raise(OnAfterOpen);
}

void TArchiveRoot::BeforeClose()
{
    Raise(OnBeforeClose);
}

void TArchiveRoot::AfterClose()
{
    UseArchiveName(FSaved.FileName);
    ClearFileList();
    if (!FDestroying)
        Raise(OnAfterClose);
}

void TArchiveRoot::CreateArchive()
{
    throw EArchiver(Messages().CanNotCreateArchive);
}

void TArchiveRoot::OpenArchiveFile()
{
    // Gives up the old stream's lock first; it could otherwise block opening the same file again.
    FStream.reset();
    const QString path = PathOf(FFileName);
    FStartOffset = CheckStartOffset(FFileName);
    // A file that can't be opened in the wanted mode gets a second try for reading alone. Only
    // that attempt's error reaches the caller.
    if (IsReadOnlyAttribute(FileGetAttr(path)) ||
        !RunIgnoringErrors([&] { FStream = OpenFileStream(path, GetOpenMode()); })) {
        FStream = OpenFileStream(path, FileAccess::ReadDenyWrite);
    }

    // A stream left behind by a bad header would make the next Open believe that its work was
    // done.
    auto closeOnFailure = qScopeGuard([this] { FStream.reset(); });
    CheckHeader();
    closeOnFailure.dismiss();
    // One read-only segment makes the whole archive so.
    FReadOnly = FReadOnly || !FStream->isWritable() || FHeader.Has(afReadOnly);
}

void TArchiveRoot::CreateArchiveFile(FileAccess access)
{
    FStream.reset();
    CreateFolderPath(FolderPart(FFileName));
    // Must be known before WriteHeader, which seeks by it.
    FStartOffset = CheckStartOffset(FFileName);
    FStream = OpenFileStream(PathOf(FFileName), access);
    WriteHeader();
}

void TArchiveRoot::CreateFolderPath(const QString& folder) const
{
    if (folder.isEmpty())
        throw Error(Messages().CannotCreateDir);
    // A failure shows when the file in it is created.
    if (const QString local = LocalPath(folder); !local.isEmpty())
        QDir().mkpath(local);
}

void TArchiveRoot::MarkReadOnlyIfAsked()
{
    if (Options.testFlag(oCreateReadOnly) && FStream && !FReadOnly && !FHeader.Has(afReadOnly)) {
        FHeader.Flags |= afReadOnly;
        WriteHeader();
    }
}

void TArchiveRoot::CheckWritable() const
{
    if (FReadOnly)
        throw EArchiver(Messages().ArchiveIsReadOnly);
}

qint32 TArchiveRoot::GetSignature() const
{
    // The same answer serves writing and reading, so an archive made with a handler's signature
    // opens only where a handler gives that one again.
    qint32 signature = ArchiveFormat::Signature;
    Raise(OnGetSignature, signature);
    return signature;
}

int TArchiveRoot::GetHeaderSize() const
{
    return ArchiveFormat::FixedHeaderSize + static_cast<int>(FHeader.Comment.size());
}

void TArchiveRoot::WriteHeader()
{
    FHeader.Signature = GetSignature();
    // Cleared first, so without a handler the header holds zeros and not the previous user data.
    FHeader.UserData = {};
    Raise(OnWriteUserData, FHeader.UserData);
    // While blocks are being written, the file's segment count runs one ahead of FHeader; the copy
    // keeps that extra one out of memory.
    TArchiveHeader written = FHeader;
    if (FWritingBlocks)
        ++written.SegmentInfo.Count;
    // The header is overwritten in place and the position moves. A comment of another length would
    // reach into what follows or leave a gap, and callers must seek before they go on.
    MoveTo(0);
    WriteBytes(*FStream, EncodeHeader(written));
    AfterHeaderUpdate();
}

void TArchiveRoot::AfterHeaderUpdate()
{
    Raise(OnAfterHeaderUpdate);
}

bool TArchiveRoot::ReadHeader(QIODevice& stream, TArchiveHeader& header) const
{
    const auto decoded = DecodeHeader(stream, GetSignature());
    header = decoded.value_or(TArchiveHeader());
    return decoded.has_value();
}

void TArchiveRoot::CheckHeader()
{
    MoveTo(0);
    TArchiveHeader header;
    // The order decides the message: a foreign file, then a newer version, then damage. FHeader
    // changes only when all three checks pass.
    if (!ReadHeader(*FStream, header))
        throw EArchiver(Format(Messages().BadSignature, FFileName));
    if (header.Version > ArchiveFormat::Version)
        throw Error(Messages().UnknownVersion);
    // EndOffset counts from the archive's start: with 5000 bytes in the file and a start at 1000,
    // it may be 4000 at most.
    if (!IsSound(header, FStream->size() - FStartOffset))
        throw EArchiverDamaged();
    FHeader = header;
}

void TArchiveRoot::MoveTo(qint64 position)
{
    SeekTo(*FStream, FStartOffset + position);
}

void TArchiveRoot::CheckAddressable(qint64 count) const
{
    if (Position() + count > ArchiveFormat::MaxOffset)
        throw EArchiverTooLarge();
}

void TArchiveRoot::WriteFileEntry(TFileEntry& entry)
{
    // The size is needed before the segment and offset are settled, so the entry is encoded twice.
    // Both fields have a fixed width, which keeps the size the same.
    const qint64 size = EncodeEntry(entry).size();
    if (CheckSegmentSpace(size))
        entry.Segment = FHeader.Segment;
    // Makes the narrowing to 32 bits below lossless, and comes after the segment check because
    // that can change the position.
    CheckAddressable(size);
    entry.Offset = static_cast<qint32>(Position());
    WriteBytes(*FStream, EncodeEntry(entry));
}

void TArchiveRoot::ReadFileEntry(TFileEntry& entry)
{
    // Asked until it says no, since one segment's end may be followed by another's.
    while (CheckSegmentEnd()) {
    }
    const qint64 offset = Position();
    const TFileEntry read = DecodeEntry(*FStream);
    // Position() now stands behind the record, so the difference is what is left for its data.
    // `entry` is untouched when this throws.
    if (!IsSound(read, offset, FHeader.EndOffset - Position()))
        throw EArchiverDamaged();
    entry = read;
}

void TArchiveRoot::ClearFileList()
{
    FFiles.clear();
    if (!FDestroying)
        Raise(OnClearFileList);
}

void TArchiveRoot::NoteInFileList(const TFileEntry& entry)
{
    if (Options.testFlag(oMaintainFileDirectory))
        FFiles.push_back({entry});
}

QString TArchiveRoot::MakeTempFileName() const
{
    constexpr quint32 Attempts = 1001;
    const quint32 ticks = GetTickCount();
    for (quint32 i = 0; i < Attempts; ++i) {
        // With ticks at 0x1000 the first name ends in 1001.tmp. The name is only found free, not
        // reserved, so creating the file can still fail.
        const QString name = Format("%s~Archiv-%x.tmp", GetTempFolder(), ticks + i + 1);
        if (!QFileInfo::exists(LocalPath(name)))
            return name;
    }
    throw Error(Messages().CanNotBuildTempFileName);
}

} // namespace zorvik
