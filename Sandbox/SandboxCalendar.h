#pragma once

#include <string>

namespace sandbox {

// A day of the Gregorian calendar.
struct CivilDate {
    long long year;
    long long month; // 1-12
    long long day; // 1-31
};

// The date `days` after 1970-01-01 (before it when negative), in the proleptic Gregorian calendar.
CivilDate civilDate(long long days);

// A moment of the clock on the back end's calendar.
struct CivilTime {
    long long year, month, day, hour, minute, second;
};

// The back end's one time zone is the process's (TimeZone::defaultZone()), the one the phone's clock
// shows: every reply (bills, balance records, repayments) then writes the time the phone showed when
// the thing happened.
CivilTime civilTime(double seconds);
// "yyyy-MM-dd HH:mm:ss", or "yyyyMMddHHmmss" when compact.
std::string civilTimeText(double seconds, bool compact = false);
// The day of a moment on that calendar, counted from 1970-01-01; and the moment its midnight begins.
// Day limits and locks that last "until midnight" end when the phone's date changes.
long long civilDay(double seconds);
double civilDayStart(long long day);

} // namespace sandbox
