#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace Lumora {

/// Days since 30 December 1899; the fraction, whatever the sign, is the time of day.
using TDateTime = double;

TDateTime EncodeDateTime(QDate date, QTime time);

/// In the user's short date format, with all four digits of the year.
QString DateToStr(QDate date);

/// The user's pattern for a time with seconds.
QString LongTimeFormat();
/// In that format; empty for an invalid time.
QString TimeToStr(QTime time);

}  // namespace Lumora
