// What the archive reader and writer share: the settings, the archive file and its header, operations with their
// progress, the error action and the key.
#pragma once

#include "exchange/archive/archive_files.h"
#include "exchange/archive/archive_format.h"
#include "exchange/archive/archive_messages.h"

#include <QFlags>
#include <QMessageBox>
#include <QScopeGuard>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zorvik {

enum TErrorAction { eaContinue, eaAbort, eaAsk };

enum TOption {
    oStoreEmptyFolders = 1 << 0,
    oShowEmptyFolders = 1 << 1,
    oCreateReadOnly = 1 << 2,
    oCreateSolidArchives = 1 << 3,
    oCompress = 1 << 4,
    oCrypt = 1 << 5,
    oEraseFirstDisk = 1 << 6,
    oEraseNewDisk = 1 << 7,
    oConfirmFileDeletion = 1 << 8,
    oEnumerateAfterOpen = 1 << 9,
    oIncludeStartingDirectory = 1 << 10,
    oRecurseFolders = 1 << 11,
    oOpenSingleSegment = 1 << 12,
    oRestorePath = 1 << 13,
    oSecureAccess = 1 << 14,
    oWriteSFXCode = 1 << 15,
    oEncryptFiles = 1 << 16,
    oMaintainFileDirectory = 1 << 17,
    oNoSpanning = 1 << 18,
};
using TOptions = QFlags<TOption>;
Q_DECLARE_OPERATORS_FOR_FLAGS(TOptions)

struct TFileObject {
    TFileEntry FileEntry;
};

class TArchiveRoot {
public:
    TArchiveRoot();
    /// Closes the archive, but only a call of Close tells of a failure in doing so.
    virtual ~TArchiveRoot();

    /// The file of the segment being worked on. Setting another name closes the archive.
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& fileName);
    /// For new archives. A size outside the format's limits is ignored.
    int BlockSize() const { return FBlockSize; }
    void SetBlockSize(int size);
    TLanguage Language() const { return FMessages->Language(); }
    void SetLanguage(TLanguage language) { FMessages->SetLanguage(language); }
    TMessages& Messages() const { return *FMessages; }
    void SetMessages(const TMessages& messages) { messages.AssignTo(*FMessages); }

    /// Opens the archive, or creates it when the file doesn't exist.
    void Open();
    void Close();
    bool IsOpen() const { return FOpen; }
    const TArchiveHeader& Header() const { return FHeader; }
    /// Kept with oMaintainFileDirectory.
    const std::vector<TFileObject>& Files() const { return FFiles; }
    /// The names of the entries that the latest operation passed over after an error.
    const QStringList& SkippedAfterError() const { return FSkipped; }

    void CheckWritable() const;
    /// Where the header stands in the current file: behind the self-extractor, if there is one.
    qint64 GetStartOffset() const { return FStartOffset; }
    QString MakeTempFileName() const;

    TErrorAction ErrorAction = eaAsk;
    QString Filter = "*.*";
    TOptions Options = oStoreEmptyFolders | oCompress | oEraseNewDisk | oConfirmFileDeletion | oRecurseFolders |
                       oRestorePath | oSecureAccess;

    std::function<void(const TArchiveHeader&, bool& accept)> OnAcceptArchive;
    std::function<void(TUserData&)> OnWriteUserData;
    std::function<void(const std::exception&, const TFileEntry&, TErrorAction&)> OnError;
    std::function<void(int percent)> OnFileProgress;
    std::function<void()> OnStartOperation, OnFinishOperation, OnBeforeOpen, OnAfterOpen, OnBeforeClose, OnAfterClose,
        OnAfterHeaderUpdate, OnClearFileList;
    std::function<void(QString&key)> OnEnterCryptKey, OnRequestCryptKey;
    std::function<void(qint32& signature)> OnGetSignature;
    std::function<void(const QString& comment)> OnShowComment;
    std::function<void(TDateTime elapsed, TDateTime remaining)> OnShowTiming;
    std::function<void(const QString&message)> OnDisplayMessage, OnAddToLog;

