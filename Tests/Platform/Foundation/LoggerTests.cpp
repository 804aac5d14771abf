/*
 * Logs through the macros and reads back what reached the sinks. The sink list and the global
 * level are static and shared by all tests in the process, so the fixture resets both before and
 * after each one. A test attaches a sink, logs, then compares either the sink's messages, which
 * keep the separate fields, or its lines, which hold the formatted text. Tests that check the time
 * set the fixture's clock before they log.
 */
#include "Platform/Foundation/Logger.h"

#include "Platform/Testing/PlatformTest.h"

#include <atomic>
#include <ctime>
#include <set>
#include <thread>

#include <gtest/gtest.h>

namespace platform {
namespace {

// The memory sink is created but not attached here: a test adds it when it needs it and with the
// level it needs, so a test can also log with no sink present.
class LoggerTest : public testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        Logger::removeAllSinks();
        Logger::setLevel(LogLevel::All);
        memory_ = std::make_shared<Logger::MemorySink>();
    }
    void TearDown() override
    {
        Logger::removeAllSinks();
        Logger::setLevel(LogLevel::All);
        PlatformTest::TearDown();
    }
    std::shared_ptr<Logger::MemorySink> memory_;
};

// Prints the flag as its number, so an expected string pins the numeric value too: an error starts
// with <1>, an info line with <4>.
class PrefixFormatter final : public LogFormatter {
public:
    std::string format(const LogMessage& message) override
    {
        return "<" + std::to_string(message.flag) + "> " + message.fileName + " " + message.message;
    }
};

