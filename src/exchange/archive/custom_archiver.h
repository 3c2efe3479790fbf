// The archive writer: it creates archives and adds files and folders, starting new segments when space runs out.
#pragma once

#include "exchange/archive/custom_extractor.h"

namespace zorvik {

enum TCompressionLevel { clMaximum, clNormal, clFast, clSuperFast, clNone };
enum TPathStorage { psNone, psWhole, psRelative };

class TCustomArchiver : public TCustomExtractor {
public:
    TCustomArchiver();
    ~TCustomArchiver() override;

    TArchMessages& Messages() const { return static_cast<TArchMessages&>(TArchiveRoot::Messages()); }

    /// False when the file doesn't exist. A name that ends in "\." adds an empty-folder entry.
    bool AddFile(const QString& fileName);
    /// False when the folder doesn't exist or one of its files has vanished.
    bool AddDirectory(const QString& folder);
    /// Has no effect once the archive holds an entry.
    void SetComment(const QString& text);

    /// 0 for no limit; a limit below three blocks is an error.
    int MaxSegmentSize() const { return FMaxSegmentSize; }
    void SetMaxSegmentSize(int size);

    TCompressionLevel CompressionLevel = clNormal;
    /// What a disk or folder must offer for a further segment.
    int MinFreeSpace = 1024 * 1024;
    TPathStorage PathStorage = psRelative;

    std::function<void(TFileEntry&, bool& accept)> OnAddFile;
    std::function<void(const TFileEntry&)> OnFileAdded;
    /// Never raised: entries can't be deleted.
    std::function<void(const TFileEntry&, bool& accept)> OnDeleteFile;
    std::function<std::optional<qsizetype>(std::span<char> dest, QByteArrayView source, TCompressionLevel)>
        OnCompressBlock;
    BlockFunction OnCryptBlock;
    std::function<void(int segment, QString& drive)> OnNeedNewDisk;
    std::function<void(int segment, QString& path)> OnNeedNewFolder;
    std::function<void(const QString& drive)> OnClearDisk;
    std::function<void(QIODevice&)> OnWriteSFXCode;

protected:
    static std::unique_ptr<TArchMessages> CreateMessages() { return std::make_unique<TArchMessages>(); }

    void CreateArchive() override;
    void BeforeClose() override;
    void AfterHeaderUpdate() override;
    FileAccess GetOpenMode() const override { return FileAccess::ReadWrite; }
    QString PathOf(const QString& fileName) const override;
    bool CheckSegmentSpace(qint64 needed) override;
    void ReleaseSolid() override;

    /// On their own these only copy the block.
    virtual std::optional<qsizetype> CompressBlock(std::span<char> dest, QByteArrayView source);
    virtual std::optional<qsizetype> CryptBlock(std::span<char> dest, QByteArrayView source);
    virtual void WriteSFXCode();

private:
    /// The files written while a solid archive is packed anew.
    struct Repack {
        QStringList Written;
        /// Those of them that stand beside the old form's files until the new form is complete.
        QStringList Staged;
    };

    void StartArchive(quint8 flags, const QByteArray& comment);
    bool AddFolder(const QString& folder);
    QString StoredName(const QString& fileName) const;
    void BeginEntry(const QString& fileName);
    void AddEmptyFolderEntry();
    void AddSourceFile(const QString& fileName);
    void AddFileEntry(const QString& fileName, qint64 size);
    void WriteFileBlocks(QIODevice& source);
    void WriteBlock(int size, int dataOffset);
    void RewriteEntry();
    void CommitEntry();

    void CreateSegmentFile();
    void StartNewSegment();
    /// -1 when nothing limits it.
    qint64 AvailableSpace() const;
    bool HasRoomForSegment() const;
    void AskForNewDisk();
    void EraseDisk();
    void AskForNewFolder();
    void UpdateFirstSegment();
    void RepackSolid(const QByteArray& comment);

    /// The folder of the AddDirectory call in progress, with its final separator.
    QString FBaseFolder;
    bool FChangingSegment = false;
    std::optional<Repack> FRepack;
};

} // namespace zorvik
