#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

// One foreground period of the app, as both watch managers record it: it starts when the app becomes
// active and ends when it goes to the background, for the app's name at the start. A wall clock set
// more than 20 s off during the period would give a wrong start, so the start then goes back from now
// by the uptime that passed. The analytics stream goes back by the uptime's difference, the performance
// stream by its size (they part only where the uptime was unreadable at one end). Thread-safe.
class QxAppUsePeriod {
public:
    enum class StartCorrection { UptimeDifference, UptimeSpan };
    struct Times {
        std::string start;
        std::string end;
    };

    explicit QxAppUsePeriod(StartCorrection correction)
        : correction_(correction)
    {
    }

    // A period of the app's current name starts at the time text.
    void start(std::string startTime);
    // The period of the app's current name ends at the time text: its start and end; none (and the
    // period stays open) when no period of that name started. A period ends once.
    std::optional<Times> end(const std::string& endTime);
    // The same as the stream's start-and-end record (watched at the end), or none.
    template <class Record> std::shared_ptr<Record> endRecord(const std::string& endTime)
    {
        auto times = end(endTime);
        if (!times)
            return nullptr;
        auto record = std::make_shared<Record>();
        record->setWatchTime(times->end);
        record->setAppStartTime(times->start);
        record->setAppEndTime(times->end);
        return record;
    }
    // The start of the open period of the app's current name, taken at once without waiting for the
    // period's lock (the crash path); none when it is busy or there is no such period. The period ends.
    std::optional<std::string> takeStartWithoutWaiting();

private:
    const StartCorrection correction_;
    std::mutex mutex_;
    std::optional<std::pair<std::string, std::string>> appUse_; // app name, start time text
    long long startUptime_ = 0;
    double startWallClock_ = 0;
};
