/*
 * Packs dates and times into day counts and formats them by the default locale.
 */
#include "Platform/Runtime/DateTime.h"

#include <QLocale>
#include <QRegularExpression>

namespace Lumora {

TDateTime EncodeDateTime(QDate date, QTime time)
{
    constexpr double MillisecondsPerDay = 24 * 60 * 60 * 1000;
    const auto days = double(QDate(1899, 12, 30).daysTo(date));
    const double fraction = time.msecsSinceStartOfDay() / MillisecondsPerDay;
    // The fraction moves away from zero: 06:00 on 29 December 1899 is -1 - 0.25 = -1.25.
    return days < 0 ? days - fraction : days + fraction;
}

QString DateToStr(QDate date)
{
    const QLocale locale;
    // Shrinking "yyyy" first keeps a four-digit pattern from doubling; "dd.MM.yy" and "dd.MM.yyyy"
    // both end as "dd.MM.yyyy".
    return locale.toString(date, locale.dateFormat(QLocale::ShortFormat).replace("yyyy", "yy").replace("yy", "yyyy"));
}

QString LongTimeFormat()
{
    // Qt's long form also names the time zone.
    return QLocale().timeFormat(QLocale::LongFormat).remove(QRegularExpression(R"(\s*[(\[]?\bt+\b[)\]]?)")).trimmed();
}

QString TimeToStr(QTime time)
{
    return QLocale().toString(time, LongTimeFormat());
}

}  // namespace Lumora
