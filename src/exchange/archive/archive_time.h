// Dates as an archive stores them, and the clock that times its operations.
#pragma once

#include <QDateTime>

namespace zorvik {

/// Days since 30 December 1899 in local time, the time of day as the fraction.
using TDateTime = double;

/// At the two-second resolution of a DOS date and time; 0 for an invalid one.
TDateTime ToFileDate(const QDateTime& moment);
/// Invalid outside the years a DOS date can hold, 1980 to 2107.
QDateTime FromFileDate(TDateTime date);

TDateTime MillisecondsToDateTime(double milliseconds);

/// Milliseconds since the system started, wrapping at 32 bits.
quint32 GetTickCount();

} // namespace zorvik
