#include "core/ClockFormat.h"

using namespace Qt::StringLiterals;

namespace ClockFormat {

QString time(const QTime& time) {
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return u"%1:%2%3"_s.arg(hour, 2, 10, QChar(u'0'))
        .arg(time.minute(), 2, 10, QChar(u'0'))
        .arg(time.hour() < 12 ? u"am"_s : u"pm"_s);
}

QString date(const QDate& date, const QLocale& locale) {
    return QString::number(date.day()) + u' ' +
           locale.monthName(date.month(), QLocale::ShortFormat);
}

} // namespace ClockFormat
