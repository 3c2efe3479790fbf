/*
 * Exercises a query component that holds its rows in memory, moves through them and writes edits
 * back to the table. The fixture opens all of A02, and Stored reads the table afresh, so that a
 * test can compare what the query shows with what was really written. The tests go from moving and
 * filtering to single edits, refused edits and whole batches.
 */
#include "data/ado_query.h"

#include "support/data/test_database.h"
#include "support/data/write_faults.h"
#include "support/testing.h"

namespace zorvik {
namespace {

class Queries : public testing::Test {
protected:
    Queries()
    {
        // Units 2 are exact twins, which no condition on their values can tell apart, and 'Meal '
        // ends in a blank.
        Db.Execute("create table A02 (statunit int, item varchar(20), amount float);"
                   "insert into A02 values (1,'Meal ',1.5), (2,'交通',null), (2,'交通',null), (3,'取暖',4)");
        Query.Open("select * from A02");
    }

    QString Stored() { return RowsText(Db.Query("select * from A02")); }

    // Declared first, so it is set up before the database and the query and destroyed after them.
    WriteFaults Faults;
    TestDatabase Db;
    TADOQuery Query{&Db};
};

TEST_F(Queries, MovesLocatesAndFilters)
{
    QList<int> scrolledTo;
    Query.AfterScroll = [&](TADOQuery& query) { scrolledTo << query.RecNo(); };
    int count = 0;
    for (; !Query.Eof(); Query.Next())
        ++count;
    EXPECT_EQ(count, 4);
    // Past the end, the last record stays the current one.
    EXPECT_EQ(Query.FieldByName("ITEM"), Value("取暖"));

    scrolledTo.clear();
    // Text "2" finds the number 2, and a null finds a null.
    EXPECT_TRUE(Query.Locate("statunit;amount", {"2", nullptr}));
    EXPECT_FALSE(Query.Locate("item", {"meal"}));
    EXPECT_TRUE(Query.Locate("item", {"meal"}, {.CaseInsensitive = true}));
    EXPECT_TRUE(Query.Locate("item", {"取"}, {.PartialKey = true}));
    EXPECT_EQ(Query.Lookup("amount", {4}, "item;statunit"), (Values{"取暖", 3}));
    // Only the three successful searches moved the query; the failed one and Lookup left no entry.
    EXPECT_EQ(scrolledTo, (QList{2, 1, 4}));

    Query.SetFilter([](Record record) { return record["statunit"].AsInteger() > 2; });
    EXPECT_EQ(Query.RecordCount(), 1);
    EXPECT_FALSE(Query.Locate("statunit", {1}));
    Query.Delete();
    // The filter let only unit 3 through, so after its deletion the view is empty: at both ends at
    // once, with null fields.
    EXPECT_TRUE(Query.Eof() && Query.Bof() && Query.Field(0).IsNull());
    Query.SetFilter({});
    EXPECT_EQ(RowsText(Query.Data()), "1,Meal ,1.5;2,交通,null;2,交通,null");
    EXPECT_EQ(Stored(), RowsText(Query.Data()));
    EXPECT_THAT(ErrorOf([&] { Query.FieldByName("missing"); }), HasText("missing"));
}

TEST_F(Queries, BindsNamedParametersAndWalksResultSets)
{
    Query.SetParameter("Unit", 3);
    // Names of parameters match in any case, and one inside a literal is left alone. The update
    // yields no rows, so NextRecordset goes on to the last select, 3 + 1 = 4.
    Query.Open("select item, ':unit' from A02 where statunit = :unit; update A02 set amount = 0; select :UNIT + 1");
    EXPECT_EQ(RowsText(Query.Data()), "取暖,:unit");
    ASSERT_TRUE(Query.NextRecordset());
    EXPECT_EQ(Query.Field(0), Value(4));
    EXPECT_FALSE(Query.NextRecordset());
}

TEST_F(Queries, EditsTouchExactlyOneRowEvenAmongTwins)
{
    Query.SetRecNo(3);
    Query.Edit();
    Query.SetField("amount", "2.25");
    // A refused value leaves the edit open with its earlier change, 2.25.
    EXPECT_THAT(ErrorOf([&] { Query.SetField("amount", "abc"); }), HasText("amount"));
    EXPECT_THROW(Query.SetField("statunit", 2.5), Error);
    // Moving away posts the pending edit. Only the second twin may change.
    Query.First();
    Query.Delete();
    Query.Insert();
    Query.SetField("item", "o'k");
    Query.Post();
    // The row just inserted is current and must be found again in the table, though two of its
    // fields are null.
    Query.Edit();
    Query.SetField("statunit", 5);
    Query.Post();
    EXPECT_EQ(Stored(), "2,交通,null;2,交通,2.25;3,取暖,4;5,o'k,null");
    EXPECT_EQ(RowsText(Query.Data()), Stored());
}

TEST_F(Queries, ARefusedPostKeepsTheEditAndChangesNothing)
{
    // Changes the row behind the query's back: the query still holds 1.5, so its update finds no
    // such row.
    Db.Execute("update A02 set amount = 9 where statunit = 1");
    // A second row with unit 3, so that a query showing only statunit can't tell which one to
    // change.
    Db.Execute("insert into A02 values (3, '其他', 1)");
    const QString before = Stored();
    const auto postError = [&] {
        Query.Edit();
        Query.SetField(0, 7);
        const QString error = ErrorOf([&] { Query.Post(); });
        // The edit stays open after the refusal, so nothing typed is lost.
        EXPECT_EQ(Query.State(), dsEdit);
        return error;
    };
    EXPECT_THAT(postError(), HasText("无法定位"));
    Query.Open("select statunit from A02 where statunit = 3");
    EXPECT_THAT(postError(), HasText("唯一"));
    Query.Open("select a.statunit from A02 a, A02 b");
    EXPECT_THAT(postError(), HasText("单个表"));
    Query.Open("select * from A02");
    Query.BeforePost = Query.BeforeDelete = [](TADOQuery&) { throw Error("不行"); };
    EXPECT_EQ(postError(), "不行");
    EXPECT_THROW(Query.Delete(), Error);
    Query.LockType = ltReadOnly;
    EXPECT_THROW(Query.Insert(), Error);
    EXPECT_EQ(Stored(), before);
}

TEST_F(Queries, ABatchIsWrittenWholeOrNotAtAll)
{
    const QString before = Stored();
    Query.LockType = ltBatchOptimistic;
    Query.Delete();
    Query.Insert();
    Query.SetField("statunit", 8);
    Query.Post();
    // Left unposted: UpdateBatch must take this edit along, as the 1 in the final row shows.
    Query.Edit();
    Query.SetField("amount", 1);
    // Makes the first write fail, then the second, and so on until a batch runs through. After
    // each failure the table must be as before, and the batch still complete for the next attempt.
    for (int n = 1;; ++n) {
        EXPECT_EQ(Stored(), before);
        Faults.FailWrite(n);
        if (ErrorOf([&] { Query.UpdateBatch(); }).isEmpty())
            break;
        // Any error other than the planned one ends the test, which would otherwise loop forever.
        ASSERT_TRUE(Faults.Fired());
    }
    EXPECT_EQ(Stored(), "2,交通,null;2,交通,null;3,取暖,4;8,null,1");
}

} // namespace
} // namespace zorvik
