// The window in which statistics are computed on a copy of the book, to be checked, printed and traced to their rows.
#pragma once

#include "reports/statistics/gen_report.h"
#include "reports/statistics/run_parameters.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>

class QToolBar;

namespace zorvik {

class ErrorWindow;
class PagePanel;
class TCell5Control;

class TfrmReportOut : public QMainWindow {
public:
    /// The values are the buttons' tags.
    enum class ToolbarCommand { Check = 2, Recalculate, Refresh, Print, PrintAll, Preview, SaveNumbers, Return };
    enum class LookupMode { DataPreview = 0, SqlText = 1 };

    /// The record's book and connection must outlive the window.
    TfrmReportOut(const TCellPageParamRec& rec, StatParams params, QWidget* parent);
    ~TfrmReportOut() override;

    TCell5Control* const Cell5Control1;
    PagePanel* const Pages;
    ErrorWindow* const Errors;

    /// To be called before each showing; the first call generates. When it throws, the window holds what was computed.
    void FormShow();

    void RunToolbarCommand(ToolbarCommand tag);
    void ReverseLookup(LookupMode mode);
    bool ChartEnabledForPage() const;

private:
    TCellSheet& Sheet() const;

    QToolBar* AddToolbar(const char* name, const QString& title);
    QAction* AddButton(QToolBar* toolbar, const char* name, const QString& caption, const QIcon& icon,
                       std::function<void()> handler);
    QAction* AddButton(QToolBar* toolbar, const char* name, const QString& caption, const QIcon& icon,
                       ToolbarCommand tag);
    void BuildDataToolbar();
    void BuildPrintToolbar();
    void BuildDebugToolbar();
    void ToolbarButtonClick(QAction& button, const std::function<void()>& handler);

    void GenerateIntoWindow();
    void RecalculateAllPages();
    void ShowPages();
    void ShowCurrentPage();
    void RecalculateCurrentPage();
    void SaveNumbersToSource();
    void ShowChart();

    TCellSheet& FSource;
    TCellPageParamRec FRec;
    const StatParams FParams;
    TGenReport FGenerator;
    QAction* TB_GetChart = nullptr;
    bool FFirstShow = true;
};

/// Generates into a new report window and shows it modally.
void ShowStatisticsReport(const TCellPageParamRec& rec, const StatParams& params);

/// Whether the program was started just for its report window. The first argument is the program's name.
bool EndsWithReportWindow(const QStringList& arguments);

} // namespace zorvik
