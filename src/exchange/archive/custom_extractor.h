// The archive reader: it walks an archive's entries and restores them, following segments and unpacking solid archives.
#pragma once

#include "exchange/archive/archive_root.h"
#include "exchange/archive/sfx_generator.h"

#include <QPointer>

#include <span>

namespace zorvik {

enum TRestoreAction { raOverwrite, raSkip, raUpdate, raAsk, raExistingOnly, raUpdateExisting };

/// Turns `source` into the start of `dest` and answers the length of the result, or nothing when it can't.
using BlockFunction = std::function<std::optional<qsizetype>(std::span<char> dest, QByteArrayView source)>;

class TCustomExtractor : public TArchiveRoot {
public:
    TCustomExtractor();
    ~TCustomExtractor() override;

    TExtrMessages& Messages() const { return static_cast<TExtrMessages&>(TArchiveRoot::Messages()); }

    void ExtractFiles();
    void EnumerateFiles();
    /// Extracts the one entry whose first record stands at a known place. `totalSize` is the progress total.
    void ExtractEntryTo(int segment, qint32 offset, const QString& destFileName, double totalSize);
    /// The folder an entry goes to. It lies inside ExtractPath whatever the stored name holds.
    QString GetDestPath(const TFileEntry& entry) const;

    QString ExtractPath;
    TRestoreAction RestoreAction = raAsk;
    QPointer<TCustomSFXGenerator> SFXGenerator;

    std::function<void(const TFileEntry&)> OnEnumeration;
    std::function<void(const TFileEntry&, QString& destPath, bool& accept)> OnExtractFile;
    std::function<void(const TFileEntry&, const QString& destPath)> OnFileExtracted;
    BlockFunction OnUncompressBlock, OnDecryptBlock;
    /// The handlers that find a segment are called until they name the right one; they give up by throwing.
    std::function<void(int segment, QString& drive)> OnInsertDisk;
    std::function<void(QString& drive)> OnInsertLastDisk;
    std::function<void(int segment, QString& fileName)> OnLocateSegment;
    std::function<void(QString& path)> OnLocateLastSegment;
    std::function<void()> OnSegmentChanged;

protected:
    /// An open solid archive: the work goes on in a temporary copy of the archive that is its only entry.
    struct SolidState {
        QString WorkingFile;
        TArchiveHeader OuterHeader;
        std::optional<QString> Key;
    };

    explicit TCustomExtractor(std::unique_ptr<TExtrMessages> messages);
    static std::unique_ptr<TExtrMessages> CreateMessages() { return std::make_unique<TExtrMessages>(); }

    void StartOperation() override;
    void PrepareArchive() override;
    void AfterOpen() override;
    void BeforeClose() override;
    FileAccess GetOpenMode() const override { return FileAccess::ReadDenyWrite; }
    qint64 CheckStartOffset(const QString& fileName) override;
    bool CheckSegmentEnd() override;
    virtual void OpenSolid();
    virtual void ReleaseSolid();

    /// On their own these only copy the block.
    virtual std::optional<qsizetype> UncompressBlock(std::span<char> dest, QByteArrayView source);
    virtual std::optional<qsizetype> DecryptBlock(std::span<char> dest, QByteArrayView source);
    static std::optional<qsizetype> CopyBlock(std::span<char> dest, QByteArrayView source);

    /// Extracts the entry just read, applying RestoreAction.
    void ExtractFile(const TFileEntry& entry, const QString& destFileName);
    void ReadFileBlocks(QIODevice& dest);
    void SkipFile(qint32 offset);
    bool AtEndOfData() const { return Position() >= FHeader.EndOffset; }

    std::optional<TArchiveHeader> ProbeSegment(const QString& fileName);
    void OpenSegment(int number);
    void OpenLastSegment();
    /// Asks for a disk in the text input dialog, or through `handler`, and takes the drive that is named.
    void AskForDisk(const QString& prompt, const std::function<void(QString& drive)>& handler);
    /// Closes the working archive and takes up the outer one's name and settings again.
    void LeaveWorkingArchive();

    double FProgressBasis = 0;
    std::optional<SolidState> FSolid;

private:
    bool SingleSegment() const { return Options.testFlag(oOpenSingleSegment); }
    void ForEachEntry(const std::function<void()>& visit);
    void ExtractCurrentEntry();
    bool ShouldRestore(const TFileEntry& entry, const QString& destFileName);
    bool AskToOverwrite(const TFileEntry& entry, const QString& destFileName);
    void RefuseLinks(const QString& destination) const;
    void RestoreEntry(const TFileEntry& entry, const QString& destFileName);
    /// Reads, checks and expands one block of at most `storedLeft` bytes.
    QByteArrayView ReadBlock(qint64 storedLeft);
    /// False when the current entry ends in this segment; otherwise reads its record in the next.
    bool FollowEntry();

    QString LocateSegment(int number);
    QString LocateLastSegment();
    QString AskForSegmentFile(const QString& prompt, const QString& expected,
                              const std::function<void(QString& fileName)>& handler);
    void SwitchToSegmentFile(const QString& fileName);
    void UnpackSolid(QIODevice& working);

    bool FOverwriteAll = false;
};

} // namespace zorvik
