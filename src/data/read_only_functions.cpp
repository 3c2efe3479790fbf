/*
 * Tells, for a name used in an SQL text, what using it would do: compute, read, draw numbers,
 * reach files or the network, or nothing because it is mere grammar. The names stand in one array
 * per category, and Categories gives each array its dialect, form, kind and reason. Sorted
 * flattens them into one list on first use, which FindReadOnlyCall searches with the same
 * comparison that ordered it. MayCall then turns the kind of a found entry into a yes or no. The
 * SQL itself isn't parsed here: the caller passes the name and the form in which it is used.
 */
#include "data/read_only_functions.h"

#include <algorithm>
#include <vector>

namespace zorvik {
namespace {

using enum SqlDialect;
using enum CallForm;
using enum CallKind;

/// Names of one category, with what they do and why.
struct Category {
    // Part of the search key, so CUME_DIST can stand in both dialects' arrays without a clash, and
    // a name of one dialect isn't found when searching the other: CEIL is Oracle's here, CEILING
    // is SQL Server's.
    SqlDialect Dialect;
    // The way the name is written in the text, also part of the key. It keeps apart words that
    // serve twice: CHAR as a function turns a code into a character, CHAR as a type takes a
    // length.
    CallForm Form;
    // One kind holds for the whole array. A name that behaves differently from its neighbours
    // therefore needs an array and a row of its own, even if it is the only name there.
    CallKind Kind;
    // Chinese text, copied as a pointer into each entry of the category. Unlike the names, it
    // can't be read as Latin-1.
    const char* Reason;
    // A view of one of the arrays below, not a copy. The arrays are static, so the view stays
    // valid for the whole run.
    std::span<const char* const> Names;
};

// SQL Server's built-in functions, by the categories of its function reference. CAST, CONVERT, COALESCE, NULLIF,
// LEFT, RIGHT, IDENTITY, OPENROWSET and the like are reserved keywords, and stand in the table of words.
const char* const TransactSqlAggregates[] = {"APPROX_COUNT_DISTINCT",
                                             "APPROX_PERCENTILE_CONT",
                                             "APPROX_PERCENTILE_DISC",
                                             "AVG",
                                             "CHECKSUM_AGG",
                                             "COUNT",
                                             "COUNT_BIG",
                                             "GROUPING",
                                             "GROUPING_ID",
                                             "MAX",
                                             "MIN",
                                             "STDEV",
                                             "STDEVP",
                                             "STRING_AGG",
                                             "SUM",
                                             "VAR",
                                             "VARP"};
// The window functions, which are followed by OVER or, for the two percentiles, by WITHIN GROUP.
// Their order of names here has no effect, since Sorted puts all entries in order.
const char* const TransactSqlAnalytics[] = {
    "CUME_DIST",    "DENSE_RANK",      "FIRST_VALUE",     "LAG",  "LAST_VALUE", "LEAD", "NTILE",
    "PERCENT_RANK", "PERCENTILE_CONT", "PERCENTILE_DISC", "RANK", "ROW_NUMBER"};
// PARSE is the function that reads a text as a date or number. The Parse of the spatial types and
// hierarchyid stands under the form TypeMethod, and because the form is compared before the name,
// the two entries never meet.
const char* const TransactSqlConversions[] = {"CAST", "PARSE", "TRY_CAST", "TRY_PARSE"};
// GETDATE and its like give another result at another moment, but they change nothing and take
// nothing from the tables, so they count as computing along with the pure date arithmetic.
const char* const TransactSqlDatesAndTimes[] = {"CURRENT_TIMEZONE",
                                                "CURRENT_TIMEZONE_ID",
                                                "DATE_BUCKET",
                                                "DATEADD",
                                                "DATEDIFF",
                                                "DATEDIFF_BIG",
                                                "DATEFROMPARTS",
                                                "DATENAME",
                                                "DATEPART",
                                                "DATETIME2FROMPARTS",
                                                "DATETIMEFROMPARTS",
                                                "DATETIMEOFFSETFROMPARTS",
                                                "DATETRUNC",
                                                "DAY",
                                                "EOMONTH",
                                                "GETDATE",
                                                "GETUTCDATE",
                                                "ISDATE",
                                                "MONTH",
                                                "SMALLDATETIMEFROMPARTS",
                                                "SWITCHOFFSET",
                                                "SYSDATETIME",
                                                "SYSDATETIMEOFFSET",
                                                "SYSUTCDATETIME",
                                                "TIMEFROMPARTS",
                                                "TODATETIMEOFFSET",
                                                "YEAR"};
// RAND belongs here although its result varies from call to call: what matters for the kind is the
// effect of a call, not whether it can be repeated.
const char* const TransactSqlMathematics[] = {
    "ABS",   "ACOS", "ASIN",  "ATAN",    "ATN2", "CEILING", "COS",  "COT", "DEGREES", "EXP",    "FLOOR", "LOG",
    "LOG10", "PI",   "POWER", "RADIANS", "RAND", "ROUND",   "SIGN", "SIN", "SQRT",    "SQUARE", "TAN"};
// IIF and CHOOSE are written as calls and so need entries, unlike CASE, which is a keyword without
// parentheses of its own.
const char* const TransactSqlLogicals[] = {"CHOOSE", "GREATEST", "IIF", "LEAST"};
// REPLACE, STUFF and TRANSLATE sound like changes but return a new string and leave the column
// they read as it was. CHAR and NCHAR appear again among the types, so CHAR(65) as a function and
// CHAR(10) as a type lead to different entries.
const char* const TransactSqlStrings[] = {
    "ASCII", "CHAR",  "CHARINDEX",     "CONCAT",    "CONCAT_WS", "DIFFERENCE", "FORMAT",  "LEN",     "LOWER",
    "LTRIM", "NCHAR", "PATINDEX",      "QUOTENAME", "REPLACE",   "REPLICATE",  "REVERSE", "RTRIM",   "SOUNDEX",
    "SPACE", "STR",   "STRING_ESCAPE", "STUFF",     "SUBSTRING", "TRANSLATE",  "TRIM",    "UNICODE", "UPPER"};
// OPENJSON yields rows and stands in a FROM clause, yet it is looked up under Function like the
// scalar ones; there is no separate form for functions that return tables.
const char* const TransactSqlJson[] = {"ISJSON",           "JSON_ARRAY", "JSON_MODIFY", "JSON_OBJECT",
                                       "JSON_PATH_EXISTS", "JSON_QUERY", "JSON_VALUE",  "OPENJSON"};
// SET_BIT returns a changed copy of its argument and stores nothing, in spite of its name.
const char* const TransactSqlBits[] = {"BIT_COUNT", "GET_BIT", "LEFT_SHIFT", "RIGHT_SHIFT", "SET_BIT"};
// These two produce rows from their arguments alone, which sets them apart from the functions
// further down that produce rows from files or from the log.
const char* const TransactSqlRowsets[] = {"GENERATE_SERIES", "STRING_SPLIT"};
// These work with what is passed in: ENCRYPTBYPASSPHRASE takes its pass phrase as an argument.
// Functions that use a key stored in the database stand in the next array, because their kind is
// Reads.
const char* const TransactSqlHashes[] = {
    "BINARY_CHECKSUM",     "CHECKSUM",  "COMPRESS",   "CRYPT_GEN_RANDOM", "DECOMPRESS", "DECRYPTBYPASSPHRASE",
    "ENCRYPTBYPASSPHRASE", "HASHBYTES", "PWDCOMPARE", "PWDENCRYPT"};
// Encrypting and signing return a value and leave the stored keys and certificates alone. Creating
// or opening a key takes a statement of its own, not a function from this array.
const char* const TransactSqlKeys[] = {"ASYMKEY_ID",
                                       "ASYMKEYPROPERTY",
                                       "CERT_ID",
                                       "CERTENCODED",
                                       "CERTPRIVATEKEY",
                                       "CERTPROPERTY",
                                       "DECRYPTBYASYMKEY",
                                       "DECRYPTBYCERT",
                                       "DECRYPTBYKEY",
                                       "DECRYPTBYKEYAUTOASYMKEY",
                                       "DECRYPTBYKEYAUTOCERT",
                                       "ENCRYPTBYASYMKEY",
                                       "ENCRYPTBYCERT",
                                       "ENCRYPTBYKEY",
                                       "IS_OBJECTSIGNED",
                                       "KEY_GUID",
                                       "KEY_ID",
                                       "KEY_NAME",
                                       "SIGNBYASYMKEY",
                                       "SIGNBYCERT",
                                       "SYMKEYPROPERTY",
                                       "VERIFYSIGNEDBYASYMKEY",
                                       "VERIFYSIGNEDBYCERT"};
// IDENT_CURRENT and SCOPE_IDENTITY report an identity value that was already handed out and don't
// advance it, unlike NEXT VALUE FOR. APPLOCK_TEST likewise tells whether a lock could be had
// without taking it. DATALENGTH and PARSENAME look only at their arguments, but share the kind
// Reads with the rest of the array.
const char* const TransactSqlMetadata[] = {"APP_NAME",
                                           "APPLOCK_MODE",
                                           "APPLOCK_TEST",
                                           "ASSEMBLYPROPERTY",
                                           "COL_LENGTH",
                                           "COL_NAME",
                                           "COLLATIONPROPERTY",
                                           "COLUMNPROPERTY",
                                           "DATABASE_PRINCIPAL_ID",
                                           "DATABASEPROPERTYEX",
                                           "DATALENGTH",
                                           "DB_ID",
                                           "DB_NAME",
                                           "FILE_ID",
                                           "FILE_IDEX",
                                           "FILE_NAME",
                                           "FILEGROUP_ID",
                                           "FILEGROUP_NAME",
                                           "FILEGROUPPROPERTY",
                                           "FILEPROPERTY",
                                           "FILEPROPERTYEX",
                                           "FULLTEXTCATALOGPROPERTY",
                                           "FULLTEXTSERVICEPROPERTY",
                                           "IDENT_CURRENT",
                                           "IDENT_INCR",
                                           "IDENT_SEED",
                                           "INDEX_COL",
                                           "INDEXKEY_PROPERTY",
                                           "INDEXPROPERTY",
                                           "OBJECT_DEFINITION",
                                           "OBJECT_ID",
                                           "OBJECT_NAME",
                                           "OBJECT_SCHEMA_NAME",
                                           "OBJECTPROPERTY",
                                           "OBJECTPROPERTYEX",
                                           "ORIGINAL_DB_NAME",
                                           "PARSENAME",
                                           "SCHEMA_ID",
                                           "SCHEMA_NAME",
                                           "SCOPE_IDENTITY",
                                           "SERVERPROPERTY",
                                           "SQL_VARIANT_PROPERTY",
                                           "STATS_DATE",
                                           "TERTIARY_WEIGHTS",
                                           "TYPE_ID",
                                           "TYPE_NAME",
                                           "TYPEPROPERTY"};
// These answer questions about logins, users, roles and rights. Granting or revoking takes
// statements, which aren't looked up as functions.
const char* const TransactSqlSecurity[] = {"HAS_DBACCESS",     "HAS_PERMS_BY_NAME", "IS_MEMBER",      "IS_ROLEMEMBER",
                                           "IS_SRVROLEMEMBER", "LOGINPROPERTY",     "ORIGINAL_LOGIN", "PERMISSIONS",
                                           "SUSER_ID",         "SUSER_NAME",        "SUSER_SID",      "SUSER_SNAME",
                                           "USER_ID",          "USER_NAME"};
// CONTEXT_INFO and SESSION_CONTEXT give back what the session stored earlier; storing it takes a
// SET statement or a procedure. FORMATMESSAGE builds the text of an error without raising it.
// TEXTPTR returns a pointer that other statements may write through, but the function itself
// writes nothing. ISNULL and ISNUMERIC need no state of the server and are merely filed here.
const char* const TransactSqlSystem[] = {
    "COLUMNS_UPDATED", "CONNECTIONPROPERTY", "CONTEXT_INFO",    "CURRENT_REQUEST_ID", "CURRENT_TRANSACTION_ID",
    "CURSOR_STATUS",   "ERROR_LINE",         "ERROR_MESSAGE",   "ERROR_NUMBER",       "ERROR_PROCEDURE",
    "ERROR_SEVERITY",  "ERROR_STATE",        "EVENTDATA",       "FORMATMESSAGE",      "GETANSINULL",
    "HOST_ID",         "HOST_NAME",          "ISNULL",          "ISNUMERIC",          "MIN_ACTIVE_ROWVERSION",
    "NEWID",           "ROWCOUNT_BIG",       "SESSION_CONTEXT", "SESSION_ID",         "TEXTPTR",
    "TEXTVALID",       "TRIGGER_NESTLEVEL",  "XACT_STATE"};
// CHANGETABLE gives the rows recorded by change tracking, and PREDICT applies a model to rows. The
// graph functions convert between the ids of nodes and edges and their parts, for instance
// NODE_ID_FROM_PARTS from an object id and a graph id.
const char* const TransactSqlGraphsAndChanges[] = {"CHANGE_TRACKING_CURRENT_VERSION",
                                                   "CHANGE_TRACKING_IS_COLUMN_IN_MASK",
                                                   "CHANGE_TRACKING_MIN_VALID_VERSION",
                                                   "CHANGETABLE",
                                                   "EDGE_ID_FROM_PARTS",
                                                   "GRAPH_ID_FROM_EDGE_ID",
                                                   "GRAPH_ID_FROM_NODE_ID",
                                                   "NODE_ID_FROM_PARTS",
                                                   "OBJECT_ID_FROM_EDGE_ID",
                                                   "OBJECT_ID_FROM_NODE_ID",
                                                   "PREDICT"};
// Their argument is a path or pattern on the server, so what they read isn't limited to the
// database of the connection. The names stand without a schema and are compared whole:
// dm_os_file_exists is found, sys.dm_os_file_exists is not. The small letters don't matter, as the
// comparison ignores case.
const char* const TransactSqlFileReaders[] = {"fn_dump_dblog",
                                              "fn_get_audit_file",
                                              "fn_trace_gettable",
                                              "fn_xe_file_target_read_file",
                                              "dm_os_enumerate_filesystem",
                                              "dm_os_file_exists"};
// Has the same kind as the file readers but another reason, and a row of Categories carries just
// one reason, hence an array with a single name.
const char* const TransactSqlLogReaders[] = {"fn_dblog"};
// The call itself only returns a token. It is judged by what the token permits, since the client
// can then write files within the transaction without a further SQL text.
const char* const TransactSqlFilestream[] = {"GET_FILESTREAM_TRANSACTION_CONTEXT"};
// SQL Server wants these method names in small letters, but the search ignores case, so VALUE is
// found as well as value. The method that alters its xml stands apart in XmlChanges, because it
// needs another kind.
const char* const XmlMethods[] = {"exist", "nodes", "query", "value"};
// Unlike JSON_MODIFY, which returns new text, this method changes the variable or column it is
// called on, so the two have different kinds.
const char* const XmlChanges[] = {"modify"};
// Called on a value, as in Shape.STArea(). The type of that value isn't part of the search key, so
// one array serves geometry, geography and hierarchyid together, and ToString needs a single
// entry. MakeValid, Reduce and ReorientObject return a new value and leave the one they are called
// on unchanged.
const char* const SpatialMethods[] = {"AsGml",
                                      "AsTextZM",
                                      "BufferWithCurves",
                                      "BufferWithTolerance",
                                      "CurveToLineWithTolerance",
                                      "EnvelopeAngle",
                                      "EnvelopeCenter",
                                      "Filter",
                                      "GetAncestor",
                                      "GetDescendant",
                                      "GetLevel",
                                      "GetReparentedValue",
                                      "InstanceOf",
                                      "IsDescendantOf",
                                      "IsValidDetailed",
                                      "MakeValid",
                                      "MinDbCompatibilityLevel",
                                      "NumRings",
                                      "Reduce",
                                      "ReorientObject",
                                      "RingN",
                                      "ShortestLineTo",
                                      "STArea",
                                      "STAsBinary",
                                      "STAsText",
                                      "STBoundary",
                                      "STBuffer",
                                      "STCentroid",
                                      "STContains",
                                      "STConvexHull",
                                      "STCrosses",
                                      "STCurveN",
                                      "STCurveToLine",
                                      "STDifference",
                                      "STDimension",
                                      "STDisjoint",
                                      "STDistance",
                                      "STEndPoint",
                                      "STEnvelope",
                                      "STEquals",
                                      "STExteriorRing",
                                      "STGeometryN",
                                      "STGeometryType",
                                      "STInteriorRingN",
                                      "STIntersection",
                                      "STIntersects",
                                      "STIsClosed",
                                      "STIsEmpty",
                                      "STIsRing",
                                      "STIsSimple",
                                      "STIsValid",
                                      "STLength",
                                      "STNumCurves",
                                      "STNumGeometries",
                                      "STNumInteriorRing",
                                      "STNumPoints",
                                      "STOverlaps",
                                      "STPointN",
                                      "STPointOnSurface",
                                      "STRelate",
                                      "STStartPoint",
                                      "STSymDifference",
                                      "STTouches",
                                      "STUnion",
                                      "STWithin",
                                      "ToString"};
// Called on the type itself with two colons, as in geometry::Point(1, 2, 0), where the methods of
// SpatialMethods need a value. GetRoot belongs to hierarchyid; the names ending in Aggregate
// combine the values of many rows.
const char* const SpatialTypeMethods[] = {"CollectionAggregate",
                                          "ConvexHullAggregate",
                                          "EnvelopeAggregate",
                                          "GeomFromGml",
                                          "GetRoot",
                                          "Parse",
                                          "Point",
                                          "STGeomCollFromText",
                                          "STGeomCollFromWKB",
                                          "STGeomFromText",
                                          "STGeomFromWKB",
                                          "STLineFromText",
                                          "STLineFromWKB",
                                          "STMLineFromText",
                                          "STMLineFromWKB",
                                          "STMPointFromText",
                                          "STMPointFromWKB",
                                          "STMPolyFromText",
                                          "STMPolyFromWKB",
                                          "STPointFromText",
                                          "STPointFromWKB",
                                          "STPolyFromText",
                                          "STPolyFromWKB",
                                          "UnionAggregate"};
// Types that may be followed by parentheses, as in DECIMAL(10, 2) or VARCHAR(50), which look like
// calls. INT takes no parentheses and so needs no entry.
const char* const TransactSqlTypes[] = {"BINARY", "CHAR",    "DATETIME2", "DATETIMEOFFSET", "DECIMAL",   "FLOAT",
                                        "NCHAR",  "NUMERIC", "NVARCHAR",  "TIME",           "VARBINARY", "VARCHAR"};
// Words that stand right before a parenthesis without calling anything: GROUPING SETS ((a), (b)),
// FOR XML PATH('row'), ROOT('rows'), USE HINT('...'). Only the last word before the parenthesis is
// listed, hence SETS and HINT rather than the whole phrase.
const char* const TransactSqlClauses[] = {
    "CHANGE_TRACKING_CONTEXT", "CUBE", "FORCESEEK", "HINT", "PATH", "RAW", "ROLLUP", "ROOT", "SETS", "XMLNAMESPACES"};
// One entry of three words. The search compares the whole string, so the caller must pass the
// words joined by single spaces, whatever blanks or line breaks the SQL text has between them.
const char* const TransactSqlSequences[] = {"NEXT VALUE FOR"};
// Oracle's SQL functions, by the categories of its list of SQL functions. Only these may be called: a function of
// the database's own has a name that can't be told from one of Oracle's.
const char* const OracleAggregates[] = {"ANY_VALUE",
                                        "APPROX_COUNT",
                                        "APPROX_COUNT_DISTINCT",
                                        "APPROX_COUNT_DISTINCT_AGG",
                                        "APPROX_COUNT_DISTINCT_DETAIL",
                                        "APPROX_MEDIAN",
                                        "APPROX_PERCENTILE",
                                        "APPROX_PERCENTILE_AGG",
                                        "APPROX_PERCENTILE_DETAIL",
                                        "APPROX_RANK",
                                        "APPROX_SUM",
                                        "AVG",
                                        "BIT_AND_AGG",
                                        "BIT_OR_AGG",
                                        "BIT_XOR_AGG",
                                        "CHECKSUM",
                                        "COLLECT",
                                        "CORR",
                                        "CORR_K",
                                        "CORR_S",
                                        "COUNT",
                                        "COVAR_POP",
                                        "COVAR_SAMP",
                                        "GROUP_ID",
                                        "GROUPING",
                                        "GROUPING_ID",
                                        "LISTAGG",
                                        "MAX",
                                        "MEDIAN",
                                        "MIN",
                                        "REGR_AVGX",
                                        "REGR_AVGY",
                                        "REGR_COUNT",
                                        "REGR_INTERCEPT",
                                        "REGR_R2",
                                        "REGR_SLOPE",
                                        "REGR_SXX",
                                        "REGR_SXY",
                                        "REGR_SYY",
                                        "STATS_BINOMIAL_TEST",
                                        "STATS_CROSSTAB",
                                        "STATS_F_TEST",
                                        "STATS_KS_TEST",
                                        "STATS_MODE",
                                        "STATS_MW_TEST",
                                        "STATS_ONE_WAY_ANOVA",
                                        "STATS_T_TEST_INDEP",
                                        "STATS_T_TEST_INDEPU",
                                        "STATS_T_TEST_ONE",
                                        "STATS_T_TEST_PAIRED",
                                        "STATS_WSR_TEST",
                                        "STDDEV",
                                        "STDDEV_POP",
                                        "STDDEV_SAMP",
                                        "SUM",
                                        "SYS_XMLAGG",
                                        "TO_APPROX_COUNT_DISTINCT",
                                        "TO_APPROX_PERCENTILE",
                                        "VAR_POP",
                                        "VAR_SAMP",
                                        "VARIANCE",
                                        "XMLAGG"};
// FIRST and LAST appear inside KEEP, as in MAX(pay) KEEP (DENSE_RANK FIRST ORDER BY hired); KEEP
// itself is among the clauses. Names shared with SQL Server are repeated here, because the dialect
// is part of the search key.
const char* const OracleAnalytics[] = {
    "CUME_DIST",       "DENSE_RANK", "FIRST",           "FIRST_VALUE", "LAG",          "LAST",
    "LAST_VALUE",      "LEAD",       "NTH_VALUE",       "NTILE",       "PERCENT_RANK", "PERCENTILE_CONT",
    "PERCENTILE_DISC", "RANK",       "RATIO_TO_REPORT", "ROW_NUMBER"};
// ROUND and TRUNC also take dates. The search sees the name and not the arguments, so one entry
// covers both uses and a second one among the dates would add nothing.
const char* const OracleNumbers[] = {"ABS",   "ACOS",  "ASIN",      "ATAN",  "ATAN2",       "BITAND", "CEIL",
                                     "COS",   "COSH",  "EXP",       "FLOOR", "LN",          "LOG",    "MOD",
                                     "NANVL", "POWER", "REMAINDER", "ROUND", "SIGN",        "SIN",    "SINH",
                                     "SQRT",  "TAN",   "TANH",      "TRUNC", "WIDTH_BUCKET"};
// REGEXP_LIKE is a condition rather than a function, but it is written like a call and so is
// listed with the others. REPLACE, REGEXP_REPLACE and TRANSLATE return new text and change no row.
const char* const OracleCharacters[] = {
    "ASCII",        "CHR",          "CONCAT",      "INITCAP",        "INSTR",         "INSTR2",    "INSTR4",
    "INSTRB",       "INSTRC",       "LENGTH",      "LENGTH2",        "LENGTH4",       "LENGTHB",   "LENGTHC",
    "LOWER",        "LPAD",         "LTRIM",       "NLS_INITCAP",    "NLS_LOWER",     "NLS_UPPER", "NLSSORT",
    "REGEXP_COUNT", "REGEXP_INSTR", "REGEXP_LIKE", "REGEXP_REPLACE", "REGEXP_SUBSTR", "REPLACE",   "RPAD",
    "RTRIM",        "SOUNDEX",      "SUBSTR",      "SUBSTR2",        "SUBSTR4",       "SUBSTRB",   "SUBSTRC",
    "TRANSLATE",    "TRIM",         "UPPER"};
// EXTRACT covers EXTRACT(YEAR FROM d) and also the function of that name for XML, as both share
// name and form. Written as a method of an XML value, it is found through OracleXmlMethods
// instead.
const char* const OracleDatesAndTimes[] = {
    "ADD_MONTHS",      "CURRENT_DATE",     "CURRENT_TIMESTAMP", "DBTIMEZONE",      "EXTRACT",         "FROM_TZ",
    "LAST_DAY",        "LOCALTIMESTAMP",   "MONTHS_BETWEEN",    "NEW_TIME",        "NEXT_DAY",        "NUMTODSINTERVAL",
    "NUMTOYMINTERVAL", "ORA_DST_AFFECTED", "ORA_DST_CONVERT",   "ORA_DST_ERROR",   "SESSIONTIMEZONE", "SYS_EXTRACT_UTC",
    "SYSTIMESTAMP",    "TO_DSINTERVAL",    "TO_TIMESTAMP",      "TO_TIMESTAMP_TZ", "TO_YMINTERVAL",   "TZ_OFFSET"};
// DUMP returns a text that describes how a value is stored and writes nothing out. SYS_GUID makes
// a new value with each call but uses up no sequence number, so it doesn't count as drawing
// numbers. COALESCE, CONVERT and NULLIF are looked up as functions here, while for SQL Server they
// are left to the table of reserved words.
const char* const OracleConversions[] = {"ASCIISTR",
                                         "BIN_TO_NUM",
                                         "CAST",
                                         "CHARTOROWID",
                                         "COALESCE",
                                         "COMPOSE",
                                         "CONVERT",
                                         "DECODE",
                                         "DECOMPOSE",
                                         "DUMP",
                                         "EMPTY_BLOB",
                                         "EMPTY_CLOB",
                                         "GREATEST",
                                         "HEXTORAW",
                                         "LEAST",
                                         "LNNVL",
                                         "NCHR",
                                         "NULLIF",
                                         "NVL",
                                         "NVL2",
                                         "ORA_HASH",
                                         "RAWTOHEX",
                                         "RAWTONHEX",
                                         "ROWIDTOCHAR",
                                         "ROWIDTONCHAR",
                                         "STANDARD_HASH",
                                         "SYS_GUID",
                                         "TO_BINARY_DOUBLE",
                                         "TO_BINARY_FLOAT",
                                         "TO_BLOB",
                                         "TO_CHAR",
                                         "TO_CLOB",
                                         "TO_DATE",
                                         "TO_MULTI_BYTE",
                                         "TO_NCHAR",
                                         "TO_NCLOB",
                                         "TO_NUMBER",
                                         "TO_SINGLE_BYTE",
                                         "TREAT",
                                         "UNISTR",
                                         "VALIDATE_CONVERSION",
                                         "VSIZE"};
// SET as a function removes duplicates from a nested table and has nothing to do with the SET of
// an UPDATE. It is found only when the caller asks for the form Function.
const char* const OracleCollections[] = {"CARDINALITY", "POWERMULTISET", "POWERMULTISET_BY_CARDINALITY", "SET"};
// UPDATEXML, DELETEXML, INSERTCHILDXML, APPENDCHILDXML and JSON_TRANSFORM return a changed copy of
// the document passed in; the stored one changes only if a statement writes the copy back.
// XMLTABLE and JSON_TABLE yield rows in a FROM clause. XMLTRANSFORM is missing on purpose: it has
// an array of its own with another kind.
const char* const OracleXmlAndJson[] = {
    "APPENDCHILDXML",  "DELETEXML",    "DEPTH",         "EXISTSNODE",     "EXTRACTVALUE",  "INSERTCHILDXML",
    "INSERTXMLBEFORE", "JSON_ARRAY",   "JSON_ARRAYAGG", "JSON_DATAGUIDE", "JSON_EXISTS",   "JSON_OBJECT",
    "JSON_OBJECTAGG",  "JSON_QUERY",   "JSON_SCALAR",   "JSON_SERIALIZE", "JSON_TABLE",    "JSON_TRANSFORM",
    "JSON_VALUE",      "PATH",         "SYS_XMLGEN",    "UPDATEXML",      "XMLATTRIBUTES", "XMLCAST",
    "XMLCDATA",        "XMLCOLATTVAL", "XMLCOMMENT",    "XMLCONCAT",      "XMLDIFF",       "XMLELEMENT",
    "XMLEXISTS",       "XMLFOREST",    "XMLISVALID",    "XMLPARSE",       "XMLPATCH",      "XMLPI",
    "XMLQUERY",        "XMLROOT",      "XMLSEQUENCE",   "XMLSERIALIZE",   "XMLTABLE"};
// A mixed group that shares the kind Reads. CV, PRESENTV, PRESENTNNV, PREVIOUS and
// ITERATION_NUMBER work inside a MODEL clause; the names beginning with CLUSTER, FEATURE and
// PREDICTION apply mining models; REF, DEREF and MAKE_REF deal with references to objects;
// SYS_CONTEXT and USERENV tell about the session.
const char* const OracleReaders[] = {"CLUSTER_DETAILS",
                                     "CLUSTER_DISTANCE",
                                     "CLUSTER_ID",
                                     "CLUSTER_PROBABILITY",
                                     "CLUSTER_SET",
                                     "CON_DBID_TO_ID",
                                     "CON_GUID_TO_ID",
                                     "CON_NAME_TO_ID",
                                     "CON_UID_TO_ID",
                                     "CUBE_TABLE",
                                     "CV",
                                     "DEREF",
                                     "FEATURE_COMPARE",
                                     "FEATURE_DETAILS",
                                     "FEATURE_ID",
                                     "FEATURE_SET",
                                     "FEATURE_VALUE",
                                     "ITERATION_NUMBER",
                                     "MAKE_REF",
                                     "NLS_CHARSET_DECL_LEN",
                                     "NLS_CHARSET_ID",
                                     "NLS_CHARSET_NAME",
                                     "ORA_INVOKING_USER",
                                     "ORA_INVOKING_USERID",
                                     "PREDICTION",
                                     "PREDICTION_BOUNDS",
                                     "PREDICTION_COST",
                                     "PREDICTION_DETAILS",
                                     "PREDICTION_PROBABILITY",
                                     "PREDICTION_SET",
                                     "PRESENTNNV",
                                     "PRESENTV",
                                     "PREVIOUS",
                                     "REF",
                                     "REFTOHEX",
                                     "SCN_TO_TIMESTAMP",
                                     "SYS_CONNECT_BY_PATH",
                                     "SYS_CONTEXT",
                                     "SYS_TYPEID",
                                     "TIMESTAMP_TO_SCN",
                                     "USERENV",
                                     "VALUE"};
// BFILENAME takes a directory object and a file name and returns a locator without opening the
// file. It is classed by what the locator leads to, since reading through it reaches the file.
const char* const OracleFileReaders[] = {"BFILENAME"};
// Separate from the other XML functions because its second argument is itself a program that is
// carried out, which the SQL text around it doesn't reveal.
const char* const OracleStylesheets[] = {"XMLTRANSFORM"};
// These are looked up under Function although the first is a type: HTTPURITYPE('...') constructs
// an object. The form Type is kept for names whose parentheses hold a length or precision.
const char* const OracleNetworkTypes[] = {"HTTPURITYPE", "URIFACTORY"};
// The path is plain text at run time, so the table it leads to doesn't show up as a name in the
// statement.
const char* const OraclePathTypes[] = {"DBURITYPE", "XDBURITYPE"};
/// Methods of XMLType that read the value they are called on: XMLAGG(...).GETCLOBVAL().
const char* const OracleXmlMethods[] = {"EXISTSNODE", "EXTRACT", "GETCLOBVAL", "GETNUMBERVAL", "GETSTRINGVAL"};
// As in NUMBER(10, 2), VARCHAR2(50) or TIMESTAMP(6). DATE takes no parentheses as a type and has
// no entry.
const char* const OracleTypes[] = {"CHAR",      "DEC", "DECIMAL",   "FLOAT",  "NCHAR",   "NUMBER",  "NUMERIC",
                                   "NVARCHAR2", "RAW", "TIMESTAMP", "UROWID", "VARCHAR", "VARCHAR2"};
// Words that may come right before a parenthesis, as in WHERE (a = 1), id IN (1, 2), OVER (ORDER
// BY d) or SAMPLE (10). As only known names may be called in Oracle, a word left out here would
// pass for a call of an unknown function. Some belong to one clause: MEASURES and RULES to MODEL,
// PATTERN and SUBSET to MATCH_RECOGNIZE. The last name is out of alphabetical order, which does no
// harm because Sorted orders the entries.
const char* const OracleClauses[] = {"ALL",
                                     "AND",
                                     "ANY",
                                     "APPLY",
                                     "AS",
                                     "BETWEEN",
                                     "BY",
                                     "CASE",
                                     "COLUMNS",
                                     "CONNECT_BY_ROOT",
                                     "CUBE",
                                     "CURSOR",
                                     "DISTINCT",
                                     "ELSE",
                                     "EXCEPT",
                                     "EXISTS",
                                     "FOR",
                                     "FROM",
                                     "GROUP",
                                     "HAVING",
                                     "IN",
                                     "INTERSECT",
                                     "JOIN",
                                     "KEEP",
                                     "LATERAL",
                                     "LIKE",
                                     "LIKE2",
                                     "LIKE4",
                                     "LIKEC",
                                     "MEASURES",
                                     "MINUS",
                                     "MULTISET",
                                     "NOT",
                                     "OF",
                                     "ON",
                                     "OR",
                                     "OVER",
                                     "PARTITION",
                                     "PASSING",
                                     "PATTERN",
                                     "PIVOT",
                                     "PRIOR",
                                     "RETURNING",
                                     "ROLLUP",
                                     "RULES",
                                     "SAMPLE",
                                     "SEED",
                                     "SETS",
                                     "SOME",
                                     "SUBPARTITION",
                                     "SUBSET",
                                     "TABLE",
                                     "THE",
                                     "THEN",
                                     "UNION",
                                     "UNIQUE",
                                     "UNPIVOT",
                                     "USING",
                                     "WHEN",
                                     "WHERE",
                                     "XML",
                                     "XMLNAMESPACES",
                                     "MATCH_RECOGNIZE"};
// Written after the name of the sequence, as in orders_seq.NEXTVAL, and without parentheses. The
// caller therefore has to recognize it by its place and ask for the form Sequence.
const char* const OracleNextValue[] = {"NEXTVAL"};
// Reads a number instead of drawing one, but shares the kind of NEXTVAL; it has its own row to
// carry its own reason.
const char* const OracleCurrentValue[] = {"CURRVAL"};

// The one place where the arrays take effect: an array without a row here is never searched. The
// fields stand in the order of Category. The order of the rows matters only if two rows with the
// same dialect and form contain the same name; then the upper row wins, because the sort is stable
// and the search stops at the first match.
const Category Categories[] = {
    {TransactSql, Function, Computes, "聚合函数：由读到的行计算", TransactSqlAggregates},
    {TransactSql, Function, Computes, "分析和排名函数：由读到的行计算", TransactSqlAnalytics},
    {TransactSql, Function, Computes, "转换函数：由参数计算", TransactSqlConversions},
    {TransactSql, Function, Computes, "日期和时间函数：由参数和服务器的时钟计算", TransactSqlDatesAndTimes},
    {TransactSql, Function, Computes, "数学函数：由参数计算", TransactSqlMathematics},
    {TransactSql, Function, Computes, "逻辑函数：由参数计算", TransactSqlLogicals},
    {TransactSql, Function, Computes, "字符串函数：由参数计算", TransactSqlStrings},
    {TransactSql, Function, Computes, "JSON函数：由参数计算，JSON_MODIFY也只返回改过的文本", TransactSqlJson},
    {TransactSql, Function, Computes, "位运算函数：由参数计算", TransactSqlBits},
    {TransactSql, Function, Computes, "行集函数：由参数生成行", TransactSqlRowsets},
    {TransactSql, Function, Computes, "加密和散列函数：由参数计算", TransactSqlHashes},
    {TransactSql, Function, Reads, "加密函数：读取数据库里的密钥和证书", TransactSqlKeys},
    {TransactSql, Function, Reads, "元数据函数：读取数据库对象的信息", TransactSqlMetadata},
    {TransactSql, Function, Reads, "安全函数：读取登录、用户和权限", TransactSqlSecurity},
    {TransactSql, Function, Reads, "系统函数：读取连接、错误和事务的状态", TransactSqlSystem},
    {TransactSql, Function, Reads, "图和变更跟踪函数：读取数据库里的数据", TransactSqlGraphsAndChanges},
    {TransactSql, Function, ReadsFiles, "读取服务器上的文件；UNC路径还让服务器连到网络上的别的机器",
     TransactSqlFileReaders},
    {TransactSql, Function, ReadsFiles, "读取事务日志里别的连接写下的内容", TransactSqlLogReaders},
    {TransactSql, Function, ActsOutside, "把事务交给客户端，由它在服务器上读写FILESTREAM文件", TransactSqlFilestream},
    {TransactSql, Method, Computes, "xml类型的方法：从它所属的xml值读取", XmlMethods},
    {TransactSql, Method, ChangesValue, "xml类型的modify改写它所属的xml列或变量", XmlChanges},
    {TransactSql, Method, Computes, "空间类型和hierarchyid的方法：由它所属的值计算", SpatialMethods},
    {TransactSql, TypeMethod, Computes, "geography、geometry和hierarchyid类型的方法：由参数计算", SpatialTypeMethods},
    {TransactSql, Type, Grammar, "类型的长度、精度或小数位数", TransactSqlTypes},
    {TransactSql, Clause, Grammar, "子句的一部分，不是调用", TransactSqlClauses},
    {TransactSql, Sequence, DrawsNumbers, "从序列取号，回滚不退还取走的号", TransactSqlSequences},
    {Oracle, Function, Computes, "聚合函数：由读到的行计算", OracleAggregates},
    {Oracle, Function, Computes, "分析函数：由读到的行计算", OracleAnalytics},
    {Oracle, Function, Computes, "数值函数：由参数计算", OracleNumbers},
    {Oracle, Function, Computes, "字符函数：由参数计算", OracleCharacters},
    {Oracle, Function, Computes, "日期时间函数：由参数和服务器的时钟计算", OracleDatesAndTimes},
    {Oracle, Function, Computes, "转换和比较函数：由参数计算", OracleConversions},
    {Oracle, Function, Computes, "集合函数：由参数计算", OracleCollections},
    {Oracle, Function, Computes, "XML和JSON函数：由参数和读到的行计算", OracleXmlAndJson},
    {Oracle, Function, Reads, "读取数据库里的数据、对象或连接的环境", OracleReaders},
    {Oracle, Function, ReadsFiles, "指向服务器目录里的文件，由它读取", OracleFileReaders},
    {Oracle, Function, RunsText, "执行传入的XSL样式表，样式表可以按地址另取文档", OracleStylesheets},
    {Oracle, Function, ReachesNetwork, "类型：它的方法按传入的地址连到网络上", OracleNetworkTypes},
    {Oracle, Function, RunsText, "类型：它的方法按传入的路径读取数据库里的任何数据", OraclePathTypes},
    {Oracle, Method, Computes, "XMLType的方法：从它所属的XML值读取", OracleXmlMethods},
    {Oracle, Type, Grammar, "类型的长度、精度或小数位数", OracleTypes},
    {Oracle, Clause, Grammar, "子句或条件的一部分，不是调用", OracleClauses},
    {Oracle, Sequence, DrawsNumbers, "从序列取号，回滚不退还取走的号", OracleNextValue},
    {Oracle, Sequence, DrawsNumbers, "读取这个连接上次从序列取的号；只读文本不取号，也就用不到它", OracleCurrentValue},
};

// Tells whether an entry comes before the given key, by dialect, then form, then name without
// regard to case. Both the sorting and the search go through it, since a binary search works only
// on a list ordered by the very same rule. For the key LEN the entry LEFT_SHIFT comes before, as F
// precedes N, and LEN itself doesn't.
bool Before(const ReadOnlyCall& entry, QStringView name, SqlDialect dialect, CallForm form)
{
    // A different dialect settles the order at once. Which of the two comes first depends on the
    // order in the enumeration and doesn't matter, so long as sorting and search agree.
    if (entry.Dialect != dialect)
        return entry.Dialect < dialect;
    // Reached only within one dialect, so the entries of one form lie side by side and the names
    // are in order just within such a block.
    if (entry.Form != form)
        return entry.Form < form;
    // The strict comparison gives false for equal names, which both the sort and the lower bound
    // rely on. The stored name is viewed as Latin-1 and compared without being converted or
    // copied.
    return QLatin1StringView(entry.Name).compare(name, Qt::CaseInsensitive) < 0;
}

// Gives the one list that the search and the listing share. It is never changed after it is built,
// so pointers and views into it stay valid until the program ends.
const std::vector<ReadOnlyCall>& Sorted()
{
    // The lambda runs once, on the first call, and the language guarantees that threads arriving
    // at the same time wait for it. The list being const, later calls only read it.
    static const std::vector<ReadOnlyCall> sorted = [] {
        std::vector<ReadOnlyCall> entries;
        for (const Category& category : Categories) {
            // Each name becomes an entry with the dialect, form, kind and reason of its category.
            // The values are given by position and must follow the order of the fields of
            // ReadOnlyCall.
            for (const char* name : category.Names)
                entries.push_back({name, category.Dialect, category.Form, category.Kind, category.Reason});
        }
        // Stable, so that equal keys keep the order of Categories and it stays predictable which
        // of them the search finds.
        std::ranges::stable_sort(entries, [](const ReadOnlyCall& a, const ReadOnlyCall& b) {
            // Before takes the name of its key as a UTF-16 view, while an entry holds Latin-1. The
            // temporary string lives until the call has returned, long enough for the view.
            return Before(a, QString::fromLatin1(b.Name), b.Dialect, b.Form);
        });
        return entries;
    }();
    return sorted;
}

} // namespace

// Sorts the kinds into allowed and not allowed by their place in the enumeration: Grammar is the
// last one allowed. A new kind must be declared on the proper side of it, and reordering the
// enumeration changes the answers.
bool MayCall(CallKind kind)
{
    return kind <= CallKind::Grammar;
}

// Finds the entry for a name in one dialect and form, in any letter case, or gives null. Null
// means that the name isn't listed, so the caller must deal with it before passing a kind to
// MayCall. The name has to be bare, without schema or parentheses. The same word can give null in
// one form and an entry in another: VARCHAR is found as a type, not as a function.
const ReadOnlyCall* FindReadOnlyCall(QStringView name, SqlDialect dialect, CallForm form)
{
    const std::vector<ReadOnlyCall>& sorted = Sorted();
    // The key has three parts and is captured by the lambda; the 0 merely fills the place of the
    // value that lower_bound requires, and the comparison ignores it.
    const auto found = std::lower_bound(sorted.begin(), sorted.end(), 0, [&](const ReadOnlyCall& entry, int) {
        return Before(entry, name, dialect, form);
    });
    // The lower bound is the first entry that doesn't come before the key, not necessarily a
    // match. GETDAY as a function of SQL Server ends at GETUTCDATE, and the last test rejects it;
    // an empty name ends at the first entry of its block and is rejected likewise. The test for
    // the end must come first, because there is no entry to look at there.
    if (found == sorted.end() || found->Dialect != dialect || found->Form != form ||
        QLatin1StringView(found->Name).compare(name, Qt::CaseInsensitive) != 0)
        return nullptr;
    // Points into the static list, so the caller doesn't own the entry and may keep the pointer.
    return &*found;
}

// Gives a view of all entries, of both dialects and also of the kinds that MayCall refuses. They
// come in the order of the search, not in that of Categories.
std::span<const ReadOnlyCall> ReadOnlyCalls()
{
    return Sorted();
}

} // namespace zorvik
