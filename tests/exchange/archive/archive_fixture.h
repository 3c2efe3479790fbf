// A scratch folder with files to pack, a set of pretend disks, and a user for the archive's dialogs.
#pragma once

#include "exchange/archive/archive_dialogs.h"
#include "exchange/archive/archive_errors.h"
#include "exchange/archive/exchange_archive.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/testing.h"

#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <random>

namespace zorvik {

using FileTree = std::map<QString, QByteArray>;

// The same seed gives the same bytes on every platform, since the standard fixes this generator's
// sequence. Such bytes hardly compress, which suits tests of stored blocks and of size.
inline QByteArray Noise(qsizetype size, unsigned seed = 1)
{
    std::mt19937 random(seed);
    QByteArray bytes(size, 0);
    std::ranges::generate(bytes, [&] { return static_cast<char>(random()); });
    return bytes;
}

// Keys are paths relative to the folder, with '/' between the parts. Empty folders leave no trace,
// so a test must look for them separately.
inline FileTree TreeOf(const QString& folder)
{
    FileTree tree;
    for (QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); files.hasNext();) {
        const QString path = files.next();
        tree[QDir(folder).relativeFilePath(path)] = ReadFileBytes(path);
    }
    return tree;
}

/// Drive A: takes removable disks and C: is fixed. Each disk is a folder with a capacity.
class PretendDrives : public Drives {
public:
    // The destructor installs null and not what was there before, so only one of these should live
    // at a time.
    PretendDrives() { InstallDrives(this); }
    ~PretendDrives() override { InstallDrives(nullptr); }

    // Changes the disk in the drive. The folder of the previous disk keeps its files and can be
    // inserted again.
    void Insert(const QString& drive, const QString& folder)
    {
        EnsureFolder(folder);
        Disks[drive] = folder;
    }

    QString RootFolder(const QString& drive) const override { return Disks.value(drive); }
    bool IsRemovable(const QString& drive) const override { return drive == "A:"; }
    std::optional<DiskSpace> Space(const QString& folder) const override
    {
        // Each disk has the same capacity, of which its files take their share: 30,000 bytes used
        // leave 70,000 free.
        return DiskSpace{Capacity, Capacity - FolderSize(folder, "*", true)};
    }
    QMap<QString, QString> VersionStrings(const QString&) const override { return Versions; }

    QMap<QString, QString> Disks;
    QMap<QString, QString> Versions;
    double Capacity = 100'000;
};

class ArchiveTest : public testing::Test {
protected:
    // Tests expect Chinese texts unless they say otherwise. The default locale belongs to the
    // whole process, and setting it for each test undoes what an earlier one chose.
    ArchiveTest() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }

    QString Path(const QString& name) const { return Folder.Path() + '/' + name; }

    // Names may contain folders, which are made first. Files put there earlier remain.
    void Put(const FileTree& files, const QString& folder = "in") const
    {
        for (const auto& [name, bytes] : files) {
            EnsureFolder(FolderOf(Path(folder + '/' + name)));
            WriteFileBytes(Path(folder + '/' + name), bytes);
        }
    }

    /// An archive object that extracts into "out".
    std::unique_ptr<TExchangeArchive> Archive(const QString& fileName = {}) const
    {
        auto archive = std::make_unique<TExchangeArchive>();
        archive->SetFileName(fileName.isEmpty() ? Path("a.exd") : fileName);
        archive->ExtractPath = Path("out");
        return archive;
    }

    /// Writes "a.exd" from the files and answers its bytes.
    QByteArray Pack(const FileTree& files) const
    {
        // Packs the whole of "in", including files from earlier calls. The archive object dies at
        // the end of the next statement, before its file is read.
        Put(files);
        EXPECT_TRUE(Archive()->AddDirectory(Path("in")));
        return ReadFileBytes(Path("a.exd"));
    }

    FileTree Out() const { return TreeOf(Path("out")); }

    /// One of the archive's own dialogs that shows `text`: types `input` if given, then presses the button.
    void ExpectDialog(const QString& text, ArchiveButtonId button, const std::optional<QString>& input = {})
    {
        // Must be called before the step that opens the dialog. The handler runs later, so it
        // captures its values by copy.
        User.ExpectModal<QDialog>([=](QDialog& dialog) {
            // Title and labels are joined, so the expected text may stand in any of them.
            QString shown = dialog.windowTitle();
            for (const QLabel* label : dialog.findChildren<QLabel*>())
                shown += label->text();
            EXPECT_THAT(shown, HasText(text));
            if (input)
                dialog.findChild<QLineEdit*>()->setText(*input);
            // The dialogs' buttons are found by their object name, which is the number of the
            // button's id.
            dialog.findChild<QPushButton*>(QString::number(button))->click();
        });
    }

    void ExpectBox(const QString& text, QMessageBox::StandardButton button = QMessageBox::Ok)
    {
        // The box must have the button asked for, because `button` answers null for one that it
        // lacks.
        User.ExpectModal<QMessageBox>([=](QMessageBox& box) {
            EXPECT_THAT(box.text(), HasText(text));
            box.button(button)->click();
        });
    }

    TempProgramFolder Folder;
    ScriptedPrompts User;
};

} // namespace zorvik
