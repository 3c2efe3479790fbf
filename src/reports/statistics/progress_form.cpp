/*
 * Shows a text, a progress bar and a turning arc while a statistics run goes on. The label and the
 * bar are public, so that the code behind the run can update them; the arc turns by a timer of its
 * own, which needs the event loop to run.
 */
#include "reports/statistics/progress_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>

namespace zorvik {
namespace {

constexpr QSize FormSize(450, 120);

/// A turning arc, which shows that the run is alive while the bar stands still.
class Spinner final : public QWidget {
public:
    Spinner()
    {
        setFixedSize(Diameter, Diameter);
        startTimer(FrameMilliseconds);
    }

protected:
    void timerEvent(QTimerEvent*) override
    {
        // Adding 330 modulo 360 turns by -30 degrees without going below zero: 0, 330, 300.
        // Positive angles run counter-clockwise in Qt, so the arc turns clockwise, once in 12
        // frames or about 960 ms.
        FDegrees = (FDegrees + 330) % 360;
        update();
    }

    void paintEvent(QPaintEvent*) override
    {
        constexpr int PenWidth = 4, Sixteenths = 16;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().highlight(), PenWidth, Qt::SolidLine, Qt::RoundCap));
        // drawArc takes sixteenths of a degree; the inset keeps the thick stroke inside the
        // widget.
        painter.drawArc(rect().adjusted(PenWidth, PenWidth, -PenWidth, -PenWidth), FDegrees * Sixteenths,
                        270 * Sixteenths);
    }

private:
    static constexpr int Diameter = 40;
    static constexpr int FrameMilliseconds = 80;

    int FDegrees = 0;
};

} // namespace

// CustomizeWindowHint with a title hint leaves the close button out of the title bar.
StatisticsProgressForm::StatisticsProgressForm(QWidget* parent)
    : QDialog(parent, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint), lblInfo(new QLabel),
      ProgressBarInfo(new QProgressBar)
{
    setWindowTitle("正在统计");
    setFixedSize(FormSize);
    lblInfo->setObjectName("lblInfo");
    lblInfo->setTextFormat(Qt::PlainText);
    lblInfo->setWordWrap(true);
    ProgressBarInfo->setObjectName("ProgressBarInfo");
    auto* animation = new Spinner;
    animation->setObjectName("MyAvi1");

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblInfo, 0, 0);
    layout->addWidget(animation, 0, 1);
    layout->addWidget(ProgressBarInfo, 1, 0, 1, 2);
}

} // namespace zorvik
