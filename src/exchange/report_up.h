// Writes a unit's data, and by default its subordinates', as the ".exd" file that its superior receives
// (docs/exchange-files.md).
#pragma once

#include "workbench/core/tables.h"
#include "workbench/core/unit_tree.h"

#include <QList>
#include <QString>

#include <functional>

namespace zorvik {

/// The unit followed by its descendants, each before its own, siblings by ascending objid.
QList<int> CollectSubUnitIds(TADOConnection& connection, const QString& table, int objId);

/// The statement for one page's rows of those units and that year; empty for the parameter sheet.
QString BuildReportUpSelect(int page, const QString& year, const QList<int>& unitIds);

/// The file name to offer: year, code and name, without anything that a path would take for its own.
QString ReportUpFileName(const QString& year, const Unit& unit);

/// Whether the set's settings ask for the subordinates too.
bool ReportsSubUnits(const QString& setName);

struct ReportUpContent {
    UnitYear Top;
    bool WithSubUnits = true;
    int PageCount = 0;
};

/// An existing file is replaced only by a complete one. `onPage` hears of each page before it is read.
void WriteReportUp(TADOConnection& connection, const ReportUpContent& content, const QString& fileName,
                   const std::function<void(int page)>& onPage = {});

} // namespace zorvik
