#include "Platform/Foundation/RunLoop.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Testing/PlatformTest.h"

#include <glib-unix.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace platform {
namespace {

using MainContextTest = testing::PlatformTest;

struct Pipe {
    int fds[2] = { -1, -1 };
    Pipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~Pipe()
    {
        ::close(fds[0]);
        ::close(fds[1]);
    }
};

gboolean countReadable(gint fd, GIOCondition, gpointer count)
{
    char byte;
    if (::read(fd, &byte, 1) == 1)
        ++*static_cast<int*>(count);
    return G_SOURCE_CONTINUE;
}

// The web engine's work is sources of GLib's default context: the main loop serves them itself.
TEST_F(MainContextTest, ASourceOfTheDefaultContextRunsWhileTheMainLoopRuns)
{
    Pipe pipe;
    int seen = 0;
    const guint source = g_unix_fd_add(pipe.fds[0], G_IO_IN, countReadable, &seen);
    ASSERT_EQ(::write(pipe.fds[1], "x", 1), 1);
    const double start = clock().monotonic();
    EXPECT_TRUE(runMainUntil([&] { return seen == 1; }, 5));
    EXPECT_DOUBLE_EQ(clock().monotonic(), start) << "ready work runs before the clock moves";
    g_source_remove(source);
}

// The loop's tasks and timers are a source of that context, read on the platform's clock: whoever turns
// the context runs them, and a timer is due once the manual clock was moved to it.
TEST_F(MainContextTest, TurningTheDefaultContextRunsTheMainLoopsTasksAndDueTimers)
{
    int posted = 0;
    int fired = 0;
    RunLoop::main().post([&] { ++posted; });
    RunLoop::main().addTimer(5, false, [&] { ++fired; });
    while (g_main_context_iteration(nullptr, FALSE)) { }
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(fired, 0) << "not due on the clock yet";
    // Moved from another thread, so the move itself does not fire the main loop's timer inline.
    std::thread mover([this] { clock().advance(5); });
    mover.join();
    EXPECT_EQ(fired, 0);
    while (g_main_context_iteration(nullptr, FALSE)) { }
    EXPECT_EQ(fired, 1);
}

bool processHasThreadNamed(const std::string& name)
{
    std::error_code error;
    for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end;
         it.increment(error)) {
        std::ifstream comm(it->path() / "comm");
        std::string line;
        if (std::getline(comm, line) && line == name)
            return true;
    }
    return false;
}

// The signal pipe is one more source of the context the main loop waits in: no thread stands between.
TEST_F(MainContextTest, ASignalReachesTheMainLoopWithoutAThreadOfItsOwn)
{
    int received = 0;
    const int id = RunLoop::main().registerSignal(SIGUSR2, [&](int) { ++received; });
    ASSERT_NE(id, 0);
    EXPECT_FALSE(processHasThreadNamed("signal-watch"));
    std::raise(SIGUSR2);
    EXPECT_TRUE(runMainUntil([&] { return received == 1; }, 5));
    RunLoop::unregisterSignal(id);
}

} // namespace
} // namespace platform
