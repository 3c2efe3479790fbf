// The statistics book in a hidden control, and the stand-in personnel database with its metadata loaded.
#pragma once

#include "framework/metadata/database_object.h"
#include "sheet/cell5_control.h"
#include "support/data/test_database.h"
#include "support/personnel/personnel_database.h"
#include "support/testing.h"
#include "support/workbench/statistics_book.h"

namespace zorvik {

// Loads the book, then opens the database as administrator and reads its metadata, so a test body
// starts with both ready.
class StatisticsTest : public testing::Test {
protected:
    StatisticsTest()
    {
        Sheet.LoadFromVariant(StatisticsBook());
        Connect(SqlServerProviderName, PersonnelDatabase::Admin);
    }

    // The metadata is read over the connection just opened, so Open has to come first, and both
    // steps use the same login.
    void Connect(const QString& provider, const ServerLogin& login)
    {
        Connection.Open(LoginConnectionString(provider, login));
        InitDatabaseObject(Connection, login.Server, login.Database, login.User);
    }

    TempProgramFolder Folder;
    ScriptedPrompts Prompts;
    TADOConnection Connection;
    PersonnelDatabase Server;
    TCell5Control Control;
    // Refers into Control and so must stay declared after it.
    TCellSheet& Sheet = *Control.Sheet;
};

} // namespace zorvik
