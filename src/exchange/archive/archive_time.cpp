#include "exchange/archive/archive_time.h"

#include <chrono>
#include <cmath>

namespace zorvik {
namespace {

constexpr qint64 MillisecondsPerDay = 86'400'000;
constexpr qint64 DosResolution = 2000;

QDate DayZero()
{
    return {1899, 12, 30};
}

} // namespace

TDateTime ToFileDate(const QDateTime& moment)
{
    if (!moment.isValid())
        return 0;
    const QDateTime local = moment.toLocalTime();
    return DayZero().daysTo(local.date()) +
           MillisecondsToDateTime(local.time().msecsSinceStartOfDay() / DosResolution * DosResolution);
}

QDateTime FromFileDate(TDateTime date)
{
    if (!(date >= DayZero().daysTo({1980, 1, 1}) && date < DayZero().daysTo({2108, 1, 1})))
        return {};
    const qint64 milliseconds = std::llround(date * MillisecondsPerDay) / DosResolution * DosResolution;
    return {DayZero().addDays(milliseconds / MillisecondsPerDay),
            QTime::fromMSecsSinceStartOfDay(milliseconds % MillisecondsPerDay)};
}

TDateTime MillisecondsToDateTime(double milliseconds)
{
    return milliseconds / MillisecondsPerDay;
}

quint32 GetTickCount()
{
    using namespace std::chrono;
    return static_cast<quint32>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace zorvik
