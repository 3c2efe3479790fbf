// How TCustomExtractor finds the files an archive consists of: its segments, its prefix, a solid archive's inner one.

#include "exchange/archive/archive_errors.h"
#include "exchange/archive/archive_stream.h"
#include "exchange/archive/custom_extractor.h"
#include "platform/format.h"
#include "platform/guard.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace zorvik {

// The offset at which an archive's header starts in a file. It is 0 unless a generator is set and
// the name is an executable's. A code size of 50000 and a tag of 200 give 50200. One operand is
// widened first so that the sum is made in 64 bits.
qint64 TCustomExtractor::CheckStartOffset(const QString& fileName)
{
    if (!SFXGenerator || !IsExeName(fileName))
        return 0;
    SFXGenerator->LoadSizes(PathOf(fileName));
    return qint64{SFXGenerator->SFXCodeSize} + SFXGenerator->TagInfoSize;
}

void TCustomExtractor::PrepareArchive()
{
    ResetTiming();
    FProgressBasis = 0;
    if (SingleSegment())
        return;
    // A finished archive's first segment carries the final totals.
    if (FHeader.Segment != 1 || FHeader.ArchiveInfo.StoredSize <= FHeader.SegmentInfo.StoredSize)
        OpenLastSegment();
    // Read only now, because OpenLastSegment replaces FHeader and with it the totals.
    FProgressBasis = FHeader.ArchiveInfo.StoredSize;
}

// True means that the next segment is open and reading can go on. False means that data remains
// here, or that no further segment is to be opened.
bool TCustomExtractor::CheckSegmentEnd()
{
    if (!AtEndOfData() || FHeader.Has(afLastSegment) || SingleSegment())
        return false;
    OpenSegment(FHeader.Segment + 1);
    return true;
}

void TCustomExtractor::OpenSegment(int number)
{
    if (number == FHeader.Segment)
        return;
    // Checked before any search, so that running past the highest segment number is reported as
    // damage and the user isn't asked for a file.
    if (number < 1 || number > ArchiveFormat::MaxSegment)
        throw EArchiverDamaged();
    const auto pause = PauseTiming();
    // The old file is closed before the search, which may ask for another disk. FHeader still
    // describes the old segment meanwhile, and ProbeSegment needs its ArchiveId.
    FStream.reset();
    SwitchToSegmentFile(LocateSegment(number));
}

void TCustomExtractor::OpenLastSegment()
{
    if (FHeader.Has(afLastSegment))
        return;
    const auto pause = PauseTiming();
    FStream.reset();
    SwitchToSegmentFile(LocateLastSegment());
}

void TCustomExtractor::SwitchToSegmentFile(const QString& fileName)
{
    // The next segment is looked for beside this one.
    const ArchiveName parts = SplitArchiveName(fileName);
    FNameParts.Drive = parts.Drive;
    FNameParts.Folder = parts.Folder;
    FFileName = fileName;
    OpenArchiveFile();
    // A running total only grows: 1000 becomes 1500 when the new header says 1500, but stays 1000
    // when it says 400.
    if (FProgressTotal > 0)
        FProgressTotal = std::max(FProgressTotal, FHeader.ArchiveInfo.StoredSize);
    Raise(OnSegmentChanged);
}

/// The header of a file that is a segment of this archive.
std::optional<TArchiveHeader> TCustomExtractor::ProbeSegment(const QString& fileName)
{
    TArchiveHeader header;
    bool read = false;
    // A file that can't be opened or read is simply no segment, so `read` stays false. The id
    // comparison below also refuses a well-named file of another archive.
    RunIgnoringErrors([&] {
        const auto file = OpenFileStream(PathOf(fileName), FileAccess::ReadShared);
        SeekTo(*file, CheckStartOffset(fileName));
        read = ReadHeader(*file, header);
    });
    return read && header.ArchiveId == FHeader.ArchiveId ? std::optional(header) : std::nullopt;
}

QString TCustomExtractor::LocateSegment(int number)
{
    const auto isWanted = [&](const QString& fileName) {
        const auto header = ProbeSegment(fileName);
        return header && header->Segment == number;
    };
    // An unset event has to become an empty function, because AskForDisk and AskForSegmentFile
    // test for that to choose between the handler and a dialog.
    const auto bound = [number](const std::function<void(int, QString&)>& event) {
        return event ? [&event, number](QString& answer) { event(number, answer); } : std::function<void(QString&)>();
    };

    // The archive's own file may lie elsewhere than the segment that was worked on last.
    if (isWanted(FSaved.FileName))
        return FSaved.FileName;
    // The loop is left only with a file whose header was checked, or by an exception. After a disk
    // prompt the drive may be another one, so the name is built and probed again.
    while (!isWanted(SegmentFileName(number))) {
        if (IsRemovableDrive(FNameParts.Drive)) {
            AskForDisk(Format(Messages().InsertDisk, number, FNameParts.Drive), bound(OnInsertDisk));
            continue;
        }
        const QString chosen = AskForSegmentFile(Format(Messages().LocateSegment, number, FNameParts.Base),
                                                 SegmentFileName(number), bound(OnLocateSegment));
        if (isWanted(chosen))
            return chosen;
        Warn(Format(Messages().WrongSegment, number, FNameParts.Base));
    }
    return SegmentFileName(number);
}

