// The sum report: a report set's "SumReports.cel" filled from the query in its "SumReportsOut.sql".
#pragma once

#include "reports/output/print_window.h"

namespace zorvik {

class TADOConnection;
class TCell5Control;
struct Recordset;

class TfrmSumReportOut : public PrintWindow {
public:
    TfrmSumReportOut(QWidget* parent, TADOConnection& connection, QString setFolder);

    // Loads and fills the book. False, after telling the user, when a file is missing: the window is not to be shown.
    bool FormShow();

    TCell5Control* const Cell5Control1;

private:
    void Fill(const Recordset& records, int firstCol, int firstRow);

    TADOConnection& FConnection;
    const QString FFolder;
};

} // namespace zorvik
