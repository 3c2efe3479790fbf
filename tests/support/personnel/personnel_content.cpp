/*
 * Builds the whole content of the database from three SQL scripts, which are joined, given their
 * real column type, cut into statements and run one by one. The order of the scripts matters,
 * because the people take their codes and names from the code tables of the first one. Rows that
 * depend on a value computed at run time, such as scrambled passwords or the program's file name,
 * are added last through bound parameters.
 */
#include "support/personnel/personnel_content.h"

#include "data/sql_tokens.h"
#include "framework/login/accounts.h"
#include "framework/login/log_library.h"
#include "support/personnel/personnel_database.h"

#include <QCryptographicHash>

namespace zorvik {
namespace {

// The field rows of vekst_fieldvcont1 are derived from vekst_fieldcont1: OBJID goes up by 200 and
// the parent by 100, except that fields 23 and 24 go under the extra node 105. So field 11 below 1
// becomes 211 below 101, and 23 becomes 223 below 105. The fields of parent 4 are left out. Field
// 13 (FORDER 3) is inserted before 12 (FORDER 2), so insertion order is not display order. The
// trailing blanks in '01  ' count in comparisons, as collate nocase does not ignore them.
constexpr char Metadata[] = R"(
create table vekst_codes(cname NAME, cjc NAME, clen NAME, cexplain NAME, cjclen int, cgb NAME, Reverse int);
insert into vekst_codes values ('UN', '单位', '02.02', '本系统的单位', 40, null, 0),
  ('AX', '性别', '01', null, 4, 'GB2261', 1), ('XX', null, null, null, null, null, null);

create table AX(objid int, parentid int, objname NAME, objjc NAME, objpy NAME);
insert into AX values (0, -1, '', '性别', ''), (1, 0, '1', '男', 'N'), (2, 0, '2', '女', 'NV');
create table UN(objid int, parentid int, objname NAME, objjc NAME, objpy NAME, objexplain NAME, AUTOFILL_DWMC NAME);
insert into UN values (0, -1, '', '单位', '', null, null), (1, 0, '01  ', '总厂  ', 'ZC', null, '青岭总厂'),
  (2, 1, '0101', '一车间', 'YCJ', '铸造', '青岭一车间'), (3, 1, '0102', '二车间', 'ECJ', null, '青岭二车间'),
  (4, 0, '02', 'O''Neil 研究所', 'YJS', null, '青岭研究所');

create table vekst_fields(objname NAME, objjc NAME, ftype NAME, flen int, fdec int, fdefault NAME, fcheck NAME,
  fcode NAME, objexplain NAME);
insert into vekst_fields(objname, objjc, ftype, flen, fdec, fcode) values
  ('A0100', '编号', 'C', 3, 0, null), ('A0101', '姓名', 'char', 20, 0, null), ('A0107', '性别', 'D', 8, 0, 'AX'),
  ('A0111', '年龄', 'N', 3, 0, null), ('B0110', '单位', 'D', 0, 0, 'UN'), ('A0201', '月份', 'C', 2, 0, null),
  ('A0202', '基本工资', 'F', 10, 2, null), ('A0203', '津贴', 'F', 10, 2, null), ('A0301', '课程', null, 8, 0, null),
  ('Z0101', '备注', 'M', 0, 0, null);

create table vekst_fieldcont0(objid int);
create table vekst_fieldcont1(OBJID int, PARENTID int, TABLENAME NAME, TABLEJC NAME, FIELDNAME NAME, FORDER int,
  FKEY NAME, p_clerk int, p_guest int default 0);
insert into vekst_fieldcont1(OBJID, PARENTID, TABLENAME, TABLEJC, FORDER, p_clerk) values
  (1, 0, 'A01', '人员', 1, 1), (2, 1, 'A02', '工资', 1, 2), (3, 1, 'A03', '培训', 2, 3), (4, 0, 'Z01', '杂项', 2, 0);
insert into vekst_fieldcont1(OBJID, PARENTID, FIELDNAME, FORDER, FKEY, p_clerk) values
  (11, 1, 'A0100', 1, 'P', 1), (13, 1, 'A0107', 3, null, 3), (12, 1, 'A0101', 2, 'Y', 2), (14, 1, 'A0111', 4, null, 1),
  (15, 1, 'B0110', 5, null, 1), (21, 2, 'A0100', 1, 'P', 1), (22, 2, 'A0201', 2, 'P', 1), (23, 2, 'A0202', 3, null, 1),
  (24, 2, 'A0203', 4, null, 0), (31, 3, 'A0100', 1, 'P', 1), (32, 3, 'A0301', 2, 'P', 1), (41, 4, 'Z0101', 1, 'P', 0);

create table vekst_fieldvcont1(OBJID int, PARENTID int, TABLENAME NAME, TABLEJC NAME, FIELDNAME NAME, FORDER int,
  FIELDEDITOR int, DISPLAYLABEL NAME);
insert into vekst_fieldvcont1(OBJID, PARENTID, TABLENAME, TABLEJC, FORDER) values (0, -1, null, null, 0),
  (101, 0, 'A01', '人员', 1), (102, 101, 'A02', '工资', 2), (103, 101, 'A03', '培训', 3), (105, 102, null, '金额', 1);
insert into vekst_fieldvcont1(OBJID, PARENTID, FIELDNAME, FORDER, FIELDEDITOR, DISPLAYLABEL)
  select 200 + F.OBJID, case when F.OBJID in (23, 24) then 105 else 100 + F.PARENTID end, F.FIELDNAME, F.FORDER, 1, I.objjc
  from vekst_fieldcont1 F join vekst_fields I on I.objname = F.FIELDNAME where F.PARENTID <> 4;

create view ufield as select * from vekst_fields;
create view sfield as select * from vekst_fields;
create table sysprocedures(name NAME);
)";

// vekst_users, vekst_CASepGrantUser and VEKST_MODULES start empty and get their rows in
// CreatePersonnelContent. The blanks in '主题信息 ' and ' 3' are part of the stored data.
constexpr char Accounts[] = R"(
create table vekst_users(username NAME, password NAME, ipaddress NAME);
create table VEKST_CAuser(CAid NAME, username NAME, CARole int, checked bit, ipaddress NAME);
insert into VEKST_CAuser values ('CERT-CLERK', 'clerk', 8, 1, null), ('CERT-GUEST', 'guest', 16, 1, null),
  ('CERT-ADMIN', 'chief', 4, 0, null), ('CERT-NOBODY', 'nobody', 8, 1, null);
create table VEKST_MODULES(objname NAME, Appname NAME, CARole int);
create table VEKST_MODULES_USERS(username NAME, ModuleName NAME, Operight NAME);
insert into VEKST_MODULES_USERS values ('clerk', '统计', 'Y'), ('guest', '统计', 'N'), ('guest', '查询', 'Y');
create table vekst_CAIDconfig(section NAME, name NAME, user_section NAME, user_name NAME);
insert into vekst_CAIDconfig values ('主题信息 ', ' 3', '扩展信息', '持有人');
create table vekst_CASepGrantUser(password NAME);
create table VEKST_USERSYSTEMLOGRec(username NAME, operatype int, operatime NAME, ipaddress NAME, logcontent NAME,
  cardno NAME, operappname NAME, opresult int, TEXTCONTEXT image);
)";

