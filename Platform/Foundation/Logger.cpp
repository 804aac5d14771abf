/*
 * Sends log messages to a process-wide list of sinks. A call first passes a lock-free check of the
 * global level and the union of the sinks' levels, so a message nobody wants costs little. What
 * passes becomes a LogMessage with time and source position and goes, under one recursive mutex,
 * to each sink whose own level admits it. The sink turns it into a line with its formatter or the
 * default layout and writes it.
 */
#include "Platform/Foundation/Logger.h"

#include "Platform/Foundation/Clock.h"

#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace platform {

namespace {

struct SinkEntry {
    std::shared_ptr<Logger::Sink> sink;
    unsigned level;
};

// Never destroyed, so that code running in static destructors can still log safely.
struct LoggerState {
    // Recursive so that a sink or formatter that logs does not dead-lock; it cannot loop for ever
    // because a nested message is dispatched the same way and sinks write it straight away.
    std::recursive_mutex mutex;
    std::vector<SinkEntry> sinks;
    std::atomic<unsigned> level { static_cast<unsigned>(LogLevel::All) };
    std::atomic<unsigned> sinkMask { 0 }; // union of the sinks' levels

    // Call with mutex held after each change to sinks, because isEnabled() sees only this mask.
    // Levels 0b0011 and 0b0100 give 0b0111; without sinks the mask is 0 and logging is off.
    void updateMask()
    {
        unsigned mask = 0;
        for (const auto& entry : sinks)
            mask |= entry.level;
        sinkMask.store(mask, std::memory_order_relaxed);
    }
};

LoggerState& state()
{
    static auto* shared = new LoggerState;
    return *shared;
}

char levelLetter(unsigned flag)
{
    switch (flag) {
    case static_cast<unsigned>(LogFlag::Error):
        return 'E';
    case static_cast<unsigned>(LogFlag::Warning):
        return 'W';
    case static_cast<unsigned>(LogFlag::Info):
        return 'I';
    case static_cast<unsigned>(LogFlag::Debug):
        return 'D';
    default:
        return 'V';
    }
}

std::string lastComponent(const std::string& path)
{
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Formats into a stack buffer first and on the heap only when that is too small. A result of 511
// characters still fits; 512 does not, as the terminator needs a byte, so a string of 513 is
// filled and then cut to 512. If formatting fails, the raw format text is returned.
std::string vformat(const char* format, va_list arguments)
{
    va_list copy;
    // The first vsnprintf() uses up its argument list, so it gets the copy and the original is
    // left for the second pass.
    va_copy(copy, arguments);
    char small[512];
    int needed = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (needed < 0)
        return format;
    if (static_cast<std::size_t>(needed) < sizeof small)
        return std::string(small, static_cast<std::size_t>(needed));
    std::string text(static_cast<std::size_t>(needed) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    text.resize(static_cast<std::size_t>(needed));
    return text;
}

} // namespace

// Sink

void Logger::Sink::setFormatter(std::shared_ptr<LogFormatter> formatter)
{
    std::lock_guard lock(mutex_);
    formatter_ = std::move(formatter);
}

std::shared_ptr<LogFormatter> Logger::Sink::formatter() const
{
    std::lock_guard lock(mutex_);
    return formatter_;
}

void Logger::Sink::log(const LogMessage& message)
{
    // Holding its own reference keeps the formatter alive if another thread replaces it meanwhile.
    // The lock is already released here, so a formatter may call setFormatter() itself.
    std::shared_ptr<LogFormatter> current = formatter();
    write(message, current ? current->format(message) : Logger::defaultLine(message));
}

// ConsoleSink

struct Logger::ConsoleSink::Impl {
    std::shared_ptr<spdlog::logger> logger;
};

std::shared_ptr<Logger::ConsoleSink> Logger::ConsoleSink::shared()
{
    // The heap-held pointer keeps one reference for the life of the process, so removing the sink
    // from the logger does not destroy it.
    static auto* sink = new std::shared_ptr<ConsoleSink>(std::make_shared<ConsoleSink>());
    return *sink;
}

Logger::ConsoleSink::ConsoleSink()
    : impl_(std::make_unique<Impl>())
{
    // The line is formatted already; spdlog only writes it, thread-safely, to standard error.
    impl_->logger
        = std::make_shared<spdlog::logger>("console", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    impl_->logger->set_pattern("%v");
    // Lets everything through, since the logger's levels have already chosen what arrives here.
    impl_->logger->set_level(spdlog::level::trace);
    impl_->logger->flush_on(spdlog::level::trace);
}

// Defined here, where Impl is a complete type, as the unique_ptr needs to delete it.
Logger::ConsoleSink::~ConsoleSink() = default;

void Logger::ConsoleSink::flush()
{
    impl_->logger->flush();
}

void Logger::ConsoleSink::write(const LogMessage& message, const std::string& line)
{
    spdlog::level::level_enum level = spdlog::level::trace;
    switch (message.flag) {
    case static_cast<unsigned>(LogFlag::Error):
        level = spdlog::level::err;
        break;
    case static_cast<unsigned>(LogFlag::Warning):
        level = spdlog::level::warn;
        break;
    case static_cast<unsigned>(LogFlag::Info):
        level = spdlog::level::info;
        break;
    case static_cast<unsigned>(LogFlag::Debug):
        level = spdlog::level::debug;
        break;
    default:
        break;
    }
    // The line is passed as an argument, so braces in a message are not read as format fields.
    impl_->logger->log(level, "{}", line);
}

// MemorySink

std::vector<std::string> Logger::MemorySink::lines() const
{
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<LogMessage> Logger::MemorySink::messages() const
{
    std::lock_guard lock(mutex_);
    return messages_;
}

void Logger::MemorySink::clear()
{
    std::lock_guard lock(mutex_);
    lines_.clear();
    messages_.clear();
}

void Logger::MemorySink::write(const LogMessage& message, const std::string& line)
{
    std::lock_guard lock(mutex_);
    messages_.push_back(message);
    lines_.push_back(line);
}

// Logger

void Logger::setLevel(LogLevel level)
{
    state().level.store(static_cast<unsigned>(level), std::memory_order_relaxed);
}

LogLevel Logger::level()
{
    return static_cast<LogLevel>(state().level.load(std::memory_order_relaxed));
}

bool Logger::isEnabled(LogFlag flag)
{
    auto& s = state();
    unsigned bit = static_cast<unsigned>(flag);
    // Relaxed loads suffice for a mere filter; a level changed on another thread may take effect a
    // message late.
    return (bit & s.level.load(std::memory_order_relaxed) & s.sinkMask.load(std::memory_order_relaxed)) != 0;
}

void Logger::addSink(std::shared_ptr<Sink> sink, LogLevel level)
{
    if (!sink)
        return;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    for (auto& entry : s.sinks) {
        // Adding a sink again changes its level instead of making it write each line twice.
        if (entry.sink == sink) {
            entry.level = static_cast<unsigned>(level);
            s.updateMask();
            return;
        }
    }
    s.sinks.push_back({ std::move(sink), static_cast<unsigned>(level) });
    s.updateMask();
}

void Logger::removeSink(const std::shared_ptr<Sink>& sink)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [&](const SinkEntry& entry) { return entry.sink == sink; });
    s.updateMask();
}

void Logger::removeAllSinks()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.clear();
    s.updateMask();
}

void Logger::log(LogFlag flag, const char* file, const char* function, unsigned line, std::string message)
{
    if (!isEnabled(flag))
        return;
    LogMessage record;
    record.message = std::move(message);
    record.flag = static_cast<unsigned>(flag);
    // Time comes from the current Clock, so stamps follow whichever clock is installed.
    record.timestamp = Date::fromTimeIntervalSince1970(Clock::current().now());
    record.file = file ? file : "";
    record.fileName = fileNameWithoutExtension(file);
    record.function = function ? function : "";
    record.line = line;

    auto& s = state();
    // Held while the sinks write, so messages from several threads do not interleave, and a slow
    // sink holds up the other threads that log.
    std::lock_guard lock(s.mutex);
    // A copy, so a sink may add or remove sinks while it writes.
    std::vector<SinkEntry> sinks = s.sinks;
    for (const auto& entry : sinks) {
        // The mask in isEnabled() is a union, so a record let in for one sink may still be
        // unwanted by another.
        if (entry.level & record.flag & s.level.load(std::memory_order_relaxed))
            entry.sink->log(record);
    }
}

void Logger::logf(
    LogFlag flag, const char* file, const char* function, unsigned line, const char* format, ...)
{
    // Checked here as well as in log(), to skip the formatting of a message that would be dropped.
    if (!isEnabled(flag))
        return;
    va_list arguments;
    va_start(arguments, format);
    std::string text = format ? vformat(format, arguments) : std::string();
    va_end(arguments);
    log(flag, file, function, line, std::move(text));
}

std::string Logger::defaultLine(const LogMessage& message)
{
    double since1970 = message.timestamp.timeIntervalSince1970();
    // floor() keeps the fraction positive for times before 1970 too: -0.25 splits into -1 and 750
    // ms.
    double seconds = std::floor(since1970);
    // A fraction of 0.9996 rounds to 1000, so it is capped at 999 to stay within three digits and
    // the same second.
    int milliseconds = std::min(999, static_cast<int>(std::lround((since1970 - seconds) * 1000)));
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local {};
    localtime_r(&time, &local);
    char stamp[40];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    char head[64];
    std::snprintf(head, sizeof head, "%s.%03d [%c] ", stamp, milliseconds, levelLetter(message.flag));
    return head + lastComponent(message.file) + ":" + std::to_string(message.line) + " " + message.function
        + ": " + message.message;
}

std::string Logger::fileNameWithoutExtension(const char* path)
{
    std::string name = lastComponent(path ? path : "");
    auto dot = name.rfind('.');
    // Only the last extension goes, so "a.tar.gz" gives "a.tar", and a name such as ".profile" is
    // kept whole.
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

} // namespace platform