QString TCustomExtractor::LocateLastSegment()
{
    const auto isLast = [this](const QString& fileName) {
        const auto header = ProbeSegment(fileName);
        return header && header->Has(afLastSegment);
    };
    // Walks upwards from the open segment: from segment 2 it tries 3, then 4, until one is marked
    // as last. The first number that can't be probed ends the walk, and the user is asked.
    for (int number = FHeader.Segment + 1; ProbeSegment(SegmentFileName(number)); ++number) {
        if (isLast(SegmentFileName(number)))
            return SegmentFileName(number);
    }

    // Tested again on each turn, since the answer may name a fixed drive; the file prompt below
    // then takes over.
    while (IsRemovableDrive(FNameParts.Drive)) {
        AskForDisk(Format(Messages().InsertLastSegment, FNameParts.Drive), OnInsertLastDisk);
        const QString folder = FNameParts.Drive + FNameParts.Folder;
        for (const QString& name : FilesMatching(folder, '*' + SegmentExtension.toString())) {
            // The name only narrows the choice, as "data" also begins "data2". The header decides.
            if (name.startsWith(FNameParts.Base, Qt::CaseInsensitive) && isLast(folder + name))
                return folder + name;
        }
    }
    for (;;) {
        const QString chosen = AskForSegmentFile(Format(Messages().LocateLastSegment, FNameParts.Base),
                                                 FNameParts.Drive + FNameParts.Folder, OnLocateLastSegment);
        if (isLast(chosen))
            return chosen;
        Warn(Messages().WrongLastSegment);
    }
}

void TCustomExtractor::AskForDisk(const QString& prompt, const std::function<void(QString&)>& handler)
{
    QString answer = FNameParts.Drive;
    if (handler)
        handler(answer);
    else if (!InputQuery(Messages().SystemMessage, prompt, answer))
        throw SilentAbort();
    // An answer without a drive leaves the old one in place, and the caller's loop probes that
    // again.
    if (const QString drive = DrivePart(answer.trimmed()); !drive.isEmpty())
        FNameParts.Drive = drive;
}

QString TCustomExtractor::AskForSegmentFile(const QString& prompt, const QString& expected,
                                            const std::function<void(QString&)>& handler)
{
    QString answer = expected;
    if (handler)
        handler(answer);
    else if (!AskFileName(prompt, answer))
        throw SilentAbort();
    return answer;
}

// Unpacks the outer archive into a working file and then makes that file the open archive. The
// outer header and key are kept in FSolid, because the steps below overwrite the members that held
// them.
void TCustomExtractor::OpenSolid()
{
    const QString workingFile = MakeTempFileName();
    auto working = OpenFileStream(workingFile, FileAccess::CreatePrivate);
    // From here on closing the archive, as a failure does, removes the working file.
    FSolid = {.WorkingFile = workingFile, .OuterHeader = FHeader, .Key = FKey};
    UnpackSolid(*working);
    working.reset();
    // Both values belong to the outer archive and must be taken before the working file replaces
    // its state.
    const bool empty = FHeader.ArchiveInfo.Count == 0;
    const bool outerReadOnly = FReadOnly;

    FStream.reset();
    FKey.reset();
    // The working archive is a plain one, so the options for solid, compressed, enciphered,
    // self-extracting or multi-disk output are dropped until LeaveWorkingArchive restores them.
    Options &= ~(oCreateSolidArchives | oCompress | oCrypt | oWriteSFXCode | oEraseFirstDisk);
    FMaxSegmentSize = 0;
    UseArchiveName(workingFile);
    // An outer archive without entries has no inner one to open, so a new one is started.
    if (empty)
        CreateArchive();
    else
        OpenArchiveFile();
    if (FHeader.Segment != 1 || !FHeader.Has(afLastSegment))
        throw EArchiverDamaged();
    FReadOnly = outerReadOnly;
    FProgressBasis = FHeader.ArchiveInfo.StoredSize;
}

/// No error action applies here: half an inner archive is of no use.
void TCustomExtractor::UnpackSolid(QIODevice& working)
{
    const QScopedValueRollback range(FProgressRange, ProgressRange::LowerHalf);
    // The outer archive may span several segments, and all of them are needed here whatever the
    // caller's options say.
    const QScopedValueRollback options(Options, Options & ~oOpenSingleSegment);
    const QScopedValueRollback total(FProgressTotal);
    const QScopedValueRollback processed(FProcessedBytes);
    RunOperation([&] {
        ForEachEntry([&] {
            // The outer archive holds the inner one as its single entry, so another entry after
            // data was written means damage.
            if (working.size() > 0)
                throw EArchiverDamaged();
            Announce(Messages().UncompressingSolidArchive, Messages().UncompressingSolidArchive);
            ReadFileBlocks(working);
        });
        // Reading may have set FKey after OpenSolid filled the record, so the copy is renewed
        // before OpenSolid resets FKey.
        FSolid->Key = FKey;
    });
}

void TCustomExtractor::LeaveWorkingArchive()
{
    FStream.reset();
    UseArchiveName(FSaved.FileName);
    Options = FSaved.Options;
    FMaxSegmentSize = FSaved.MaxSegmentSize;
}

// FSolid must be set. The stream is closed before its file is removed, and the record goes last
// because it holds the file's name.
void TCustomExtractor::ReleaseSolid()
{
    LeaveWorkingArchive();
    RemoveFile(FSolid->WorkingFile);
    FSolid.reset();
}

} // namespace zorvik
