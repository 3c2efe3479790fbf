// The sample installation with a subordinate's file at hand, whose tables a test can bend before it is received.
#pragma once

#include "data/recordset_file.h"
#include "exchange/archive/folder_archive.h"
#include "exchange/receive_merge.h"
#include "exchange/received_file.h"
#include "exchange/report_up.h"
#include "exchange/work_folder.h"
#include "platform/paths.h"
#include "support/data/test_database.h"
#include "support/data/write_faults.h"
#include "support/testing.h"
#include "support/workbench/sample_installation.h"

namespace zorvik {

class ExchangeTest : public testing::Test {
protected:
    static constexpr int Pages = 4;

    /// Reports `unit` up from the set as it would be after `changes`, which are then taken back.
    QString ReportUp(int unit, const QStringList& changes = {}, bool withSubUnits = true)
    {
        const Transaction neverCommitted(*Set);
        for (const QString& change : changes)
            Set->Execute(change);
        WriteReportUp(*Set, {{unit, Sample::Year}, withSubUnits, Pages}, File);
        return File;
    }

    /// Lets `change` work on the file's entries, which are in the folder it is given.
    void Repack(const QString& file, const std::function<void(const QString& folder)>& change) const
    {
        const QTemporaryDir folder;
        UnpackArchive(file, folder.path(), UnpackQuestions::None);
        change(folder.path() + '/');
        PackFolder(folder.path(), file);
    }

    QString Rows(const QString& sql) const { return RowsText(Set->Query(sql)); }
    QString Everything() const { return DumpDatabase(*Set) + DumpDatabase(*Master); }

    WriteFaults Faults;
    SampleInstallation Installation;
    ScriptedPrompts Prompts;
    const std::unique_ptr<TADOConnection> Set = Installation.OpenSet();
    const std::unique_ptr<TADOConnection> Master = Installation.OpenMaster();
    const QString File = Installation.Path("up.exd");
};

} // namespace zorvik
