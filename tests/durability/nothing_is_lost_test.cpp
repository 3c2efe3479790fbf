// Each command that writes figures is killed, runs out of room and meets a read-only folder.
// ZORVIK_KILL_ROUNDS raises the number of random kills.

#include "child_process.h"
#include "willing_clerk.h"

#include "data/database_file.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "sheet/sheet_base.h"
#include "support/data/test_database.h"
#include "support/testing.h"
#include "support/workbench/sample_installation.h"
#include "workbench/core/report_sets.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <map>

namespace zorvik {
namespace {

namespace fs = std::filesystem;

// A floor as well as a default: an unset or non-numeric variable reads as 0, and the larger of the
// two numbers wins, so 2 still gives 4 rounds and 50 gives 50.
constexpr int DefaultKillRounds = 4;

// One row of the table that the tests run through. Empty `Prepare` and `Enter` are skipped. `File`
// is relative to the installation and becomes the clerk's answer to file dialogs.
struct Operation {
    const char* Name;
    QString Command;
    QString File;
    /// The message at its end.
    QString Success;
    /// Changes the installation beforehand, so that the command has something to overwrite. May run the command.
    std::function<void(const SampleInstallation&, const std::function<void()>& run)> Prepare;
    /// What the user does before giving the command.
    std::function<void(TFormMain&)> Enter;
    /// Otherwise each database changes as a whole.
    bool UnitByUnit = false;
};

// GoogleTest finds this by its name and signature. The text also becomes the suffix of the test's
// name, so names must be unique and hold only letters, digits and underscores.
void PrintTo(const Operation& operation, std::ostream* out)
{
    *out << operation.Name;
}

const Operation Operations[] = {
    {.Name = "Saving",
     .Command = "N5",
     .Success = "数据保存成功。",
     .Enter =
         [](TFormMain& form) {
             // These entries stay unsaved in the window until the command is given, so a restarted
             // program needs them typed again, which `Start` does.
             form.SelectUnit(Sample::School);
             for (int page = 1; page <= 4; ++page) {
                 form.Sheet().SetCurrentSheet(page);
                 form.Sheet().Dispatch268("777", 4, 9);
                 form.Sheet().Dispatch268("新审核人", 2, 3);
             }
         }},
    {.Name = "Summing",
     .Command = "ToolbarButton9710",
     .Success = "汇总数据完毕!",
     .Prepare =
         [](const SampleInstallation& installation, const auto&) {
             // Without a change here the command could leave everything as it was, and `SetUp`
             // refuses a command whose old and new states are equal.
             for (const QString table : {"T001", "T002", "T003", "T004"})
                 installation.OpenSet()->Execute("update " + table + " set X002=X002+1 where statunit>4");
         },
     .UnitByUnit = true},
    {.Name = "Merging",
     .Command = "N20",
     .File = Sample::SubordinateFile,
     .Success = "的数据已成功接收",
     // The file then overwrites two units, drops one and adds one.
     .Prepare =
         [](const SampleInstallation& installation, const auto& run) {
             // Runs the command once, so that the changes below fall on data that it has already
             // brought in and the next run has to replace them.
             run();
             for (const auto& database : {installation.OpenMaster(), installation.OpenSet()})
                 database->Execute("update A01 set forder='104009', objjc='撤销的单位' where objid=15");
             for (const QString table : {"T001", "T002", "T003", "T004"})
                 installation.OpenSet()->Execute("update " + table + " set X002=1 where statunit>12");
         }},
    {.Name = "Installing",
     .Command = "N64",
     .File = Sample::Package,
     .Success = "操作成功！",
     .Prepare =
         [](const SampleInstallation& installation, const auto& run) {
             // After a first installation, three kinds of content are made to differ: a figure,
             // the settings and an additional file. `Read` notices the last by its name.
             run();
             installation.OpenSet(Sample::PackageSet)->Execute("update T001 set X001=5");
             installation.WriteText("报表/" + Sample::PackageSet + "/Config.ini", "[old]");
             installation.WriteText("报表/" + Sample::PackageSet + "/notes.txt", "kept");
         }},
};

/// The parts of an installation that must each change completely or not at all, by name.
using Contents = std::map<QString, QString>;

// Adds the rows of a database as text. With `unitByUnit` a row of unit 5 goes to the part "name,
// unit 5"; rows of tables without a `statunit` column go to the part that bears the plain name.
void AddDatabase(Contents& contents, const QString& name, TADOConnection& database, bool unitByUnit)
{
    // SQLite answers a single row "ok" when it finds no damage, and otherwise a description of the
    // first problem.
    EXPECT_EQ(database.Scalar("select * from pragma_integrity_check").AsString(), "ok") << name.toStdString();
    for (const QString& table : database.GetTableNames()) {
        // The next receive drops those that a killed one leaves.
        if (table.startsWith("temp", Qt::CaseInsensitive))
            continue;
        const Recordset rows = database.Query("select * from " + table);
        const int owner = unitByUnit ? rows.IndexOf("statunit") : -1;
        // The lines are matched to the records by position, so `RowsText` has to give one piece
        // between semicolons for each record, in the same order.
        QStringList lines = RowsText(rows).split(';');
        // Sorted, because a rewritten table may return the same rows in another order. A multimap
        // keeps duplicate rows, so a row that was stored twice is noticed.
        std::multimap<QString, QString> sorted;
        for (int row = 0; const Record record : rows)
            sorted.emplace(lines[row++], owner < 0 ? name : name + ", unit " + record[owner].AsString());
        for (const auto& [line, part] : sorted)
            contents[part] += table + ':' + line + '\n';
    }
}

// Changes the owner's write bit alone. Reading and entering folders stay possible, so the walk
// below still works after the top folder has been locked.
void SetWritable(const QString& folder, bool writable)
{
    const auto set = [&](const fs::path& path) {
        fs::permissions(path, fs::perms::owner_write, writable ? fs::perm_options::add : fs::perm_options::remove);
    };
    set(folder.toStdString());
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.toStdString()))
        set(entry);
}

