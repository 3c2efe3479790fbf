#include "framework/splash_form.h"

#include "platform/format.h"
#include "platform/paths.h"

#include <QLabel>
#include <QScreen>

namespace zorvik {
namespace {

constexpr QSize DesignSize(409, 241);
constexpr int RaiseIntervalMs = 500;

} // namespace

TFormStartImage::TFormStartImage()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), Image1(new QLabel(this))
{
    setObjectName("FormStartImage");
    setFixedSize(DesignSize);
    Timer1.setInterval(RaiseIntervalMs);
    connect(&Timer1, &QTimer::timeout, this, &TFormStartImage::Timer1Timer);
}

void TFormStartImage::LoadPicture(const QString& fileName)
{
    const QPixmap picture(ResolvePath(fileName));
    if (picture.isNull())
        return;
    Image1->setPixmap(picture);
    Image1->resize(picture.size());
    setFixedSize(picture.size());
}

void TFormStartImage::CenterOnScreen()
{
    const QRect area = screen()->geometry();
    move(area.topLeft() + CentredPosition(area.size(), size()));
}

QPoint TFormStartImage::CentredPosition(QSize screen, QSize form)
{
    const QSize spare = screen - form;
    return {RoundHalfEven(spare.width() / 2.0), RoundHalfEven(spare.height() / 2.0)};
}

void TFormStartImage::showEvent(QShowEvent*)
{
    FCursor.emplace();
    Timer1.start();
    raise();
}

void TFormStartImage::hideEvent(QHideEvent*)
{
    Timer1.stop();
    FCursor.reset();
}

void TFormStartImage::Timer1Timer()
{
    raise();
    repaint();
}

} // namespace zorvik
