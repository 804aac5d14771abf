#include "Platform/Device/CrashReporter.h"

#include "Platform/Foundation/Thread.h"
#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::device::CrashReporter;

enum class ReporterCrash { Segv, Abort, Bus, Fpe, Ill, Exception };

void reporterThrow()
{
    throw std::runtime_error("lost");
}

// An exception that leaves a function that promised none ends in std::terminate.
void reporterThrowThroughNoexcept() noexcept
{
    void (*volatile thrower)() = reporterThrow;
    thrower();
}

// A real fault at address 0. The undefined-behaviour sanitizer would stop the null store before it
// reaches the hardware, so its check is off here only.
__attribute__((no_sanitize("undefined"))) void reporterWriteThroughNull()
{
    volatile int* volatile target = nullptr;
    *target = 1;
}

[[noreturn]] void reporterCrashNow(ReporterCrash how)
{
    switch (how) {
    case ReporterCrash::Segv:
        reporterWriteThroughNull();
        break;
    case ReporterCrash::Abort:
        std::abort();
    case ReporterCrash::Bus:
        ::raise(SIGBUS);
        break;
    case ReporterCrash::Fpe:
        ::raise(SIGFPE);
        break;
    case ReporterCrash::Ill:
        __builtin_trap();
    case ReporterCrash::Exception:
        reporterThrowThroughNoexcept();
        break;
    }
    ::_exit(90);
}

