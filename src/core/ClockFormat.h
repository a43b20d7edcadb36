#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

// How the status-bar clock shows the time and the date.
namespace ClockFormat {

// Two-digit hour on the 12-hour clock, colon, minutes, "am"/"pm": "09:05pm".
QString time(const QTime& time);

// Day of the month without leading zero and the locale's short month: "5 Mar".
QString date(const QDate& date, const QLocale& locale);

} // namespace ClockFormat
