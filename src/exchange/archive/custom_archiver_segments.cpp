// How TCustomArchiver spreads an archive over segments and packs a solid archive anew.

#include "exchange/archive/archive_errors.h"
#include "exchange/archive/custom_archiver.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/guard.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace zorvik {
namespace {

constexpr qint64 Unlimited = -1;
/// Left free on a disk for its own directory.
constexpr qint64 DiskReserve = 8192;
constexpr QStringView StagedSuffix = u".new";

} // namespace

qint64 TCustomArchiver::AvailableSpace() const
{
    qint64 space = Unlimited;
    if (!FNameParts.Drive.isEmpty()) {
        const double free = GetDiskSpace(FNameParts.Drive + '\\').Free;
        space = free > ArchiveFormat::MaxOffset ? ArchiveFormat::MaxOffset
                                                : std::max<qint64>(static_cast<qint64>(free) - DiskReserve, 0);
    }
    if (FMaxSegmentSize > 0) {
        const qint64 left = std::max<qint64>(FMaxSegmentSize - (FStream ? FStream->size() : 0), 0);
        space = space == Unlimited ? left : std::min(space, left);
    }
    return space;
}

bool TCustomArchiver::HasRoomForSegment() const
{
    const qint64 space = AvailableSpace();
    return space == Unlimited || space >= MinFreeSpace || (FMaxSegmentSize > 0 && space >= FMaxSegmentSize);
}

bool TCustomArchiver::CheckSegmentSpace(qint64 needed)
{
    if (FChangingSegment || Options.testFlag(oNoSpanning))
        return false;
    const qint64 space = AvailableSpace();
    if (space == Unlimited || space >= needed || FStream->size() >= FStream->pos() + needed)
        return false;
    StartNewSegment();
    return true;
}

void TCustomArchiver::StartNewSegment()
{
    if (FHeader.Segment == ArchiveFormat::MaxSegment)
        throw EArchiverTooLarge();
    const QScopedValueRollback changing(FChangingSegment, true);
    const auto pause = PauseTiming();
    FEntryTorn = true;
    if (FWritingBlocks && FEntry.SegmentStoredSize > 0) {
        FHeader.EndOffset = static_cast<qint32>(Position());
        RewriteEntry();
    }
    FHeader.Flags &= ~afLastSegment;
    WriteHeader();
    FStream.reset();

    ++FHeader.Segment;
    FHeader.SegmentInfo = {};
    if (IsRemovableDrive(FNameParts.Drive))
        AskForNewDisk();
    else if (!HasRoomForSegment())
        AskForNewFolder();
    FFileName = SegmentFileName(FHeader.Segment);
    FHeader.Flags |= afLastSegment;
    FHeader.EndOffset = GetHeaderSize();
    {
        const QScopedValueRollback uncounted(FWritingBlocks, false);
        CreateSegmentFile();
    }

    if (FWritingBlocks) {
        // A record with no data behind it stayed outside the closed segment, so the entry begins here after all.
        if (FEntry.StoredSize == 0)
            FEntry.Segment = FHeader.Segment;
        FEntry.SegmentSize = 0;
        FEntry.SegmentStoredSize = 0;
        WriteFileEntry(FEntry);
    }
    FEntryTorn = FEntry.StoredSize > 0;
    Raise(OnSegmentChanged);
}

void TCustomArchiver::CreateSegmentFile()
{
    if (FRepack) {
        // A further disk was handed in to be written on, and will be gone when the others are put in place.
        if (FHeader.Segment == 1 || !IsRemovableDrive(FFileName))
            FRepack->Staged.append(FFileName);
        FRepack->Written.append(PathOf(FFileName));
    }
    // The working file of a solid archive is there already, and private.
    const bool working = FSolid && FFileName == FSolid->WorkingFile;
    CreateArchiveFile(working ? FileAccess::ReadWrite : FileAccess::Create);
}

QString TCustomArchiver::PathOf(const QString& fileName) const
{
    return FRepack && FRepack->Staged.contains(fileName) ? fileName + StagedSuffix.toString() : fileName;
}

