// The legend of a band chart. Ctrl+Alt+E shows the chart's other settings too; nothing entered here is kept.
#pragma once

#include "reports/chart/chart_settings.h"

#include <QDialog>

namespace zorvik {

class TFormSetZuv_Chart : public QDialog {
public:
    TFormSetZuv_Chart(const ChartSettings& settings, QWidget* parent);

private:
    void ShowDetails(bool show);

    QWidget* const FPanel;
    QWidget* const FDetails;
};

} // namespace zorvik