// `SetUp` carries out the command once without disturbance and keeps the state before it, the
// state after it and the work it took. The tests then disturb the same command from the same start
// and compare what they find with both states.
class NothingIsLost : public testing::TestWithParam<Operation> {
protected:
    void SetUp() override
    {
        // Must come before `Prepare`, which may run the command and so need the file dialog's
        // answer.
        Clerk.File = Installation.Path(GetParam().File);
        if (GetParam().Prepare)
            GetParam().Prepare(Installation, [this] { EXPECT_TRUE(Run(*Start())); });
        fs::copy(Installation.Path().toStdString(), FPrepared.path().toStdString(), fs::copy_options::recursive);
        Old = Read();
        Reset();
        {
            // The window is opened outside the measurement. `KillAt` is likewise called after
            // `Start`, so both count from the same moment.
            const auto form = Start();
            Whole = Measure([&] { EXPECT_TRUE(Run(*form)); });
        }
        New = Read();
        // `Inspect` compares with the old state first. Were both equal, it would report a finished
        // command as one that had changed nothing.
        ASSERT_NE(Old, New);
        Reset();
    }

    // Empties the folder but keeps the folder itself, so its path stays valid for whatever refers
    // to it.
    void Reset() const
    {
        for (const fs::directory_entry& entry : fs::directory_iterator(Installation.Path().toStdString()))
            fs::remove_all(entry);
        fs::copy(FPrepared.path().toStdString(), Installation.Path().toStdString(), fs::copy_options::recursive);
    }

    /// The program, ready for the command.
    std::unique_ptr<TFormMain> Start()
    {
        Clerk.Told.clear();
        auto form = std::make_unique<TFormMain>();
        form->SkipYearDialog = true;
        form->FormShow();
        if (GetParam().Enter)
            GetParam().Enter(*form);
        // `Run` clears the messages, so a complaint from the start or from `Enter` would go unseen
        // if it weren't caught here.
        EXPECT_THAT(Clerk.Told, testing::IsEmpty());
        return form;
    }

    /// Whether the user was told of success. Silence is a failure of the test.
    bool Run(TFormMain& form)
    {
        // A success told by an earlier run must not count for this one.
        Clerk.Told.clear();
        form.Command(GetParam().Command).trigger();
        EXPECT_THAT(Clerk.Told, testing::Not(testing::IsEmpty()));
        return !Clerk.Told.filter(GetParam().Success).isEmpty();
    }

