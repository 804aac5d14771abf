#pragma once

#include <string>

// What version one of a success page shows: a launched or joined task, or a failed join.
class KVRedpaperSucessViewInfo {
public:
    long redPaperType = 0; // 0 people-count, 1 time task
    bool isLunch = false;
    std::string secretCode;
    std::string successTitle;
    bool isSucess = false;
    std::string guanggaoTitle;
    std::string buttonTitle;
    // The end-time text inside the guidance text (time tasks).
    std::string taskEndTime;
    std::string topImage; // a picture name of the module

    // A task's end time (milliseconds since 1970, as text) as "今天HH:MM" or "明天HH:MM" in the
    // device's zone: only the day of month is compared with today's (a time task ends within a day).
    static std::string endTimeText(const std::string& endTimeMillis);
};
