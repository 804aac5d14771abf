#include "LiveHostSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace livetest {
namespace {

// The host's display is one it starts itself, as on a machine without one: the case where a killed
// host could leave it behind.
class WithoutDisplay {
public:
    WithoutDisplay()
    {
        if (const char* display = std::getenv("DISPLAY"))
            saved_ = display;
        ::unsetenv("DISPLAY");
    }
    ~WithoutDisplay()
    {
        if (saved_)
            ::setenv("DISPLAY", saved_->c_str(), 1);
    }

private:
    std::optional<std::string> saved_;
};

bool named(const std::vector<ProcessInfo>& processes, const std::string& prefix)
{
    return std::any_of(processes.begin(), processes.end(),
        [&](const ProcessInfo& process) { return process.name.rfind(prefix, 0) == 0; });
}

std::string listed(const std::vector<ProcessInfo>& processes)
{
    std::string text;
    for (const auto& process : processes)
        text += " " + process.name + "(" + std::to_string(process.pid) + ")";
    return text;
}

// A host that dies at once (SIGKILL runs no exit handler) takes its virtual display and the web
// engine's processes with it.
TEST(HostProcesses, AKilledHostLeavesNoDisplayNorEngineProcessBehind)
{
    WithoutDisplay noDisplay;
    const std::string home = temporaryFolder("wallet-killed-host");
    LiveHost host;
    ASSERT_TRUE(host.start(home)) << host.process().output();
    ASSERT_TRUE(host.passPictureGuide()) << host.describe();
    ASSERT_TRUE(host.passNewUserGuide(30)) << host.describe();
    // The wealth tab is a web page on the engine: its processes are running once it shows.
    const auto tab = host.locate("理财");
    ASSERT_GE(tab.first, 0) << host.describe();
    ASSERT_TRUE(host.tapAt(tab.first, tab.second));
    ASSERT_TRUE(host.waitUntil([&] { return host.locate("特萨罗会员中心").first >= 0; }, 60))
        << host.describe();

    const auto started = descendantsOf(host.process().pid());
    ASSERT_TRUE(named(started, "Xvfb")) << "the host started no display of its own:" << listed(started);
    ASSERT_TRUE(named(started, "WebKit")) << "no engine process runs:" << listed(started);

    host.process().kill();
    const auto left = waitForProcessesToEnd(started, 30);
    EXPECT_TRUE(left.empty()) << "still running after the host was killed:" << listed(left);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
}

// Asked to stop (Ctrl-C, a service manager), the serving host ends by itself, its processes with it.
TEST(HostProcesses, ATerminatedHostEndsWithItsProcesses)
{
    WithoutDisplay noDisplay;
    const std::string home = temporaryFolder("wallet-terminated-host");
    LiveHost host;
    ASSERT_TRUE(host.start(home)) << host.process().output();
    const auto started = descendantsOf(host.process().pid());
    ASSERT_TRUE(named(started, "Xvfb")) << listed(started);
    EXPECT_TRUE(host.process().terminate(60)) << "the host did not end on SIGTERM";
    const auto left = waitForProcessesToEnd(started, 30);
    EXPECT_TRUE(left.empty()) << "still running after the host ended:" << listed(left);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
}

} // namespace
} // namespace livetest
