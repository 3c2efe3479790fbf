#include "data/read_only_words.h"

#include <algorithm>
#include <vector>

namespace zorvik {
namespace {

using enum SqlDialect;

const char* const ReadsQuery = "查询的一部分";
const char* const ComputesValue = "表达式的一部分";
const char* const Declares = "声明变量、类型或临时表的列";
const char* const ControlsFlow = "流程控制";
const char* const GivesMessage = "只给出消息";
const char* const ChangesData =
    "只能写入这段语句自己建的#临时表或表变量，并以它本身为目标：写入别的表会触发触发器、锁住别人要用的行，写进去的内容"
    "还可能被数据库自己的过程当作SQL执行";
const char* const EndsTransaction = "结束事务、另开事务或设保存点";
const char* const ActsOutside = "在事务之外生效，回滚撤销不了";
const char* const ChangesSession = "改变连接上以后语句的执行方式，回滚后仍在";
const char* const Defines = "定义或改变数据库对象、权限和登录";
const char* const NotReading = "读取数据用不到它";
const char* const HoldsLocks = "在回滚之前一直锁着读到的行或表，挡住填报人员的修改；读取数据用不到它";
const char* const EscapeSequence =
    "ODBC驱动程序把{call ...}、{fn ...}这样的转义序列改写成别的语句后才发给服务器，检查看不到改写后的文本；驱动程序读注"
    "释和名称未必与服务器相同，所以注释和带引号的名称里也不能有花括号";
const char* const ServiceBroker = "Service Broker的会话和消息在事务之外留下后果，回滚撤销不了";
const char* const TemporaryOnly = "只有#临时表随回滚撤销；##全局临时表和其他对象的定义、权限和登录不在此列";
const char* const OneQuery = "Oracle上的只读文本是一条以SELECT或WITH开头的查询";

/// SQL Server's reserved keywords, as its documentation lists them, the words that lead its other statements, then
/// Oracle's words.
const ReadOnlyWord Words[] = {
    {"ADD", TransactSql, WordPlace::Anywhere, WordKind::Definition, Defines},
    {"ALL", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"ALTER", TransactSql, WordPlace::Anywhere, WordKind::Definition, Defines},
    {"AND", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"ANY", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"AS", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"ASC", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"AUTHORIZATION", TransactSql, WordPlace::Anywhere, WordKind::Definition, Defines},
    {"BACKUP", TransactSql, WordPlace::Anywhere, WordKind::ActsOutside, ActsOutside},
    {"BEGIN", TransactSql, WordPlace::Anywhere, WordKind::ControlFlow, ControlsFlow},
    {"BETWEEN", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"BREAK", TransactSql, WordPlace::Anywhere, WordKind::ControlFlow, ControlsFlow},
    {"BROWSE", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"BULK", TransactSql, WordPlace::Anywhere, WordKind::ActsOutside, ActsOutside},
    {"BY", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"CASCADE", TransactSql, WordPlace::Anywhere, WordKind::Definition, Defines},
    {"CASE", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"CHECK", TransactSql, WordPlace::Anywhere, WordKind::Declaration, Declares},
    {"CHECKPOINT", TransactSql, WordPlace::Anywhere, WordKind::ActsOutside, ActsOutside},
    {"CLOSE", TransactSql, WordPlace::OfLocalCursor, WordKind::LocalCursor,
     "只能用于这段语句自己声明的LOCAL游标；CLOSE SYMMETRIC KEY等在事务之外生效"},
    {"CLUSTERED", TransactSql, WordPlace::Anywhere, WordKind::Declaration, Declares},
    {"COALESCE", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"COLLATE", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"COLUMN", TransactSql, WordPlace::Anywhere, WordKind::Definition, Defines},
    {"COMMIT", TransactSql, WordPlace::Anywhere, WordKind::EndsTransaction, EndsTransaction},
    {"COMPUTE", TransactSql, WordPlace::Anywhere, WordKind::NotReading, NotReading},
    {"CONSTRAINT", TransactSql, WordPlace::Anywhere, WordKind::Declaration, Declares},
    {"CONTAINS", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"CONTAINSTABLE", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"CONTINUE", TransactSql, WordPlace::Anywhere, WordKind::ControlFlow, ControlsFlow},
    {"CONVERT", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"CREATE", TransactSql, WordPlace::OfTemporaryTable, WordKind::TemporaryTable, TemporaryOnly},
    {"CROSS", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"CURRENT", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"CURRENT_DATE", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"CURRENT_TIME", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"CURRENT_TIMESTAMP", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"CURRENT_USER", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"CURSOR", TransactSql, WordPlace::BeforeLocal, WordKind::LocalCursor,
     "游标须紧跟LOCAL：默认的全局游标在这批语句之后仍在"},
    {"DATABASE", TransactSql, WordPlace::Anywhere, WordKind::Definition, Defines},
    {"DBCC", TransactSql, WordPlace::Anywhere, WordKind::ActsOutside, ActsOutside},
    {"DEALLOCATE", TransactSql, WordPlace::OfLocalCursor, WordKind::LocalCursor, "只能用于这段语句自己声明的LOCAL游标"},
    {"DECLARE", TransactSql, WordPlace::Anywhere, WordKind::Declaration, Declares},
    {"DEFAULT", TransactSql, WordPlace::Anywhere, WordKind::Declaration, Declares},
    {"DELETE", TransactSql, WordPlace::OfOwnTable, WordKind::DataChange, ChangesData},
    {"DENY", TransactSql, WordPlace::Anywhere, WordKind::Definition, Defines},
    {"DESC", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"DISK", TransactSql, WordPlace::Anywhere, WordKind::ActsOutside, ActsOutside},
    {"DISTINCT", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"DISTRIBUTED", TransactSql, WordPlace::Anywhere, WordKind::EndsTransaction, EndsTransaction},
    {"DOUBLE", TransactSql, WordPlace::Anywhere, WordKind::Declaration, Declares},
    {"DROP", TransactSql, WordPlace::OfTemporaryTable, WordKind::TemporaryTable, TemporaryOnly},
    {"DUMP", TransactSql, WordPlace::Anywhere, WordKind::ActsOutside, ActsOutside},
    {"ELSE", TransactSql, WordPlace::Anywhere, WordKind::ControlFlow, ControlsFlow},
    {"END", TransactSql, WordPlace::Anywhere, WordKind::ControlFlow, ControlsFlow},
    {"ERRLVL", TransactSql, WordPlace::Anywhere, WordKind::NotReading, NotReading},
    {"ESCAPE", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"EXCEPT", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"EXEC", TransactSql, WordPlace::CallsOwnProcedure, WordKind::OwnProcedure,
     "只能调用人事数据库自己的存储过程：不带服务器名和数据库名，不是sp_、xp_、sys的系统过程，不是执行传入文本的Pr_"
     "SepString，不是#临时过程，也不是变量或字符串"},
    {"EXECUTE", TransactSql, WordPlace::CallsOwnProcedure, WordKind::OwnProcedure,
     "只能调用人事数据库自己的存储过程：不带服务器名和数据库名，不是sp_、xp_、sys的系统过程，不是执行传入文本的Pr_"
     "SepString，不是#临时过程，也不是变量或字符串"},
    {"EXISTS", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"EXIT", TransactSql, WordPlace::Anywhere, WordKind::NotReading, NotReading},
    {"EXTERNAL", TransactSql, WordPlace::Anywhere, WordKind::ActsOutside, ActsOutside},
    {"FETCH", TransactSql, WordPlace::OfLocalCursor, WordKind::LocalCursor,
     "只能用于这段语句自己声明的LOCAL游标，或OFFSET ... ROWS之后"},
    {"FILE", TransactSql, WordPlace::Anywhere, WordKind::Definition, Defines},
    {"FILLFACTOR", TransactSql, WordPlace::Anywhere, WordKind::Declaration, Declares},
    {"FOR", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"FOREIGN", TransactSql, WordPlace::Anywhere, WordKind::Declaration, Declares},
    {"FREETEXT", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"FREETEXTTABLE", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"FROM", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"FULL", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"FUNCTION", TransactSql, WordPlace::Anywhere, WordKind::Definition, Defines},
    {"GOTO", TransactSql, WordPlace::Anywhere, WordKind::NotReading, NotReading},
    {"GRANT", TransactSql, WordPlace::Anywhere, WordKind::Definition, Defines},
    {"GROUP", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"HAVING", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"HOLDLOCK", TransactSql, WordPlace::Anywhere, WordKind::NotReading, HoldsLocks},
    {"IDENTITY", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"IDENTITY_INSERT", TransactSql, WordPlace::Anywhere, WordKind::ChangesSession, ChangesSession},
    {"IDENTITYCOL", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"IF", TransactSql, WordPlace::Anywhere, WordKind::ControlFlow, ControlsFlow},
    {"IN", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"INDEX", TransactSql, WordPlace::Anywhere, WordKind::Declaration, Declares},
    {"INNER", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"INSERT", TransactSql, WordPlace::OfOwnTable, WordKind::DataChange, ChangesData},
    {"INTERSECT", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"INTO", TransactSql, WordPlace::OfOwnTable, WordKind::DataChange, ChangesData},
    {"IS", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"JOIN", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"KEY", TransactSql, WordPlace::Anywhere, WordKind::Declaration, Declares},
    {"KILL", TransactSql, WordPlace::Anywhere, WordKind::ActsOutside, ActsOutside},
    {"LEFT", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"LIKE", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"LINENO", TransactSql, WordPlace::Anywhere, WordKind::NotReading, NotReading},
    {"LOAD", TransactSql, WordPlace::Anywhere, WordKind::ActsOutside, ActsOutside},
    {"MERGE", TransactSql, WordPlace::OfOwnTable, WordKind::DataChange, ChangesData},
    {"NATIONAL", TransactSql, WordPlace::Anywhere, WordKind::Declaration, Declares},
    {"NOCHECK", TransactSql, WordPlace::Anywhere, WordKind::Definition, Defines},
    {"NONCLUSTERED", TransactSql, WordPlace::Anywhere, WordKind::Declaration, Declares},
    {"NOT", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"NULL", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"NULLIF", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"OF", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"OFF", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"OFFSETS", TransactSql, WordPlace::Anywhere, WordKind::ChangesSession, ChangesSession},
    {"ON", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"OPEN", TransactSql, WordPlace::OfLocalCursor, WordKind::LocalCursor,
     "只能用于这段语句自己声明的LOCAL游标；OPEN SYMMETRIC KEY等在事务之外生效"},
    {"OPENDATASOURCE", TransactSql, WordPlace::Anywhere, WordKind::ActsOutside, ActsOutside},
    {"OPENQUERY", TransactSql, WordPlace::Anywhere, WordKind::ActsOutside, ActsOutside},
    {"OPENROWSET", TransactSql, WordPlace::Anywhere, WordKind::ActsOutside, ActsOutside},
    {"OPENXML", TransactSql, WordPlace::Anywhere, WordKind::NotReading,
     "读取系统过程准备的文档，而只读文本调用不了系统过程"},
    {"OPTION", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"OR", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"ORDER", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"OUTER", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"OVER", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"PERCENT", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"PIVOT", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"PLAN", TransactSql, WordPlace::Anywhere, WordKind::NotReading, NotReading},
    {"PRECISION", TransactSql, WordPlace::Anywhere, WordKind::Declaration, Declares},
    {"PRIMARY", TransactSql, WordPlace::Anywhere, WordKind::Declaration, Declares},
    {"PRINT", TransactSql, WordPlace::Anywhere, WordKind::Message, GivesMessage},
    {"PROC", TransactSql, WordPlace::Anywhere, WordKind::Definition, Defines},
    {"PROCEDURE", TransactSql, WordPlace::Anywhere, WordKind::Definition, Defines},
    {"PUBLIC", TransactSql, WordPlace::Anywhere, WordKind::Definition, Defines},
    {"RAISERROR", TransactSql, WordPlace::Anywhere, WordKind::ActsOutside,
     "给出消息请用THROW或PRINT：RAISERROR能把消息写进事务之外的错误日志"},
    {"READ", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"READTEXT", TransactSql, WordPlace::Anywhere, WordKind::NotReading, NotReading},
    {"RECONFIGURE", TransactSql, WordPlace::Anywhere, WordKind::ActsOutside, ActsOutside},
    {"REFERENCES", TransactSql, WordPlace::Anywhere, WordKind::Declaration, Declares},
    {"REPLICATION", TransactSql, WordPlace::Anywhere, WordKind::Definition, Defines},
    {"RESTORE", TransactSql, WordPlace::Anywhere, WordKind::ActsOutside, ActsOutside},
    {"RESTRICT", TransactSql, WordPlace::Anywhere, WordKind::Definition, Defines},
    {"RETURN", TransactSql, WordPlace::Anywhere, WordKind::ControlFlow, ControlsFlow},
    {"REVERT", TransactSql, WordPlace::Anywhere, WordKind::ChangesSession, ChangesSession},
    {"REVOKE", TransactSql, WordPlace::Anywhere, WordKind::Definition, Defines},
    {"RIGHT", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"ROLLBACK", TransactSql, WordPlace::Anywhere, WordKind::EndsTransaction, EndsTransaction},
    {"ROWCOUNT", TransactSql, WordPlace::Anywhere, WordKind::ChangesSession, "SET ROWCOUNT改变以后语句返回的行数"},
    {"ROWGUIDCOL", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"RULE", TransactSql, WordPlace::Anywhere, WordKind::Definition, Defines},
    {"SAVE", TransactSql, WordPlace::Anywhere, WordKind::EndsTransaction, EndsTransaction},
    {"SCHEMA", TransactSql, WordPlace::Anywhere, WordKind::Definition, Defines},
    {"SECURITYAUDIT", TransactSql, WordPlace::Anywhere, WordKind::ActsOutside, ActsOutside},
    {"SELECT", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"SEMANTICKEYPHRASETABLE", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"SEMANTICSIMILARITYDETAILSTABLE", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"SEMANTICSIMILARITYTABLE", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"SESSION_USER", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"SET", TransactSql, WordPlace::SetsVariableOrNocount, WordKind::Declaration,
     "SET @变量、SET NOCOUNT和UPDATE ... SET 列之外，SET选项改变连接上以后语句的执行方式，回滚后仍在"},
    {"SETUSER", TransactSql, WordPlace::Anywhere, WordKind::ChangesSession, ChangesSession},
    {"SHUTDOWN", TransactSql, WordPlace::Anywhere, WordKind::ActsOutside, ActsOutside},
    {"SOME", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"STATISTICS", TransactSql, WordPlace::Anywhere, WordKind::Definition, Defines},
    {"SYSTEM_USER", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"TABLE", TransactSql, WordPlace::Anywhere, WordKind::Declaration, Declares},
    {"TABLESAMPLE", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"TEXTSIZE", TransactSql, WordPlace::Anywhere, WordKind::ChangesSession, ChangesSession},
    {"THEN", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"TO", TransactSql, WordPlace::Anywhere, WordKind::NotReading, NotReading},
    {"TOP", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"TRAN", TransactSql, WordPlace::Anywhere, WordKind::EndsTransaction, EndsTransaction},
    {"TRANSACTION", TransactSql, WordPlace::Anywhere, WordKind::EndsTransaction, EndsTransaction},
    {"TRIGGER", TransactSql, WordPlace::Anywhere, WordKind::Definition, Defines},
    {"TRUNCATE", TransactSql, WordPlace::OfTemporaryTable, WordKind::TemporaryTable, TemporaryOnly},
    {"TRY_CONVERT", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"TSEQUAL", TransactSql, WordPlace::Anywhere, WordKind::NotReading, NotReading},
    {"UNION", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"UNIQUE", TransactSql, WordPlace::Anywhere, WordKind::Declaration, Declares},
    {"UNPIVOT", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"UPDATE", TransactSql, WordPlace::OfOwnTable, WordKind::DataChange, ChangesData},
    {"UPDATETEXT", TransactSql, WordPlace::Anywhere, WordKind::NotReading, NotReading},
    {"USE", TransactSql, WordPlace::Anywhere, WordKind::ChangesSession, "换到别的数据库，回滚后仍在"},
    {"USER", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"VALUES", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"VARYING", TransactSql, WordPlace::Anywhere, WordKind::Declaration, Declares},
    {"VIEW", TransactSql, WordPlace::Anywhere, WordKind::Definition, Defines},
    {"WAITFOR", TransactSql, WordPlace::Anywhere, WordKind::NotReading, NotReading},
    {"WHEN", TransactSql, WordPlace::Anywhere, WordKind::Expression, ComputesValue},
    {"WHERE", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"WHILE", TransactSql, WordPlace::Anywhere, WordKind::ControlFlow, ControlsFlow},
    {"WITH", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"WITHIN", TransactSql, WordPlace::Anywhere, WordKind::Query, ReadsQuery},
    {"WRITETEXT", TransactSql, WordPlace::Anywhere, WordKind::NotReading, NotReading},
    // Statements led by a word that isn't reserved. Such a word is no name anywhere in the text, so that
    // RECEIVE ... FROM q or GET CONVERSATION GROUP can't pass as a call of a procedure of that name.
    {"CATCH", TransactSql, WordPlace::Anywhere, WordKind::ControlFlow, ControlsFlow},
    {"CONVERSATION", TransactSql, WordPlace::Anywhere, WordKind::ActsOutside, ServiceBroker},
    {"COPY", TransactSql, WordPlace::Anywhere, WordKind::ActsOutside, ActsOutside},
    {"DIALOG", TransactSql, WordPlace::Anywhere, WordKind::ActsOutside, ServiceBroker},
    {"DISABLE", TransactSql, WordPlace::Anywhere, WordKind::Definition, Defines},
    {"ENABLE", TransactSql, WordPlace::Anywhere, WordKind::Definition, Defines},
    {"EXPLAIN", TransactSql, WordPlace::Anywhere, WordKind::NotReading, NotReading},
    {"GET", TransactSql, WordPlace::Anywhere, WordKind::ActsOutside, ServiceBroker},
    {"MOVE", TransactSql, WordPlace::Anywhere, WordKind::ActsOutside, ServiceBroker},
    {"RECEIVE", TransactSql, WordPlace::Anywhere, WordKind::ActsOutside,
     "RECEIVE从队列取走消息：连续五次回滚的RECEIVE会停用队列，停用后仍在"},
    {"RENAME", TransactSql, WordPlace::Anywhere, WordKind::Definition, Defines},
    {"SEND", TransactSql, WordPlace::Anywhere, WordKind::ActsOutside, ServiceBroker},
    {"THROW", TransactSql, WordPlace::Anywhere, WordKind::Message, GivesMessage},
    // Table hints and cursor options that lock what they read until the rollback.
    {"REPEATABLEREAD", TransactSql, WordPlace::Anywhere, WordKind::NotReading, HoldsLocks},
    {"SCROLL_LOCKS", TransactSql, WordPlace::Anywhere, WordKind::NotReading, HoldsLocks},
    {"SERIALIZABLE", TransactSql, WordPlace::Anywhere, WordKind::NotReading, HoldsLocks},
    {"TABLOCK", TransactSql, WordPlace::Anywhere, WordKind::NotReading,
     "锁着整张表直到语句结束，挡住填报人员的修改；读取数据用不到它"},
    {"TABLOCKX", TransactSql, WordPlace::Anywhere, WordKind::NotReading, HoldsLocks},
    {"UPDLOCK", TransactSql, WordPlace::Anywhere, WordKind::NotReading, HoldsLocks},
    {"XLOCK", TransactSql, WordPlace::Anywhere, WordKind::NotReading, HoldsLocks},
    {"TRY", TransactSql, WordPlace::Anywhere, WordKind::ControlFlow, ControlsFlow},
    // Braces stand only in the escape sequences of ODBC, which the driver rewrites: {call sp_executesql(...)} is a
    // call of that procedure.
    {"{", TransactSql, WordPlace::Anywhere, WordKind::NotReading, EscapeSequence},
    {"}", TransactSql, WordPlace::Anywhere, WordKind::NotReading, EscapeSequence},
    {"SELECT", Oracle, WordPlace::BeginsText, WordKind::Query, OneQuery},
    {"WITH", Oracle, WordPlace::BeginsText, WordKind::Query, OneQuery},
    {";", Oracle, WordPlace::Anywhere, WordKind::NotReading, "Oracle上的只读文本只能是一条语句"},
    {"@", Oracle, WordPlace::Anywhere, WordKind::ActsOutside, "表名后的@是数据库链接，查询在别的数据库上执行"},
    {"EXTERNAL", Oracle, WordPlace::Anywhere, WordKind::ActsOutside,
     "EXTERNAL (...)是查询里的外部表，读服务器上的文件、写日志文件，还可以运行PREPROCESSOR程序"},
    {"{", Oracle, WordPlace::Anywhere, WordKind::NotReading, EscapeSequence},
    {"}", Oracle, WordPlace::Anywhere, WordKind::NotReading, EscapeSequence},
    {"UPDATE", Oracle, WordPlace::Anywhere, WordKind::NotReading,
     "SELECT ... FOR UPDATE在回滚之前一直锁着选出的行，挡住填报人员的修改；读取数据用不到它"},
    {"FUNCTION", Oracle, WordPlace::Anywhere, WordKind::ActsOutside,
     "WITH FUNCTION是查询里的PL/SQL，可以用自治事务在事务之外写入"},
    {"PROCEDURE", Oracle, WordPlace::Anywhere, WordKind::ActsOutside,
     "WITH PROCEDURE是查询里的PL/SQL，可以用自治事务在事务之外写入"},
};

bool Before(const ReadOnlyWord* entry, QStringView word, SqlDialect dialect)
{
    if (entry->Dialect != dialect)
        return entry->Dialect < dialect;
    return QLatin1StringView(entry->Word).compare(word, Qt::CaseInsensitive) < 0;
}

} // namespace

bool MayHold(WordKind kind)
{
    return kind < WordKind::EndsTransaction;
}

const ReadOnlyWord* FindReadOnlyWord(QStringView word, SqlDialect dialect)
{
    static const std::vector<const ReadOnlyWord*> sorted = [] {
        std::vector<const ReadOnlyWord*> entries;
        for (const ReadOnlyWord& entry : Words)
            entries.push_back(&entry);
        std::ranges::sort(entries, [](const ReadOnlyWord* a, const ReadOnlyWord* b) {
            return Before(a, QString::fromLatin1(b->Word), b->Dialect);
        });
        return entries;
    }();
    const auto found = std::lower_bound(sorted.begin(), sorted.end(), 0,
                                        [&](const ReadOnlyWord* entry, int) { return Before(entry, word, dialect); });
    if (found == sorted.end() || (*found)->Dialect != dialect ||
        QLatin1StringView((*found)->Word).compare(word, Qt::CaseInsensitive) != 0)
        return nullptr;
    return *found;
}

} // namespace zorvik