    // Reads through fresh connections, so it sees what is in the files and not what a window holds
    // in memory.
    Contents Read() const
    {
        Contents contents;
        AddDatabase(contents, "registry", *Installation.OpenMaster(), false);
        for (const QString& set : ListReportSets()) {
            AddDatabase(contents, set, *Installation.OpenSet(set), GetParam().UnitByUnit);
            // The settings and the file names join the part named after the set, even when its
            // figures are split by unit. Of other files the name is compared but not the content.
            contents[set] += ReadFileBytes(ReportSetFile(set, SetFile::Config));
            // A journal that was cut short before it counted stays until the next write.
            for (const QString& file : ListFiles(ReportSetFolder(set)))
                contents[set] += file.endsWith("-journal") ? QString() : file;
        }
        return contents;
    }

    // `Between` is also the answer when each part is whole but they differ in age, such as a new
    // registry beside an old set.
    enum class Found { Old, Between, New };

    /// Fails the test unless every part is old or new.
    Found Inspect() const
    {
        // Not const, because looking up a missing part below adds it as empty text. The sizes are
        // therefore compared before that loop. `New.at` throws for a part that the new state
        // lacks, so a command may change parts but not remove them.
        Contents now = Read();
        EXPECT_EQ(now.size(), Old.size()) << ListReportSets().join(' ').toStdString();
        for (const auto& [part, old] : Old)
            EXPECT_TRUE(now[part] == old || now[part] == New.at(part)) << part.toStdString();
        return now == Old ? Found::Old : now == New ? Found::New : Found::Between;
    }

    void ExpectThatItCanBeFinished(TFormMain& form)
    {
        EXPECT_TRUE(Run(form)) << Clerk.Told.join('\n').toStdString();
        EXPECT_EQ(Inspect(), Found::New);
        // The pattern asks for a dot and at least one more character, so it finds hidden working
        // folders left beside the sets but not "." itself.
        EXPECT_EQ(QDir(ReportSetsFolder()).entryList({".?*"}, QDir::Dirs | QDir::Hidden | QDir::NoDotDot).size(), 0);
    }

    SampleInstallation Installation;
    WillingClerk Clerk;
    Contents Old;
    Contents New;
    Progress Whole;

private:
    // The installation after `Prepare` and before the command, from which `Reset` restores it.
    QTemporaryDir FPrepared;
};

TEST_P(NothingIsLost, WhenTheProgramIsKilled)
{
    ASSERT_GT(Whole.Syncs, 0);
    std::vector<Progress> points;
    // With 3 syncs measured, the points are 1, 2 and 3. The process dies inside the sync, before
    // the call returns, so each gap between two syncs is tried.
    for (int sync = 1; sync <= Whole.Syncs; ++sync)
        points.push_back({.Syncs = sync});
    // Gives 1 to `most`: for 10, `bounded` draws 0 to 9 and one is added. The result is never 0,
    // which would switch the measure off.
    const auto upTo = [](qint64 most) { return QRandomGenerator::global()->bounded(std::max<qint64>(most, 1)) + 1; };
    // Even rounds pick a moment in time, odd ones a write; four rounds make two of each.
    for (int round = 0; round < std::max(qEnvironmentVariableIntValue("ZORVIK_KILL_ROUNDS"), DefaultKillRounds);
         ++round)
        points.push_back(round % 2 ? Progress{.Writes = upTo(Whole.Writes)}
                                   : Progress{.Microseconds = upTo(Whole.Microseconds)});

    std::map<Found, int> kills;
    for (const Progress& point : points) {
        SCOPED_TRACE(testing::Message() << "killed at sync " << point.Syncs << ", write " << point.Writes << ", µs "
                                        << point.Microseconds);
        Reset();
        // The child shares the files with this process but not the memory: messages told to its
        // clerk are lost here, while its changes on disk stay.
        const ChildEnd end = RunInChild([&] {
            const auto form = Start();
            KillAt(point);
            EXPECT_TRUE(Run(*form));
        });
        // A child may be quicker than the run that was timed.
        ASSERT_TRUE(end == ChildEnd::Killed || (end == ChildEnd::Passed && point.Syncs == 0));

        // Lives until the end of the round, so its connections are gone before the next child is
        // forked.
        const auto restarted = Start();
        // `Inspect` runs for a child that finished in time too, but that one adds 0 to the count.
        kills[Inspect()] += end == ChildEnd::Killed;
        ExpectThatItCanBeFinished(*restarted);
        // The checks above only record their failures. Stopping here keeps the first bad point
        // from being followed by many more.
        ASSERT_FALSE(HasFailure());
    }
    std::cout << "Kills that left the old state: " << kills[Found::Old] << ", some parts new: " << kills[Found::Between]
              << ", the new state: " << kills[Found::New] << '\n';
}

