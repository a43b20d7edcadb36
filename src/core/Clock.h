#pragma once

#include <QDateTime>
#include <QLocale>

// The time and the locale's formats, as the program reads them (status-bar
// clock, Insert Date, the date field of headers). Tests set a fixed clock so
// that what depends on the time is repeatable.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
    virtual QLocale locale() const { return QLocale::system(); }
};
