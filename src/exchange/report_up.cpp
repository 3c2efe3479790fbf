#include "exchange/report_up.h"

#include "data/ado_connection.h"
#include "data/recordset_file.h"
#include "data/sql_text.h"
#include "exchange/archive/folder_archive.h"
#include "exchange/work_folder.h"
#include "workbench/core/set_config.h"

#include <QRegularExpression>

namespace zorvik {

QList<int> CollectSubUnitIds(TADOConnection& connection, const QString& table, int objId)
{
    const UnitTree units(
        ReadUnits(connection.Query("select objid,parentid from " + PlainIdentifier(table) + " order by objid")));
    const std::vector<int> ids = units.Subtree(objId);
    return {ids.begin(), ids.end()};
}

QString BuildReportUpSelect(int page, const QString& year, const QList<int>& unitIds)
{
    if (page <= 0)
        return {};
    return "select * from " + PageTableName(page) + " where statunit in (" + IdList(unitIds) +
           ") and stattime=" + QuotedStr(year);
}

QString ReportUpFileName(const QString& year, const Unit& unit)
{
    // The file may travel to a system that allows fewer characters in a name than this one.
    static const QRegularExpression Reserved(R"([\\/:*?"<>|\x00-\x1F])");
    return QString(year + '_' + unit.Forder + '_' + unit.Objjc + ".exd").replace(Reserved, "_");
}

bool ReportsSubUnits(const QString& setName)
{
    return SetConfigIni(setName).ReadBool("system", "上报下级单位", true);
}

void WriteReportUp(TADOConnection& connection, const ReportUpContent& content, const QString& fileName,
                   const std::function<void(int page)>& onPage)
{
    const WorkFolder work;
    const auto save = [&](const QString& name, const QString& select) {
        SaveRecordset(connection.Query(select), work.Path(name));
    };
    const QList<int> ids =
        content.WithSubUnits ? CollectSubUnitIds(connection, "A01", content.Top.UnitId) : QList{content.Top.UnitId};

    for (int page = 1; page <= content.PageCount; ++page) {
        if (onPage)
            onPage(page);
        save(PageTableName(page), BuildReportUpSelect(page, content.Top.Year, ids));
    }
    save("A01", "select * from A01 where objid in (" + IdList(ids) + ')');
    for (const QString table : {"NoteTb", "A02", "A04"})
        save(table, "select * from " + table + " where StatUnit in (" + IdList(ids) + ')');
    PackFolder(work.Path(), fileName);
}

} // namespace zorvik
