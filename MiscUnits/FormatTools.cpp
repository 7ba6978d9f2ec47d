/*
 * Turns durations, numbers and locale settings into text for the user. The duration functions cut
 * a count of milliseconds into units by division and remainder with the constants below.
 * GetLocalCharacter maps Windows' numbers for locale information to QLocale and leaves the runs of
 * day and month names to CalendarName; CompZahlPunkt gets its separator from it. The default
 * locale is read at each call, so a change of it shows at once.
 */
#include "MiscUnits/FormatTools.h"

#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Text.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace Lumora::Tools {

namespace {

// Units in milliseconds. The largest, Day, is 86400000 and fits into an int.
constexpr int Second = 1000;
constexpr int Minute = 60 * Second;
constexpr int Hour = 60 * Minute;
constexpr int Day = 24 * Hour;

constexpr TResourceString _sDays{"%d Tage"};
constexpr TResourceString _sHours{"%d Stunden"};
constexpr TResourceString _sMinutes{"%d Minuten"};
constexpr TResourceString _sSeconds{"%d Sekunden"};
constexpr TResourceString _sMilliSeconds{"%d Millisekunden"};

QString FirstSeparator(const QString& format)
{
    // Takes the first character that is no letter, digit, underscore, space or apostrophe:
    // "dd.MM.yy" gives ".". Apostrophes are passed over because they quote literal text in Qt's
    // formats. Without a match the result is empty.
    return QRegularExpression(R"([^\w\s'])").match(format).captured();
}

QString CalendarName(const QLocale& locale, int type)
{
    // What passes lies in four adjoining blocks: 7 day names, 7 short ones, 12 month names, 12
    // short ones. The tests below go from the highest block down, so the first hit is the right
    // one. 0x3A is 2 past LOCALE_SMONTHNAME1 and gives month 3, March.
    if (type < LOCALE_SDAYNAME1 || type >= LOCALE_SPOSITIVESIGN)
        return {};
    if (type >= LOCALE_SABBREVMONTHNAME1)
        return locale.standaloneMonthName(type - LOCALE_SABBREVMONTHNAME1 + 1, QLocale::ShortFormat);
    if (type >= LOCALE_SMONTHNAME1)
        return locale.standaloneMonthName(type - LOCALE_SMONTHNAME1 + 1);
    if (type >= LOCALE_SABBREVDAYNAME1)
        return locale.standaloneDayName(type - LOCALE_SABBREVDAYNAME1 + 1, QLocale::ShortFormat);
    return locale.standaloneDayName(type - LOCALE_SDAYNAME1 + 1);
}

}  // namespace

QString GetLocalCharacter(int type)
{
    const QLocale locale;
    switch (type) {
    case LOCALE_SNATIVELANGNAME: return locale.nativeLanguageName();
    case LOCALE_SNATIVECTRYNAME: return locale.nativeTerritoryName();
    // QLocale is not asked for a list separator; it is derived so that it cannot clash with a
    // decimal comma.
    case LOCALE_SLIST: return locale.decimalPoint() == u',' ? ";" : ",";
    case LOCALE_SDECIMAL: return locale.decimalPoint();
    case LOCALE_STHOUSAND: return locale.groupSeparator();
    case LOCALE_SCURRENCY: return locale.currencySymbol();
    case LOCALE_SINTLSYMBOL: return locale.currencySymbol(QLocale::CurrencyIsoCode);
    case LOCALE_SDATE: return FirstSeparator(locale.dateFormat(QLocale::ShortFormat));
    case LOCALE_STIME: return FirstSeparator(locale.timeFormat(QLocale::ShortFormat));
    case LOCALE_SSHORTDATE: return locale.dateFormat(QLocale::ShortFormat);
    case LOCALE_SLONGDATE: return locale.dateFormat(QLocale::LongFormat);
    case LOCALE_S1159: return locale.amText();
    case LOCALE_S2359: return locale.pmText();
    case LOCALE_SPOSITIVESIGN: return locale.positiveSign();
    case LOCALE_SNEGATIVESIGN: return locale.negativeSign();
    case LOCALE_SENGLANGUAGE: return QLocale::languageToString(locale.language());
    case LOCALE_SENGCOUNTRY: return QLocale::territoryToString(locale.territory());
    case LOCALE_STIMEFORMAT: return LongTimeFormat();
    default: return CalendarName(locale, type);
    }
}

QString FormatLengthLong(int milliSeconds, bool showMilliSeconds)
{
    // Negative values end here as well. Zero reads as 0 seconds even when milliseconds are wanted.
    if (milliSeconds < Second)
        return showMilliSeconds && milliSeconds != 0 ? Format(_sMilliSeconds, milliSeconds) : Format(_sSeconds, 0);
    QStringList parts;
    // The units must run from large to small, since each step passes only its remainder on.
    for (const auto& [unit, text] :
         {std::pair{Day, _sDays}, {Hour, _sHours}, {Minute, _sMinutes}, {Second, _sSeconds}}) {
        // Once a unit has appeared, the smaller ones follow even at zero, so exactly one day still
        // shows 0 hours, 0 minutes and 0 seconds.
        if (milliSeconds >= unit || !parts.isEmpty())
            parts << Format(text, milliSeconds / unit);
        milliSeconds %= unit;
    }
    return parts.join(u' ');
}

QString FormatLength(int milliSeconds)
{
    // The fraction of a second is cut, not rounded: 125999 gives "2:05". Minutes are not carried
    // into hours.
    const QString seconds = QString::number(milliSeconds % Minute / Second);
    return Format(seconds.size() == 2 ? "%d:%s" : "%d:0%s", milliSeconds / Minute, seconds);
}

QString TickCountToStr(Cardinal ticks)
{
    // The hours run on past a day: 90061001 gives "25:01:01:001".
    return Format("%.2d:%.2d:%.2d:%.3d", ticks / Hour, ticks % Hour / Minute, ticks % Minute / Second, ticks % Second);
}

QString SubTime(const QDateTime& t1, const QDateTime& t2)
{
    // The absolute value makes the order of t1 and t2 irrelevant, and the remainder keeps the
    // count within a QTime: 25 hours apart gives one hour.
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(std::abs(t2.msecsTo(t1) % Day)));
    return Format("%s.%.3d", TimeToStr(time), time.msec());
}

QString ZahlPunkt(int value)
{
    return CompZahlPunkt(value);
}

QString CompZahlPunkt(Int64 value)
{
    const QString separator = GetLocalCharacter(LOCALE_STHOUSAND);
    // Keeps a separator from following the minus sign: in "-123456" one goes in at 4, and the next
    // place, 1, is refused.
    const qsizetype firstDigit = value < 0 ? 1 : 0;
    QString text = QString::number(value);
    // Working from the right leaves the places still to come unshifted: 1234567 is split at 4,
    // then at 1.
    for (qsizetype group = text.size() - 3; group > firstDigit; group -= 3)
        text.insert(group, separator);
    return text;
}

}  // namespace Lumora::Tools
