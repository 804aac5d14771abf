#pragma once

#include "Platform/Foundation/Date.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// One bit per level, as the levelled logger of the platform numbers them.
enum class LogFlag : unsigned { Error = 1, Warning = 2, Info = 4, Debug = 8, Verbose = 16 };

// A level is the set of flags it lets through: Warning passes errors and warnings (value 3), and so on.
enum class LogLevel : unsigned {
    Off = 0,
    Error = 1,
    Warning = 3,
    Info = 7,
    Debug = 15,
    Verbose = 31,
    All = ~0u
};

// One log record as the logger hands it to formatters and sinks.
struct LogMessage {
    std::string message;
    unsigned flag = 0; // a LogFlag value; kept as a number so formatters can meet odd values
    Date timestamp; // from the installed clock
    std::string file; // the source path as the compiler gave it
    std::string fileName; // the source file's name without folder and extension ("Cache")
    std::string function;
    unsigned line = 0;
};

// Turns a message into the line a sink writes. The system installs its own; a sink without one
// uses the logger's plain default line.
class LogFormatter {
public:
    virtual ~LogFormatter() = default;
    virtual std::string format(const LogMessage& message) = 0;
};

// The levelled logger: messages pass the global level, then go to every sink whose own level lets
// them through, formatted by that sink's formatter. Dispatch is serial: each sink (and its formatter)
// sees one message at a time, in order, on the logging thread; messages are written before log()
// returns. Logging with no sinks added writes nothing.
class Logger {
public:
    // Where lines go.
    class Sink {
    public:
        virtual ~Sink() = default;
        void setFormatter(std::shared_ptr<LogFormatter> formatter);
        std::shared_ptr<LogFormatter> formatter() const;
        // Formats with the sink's formatter (or the default line) and writes.
        void log(const LogMessage& message);

    protected:
        virtual void write(const LogMessage& message, const std::string& line) = 0;

    private:
        mutable std::mutex mutex_;
        std::shared_ptr<LogFormatter> formatter_;
    };

    // Standard error through spdlog; one shared instance, as the platform has one console logger.
    class ConsoleSink final : public Sink {
    public:
        static std::shared_ptr<ConsoleSink> shared();
        ConsoleSink();
        ~ConsoleSink() override;
        void flush();

    protected:
        void write(const LogMessage& message, const std::string& line) override;

    private:
        struct Impl;
        std::unique_ptr<Impl> impl_;
    };

    // Keeps every message and its line in memory, for tests.
    class MemorySink final : public Sink {
    public:
        std::vector<std::string> lines() const;
        std::vector<LogMessage> messages() const;
        void clear();

    protected:
        void write(const LogMessage& message, const std::string& line) override;

    private:
        mutable std::mutex mutex_;
        std::vector<LogMessage> messages_;
        std::vector<std::string> lines_;
    };

    // The global level (default: everything).
    static void setLevel(LogLevel level);
    static LogLevel level();
    // Whether a message of `flag` would reach any sink; lets callers skip building costly text.
    static bool isEnabled(LogFlag flag);

    // Adds a sink with its own level; adding a sink again changes its level.
    static void addSink(std::shared_ptr<Sink> sink, LogLevel level = LogLevel::All);
    static void removeSink(const std::shared_ptr<Sink>& sink);
    static void removeAllSinks();

    static void log(LogFlag flag, const char* file, const char* function, unsigned line, std::string message);
    // printf-style text.
    static void logf(LogFlag flag, const char* file, const char* function, unsigned line, const char* format,
        ...) __attribute__((format(printf, 5, 6)));

    // The plain line used by sinks without a formatter: "2016-05-04 09:05:03.042 [W] Cache.cpp:12 load: disk
    // full" (local time).
    static std::string defaultLine(const LogMessage& message);
    // "Cache" from "/src/Cache.cpp".
    static std::string fileNameWithoutExtension(const char* path);
};

} // namespace platform

#define PLATFORM_LOG_AT(flag, ...)                                                                           \
    do {                                                                                                     \
        if (::platform::Logger::isEnabled(flag))                                                             \
            ::platform::Logger::logf(flag, __FILE__, __func__, __LINE__, __VA_ARGS__);                       \
    } while (0)

// printf-style: PLATFORM_LOG_INFO("loaded %d items from %s", count, path.c_str()).
#define PLATFORM_LOG_ERROR(...) PLATFORM_LOG_AT(::platform::LogFlag::Error, __VA_ARGS__)
#define PLATFORM_LOG_WARNING(...) PLATFORM_LOG_AT(::platform::LogFlag::Warning, __VA_ARGS__)
#define PLATFORM_LOG_INFO(...) PLATFORM_LOG_AT(::platform::LogFlag::Info, __VA_ARGS__)
#define PLATFORM_LOG_DEBUG(...) PLATFORM_LOG_AT(::platform::LogFlag::Debug, __VA_ARGS__)
#define PLATFORM_LOG_VERBOSE(...) PLATFORM_LOG_AT(::platform::LogFlag::Verbose, __VA_ARGS__)

// Ready-made text, taken as it is (no format characters are read in it).
#define PLATFORM_LOG_TEXT(flag, text)                                                                        \
    do {                                                                                                     \
        if (::platform::Logger::isEnabled(flag))                                                             \
            ::platform::Logger::log(flag, __FILE__, __func__, __LINE__, (text));                             \
    } while (0)