protected:
    /// Opening a solid archive reports its unpacking and its enumeration as one run from 0 to 100.
    enum class ProgressRange { Whole, LowerHalf, UpperHalf };

    /// What was set when the archive was opened.
    struct SavedSettings {
        QString FileName;
        TOptions Options;
        int MaxSegmentSize = 0;
    };

    /// Each class hands in what its own CreateMessages gives.
    explicit TArchiveRoot(std::unique_ptr<TMessages> messages);
    static std::unique_ptr<TMessages> CreateMessages() { return std::make_unique<TMessages>(); }
    /// For the destructor of every class whose overrides take part in closing.
    void CloseForDestruction() noexcept;

    template <typename... Parameters, typename... Arguments>
    static void Raise(const std::function<void(Parameters...)>& event, Arguments&&... arguments)
    {
        if (event)
            event(std::forward<Arguments>(arguments)...);
    }

    // The file and its records: archive_root.cpp
    virtual void BeforeOpen();
    virtual void PrepareArchive() {}
    virtual void AfterOpen();
    virtual void BeforeClose();
    virtual void AfterClose();
    virtual void CreateArchive();
    virtual FileAccess GetOpenMode() const { return FileAccess::ReadShared; }
    /// The length of the prefix that a file of this name has.
    virtual qint64 CheckStartOffset(const QString&) { return 0; }
    /// Where the file that goes by this name is to be found at the moment.
    virtual QString PathOf(const QString& fileName) const { return fileName; }
    virtual qint32 GetSignature() const;
    virtual int GetHeaderSize() const;
    virtual void WriteHeader();
    virtual void AfterHeaderUpdate();
    virtual bool ReadHeader(QIODevice& stream, TArchiveHeader& header) const;
    /// Starts a new segment, and answers true, when this one has no room for `needed` more bytes.
    virtual bool CheckSegmentSpace(qint64) { return false; }
    /// Moves on to the next segment, and answers true, when this one's data is exhausted.
    virtual bool CheckSegmentEnd() { return false; }

    void CheckHeader();
    void OpenArchiveFile();
    void CreateArchiveFile(FileAccess access);
    void MarkReadOnlyIfAsked();
    void CreateFolderPath(const QString& folder) const;
    void WriteFileEntry(TFileEntry& entry);
    void ReadFileEntry(TFileEntry& entry);
    /// Takes the name as that of the whole archive, without closing anything.
    void UseArchiveName(const QString& fileName);
    QString SegmentFileName(int number) const;
    /// Positions count from the start offset.
    qint64 Position() const { return FStream->pos() - FStartOffset; }
    void MoveTo(qint64 position);
    /// Throws unless `count` more bytes at the current position can still be addressed.
    void CheckAddressable(qint64 count) const;
    void ClearFileList();
    void NoteInFileList(const TFileEntry& entry);

    // Operations and questions: archive_root_operation.cpp
    /// Runs `work` as one operation on the open archive. Operations nest, and only the outermost starts and finishes.
    void RunOperation(const std::function<void()>& work);
    virtual void StartOperation();
    virtual void FinishOperation();
    virtual int GetCompressBufferSize() const { return FHeader.BlockSize; }
    /// Sizes the two block buffers for the current header.
    void PrepareBuffers();
    void ReportProgress();
    void ResetTiming();
    /// Stops the clock for as long as the result lives: the user's thinking is no part of the speed.
    [[nodiscard]] auto PauseTiming()
    {
        UpdateElapsed();
        return qScopeGuard([this] { FTickMark = GetTickCount(); });
    }
    void Announce(const QString& display, const QString& log) const;
    /// Runs the work on the current entry. False when it failed and the error action says to go on without it.
    bool TryEntry(const std::function<void()>& work);
    /// The error action; true to continue.
    bool HandleError(const std::exception& error);

    virtual int GetMinKeyLength() const;
    virtual void EnterCryptKey();
    virtual void RequestCryptKey();
    virtual bool SelectDirectory(QString& folder);
    virtual bool AskFileName(const QString& prompt, QString& fileName);
    virtual QMessageBox::StandardButton MessageDlg(const QString& text, QMessageBox::Icon type,
                                                   QMessageBox::StandardButtons buttons);
    virtual bool InputQuery(const QString& caption, const QString& prompt, QString& value);
    virtual bool PasswordQuery(const QString& caption, const QString& prompt, QString& value);
    void Warn(const QString& text) { MessageDlg(text, QMessageBox::Warning, QMessageBox::Ok); }

    /// How long a name may be in a question.
    static constexpr int ShownNameLength = 50;

    TArchiveHeader FHeader;
    QString FFileName;
    ArchiveName FNameParts;
    std::unique_ptr<QFile> FStream;
    SavedSettings FSaved;
    int FMaxSegmentSize = 0;
    bool FReadOnly = false;
    bool FModified = false;
    bool FWritingBlocks = false;
    std::optional<QString> FKey;

    TFileEntry FEntry;
    /// Set while a failure would leave the current entry torn between segments, so that it can't be passed over.
    bool FEntryTorn = false;
    std::vector<char> FInputBuffer;
    std::vector<char> FOutputBuffer;
    double FProgressTotal = 0;
    double FProcessedBytes = 0;
    int FProcessedFiles = 0;
    ProgressRange FProgressRange = ProgressRange::Whole;

private:
    void UpdateElapsed();
    bool AskToContinue(const std::exception& error);
    QString AskKey(const QString& prompt);

    const std::unique_ptr<TMessages> FMessages;
    /// The last part of the archive's own name, which is that of segment 1.
    QString FFirstSegmentName;
    int FBlockSize = ArchiveFormat::DefaultBlockSize;
    qint64 FStartOffset = 0;
    bool FOpen = false;
    bool FClosing = false;
    bool FDestroying = false;
    std::vector<TFileObject> FFiles;
    QStringList FSkipped;
    int FOperationDepth = 0;
    bool FContinueAll = false;
    quint32 FTickMark = 0;
    double FElapsed = 0;
};

} // namespace zorvik
