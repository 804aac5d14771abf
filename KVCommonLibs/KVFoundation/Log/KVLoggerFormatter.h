#pragma once

#include "Platform/Foundation/Logger.h"

#include <memory>

namespace platform {
class DateFormatter;
}

// The console logger's line: "2016-05-04 09:05:03.042 |W| [Cache load] [Line 12]  disk full".
// The level letter is E, W, I or D for those single flags and V for anything else. The message is
// written unchanged. The logger calls it on its own serial queue, so it needs no lock.
class KVLoggerFormatter final : public platform::LogFormatter {
public:
    // Time stamps as "yyyy-MM-dd HH:mm:ss.SSS" in the device's time zone.
    KVLoggerFormatter();
    ~KVLoggerFormatter() override;

    std::string format(const platform::LogMessage& message) override;
    std::string formatLogMessage(const platform::LogMessage& message) { return format(message); }

    const platform::DateFormatter& dateFormatter() const { return *dateFormatter_; }
    void setDateFormatter(std::unique_ptr<platform::DateFormatter> formatter);

private:
    std::unique_ptr<platform::DateFormatter> dateFormatter_;
};