TEST_F(LoggerTest, AMessageCarriesLevelTimeFileFunctionAndLine)
{
    Logger::addSink(memory_);
    clock().setNow(1'462'352'703.042);
    // Read one line above the macro, hence the + 1. The two lines must stay next to each other or
    // the check on message.line fails.
    unsigned line = __LINE__ + 1;
    PLATFORM_LOG_WARNING("disk %s at %d%%", "full", 99);

    auto messages = memory_->messages();
    ASSERT_EQ(messages.size(), 1u);
    const LogMessage& message = messages[0];
    EXPECT_EQ(message.message, "disk full at 99%");
    EXPECT_EQ(message.flag, static_cast<unsigned>(LogFlag::Warning));
    EXPECT_DOUBLE_EQ(message.timestamp.timeIntervalSince1970(), 1'462'352'703.042);
    EXPECT_EQ(message.fileName, "LoggerTests");
    EXPECT_NE(message.file.find("LoggerTests.cpp"), std::string::npos);
    // TEST_F puts the test's code into a method called TestBody, so that is the name the macro
    // records.
    EXPECT_EQ(message.function, "TestBody");
    EXPECT_EQ(message.line, line);
}

TEST_F(LoggerTest, TheGlobalLevelAndEachSinksLevelFilter)
{
    auto quiet = std::make_shared<Logger::MemorySink>();
    Logger::addSink(memory_, LogLevel::Verbose);
    Logger::addSink(quiet, LogLevel::Warning); // errors and warnings only, value 3

    PLATFORM_LOG_ERROR("e");
    PLATFORM_LOG_WARNING("w");
    PLATFORM_LOG_INFO("i");
    PLATFORM_LOG_DEBUG("d");
    PLATFORM_LOG_VERBOSE("v");
    // The global level is still All, so only each sink's own level decides here: all five pass
    // Verbose, while Warning lets the error and the warning through.
    EXPECT_EQ(memory_->messages().size(), 5u);
    ASSERT_EQ(quiet->messages().size(), 2u);
    EXPECT_EQ(quiet->messages()[1].message, "w");

    // Both levels must let a message pass. The memory sink still accepts Debug, yet the global
    // Info level now drops it.
    Logger::setLevel(LogLevel::Info);
    memory_->clear();
    PLATFORM_LOG_DEBUG("dropped");
    PLATFORM_LOG_INFO("kept");
    ASSERT_EQ(memory_->messages().size(), 1u);
    EXPECT_EQ(memory_->messages()[0].message, "kept");

    Logger::setLevel(LogLevel::Off);
    PLATFORM_LOG_ERROR("nothing passes");
    EXPECT_EQ(memory_->messages().size(), 1u);
}

TEST_F(LoggerTest, FilteredMessagesAreNotEvenFormatted)
{
    int evaluations = 0;
    // Counts how often the macro evaluates its argument. A filtered message leaves it unevaluated,
    // so a log argument must not carry a side effect the program depends on.
    auto costly = [&] {
        ++evaluations;
        return "x";
    };
    PLATFORM_LOG_ERROR("%s", costly()); // no sink at all
    Logger::addSink(memory_, LogLevel::Error);
    PLATFORM_LOG_INFO("%s", costly());
    EXPECT_EQ(evaluations, 0);
    PLATFORM_LOG_ERROR("%s", costly());
    EXPECT_EQ(evaluations, 1);
}

TEST_F(LoggerTest, SinksUseTheirFormatterOrTheDefaultLine)
{
    auto formatted = std::make_shared<Logger::MemorySink>();
    formatted->setFormatter(std::make_shared<PrefixFormatter>());
    Logger::addSink(formatted);
    Logger::addSink(memory_);
    clock().setNow(1'462'352'703.042);

    unsigned line = __LINE__ + 1;
    // Read as a format string, "% p" would be a conversion that asks for a missing argument.
    PLATFORM_LOG_TEXT(LogFlag::Info, "100% plain"); // taken as it is, no format characters read

    ASSERT_EQ(formatted->lines().size(), 1u);
    EXPECT_EQ(formatted->lines()[0], "<4> LoggerTests 100% plain");
    ASSERT_EQ(memory_->lines().size(), 1u);
    std::string plain = memory_->lines()[0];
    EXPECT_NE(plain.find(" [I] LoggerTests.cpp:" + std::to_string(line) + " TestBody: 100% plain"),
        std::string::npos)
        << plain;
    // The head is the clock's time in local time with milliseconds.
    std::time_t seconds = 1'462'352'703;
    // The expected head is built with localtime_r, so the test holds in whatever time zone the
    // machine uses. strftime knows no milliseconds, so .042 stands as plain text in the pattern.
    std::tm local {};
    localtime_r(&seconds, &local);
    char head[32];
    std::strftime(head, sizeof head, "%Y-%m-%d %H:%M:%S.042", &local);
    // The date takes 10 characters, the space 1, the time 8 and the milliseconds with their dot 4,
    // which makes 23.
    EXPECT_EQ(plain.substr(0, 23), head);
}

TEST_F(LoggerTest, LongFormattedTextIsKeptWhole)
{
    Logger::addSink(memory_);
    std::string longText(5000, 'a');
    PLATFORM_LOG_DEBUG("[%s]", longText.c_str());
    ASSERT_EQ(memory_->messages().size(), 1u);
    EXPECT_EQ(memory_->messages()[0].message, "[" + longText + "]");
}

TEST_F(LoggerTest, RemovingASinkStopsItsLines)
{
    Logger::addSink(memory_);
    PLATFORM_LOG_INFO("one");
    Logger::removeSink(memory_);
    PLATFORM_LOG_INFO("two");
    EXPECT_EQ(memory_->messages().size(), 1u);
    // The global level is All here, so it is the empty sink list that makes isEnabled() answer
    // false.
    EXPECT_FALSE(Logger::isEnabled(LogFlag::Info));
}

// Counts how many threads are inside format() at once.
class OverlapFormatter final : public LogFormatter {
public:
    std::string format(const LogMessage& message) override
    {
        // The count includes the calling thread, so a thread that is alone in here reads 1.
        int inside = ++inside_;
        int seen = maximum_.load();
        // Raises the maximum without a lock. A failed exchange reloads seen: with inside 2 and
        // seen 1, another thread storing 3 first makes seen 3, and the loop ends with the higher
        // value kept.
        while (inside > seen && !maximum_.compare_exchange_weak(seen, inside)) { }
        std::string line = message.message;
        --inside_;
        return line;
    }
    int maximum() const { return maximum_.load(); }

private:
    std::atomic<int> inside_ { 0 };
    std::atomic<int> maximum_ { 0 };
};

TEST_F(LoggerTest, ConcurrentLoggingDeliversEveryLineOneAtATime)
{
    auto formatter = std::make_shared<OverlapFormatter>();
    memory_->setFormatter(formatter);
    Logger::addSink(memory_);
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it while the threads already
        // run.
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i)
                PLATFORM_LOG_INFO("thread %d message %d", t, i);
        });
    }
    for (auto& thread : threads)
        thread.join();

    auto lines = memory_->lines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kEach));
    // Every thread and message pair gives a different text, so 2000 lines that are also 2000
    // distinct ones mean none was lost or delivered twice.
    std::set<std::string> unique(lines.begin(), lines.end());
    EXPECT_EQ(unique.size(), lines.size());
    EXPECT_TRUE(unique.count("thread 3 message 499"));
    EXPECT_EQ(formatter->maximum(), 1);
}

TEST_F(LoggerTest, TheConsoleSinkWritesTheFormattedLineToStandardError)
{
    // This sink is one shared object that outlives the test, so the formatter set on it is taken
    // off again below.
    auto console = Logger::ConsoleSink::shared();
    EXPECT_EQ(console, Logger::ConsoleSink::shared());
    console->setFormatter(std::make_shared<PrefixFormatter>());
    Logger::addSink(console, LogLevel::Warning);

    ::testing::internal::CaptureStderr();
    PLATFORM_LOG_ERROR("to the console");
    PLATFORM_LOG_INFO("not written");
    // Flushed before the capture ends, so the line is in the captured text.
    console->flush();
    std::string written = ::testing::internal::GetCapturedStderr();
    console->setFormatter(nullptr);

    // PrefixFormatter adds no line break, so the one expected here comes from the sink.
    EXPECT_EQ(written, "<1> LoggerTests to the console\n");
}

TEST(LoggerFileNameTest, DropsFolderAndExtension)
{
    EXPECT_EQ(Logger::fileNameWithoutExtension("/src/app/Cache.cpp"), "Cache");
    EXPECT_EQ(Logger::fileNameWithoutExtension("Cache.mm"), "Cache");
    // The dot in the folder's name must not be taken for the start of an extension.
    EXPECT_EQ(Logger::fileNameWithoutExtension("dir.d/NoExtension"), "NoExtension");
    EXPECT_EQ(Logger::fileNameWithoutExtension(nullptr), "");
}

} // namespace
} // namespace platform
