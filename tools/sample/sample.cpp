/*
 * Writes complete program folders from a tree of sources, treating each file according to its
 * extension. WriteProgramFolder provides the frame: it redirects the program folder to a temporary
 * one, lets a callback fill it and then moves it to the target. The callbacks depend on that
 * redirection, since they write to whatever ProgramFolder returns. Word templates are made by a
 * separate pass, so WriteFile leaves their sources out.
 */
#include "sample/sample.h"

#include "data/database_file.h"
#include "exchange/archive/folder_archive.h"
#include "exchange/report_up.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/secret_settings.h"
#include "platform/text_file.h"
#include "reports/documents/office_converter.h"
#include "sample/benchmark_set.h"
#include "sample/book_source.h"
#include "sample/database_source.h"
#include "spreadsheet/io/book_file.h"
#include "workbench/core/program_settings.h"
#include "workbench/core/report_sets.h"

#include <QDir>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextDocument>

namespace zorvik {
namespace {

const QString Installation = "installation";
const QString WordSource = ".fodt";
constexpr int PictureQuality = 95;

void WritePicture(const QString& source, const QString& target)
{
    // A source that cannot be read gives a null image, whose save fails too, so one check covers
    // both steps. Without an explicit format, Qt goes by the suffix of `target`.
    if (!QImage(source).save(target, nullptr, PictureQuality))
        throw Error(QString("无法由“%1”生成图片。").arg(source));
}

// The last extension names the kind of source and is dropped from the result, so “logo.jpg.svg”
// becomes “logo.jpg”. Files of other kinds are copied as text under their full name.
void WriteFile(const QString& source, const QString& folder)
{
    const QString kind = ExtensionOf(source);
    const QString built = JoinPath(folder, WithExtension(FileNameOf(source), ""));
    if (kind == ".book")
        SaveBookFile(BuildBook(ReadSource(source), DatabasePassword()), built);
    else if (kind == ".db")
        BuildDatabase(built, DatabasePassword(),
                      [&](TADOConnection& db) { RunDatabaseSource(db, ReadSource(source)); });
    else if (kind == ".svg")
        WritePicture(source, built);
    else if (kind != WordSource)
        WriteTextFile(JoinPath(folder, FileNameOf(source)), ReadTextFile(source));
}

/// What the first unit of the folder's database reports up.
void WriteSubordinateFile(const QString& sources, const QString& target)
{
    const QTemporaryDir scratch;
    BuildDatabase(scratch.filePath(SetFile::Database), {}, [&](TADOConnection& db) {
        RunDatabaseSource(db, ReadSource(JoinPath(sources, "data.db")));
        int pages = 0;
        // Counts upwards to the first missing table: with tables for pages 1 to 3, the report gets
        // a page count of 3.
        while (db.TableExists(PageTableName(pages + 1)))
            ++pages;
        WriteReportUp(db, {.Top = {RootUnitId, ReadStatYear()}, .PageCount = pages}, target);
    });
}

// Only files directly in `sources` go into the package; its subfolders are not visited.
void WritePackage(const QString& sources, const QString& target)
{
    const QTemporaryDir scratch;
    for (const QString& name : ListFiles(sources))
        WriteFile(JoinPath(sources, name), scratch.path());
    PackFolder(scratch.path(), target);
}

void WriteTree(const QString& sources, const QString& folder)
{
    EnsureFolder(folder);
    for (const QString& name : ListFiles(sources))
        WriteFile(JoinPath(sources, name), folder);
    for (const QString& name : ListFolders(sources)) {
        // A source folder with one of these endings, matched by case, becomes a single file of the
        // same name; other folders are written recursively.
        const auto write = name.endsWith(".exd")   ? WriteSubordinateFile
                           : name.endsWith(".EXR") ? WritePackage
                                                   : WriteTree;
        write(JoinPath(sources, name), JoinPath(folder, name));
    }
}

void WriteWordTemplates(const QString& sources, const QString& folder)
{
    for (const QString& name : ListFiles(sources, "*" + WordSource)) {
        const std::optional<QByteArray> word = OfficeConverter().FlatToWord(ReadFileBytes(JoinPath(sources, name)));
        if (!word)
            throw Error(QString("无法由“%1”生成Word模板。").arg(name));
        WriteFileBytes(JoinPath(folder, WithExtension(name, "")), *word);
    }
    for (const QString& name : ListFolders(sources))
        WriteWordTemplates(JoinPath(sources, name), JoinPath(folder, name));
}

void WriteUserGuide()
{
    QTextDocument guide;
    guide.setMarkdown(ReadTextFile(SampleSource("../docs/user-guide.md")));
    WriteFileBytes(UserGuidePath(), guide.toHtml().toUtf8());
}

/// Runs `write` with a new program folder that holds the password, then puts that folder in the place of `folder`.
void WriteProgramFolder(const QString& folder, const std::function<void(const QString& sources)>& write)
{
    const QString target = QDir(ResolvePath(folder)).absolutePath();
    // Hidden entries count as content too. A folder that does not exist has no entries and passes.
    if (FileExists(target) || !QDir(target).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        throw Error(QString("“%1”不是空的文件夹。").arg(target));
    EnsureFolder(FolderOf(target));
    // Created beside the target, so that the final move need not cross into another folder tree.
    // If anything throws before that, the temporary folder is removed and the target has not been
    // filled.
    const QTemporaryDir aside(target + ".XXXXXX");
    if (!aside.isValid())
        throw Error(QString("无法创建文件夹“%1”：%2").arg(target, aside.errorString()));

    // Remembers the old program folder before it is changed, and restores it on an exception as
    // well.
    const auto restore = qScopeGuard([previous = ProgramFolder()] { SetProgramFolder(previous); });
    SetProgramFolder(aside.path());
    const QString sources = SampleSource(Installation);
    // Must precede the callback, because databases and protected books are written with
    // DatabasePassword.
    WriteFile(JoinPath(sources, SecretSettingsFileName), ProgramFolder());
    write(sources);
    MoveIntoPlace(aside.path(), target);
}

} // namespace

void WriteSample(const QString& folder)
{
    WriteProgramFolder(folder, [](const QString& sources) {
        WriteTree(sources, ProgramFolder());
        WriteUserGuide();
        // Runs while the program folder is still the temporary one. The database of the recent set
        // is the one left unmasked.
        for (const QString& set : ListReportSets()) {
            if (set != ReadRecentFolder())
                MaskDatabase(ReportSetFile(set, SetFile::Database));
        }
    });
}

void AddSampleWordTemplates(const QString& folder)
{
    if (OfficeConverter::IsInstalled())
        WriteWordTemplates(SampleSource(Installation), folder);
}

void WriteBenchmarkSample(const QString& folder, int units)
{
    if (units < 1)
        throw Error("单位数至少为 1。");
    WriteProgramFolder(folder, [&](const QString& sources) {
        // Database sources are left out because WriteBenchmarkSet generates the databases itself.
        for (const QString& name : ListFiles(sources)) {
            if (ExtensionOf(name) != ".db")
                WriteFile(JoinPath(sources, name), ProgramFolder());
        }
        WriteBenchmarkSet(units, DatabasePassword());
    });
}

} // namespace zorvik