// The child starts from the system's actions for the fatal signals, as a process without a sanitizer
// does: the reporter hands the signal on to what it found, and AddressSanitizer's own fault handler
// would end the child with an exit code instead of the signal.
void reporterDefaultFatalSignals()
{
    for (int signal : { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT }) {
        struct sigaction action { };
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

// Forks a child that enables the reporter in the test's home and crashes; answers its wait status.
int reporterCrashChild(ReporterCrash how)
{
    pid_t child = ::fork();
    if (child == 0) {
        ::alarm(20); // a child that hangs dies of SIGALRM, which fails the status checks
        reporterDefaultFatalSignals();
        if (!CrashReporter::sharedReporter().enable())
            ::_exit(91);
        reporterCrashNow(how);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

volatile bool gReporterKeepRecursing = true;

// Recurses until the thread's stack runs out.
int reporterRecurse(int depth)
{
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    if (!gReporterKeepRecursing)
        return frame[0];
    return reporterRecurse(depth + 1) + frame[0];
}

// Forks a child that enables the reporter, then overflows the stack of a thread started through the
// platform's helper or as a bare std::thread; answers its wait status.
int reporterOverflowChild(bool platformThread)
{
    pid_t child = ::fork();
    if (child == 0) {
        ::alarm(20);
        reporterDefaultFatalSignals();
        if (!CrashReporter::sharedReporter().enable())
            ::_exit(91);
        auto overflow = [] { reporterRecurse(0); };
        // A bare thread has no alternate stack of its own: take away the one AddressSanitizer gives
        // every thread, so the thread is as it is without a sanitizer.
        auto bare = [overflow] {
            stack_t off {};
            off.ss_flags = SS_DISABLE;
            ::sigaltstack(&off, nullptr);
            overflow();
        };
        std::thread thread = platformThread ? platform::startThread(overflow) : std::thread(bare);
        thread.join();
        ::_exit(90);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

class CrashReporterTest : public platform::testing::PlatformTest {
protected:
    void TearDown() override
    {
        CrashReporter::setFolderOverride("");
        PlatformTest::TearDown();
    }
};

TEST_F(CrashReporterTest, EachFatalSignalLeavesOneReportAndTheProcessStillDiesOfIt)
{
    struct Case {
        ReporterCrash how;
        int signal;
        const char* exception;
    };
    const Case cases[] = {
        { ReporterCrash::Segv, SIGSEGV, "" },
        { ReporterCrash::Abort, SIGABRT, "" },
        { ReporterCrash::Bus, SIGBUS, "" },
        { ReporterCrash::Fpe, SIGFPE, "" },
        { ReporterCrash::Ill, SIGILL, "" },
        { ReporterCrash::Exception, SIGABRT, "std::runtime_error" },
    };
    auto& reporter = CrashReporter::sharedReporter();
    for (const auto& c : cases) {
        SCOPED_TRACE(CrashReporter::signalName(c.signal) + " " + c.exception);
        ASSERT_FALSE(reporter.hasPendingCrashReport());
        int status = reporterCrashChild(c.how);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);

        ASSERT_TRUE(reporter.hasPendingCrashReport());
        struct stat info { };
        ASSERT_EQ(::stat(CrashReporter::reportPath().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << "owner-only";
        std::string error;
        auto data = reporter.loadPendingCrashReport(&error);
        ASSERT_TRUE(data) << error;
        auto report = CrashReporter::parse(*data, &error);
        ASSERT_TRUE(report) << error;
        EXPECT_EQ(report->signal, c.signal);
        EXPECT_EQ(report->signalName, CrashReporter::signalName(c.signal));
        EXPECT_EQ(report->exceptionType, c.exception);
        EXPECT_GT(report->thread, 0);
        EXPECT_FALSE(report->frames.empty());
        if (c.how == ReporterCrash::Segv) {
            EXPECT_EQ(report->faultAddress, 0u);
        }
        std::string text = CrashReporter::format(*report, "0F0E0D0C-0000-4000-8000-0A0B0C0D0E0F");
        EXPECT_NE(text.find("Incident Identifier: 0F0E0D0C-0000-4000-8000-0A0B0C0D0E0F"), std::string::npos);
        EXPECT_NE(text.find(report->signalName), std::string::npos);
        // Nothing of the environment travels.
        EXPECT_EQ(std::string(data->begin(), data->end()).find("HOME="), std::string::npos);
        EXPECT_TRUE(reporter.purgePendingCrashReport());
        EXPECT_FALSE(reporter.hasPendingCrashReport());
    }
}

TEST_F(CrashReporterTest, AStackOverflowOfAPlatformThreadIsReportedFromItsAlternateStack)
{
    auto& reporter = CrashReporter::sharedReporter();
    ASSERT_FALSE(reporter.hasPendingCrashReport());
    int status = reporterOverflowChild(true);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    ASSERT_TRUE(reporter.hasPendingCrashReport()) << "the handler ran although the thread's stack was gone";
    auto data = reporter.loadPendingCrashReport();
    ASSERT_TRUE(data);
    auto report = CrashReporter::parse(*data);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->signal, SIGSEGV);
    EXPECT_FALSE(report->frames.empty());
    EXPECT_TRUE(reporter.purgePendingCrashReport());

    // A thread made without the helper has no stack to run the handler on: the process still dies
    // of the signal, without a report.
    status = reporterOverflowChild(false);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_FALSE(reporter.hasPendingCrashReport());
}

TEST_F(CrashReporterTest, ReportsThatAreNotReportsDoNotParse)
{
    const char* bad[] = {
        "",
        "Hello\nsignal 11\nframes\n",
        "KVCrashReport 1\ncode 1\nframes\n",
        "KVCrashReport 1\nsignal eleven\nframes\n",
        "KVCrashReport 1\nsignal 11\n",
    };
    for (const char* text : bad) {
        std::string error;
        std::string bytes = text;
        EXPECT_FALSE(CrashReporter::parse(platform::Data(bytes.begin(), bytes.end()), &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    std::string good
        = "KVCrashReport 1\nsignal 7\ncode 2\naddress 0x00000000000000ff\nthread 42\ntime 0\nframes\n"
          "a(b+0x1)[0x2]\n";
    auto report = CrashReporter::parse(platform::Data(good.begin(), good.end()));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->signalName, "SIGBUS");
    EXPECT_EQ(report->faultAddress, 0xffu);
    EXPECT_EQ(report->thread, 42);
    EXPECT_EQ(report->frames, std::vector<std::string> { "a(b+0x1)[0x2]" });
    std::string text = CrashReporter::format(*report, "K");
    EXPECT_NE(text.find("1970-01-01 00:00:00"), std::string::npos) << text;
    EXPECT_NE(text.find("0x00000000000000ff"), std::string::npos) << text;
    EXPECT_NE(text.find("0\ta(b+0x1)[0x2]"), std::string::npos) << text;
}

TEST_F(CrashReporterTest, NothingPendingAndAFolderThatCannotBeMade)
{
    auto& reporter = CrashReporter::sharedReporter();
    EXPECT_FALSE(reporter.hasPendingCrashReport());
    std::string error;
    EXPECT_FALSE(reporter.loadPendingCrashReport(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(reporter.purgePendingCrashReport()) << "nothing to purge is no failure";

    std::string blocker = home() + "/not-a-folder";
    std::ofstream(blocker) << "x";
    CrashReporter::setFolderOverride(blocker + "/CrashReporter");
    error.clear();
    EXPECT_FALSE(reporter.enable(&error));
    EXPECT_FALSE(error.empty());
}

} // namespace