TEST_P(NothingIsLost, WhenTheDiskIsFull)
{
    // The size limit and the ignored signal hold for a whole process, so they are confined to a
    // child.
    const ChildEnd end = RunInChild([&] {
        int failures = 0;
        // The room grows from 0 to 4096, 10240, 19456 and so on until the command succeeds: in
        // small steps at first, where little room decides much, then in larger ones to end soon.
        for (qint64 room = 0; !HasFailure(); room = room * 3 / 2 + 4096, ++failures) {
            SCOPED_TRACE(room);
            Reset();
            const auto form = Start();
            // The limit lives as long as this `if` statement, so it is lifted before the state is
            // inspected and the command repeated.
            if (const FileSizeLimit limit(room); Run(*form))
                break;
            const Found found = Inspect();
            // After a reported failure nothing may have changed, not even one of two databases. A
            // command that works unit by unit may have finished some units.
            EXPECT_TRUE(found == Found::Old || GetParam().UnitByUnit) << Clerk.Told.join('\n').toStdString();
            // In the same window, whose unsaved entries must still be there.
            ExpectThatItCanBeFinished(*form);
        }
        EXPECT_GT(failures, 0);
        EXPECT_EQ(Inspect(), Found::New);
    });
    // Expectations that fail in the child don't reach this process; its exit status tells of them.
    EXPECT_EQ(end, ChildEnd::Passed);
}

TEST_P(NothingIsLost, WhenTheFolderIsReadOnly)
{
    // Should the child end before it restores the permissions, this does. Files can't be deleted
    // from a folder that its owner may not write.
    const auto removable = qScopeGuard([&] { SetWritable(Installation.Path(), true); });
    const ChildEnd end = RunInChild([&] {
        // Comes first, because root would write in spite of the permissions, and it stays in the
        // child, because it can't be undone.
        DropPrivileges();
        // Opened while the folder is still writable, so that the command meets the lock in a
        // window that started normally.
        const auto form = Start();
        SetWritable(Installation.Path(), false);
        EXPECT_FALSE(Run(*form));
        // The figures can still be looked at by a program that starts now.
        EXPECT_FALSE(Run(*Start()));

        // A process may change the permissions of files it owns even when they are read-only, so
        // this works after the privileges are gone.
        SetWritable(Installation.Path(), true);
        EXPECT_EQ(Inspect(), Found::Old);
        ExpectThatItCanBeFinished(*form);
    });
    EXPECT_EQ(end, ChildEnd::Passed);
}

// An empty prefix gives names such as NothingIsLost.WhenTheDiskIsFull/Saving.
INSTANTIATE_TEST_SUITE_P(, NothingIsLost, testing::ValuesIn(Operations), testing::PrintToStringParamName());

TEST(HalfWrittenDatabase, IsRestoredByItsJournalEvenAfterBeingMasked)
{
    const SampleInstallation installation;
    const QString file = ReportSetFile(Sample::WageSet, SetFile::Database);
    const QString before = DumpDatabase(*installation.OpenSet());
    const QByteArray whole = ReadFileBytes(file);
    const ChildEnd end = RunInChild([&] {
        const auto set = installation.OpenSet();
        // So small a cache makes the engine write to the file long before the commit.
        set->Execute("pragma cache_size = 1");
        const Transaction transaction(*set);
        // Doubles each table and then changes every row, so far more pages are touched than the
        // cache holds.
        for (const QString table : {"T001", "T002", "T003", "T004"})
            set->Execute("insert into " + table + " select * from " + table + "; update " + table + " set X001=-1");
        std::raise(SIGKILL);
    });
    ASSERT_EQ(end, ChildEnd::Killed);
    // Makes sure that the kill came after the file had been changed; otherwise there would be
    // nothing for the journal to restore.
    ASSERT_NE(ReadFileBytes(file), whole);

    MaskDatabase(file);
    // A plain connection can't read the masked file. It must leave the journal alone as it fails,
    // since the old pages are found only there.
    EXPECT_THROW(TADOConnection(FormatConnectionString(ReportSetFolder(Sample::WageSet))), Error);
    EXPECT_TRUE(FileExists(file + "-journal"));
    EXPECT_EQ(DumpDatabase(*installation.OpenSet()), before);
    EXPECT_EQ(ReadFileBytes(file), whole);
}

} // namespace
} // namespace zorvik
