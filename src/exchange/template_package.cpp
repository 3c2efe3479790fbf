#include "exchange/template_package.h"

#include "data/ado_connection.h"
#include "data/database_file.h"
#include "exchange/archive/folder_archive.h"
#include "exchange/work_folder.h"
#include "framework/wait_form.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/text_encoding.h"
#include "platform/text_file.h"
#include "sheet/cell5_control.h"
#include "workbench/core/parameter_sheet.h"
#include "workbench/core/program_settings.h"
#include "workbench/core/report_sets.h"
#include "workbench/core/tables.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <filesystem>
#include <optional>

namespace zorvik {
namespace {

struct PackageMemo {
    QString SetName;
    QStringList Description;
};

/// A name that begins with a dot would make a folder that the set menu never shows.
bool IsSetName(const QString& name)
{
    return IsPlainFileName(name) && !name.contains(':') && !name.contains("..") && !name.startsWith('.');
}

std::optional<PackageMemo> ReadMemo(const QString& path)
{
    if (!FileExists(path))
        return std::nullopt;
    const QStringList lines = SplitLines(DecodeCp936(ReadFileBytes(path)));
    QString name = lines.value(0).trimmed();
    if (name.endsWith('\\'))
        name = name.chopped(1).trimmed();
    return IsSetName(name) ? std::optional(PackageMemo{name, lines.mid(1)}) : std::nullopt;
}

bool IsSameSet(const QString& one, const QString& other)
{
    return one.compare(other, Qt::CaseInsensitive) == 0 || IsWithinFolder(ReportSetFolder(one), ReportSetFolder(other));
}

bool ClerkAgrees(const PackageMemo& memo, const QString& currentSet)
{
    const QString& name = memo.SetName;
    if (!AskYesNo("将要接收报表[" + name + "]\r\n\r\n[报表说明]：\r\n" + JoinLines(memo.Description) +
                  "\r\n确定接收吗？"))
        return false;
    if (IsSameSet(name, currentSet)) {
        ShowInformation("不能接收与当前使用报表相同的报表文件！");
        return false;
    }
    const bool exists =
        FileExists(ReportSetFile(name, SetFile::Reports)) || FileExists(ReportSetFile(name, SetFile::Database));
    return !exists || AskYesNo("发现已经存在报表[" + name + "]，\r\n继续操作将覆盖已有内容。\r\n继续吗？");
}

void KeepOnlyTheRootUnit(TADOConnection& database)
{
    // Without these a set could never report up or gain a unit.
    const QStringList emptied{"A02", "A04", "NOTETB"};
    const QStringList kept{"A01", "A05", "B01"};
    for (const QString& table : database.GetTableNames()) {
        if (emptied.contains(table, Qt::CaseInsensitive))
            database.Execute("delete from " + database.QuoteName(table));
        else if (!kept.contains(table, Qt::CaseInsensitive))
            database.Execute("drop table " + database.QuoteName(table));
    }
    database.Execute("delete from A01 where objid<>?", {RootUnitId});
    EnsureNoteTable(database);
}

void CreatePageTables(TADOConnection& database, TSheetBase& book)
{
    const QString label = "正在接收报表...";
    const QString year = ReadStatYear().trimmed();
    WaitScope wait(label, LastPage(book));
    for (int page = 1; page <= LastPage(book); ++page) {
        wait.Step(label);
        const PageGeometry geometry = ReadPageGeometry(book, page);
        database.Execute(BuildPageTableDDL(PageTableName(page), geometry.ColCount));
        const QString insert = "insert into " + PageTableName(page) + " (statunit,stattime,rowno) values (?,?,?)";
        for (int row = 1; row <= geometry.RowCount; ++row)
            database.Execute(insert, {RootUnitId, year, row});
    }
}

/// What the old set has besides the new one's files, such as its Word templates, stays with the set.
void CarryOver(const QString& oldFolder, const QString& newFolder)
{
    namespace fs = std::filesystem;
    const QDir old(oldFolder);
    for (const QFileInfo& entry : old.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QFileInfo target(JoinPath(newFolder, entry.fileName()));
        // The old database's journal would be played back into the new one.
        if ((target.exists() && !entry.isDir()) ||
            entry.fileName().startsWith(SetFile::Database + '-', Qt::CaseInsensitive))
            continue;
        std::error_code error;
        fs::copy(entry.filesystemFilePath(), target.filesystemFilePath(),
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
        if (error)
            throw Error("无法保留原报表中的“" + entry.fileName() + "”，报表没有接收。");
    }
}

/// Where a set of `folder` is replaced: beside it, so that a rename puts it in place, and hidden from the set menu.
struct Siding {
    explicit Siding(const QString& folder) : Folder(folder) {}

    /// As long as the new set has not been moved into place, the old one is the one that counts.
    void PutBackOldSet() const
    {
        for (const QString& name : FolderExists(New) ? ListFolders(Old) : QStringList()) {
            if (!FolderExists(JoinPath(Folder, name)))
                MoveIntoPlace(JoinPath(Old, name), JoinPath(Folder, name));
        }
    }

    void Clear() const
    {
        PutBackOldSet();
        if (!QDir(Path).removeRecursively())
            throw Error("无法清空临时目录 " + Path + "。");
    }

    const QString Folder;
    const QString Path = JoinPath(Folder, ".receiving");
    const QString New = Path + "/new";
    const QString Old = Path + "/old";
};

void InstallFiles(const WorkFolder& work, const QString& setName)
{
    EnsureFolder(ReportSetsFolder());
    const QFileInfo existing(JoinPath(ReportSetsFolder(), setName));
    const QString target = existing.isDir() ? existing.canonicalFilePath() : existing.filePath();
    const Siding siding(FolderOf(target));
    siding.Clear();
    const auto clear = qScopeGuard([&] { RunIgnoringErrors([&] { siding.Clear(); }); });
    EnsureFolder(siding.New);
    for (const QString& name : ListFiles(work.Path())) {
        if (name.compare(PackageMemoName, Qt::CaseInsensitive) != 0)
            WriteFileBytes(JoinPath(siding.New, name), ReadFileBytes(work.Path(name)));
    }
    PrepareReportFolderDatabase(siding.New + '/');
    if (existing.isDir()) {
        RequireDatabaseUnused(JoinPath(target, SetFile::Database));
        CarryOver(target, siding.New);
        EnsureFolder(siding.Old);
        MoveIntoPlace(target, JoinPath(siding.Old, FileNameOf(target)));
    }
    MoveIntoPlace(siding.New, target);
}

} // namespace

bool InstallTemplatePackage(const QString& fileName, const QString& currentSet)
{
    if (IsWithinFolder(fileName, TempFolderPath()))
        throw Error("不能接收临时目录Temp下的文件。请把它移到别处后再接收。");
    const WorkFolder work;
    UnpackArchive(fileName, work.Path(), UnpackQuestions::Ask);
    const std::optional<PackageMemo> memo = ReadMemo(work.Path(PackageMemoName));
    if (!memo || !FileExists(work.Path(SetFile::Reports))) {
        ShowInformation("此文件不是合法的下发报表文件，无法继续！");
        return false;
    }
    if (!ClerkAgrees(*memo, currentSet))
        return false;
    InstallFiles(work, memo->SetName);
    return true;
}

void UndoInterruptedInstallation()
{
    Siding(ReportSetsFolder()).PutBackOldSet();
    // A set that is kept elsewhere, behind a link, is replaced there.
    for (const QFileInfo& entry : QDir(ReportSetsFolder()).entryInfoList(QDir::System)) {
        if (entry.isSymLink())
            Siding(FolderOf(entry.symLinkTarget())).PutBackOldSet();
    }
}

void PrepareReportFolderDatabase(const QString& folder)
{
    const TCell5Control hidden;
    TSheetBase& book = *hidden.Sheet;
    // A set whose sum book can't be opened could never be switched to.
    if (const QString sumBook = JoinPath(folder, SetFile::SumReports); FileExists(sumBook))
        OpenCellFile(book, sumBook);
    const QString bookFile = JoinPath(folder, SetFile::Reports);
    OpenCellFile(book, bookFile);
    if (LastPage(book) < 1)
        throw Error("下发的报表中没有表页，无法接收。");
    if (!book.SaveAs(bookFile, 0))
        throw SilentAbort();

    const QString databaseFile = JoinPath(folder, SetFile::Database);
    CopyDatabase(ProgramPath("unitdata.mdf"), databaseFile);
    {
        TADOConnection database(BuildConnectionString(folder));
        Transaction transaction(database);
        KeepOnlyTheRootUnit(database);
        CreatePageTables(database, book);
        transaction.Commit();
    }
    MaskJetHeader(databaseFile);
}

} // namespace zorvik