// A person's values follow from n. For n = 30 the name takes character 35 / 6 = 5 of the first
// list and 29 % 6 + 1 = 6 of the second, which gives 周宁; 30 % 3 = 0 picks sex row 2, and 2 + 1 + 1
// = 4 picks unit row 4, '02'. The two lists of six make 36 different names. Keys are text such as
// '030', which SQLite turns into a number in 100 * A0100 and A0100 % 4.
constexpr char People[] = R"(
create table A01(A0100 NAME, A0101 NAME, A0107 NAME, HA0107 NAME, A0111 int, B0110 NAME, HB0110 NAME);
create table A02(A0100 NAME, A0201 NAME, A0202 float, A0203 float);
create table A03(A0100 NAME, A0301 NAME);
create table Z01(Z0101 NAME);
with recursive people(n) as (select 1 union all select n + 1 from people where n < 36)
insert into A01 select printf('%03d', n), substr('赵钱孙李周吴', (n + 5) / 6, 1) || substr('岚峰晴川柏宁', (n - 1) % 6 + 1, 1),
  AX.objname, AX.objjc, 20 + n, UN.objname, UN.objjc
  from people join AX on AX.objid = iif(n % 3 = 0, 2, 1) join UN on UN.objid = 2 + (n > 16) + (n > 28) order by n;
insert into A02 select A0100, month, 3000 + 100 * A0100, iif(A0107 = '2', 50.5, 0)
  from A01, (select '01' as month union select '02') order by 1, 2;
insert into A03 select A0100, 'C1' from A01 where A0100 % 4 = 0 union select A0100, 'C2' from A01 where A0100 % 12 = 0;
)";

} // namespace

void CreatePersonnelContent(SqliteDatabase& database)
{
    database.Run("pragma synchronous = off");
    // Texts compare as under SQL Server's usual collation.
    const QString script =
        QString(Metadata).append(Accounts).append(People).replace(" NAME", " varchar(50) collate nocase");
    // The replacement above is case-sensitive and wants a blank in front, so TABLENAME and the
    // column called name keep their spelling and just the type word changes.
    for (const SqlTokens& statement : SqlTokens(script).Statements())
        database.Run(statement.Text());

    // The owner gets no row in vekst_users; its password is stored below as an MD5 digest in
    // hexadecimal.
    for (const ServerLogin& login : {PersonnelDatabase::Clerk, PersonnelDatabase::Guest}) {
        database.Run("insert into vekst_users values (?, ?, null)",
                     {login.User, ScrambleUserPassword(login.User, login.Password)});
    }
    const QByteArray digest =
        QCryptographicHash::hash(PersonnelDatabase::Admin.Password.toUtf8(), QCryptographicHash::Md5);
    database.Run("insert into vekst_CASepGrantUser values (?)", {QString(digest.toHex())});
    // The file name is known only at run time. It ties the running program to the module '统计', for
    // which the clerk has 'Y' and the guest 'N'.
    database.Run("insert into VEKST_MODULES values ('统计', ?, 8), ('查询', 'Other.exe', 16)", {ProgramFileName()});
}

} // namespace zorvik
