/*
 * Checks plain identifiers, connection strings and value conversions, setting inputs that must be
 * accepted beside ones that must be refused. The tests share no state.
 */
#include "data/ado_connection.h"
#include "data/sql_text.h"
#include "support/testing.h"

namespace zorvik {
namespace {

TEST(SqlText, PlainIdentifiers)
{
    for (const char* name : {"T001", "单位_名称", "_x"})
        EXPECT_TRUE(IsPlainIdentifier(QString(name))) << name;
    // The prefix is allowed here, so even the laxer mode must refuse a bare #, a doubled one and
    // one at the end.
    for (const char* name : {"", "#", "##t", "a#", "a b", "a;b", "a'", "[a]", "a.b", "a-b", "名，称"})
        EXPECT_FALSE(IsPlainIdentifier(QString(name), TempPrefix::Allowed)) << name;
    EXPECT_EQ(PlainIdentifier("#Work", TempPrefix::Allowed), "#Work");
    EXPECT_THROW(PlainIdentifier("#Work"), Error);
    EXPECT_THROW(BracketedName("a] where 1=1 --"), Error);
}

TEST(ConnectionStrings, ParseQuotesBlanksAndRepeatedKeys)
{
    const ConnectionOptions options(R"( a = 1 ;;B="x;""y";c='it''s';Empty=;d=e=f;A=2;)");
    // Keys ignore case and the last one wins: A=2 replaces a = 1.
    EXPECT_EQ(options.Get("a"), "2");
    EXPECT_EQ(options.Get("b"), "x;\"y");
    EXPECT_EQ(options.Get("c"), "it's");
    EXPECT_EQ(options.Get("d"), "e=f");
    EXPECT_EQ(options.Get("Empty"), "");
    for (const QString value : {" x ", "a;Provider=other", "\"", "'q'"})
        EXPECT_EQ(ConnectionOptions("k=" + QuoteConnectionValue(value) + ";z=1").Get("k"), value);

    // The piece after the semicolon has no equals sign, so parsing fails, and the message must not
    // repeat part of a password.
    EXPECT_THAT(ErrorOf([] { TADOConnection connection("Password=se;cret"); }),
                testing::AllOf(HasText("格式不正确"), testing::Not(HasText("cret"))));
    EXPECT_THAT(ErrorOf([] { TADOConnection connection("Provider=Other.1"); }), HasText("Other.1"));
}

TEST(Values, ConvertOrRefuse)
{
    EXPECT_EQ(Value(" 12 ").AsInteger(), 12);
    EXPECT_EQ(Value(0.1 + 0.2).AsString(), "0.3");
    EXPECT_EQ(Value(" ").AsFloat(), 0);
    EXPECT_TRUE(Value("true").AsBoolean() && Value(-1).AsBoolean() && !Value().AsBoolean());
    // 2^40 is a whole number but exceeds 32 bits, and bytes are refused even when they spell a
    // digit.
    for (const Value& value : Values{"12a", "nan", 1e300, qint64{1} << 40, QByteArray("1")})
        EXPECT_THROW(value.AsInteger(), Error);
}

} // namespace
} // namespace zorvik