void TCustomArchiver::AskForNewDisk()
{
    std::function<void(QString&)> handler;
    if (OnNeedNewDisk)
        handler = [this](QString& drive) { OnNeedNewDisk(FHeader.Segment, drive); };
    for (;;) {
        AskForDisk(Format(Messages().InsertNewDisk, FHeader.Segment, FNameParts.Drive), handler);
        if (!DriveReady(FNameParts.Drive[0]))
            continue;
        if (Options.testFlag(oEraseNewDisk))
            EraseDisk();
        if (HasRoomForSegment())
            return;
        Warn(Format(Messages().NotEnoughFreeSpaceOn, FNameParts.Drive));
    }
}

void TCustomArchiver::EraseDisk()
{
    const QString& drive = FNameParts.Drive;
    // The disk just written may still be in the drive.
    const bool holdsThisArchive = FHeader.Segment > 1 && ProbeSegment(FFileName) && DrivePart(FFileName) == drive;
    if (holdsThisArchive || !IsRemovableDrive(drive) || FolderSize(drive + '\\', Filter, true) == 0)
        return;
    if (Options.testFlag(oConfirmFileDeletion)) {
        const auto answer = MessageDlg(Format(Messages().ConfirmFileDeletion, drive), QMessageBox::Question,
                                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::No)
            return;
        if (answer != QMessageBox::Yes)
            throw SilentAbort();
    }
    if (OnClearDisk)
        OnClearDisk(drive);
    else
        ClearDrive(drive);
}

void TCustomArchiver::AskForNewFolder()
{
    for (;;) {
        QString folder = FNameParts.Drive + FNameParts.Folder;
        if (OnNeedNewFolder) {
            OnNeedNewFolder(FHeader.Segment, folder);
        } else {
            MessageDlg(Format(Messages().SelectNewPlace, FHeader.Segment, FNameParts.Base), QMessageBox::Information,
                       QMessageBox::Ok);
            if (!SelectDirectory(folder))
                throw SilentAbort();
        }
        FNameParts.Drive = DrivePart(folder);
        FNameParts.Folder = AddTrailingBackslash(folder).mid(FNameParts.Drive.size());
        if (HasRoomForSegment())
            return;
        Warn(Format(Messages().NotEnoughFreeSpaceOn, FNameParts.Drive));
    }
}

void TCustomArchiver::BeforeClose()
{
    // The first segment's totals only spare readers a look at the last one.
    if (FModified && !FSolid && FStream)
        RunIgnoringErrors([this] { UpdateFirstSegment(); });
    TCustomExtractor::BeforeClose();
}

void TCustomArchiver::UpdateFirstSegment()
{
    OpenLastSegment();
    if (FHeader.Segment == 1)
        return;
    MarkReadOnlyIfAsked();
    const ArchiveTotals totals = FHeader.ArchiveInfo;
    OpenSegment(1);
    FHeader.ArchiveInfo = totals;
    WriteHeader();
}

void TCustomArchiver::ReleaseSolid()
{
    const auto release = qScopeGuard([this] { TCustomExtractor::ReleaseSolid(); });
    if (!FReadOnly && (FModified || FSaved.Options.testFlag(oCreateReadOnly)))
        RepackSolid(QByteArray(FHeader.Comment));
}

void TCustomArchiver::RepackSolid(const QByteArray& comment)
{
    LeaveWorkingArchive();
    const QScopedValueRollback repack(FRepack, std::optional(Repack()));
    auto removeOnFailure = qScopeGuard([this] {
        FStream.reset();
        std::ranges::for_each(FRepack->Written, RemoveFile);
    });

    // The new form is as compressed and as secret as the old, whatever options it was opened with.
    FKey = FSolid->Key;
    StartArchive(afSolid | (FSolid->OuterHeader.Flags & (afCompressed | afEncrypted)), comment);
    RunOperation([this] {
        BeginEntry(FSolid->WorkingFile);
        FProgressTotal = FEntry.Size;
        Announce(Messages().CompressingSolidArchive, Messages().CompressingSolidArchive);
        AddFileEntry(FSolid->WorkingFile, FEntry.Size);
    });
    UpdateFirstSegment();
    MarkReadOnlyIfAsked();
    FStream.reset();

    removeOnFailure.dismiss();
    std::ranges::reverse(FRepack->Staged);
    for (const QString& fileName : std::as_const(FRepack->Staged))
        MoveIntoPlace(LocalPath(PathOf(fileName)), LocalPath(fileName));
}

} // namespace zorvik
