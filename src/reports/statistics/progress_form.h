// The window "正在统计", which shows how far a statistics run has come.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace zorvik {

class StatisticsProgressForm : public QDialog {
public:
    explicit StatisticsProgressForm(QWidget* parent);

    QLabel* const lblInfo;
    QProgressBar* const ProgressBarInfo;
};

} // namespace zorvik
