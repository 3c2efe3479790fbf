// SQL-file reports: each is a query <name>.sql and a template <name>.cll in the folder "报表输出".
#pragma once

#include "data/recordset.h"

#include <QDialog>
#include <QStringList>

namespace zorvik {

class TADOConnection;
class TCell5;

// The paths of the query files, in name order.
QStringList ListSqlReports();

// Shows the report with "#NF#" standing for the year and "#DW#" for the unit. Does nothing unless both files exist;
// a failure is told to the user.
void ShowSqlReport(QWidget* parent, TADOConnection& connection, const QString& sqlPath, const QString& year,
                   int unitId);

class TFrmReport : public QDialog {
public:
    explicit TFrmReport(QWidget* parent = nullptr);

    // Opens the template and writes the records into its first sheet, below the title row.
    void FormShow(const QString& templatePath, const Recordset& records);

    TCell5* const Cell51;

private:
    void BtnExportClick();
    void BtnprintClick();
    void BtnCloseClick() { close(); }
};

} // namespace zorvik
