#pragma once

namespace sandbox {

// A day of the Gregorian calendar.
struct CivilDate {
    long long year;
    long long month; // 1-12
    long long day; // 1-31
};

// The date `days` after 1970-01-01 (before it when negative), in the proleptic Gregorian calendar.
CivilDate civilDate(long long days);

} // namespace sandbox
