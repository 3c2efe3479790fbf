// The texts of the archive components in eight languages, and the captions their dialogs share.
#pragma once

#include <QString>

namespace zorvik {

enum TLanguage { lgAutomatic, lgEnglish, lgFrench, lgChinese, lgPortuguese, lgGerman, lgItalian, lgRussian, lgSpanish };

/// The user's language; English for one without a table, and Chinese when the system names no language at all.
TLanguage ChooseArchiveLanguage();

struct ArchiveCaptions {
    QString Ok = "确定";
    QString Cancel = "取消";
    QString Information = "信息";
    QString Warning = "警告";
    QString Confirmation = "确认";
    QString Error = "错误";
    QString Yes = "是";
    QString YesToAll = "全部是";
    QString No = "否";
    QString ReplaceFile = "把文件：";
    QString WithFile = "替换为：";
    QString ConfirmFileOverwrite = "确认替换";
    QString AFile = "文件";
    QString CanContinue = "继续吗？";
};

/// Process-wide: the messages object whose language was set last decides them.
ArchiveCaptions& SharedCaptions();

/// The texts every archive component needs.
class TMessages {
public:
    TMessages();
    virtual ~TMessages() = default;

    TLanguage Language() const { return FLanguage; }
    void SetLanguage(TLanguage language);
    /// Copies every text that this object's class and `dest`'s share.
    virtual void AssignTo(TMessages& dest) const;

    QString BadSignature, FileNameNeeded, SystemMessage, AcceptArchiveFailed, EnterCryptKey, EnterDecryptKey,
        KeyTooShort, ConfirmCryptKey, KeyNotConfirmed, ArchiveIsReadOnly, CanNotCreateArchive, CannotCreateDir,
        SelectADirectory, Ok, Cancel, Information, Warning, Confirmation, Error, CanNotBuildTempFileName, Yes, YesToAll,
        No, AFile, CanContinue, UnknownVersion;

protected:
    virtual void SetLanguageTexts(TLanguage language);
    virtual void UpdateSharedCaptions() const;

private:
    TLanguage FLanguage = lgAutomatic;
};

/// The reader's texts.
class TExtrMessages : public TMessages {
public:
    TExtrMessages();
    void AssignTo(TMessages& dest) const override;

    QString CouldNotUncompressBlock, AskOverwrite, NeedExtractPath, InsertDisk, LocateSegment, WrongSegment,
        InsertLastSegment, LocateLastSegment, WrongLastSegment, WrongNextSegment, BadCRC, BadKey, ReplaceFile, WithFile,
        ConfirmFileOverwrite, ExtractingFile, LoadingArchiveContnent, UncompressingSolidArchive, CheckingFile;

protected:
    void SetLanguageTexts(TLanguage language) override;
    void UpdateSharedCaptions() const override;
};

/// The writer's texts.
class TArchMessages : public TExtrMessages {
public:
    TArchMessages();
    void AssignTo(TMessages& dest) const override;

    QString CouldNotCompressBlock, DeleteFileEventNeeded, CouldNotRenameArchive, InsertNewDisk, SelectNewPlace,
        NotEnoughFreeSpaceOn, UnableToDeleteFiles, ConfirmFileDeletion, MaxSegmentSizeTooSmall, CantPerformThisOp,
        AddingFile, DeletingFiles, DeleteFile, MakingSFXArchive, CompressingSolidArchive, CopyingArchive,
        CouldNotCopyArchive, UpdatingFile, ReplacingFile;

protected:
    void SetLanguageTexts(TLanguage language) override;
};

} // namespace zorvik
