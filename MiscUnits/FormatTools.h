#pragma once

#include "Platform/Runtime/Numbers.h"

#include <QString>

class QDateTime;

/// Durations and numbers as users read them.
namespace Lumora::Tools {

/// The kinds of locale information, by their Windows numbers. Names of days run on from Monday, months from January.
enum TLocaleType : int {
    LOCALE_SNATIVELANGNAME = 0x04,
    LOCALE_SNATIVECTRYNAME = 0x08,
    LOCALE_SLIST = 0x0C,
    LOCALE_SDECIMAL = 0x0E,
    LOCALE_STHOUSAND = 0x0F,
    LOCALE_SCURRENCY = 0x14,
    LOCALE_SINTLSYMBOL = 0x15,
    LOCALE_SDATE = 0x1D,
    LOCALE_STIME = 0x1E,
    LOCALE_SSHORTDATE = 0x1F,
    LOCALE_SLONGDATE = 0x20,
    LOCALE_S1159 = 0x28,
    LOCALE_S2359 = 0x29,
    LOCALE_SDAYNAME1 = 0x2A,
    LOCALE_SABBREVDAYNAME1 = 0x31,
    LOCALE_SMONTHNAME1 = 0x38,
    LOCALE_SABBREVMONTHNAME1 = 0x44,
    LOCALE_SPOSITIVESIGN = 0x50,
    LOCALE_SNEGATIVESIGN = 0x51,
    LOCALE_SENGLANGUAGE = 0x1001,
    LOCALE_SENGCOUNTRY = 0x1002,
    LOCALE_STIMEFORMAT = 0x1003
};

/// The user's value for a TLocaleType; empty for any other number. Date and time formats are Qt's.
QString GetLocalCharacter(int type);

/// From the largest unit down to the seconds: "1 Stunden 0 Minuten 5 Sekunden". Milliseconds appear only alone.
QString FormatLengthLong(int milliSeconds, bool showMilliSeconds);
/// "m:ss".
QString FormatLength(int milliSeconds);
/// "hh:mm:ss:zzz".
QString TickCountToStr(Cardinal ticks);
/// The difference as a time of day with milliseconds; whole days are left out.
QString SubTime(const QDateTime& t1, const QDateTime& t2);

/// @name With the user's thousands separator
/// @{
QString ZahlPunkt(int value);
QString CompZahlPunkt(Int64 value);
/// @}

}  // namespace Lumora::Tools
