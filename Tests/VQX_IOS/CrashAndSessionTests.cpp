#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/VQXIOSSettings.h"
#include "VQX_IOS/qxPerformance/ApplicationSessionHook/ApplicationSessionHook.h"
#include "VQX_IOS/qxPerformance/CrashHook.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_ApplicationSessionInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashCustomInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashExtraInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashInfo.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include "Platform/Device/CrashReporter.h"
#include "Platform/Device/DeviceStatus.h"
#include "Platform/Device/ProcessStatistics.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/KeyedArchive.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Testing/TestEnvironment.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"

#include "CollectionSandbox.h"
#include "MonitoringTest.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>
#include <cstdlib>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::device::CrashReporter;
using platform::device::DeviceStatus;
using platform::device::ProcessStatistics;
using sandbox::CollectionRole;

// The readings of the foreground period the cases sample: app loads 10, 20, 30 %, resident sizes of
// 1000, 1001 and 1001 KiB, 4 GiB of memory of which 1 GiB free and 1 GiB inactive, 10 GiB of disk.
std::shared_ptr<ProcessStatistics::Fixture> sessionFixture()
{
    auto fixture = std::make_shared<ProcessStatistics::Fixture>();
    fixture->appLoads = { 10.0, 20.0, 30.0 };
    fixture->resident = { 1000u * 1024, 1001u * 1024, 1001u * 1024 };
    fixture->processors = 2;
    // Two processors: the first sample counts everything since boot, later ones the growth.
    fixture->ticks = {
        std::vector<ProcessStatistics::ProcessorTicks> { { 30, 10, 60, 0 }, { 10, 10, 80, 0 } },
        std::vector<ProcessStatistics::ProcessorTicks> { { 80, 10, 110, 0 }, { 10, 10, 180, 0 } },
    };
    fixture->memoryPages = ProcessStatistics::MemoryPages { 4ull << 30, 1ull << 30, 1ull << 30 };
    fixture->diskBytes = 10ull << 30;
    return fixture;
}

// The crashed run: started in the test's home with the collection hosts closed, it files two crash
// notes and page visits, takes a sample, and dies as it was told.
// A real fault at address 0. The undefined-behaviour sanitizer would stop the null store before it
// reaches the hardware (and end the run with an exit status, not the signal), so its check is off
// here only.
__attribute__((no_sanitize("undefined"))) void crashRoadWriteThroughNull()
{
    volatile int* volatile target = nullptr;
    *target = 1;
}

// Run N starts from the system's actions for the fatal signals, as a process without a sanitizer does:
// the reporter hands a signal on to what it found, and AddressSanitizer's own fault handler would end
// the run with an exit code instead of the signal.
void crashRoadDefaultFatalSignals()
{
    for (int signal : { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT }) {
        struct sigaction action { };
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

[[noreturn]] void crashRoadRunN(const std::string& home, const std::string& how)
{
    platform::testing::TestEnvironment environment;
    platform::Home::setRoot(home);
    // The app of the parent's fixture: its bundle names the defaults' file.
    platform::Bundle::setMainPath(home + "/Bundle");
    platform::UserDefaults::resetStandard();
    auto& settings = VQXIOSSettings::shared();
    for (auto setter : { &VQXIOSSettings::setAnalyticsHost, &VQXIOSSettings::setAnalyticsTestHost,
             &VQXIOSSettings::setPerformanceHost, &VQXIOSSettings::setPerformancePreHost })
        (settings.*setter)("https://127.0.0.1:1");
    ProcessStatistics::setSource(sessionFixture());
    DeviceStatus::setBatteryMonitoringEnabled(true);
    DeviceStatus::setBatteryLevel(0.5f);
    DeviceStatus::setBatteryState(DeviceStatus::BatteryState::Charging);
    // The phone turned with nothing on screen to refuse it: the interface is landscape too.
    platform::ui::Application::shared().rotateDevice(platform::ui::InterfaceOrientation::LandscapeRight);

    qxPfWatchManager manager;
    manager.setVQXServer(1);
    manager.startPfWatch();
    if (!environment.runMainUntil([&] { return manager.crashAgentStarts() == 1; }, 60))
        ::_exit(92);
    if (!CrashReporter::sharedReporter().isEnabled())
        ::_exit(93);
    manager.addWatchRecordStr("20261217100000000@LoginPage;");
    manager.addWatchRecordStr("20261217100100000@PayPage;");
    manager.changePageName("20261217100100000@PayPage");
    for (auto [time, text] : { std::pair { "20261217100000500", "older note" },
             std::pair { "20261217100200000", "newer note" } }) {
        auto note = std::make_shared<Qx_Pf_CrashCustomInfo>();
        note->setWatchTime(time);
        note->setCustomCrashStr(text);
        manager.addWatchRecord(note);
    }
    platform::NotificationCenter::defaultCenter().post(platform::ui::ApplicationDidBecomeActiveNotification);
    environment.advance(ApplicationSessionHook::kFirstSampleDelay);
    manager.waitUntilFiled();

    if (how == "segv")
        crashRoadWriteThroughNull();
    else if (how == "abort")
        std::abort();
    else if (how == "bus")
        ::raise(SIGBUS);
    else if (how == "fpe")
        ::raise(SIGFPE);
    else if (how == "ill")
        __builtin_trap();
    else if (how == "exception")
        std::thread([] { throw std::runtime_error("unhandled"); }).join();
    ::_exit(94);
}

// Runs only in the child the crash road starts (by running this program again): the child becomes
// run N and never returns to the tests.
class CrashRoadChildEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const char* home = std::getenv("KV_CRASH_ROAD_HOME");
        const char* how = std::getenv("KV_CRASH_ROAD_HOW");
        if (!home || !how)
            return;
        ::alarm(60); // a child that hangs dies of SIGALRM, which the parent's checks reject
        crashRoadDefaultFatalSignals();
        crashRoadRunN(home, how);
    }
};

[[maybe_unused]] ::testing::Environment* const gCrashRoadChild
    = ::testing::AddGlobalTestEnvironment(new CrashRoadChildEnvironment);

int crashRoadChild(const std::string& home, const std::string& how)
{
    // The child writes the defaults of this home; this process must not write its own copy over them.
    platform::UserDefaults::standard().synchronize();
    pid_t child = ::fork();
    if (child == 0) {
        ::setenv("KV_CRASH_ROAD_HOME", home.c_str(), 1);
        ::setenv("KV_CRASH_ROAD_HOW", how.c_str(), 1);
        char program[] = "/proc/self/exe";
        // The environment runs before the first test; the child never gets to it.
        char filter[] = "--gtest_filter=CrashAndSessionTest.SessionEdgeCases";
        char* arguments[] = { program, filter, nullptr };
        ::execv(program, arguments);
        ::_exit(95);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

class CrashAndSessionTest : public MonitoringTest {
protected:
    void SetUp() override
    {
        MonitoringTest::SetUp();
        resetCollectionSandbox();
        DeviceStatus::reset();
        // A shared manager another case left running would sample the same notifications.
        qxPfWatchManager::shareInstance().stopPfWatch();
    }
    void TearDown() override
    {
        for (auto& manager : managers_)
            manager->stopPfWatch();
        runMainUntilIdle();
        managers_.clear();
        ProcessStatistics::setSource(nullptr);
        DeviceStatus::reset();
        platform::ui::Application::shared().setStatusBarOrientation(
            platform::ui::InterfaceOrientation::Portrait);
        CrashReporter::setFolderOverride("");
        CrashReporter::sharedReporter().purgePendingCrashReport();
        MonitoringTest::TearDown();
    }
    qxPfWatchManager& started(const std::string& reply)
    {
        CollectionRole::setSamplingConfig(collectionSandbox().store(), "", reply);
        managers_.push_back(std::make_unique<qxPfWatchManager>());
        auto& manager = *managers_.back();
        manager.setVQXServer(1);
        manager.startPfWatch();
        settle(manager);
        return manager;
    }
    // A manager whose sampling request fails (the collection hosts are closed).
    qxPfWatchManager& startedOffline()
    {
        managers_.push_back(std::make_unique<qxPfWatchManager>());
        auto& manager = *managers_.back();
        manager.setVQXServer(1);
        manager.startPfWatch();
        runMainUntil([&] { return manager.crashAgentStarts() == 1; });
        settle(manager);
        return manager;
    }
    void settle(qxPfWatchManager& manager)
    {
        for (int round = 0; round < 3; ++round) {
            manager.waitUntilFiled();
            runMainUntilIdle();
        }
    }
    static void post(const char* name) { platform::NotificationCenter::defaultCenter().post(name); }
    static std::shared_ptr<Qx_Pf_ApplicationSessionInfo> liveSession(const qxPfWatchManager& manager)
    {
        auto sessions = manager.dmappSessionWatchRecordsQueueForCrash();
        return sessions.empty() ? nullptr
                                : std::dynamic_pointer_cast<Qx_Pf_ApplicationSessionInfo>(sessions.front());
    }
    static std::shared_ptr<Qx_Pf_CrashExtraInfo> liveExtra(const qxPfWatchManager& manager)
    {
        auto extras = manager.dmcrashExtraWatchRecordsQueue();
        return extras.empty() ? nullptr : std::dynamic_pointer_cast<Qx_Pf_CrashExtraInfo>(extras.front());
    }

    bool logContains(const std::string& text) const
    {
        for (const auto& message : logMessages()) {
            if (message.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    std::vector<std::unique_ptr<qxPfWatchManager>> managers_;
};

TEST_F(CrashAndSessionTest, ACrashIsReportedAtTheNextLaunchWithTheCrashedRunsContext)
{
    VQXIOSSettings::shared().setPerformanceHost(collectionBase());
    struct Case {
        const char* how;
        int signal;
    };
    const Case cases[] = {
        { "segv", SIGSEGV },
        { "abort", SIGABRT },
        { "bus", SIGBUS },
        { "fpe", SIGFPE },
        { "ill", SIGILL },
        { "exception", SIGABRT },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        resetCollectionSandbox();
        // Run N in its own process on this home.
        int status = crashRoadChild(home(), c.how);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), c.signal);
        ASSERT_TRUE(CrashReporter::sharedReporter().hasPendingCrashReport());

        // Run N+1.
        platform::UserDefaults::resetStandard();
        platform::UserDefaults::standard().removeObjectForKey(Qx_Pf_Info::kCrashSystemInfoKey);
        auto& manager = started(R"({"sampling":2})");
        ASSERT_EQ(manager.crashAgentStarts(), 1);
        auto stored = platform::UserDefaults::standard().objectForKey(Qx_Pf_Info::kCrashSystemInfoKey);
        ASSERT_TRUE(stored.isData());
        EXPECT_EQ(platform::KeyedArchive::unarchive(stored.data()),
            platform::Value(manager.crashHook().systemInfo()));
        EXPECT_FALSE(CrashReporter::sharedReporter().hasPendingCrashReport()) << "purged";

        auto lines
            = CollectionRole::lines(collectionSandbox().store(), CollectionRole::kCrashPath, "crash_data");
        ASSERT_EQ(lines.size(), 1u) << "crash sampling is on: the report is delivered";
        auto fields = recordFields(lines.front());
        ASSERT_EQ(fields.size(), 17u) << lines.front();
        std::string report = platform::stringFromData(*platform::DataEncoding::dataFromBase64(fields[1]));
        EXPECT_NE(report.find(CrashReporter::signalName(c.signal)), std::string::npos) << report;
        EXPECT_EQ(fields[3], "30.0")
            << "the device load of the fixture's first sample: 40 and 20 busy of 100";
        EXPECT_EQ(fields[4], "10.0") << "the app load of the one sample";
        EXPECT_EQ(fields[5], std::to_string(4 << 20));
        EXPECT_EQ(fields[6], "1000");
        EXPECT_EQ(fields[7], "20261217100100000@PayPage;20261217100000000@LoginPage;") << "newest first";
        EXPECT_EQ(fields[10], "UIInterfaceOrientationLandscapeRight") << "the orientation before the page";
        EXPECT_EQ(fields[11], "20261217100100000@PayPage");
        EXPECT_EQ(fields[12], std::to_string(2 << 20));
        EXPECT_EQ(fields[13], std::to_string(10 << 20));
        EXPECT_EQ(fields[14], "50");
        EXPECT_EQ(fields[15], "1");
        EXPECT_EQ(platform::stringFromData(*platform::DataEncoding::dataFromBase64(fields[16])),
            "20261217100200000@newer note\n20261217100000500@older note\n");
        manager.waitUntilFiled();
        EXPECT_TRUE(manager.dmcrashWatchRecordsQueue().empty()) << "delivered and removed";
        EXPECT_TRUE(manager.dmpageTrackWatchRecordsQueueForCrash().empty());
        EXPECT_TRUE(manager.dmcrashCustomWatchRecordsQueue().empty());
        manager.stopPfWatch();
    }
}

TEST_F(CrashAndSessionTest, ACleanStartDropsThePreviousContextAndBadReportsAreLoggedAndPurged)
{
    {
        auto& first = startedOffline();
        first.addWatchRecordStr("p1;");
        auto note = std::make_shared<Qx_Pf_CrashCustomInfo>();
        note->setCustomCrashStr("n");
        first.addWatchRecord(note);
        first.changeAppSessionInfo(std::make_shared<Qx_Pf_ApplicationSessionInfo>());
        auto extra = std::make_shared<Qx_Pf_CrashExtraInfo>();
        extra->setFreeBattery("40");
        first.changeCrashExtraInfo(extra);
        first.waitUntilFiled();
        first.stopPfWatch();
    }
    // No report pending: the four lists of the previous run are emptied.
    auto& clean = startedOffline();
    EXPECT_TRUE(clean.dmpageTrackWatchRecordsQueueForCrash().empty());
    EXPECT_TRUE(clean.dmcrashCustomWatchRecordsQueue().empty());
    EXPECT_TRUE(clean.dmappSessionWatchRecordsQueueForCrash().empty());
    EXPECT_TRUE(clean.dmcrashExtraWatchRecordsQueue().empty());
    EXPECT_TRUE(clean.dmcrashWatchRecordsQueue().empty());
    EXPECT_TRUE(platform::UserDefaults::standard().objectForKey(Qx_Pf_Info::kCrashSystemInfoKey).isData());
    clean.stopPfWatch();

    // A report that is no report: the line, the purge, no record.
    std::filesystem::create_directories(std::filesystem::path(CrashReporter::reportPath()).parent_path());
    std::ofstream(CrashReporter::reportPath()) << "garbage";
    auto& unparsable = startedOffline();
    EXPECT_FALSE(CrashReporter::sharedReporter().hasPendingCrashReport());
    EXPECT_TRUE(unparsable.dmcrashWatchRecordsQueue().empty());
    EXPECT_TRUE(logContains("无法解析崩溃日志"));
    unparsable.stopPfWatch();

    // A report that cannot be read: its line and the purge. Only a process without the power to read
    // every file can be shown one.
    if (::geteuid() != 0) {
        std::ofstream(CrashReporter::reportPath()) << "unread";
        std::filesystem::permissions(CrashReporter::reportPath(), std::filesystem::perms::none);
        auto& unreadable = startedOffline();
        EXPECT_FALSE(CrashReporter::sharedReporter().hasPendingCrashReport());
        EXPECT_TRUE(unreadable.dmcrashWatchRecordsQueue().empty());
        EXPECT_TRUE(logContains("无法加载奔溃日志: "));
        unreadable.stopPfWatch();
    }

    // A reporter that cannot be enabled warns.
    std::string blocker = home() + "/blocker";
    std::ofstream(blocker) << "x";
    CrashReporter::setFolderOverride(blocker + "/CrashReporter");
    startedOffline();
    EXPECT_TRUE(logContains("Warning: Could not enable crash reporter: "));
}

TEST_F(CrashAndSessionTest, EachForegroundPeriodIsSampledOnTheClockAndFiledAtTheBackground)
{
    ProcessStatistics::setSource(sessionFixture());
    DeviceStatus::setBatteryMonitoringEnabled(true);
    DeviceStatus::setBatteryLevel(0.5f);
    ASSERT_TRUE(
        platform::ui::Application::shared().rotateDevice(platform::ui::InterfaceOrientation::LandscapeRight));
    auto& manager = startedOffline();
    auto& hook = manager.appSessionHook();

    post(platform::ui::ApplicationDidBecomeActiveNotification);
    settle(manager);
    ASSERT_TRUE(hook.bActive());
    auto extra = liveExtra(manager);
    ASSERT_TRUE(extra) << "the device state goes over at activation";
    EXPECT_EQ(extra->freeMemory(), std::to_string(2 << 20));
    EXPECT_EQ(extra->freeDisk(), std::to_string(10 << 20));
    EXPECT_EQ(extra->freeBattery(), "50");
    EXPECT_EQ(extra->Charging(), "0");
    EXPECT_EQ(extra->ScreenOrientation(), "UIInterfaceOrientationLandscapeRight");
    EXPECT_EQ(hook.pick_Count(), 0);

    advance(0.9);
    EXPECT_EQ(hook.pick_Count(), 0);
    advance(0.1);
    EXPECT_EQ(hook.pick_Count(), 1) << "1 s after activation";
    advance(58.9);
    EXPECT_EQ(hook.pick_Count(), 1);
    advance(0.1);
    EXPECT_EQ(hook.pick_Count(), 2) << "the 60-s timer runs from the activation";
    advance(60);
    EXPECT_EQ(hook.pick_Count(), 3);
    settle(manager);
    auto live = liveSession(manager);
    ASSERT_TRUE(live);
    EXPECT_FLOAT_EQ(live->cpu_app_avg(), 20.0f);
    EXPECT_EQ(live->mem_app_avg(), 1000);
    EXPECT_EQ(live->mem_sys(), 4 << 20);
    // Device load: 40 % and 20 % busy since boot, then 50 of 100 and 0 of 100 ticks, then no growth.
    EXPECT_FLOAT_EQ(live->cpu_sys_avg(), (30.0f + 25.0f + 0.0f) / 3.0f);
    EXPECT_EQ(live->watchTime(), live->appActiviTime());
    std::string began = live->appActiviTime();

    // An activation while the session is open changes nothing.
    post(platform::ui::ApplicationDidBecomeActiveNotification);
    EXPECT_EQ(hook.pick_Count(), 3);
    EXPECT_EQ(hook.currentAppSessionInfo()->appActiviTime(), began);

    advance(5);
    post(platform::ui::ApplicationDidEnterBackgroundNotification);
    settle(manager);
    EXPECT_FALSE(hook.hasPickTimer());
    auto sessions = manager.dmappSessionWatchRecordsQueue();
    ASSERT_EQ(sessions.size(), 1u);
    auto filed = std::dynamic_pointer_cast<Qx_Pf_ApplicationSessionInfo>(sessions.front());
    ASSERT_TRUE(filed);
    EXPECT_EQ(filed->appActiviTime(), began);
    EXPECT_EQ(filed->watchTime(), began);
    EXPECT_GT(filed->appBackgroundTime(), began);
    EXPECT_FLOAT_EQ(filed->cpu_app_avg(), 20.0f);
    EXPECT_EQ(filed->mem_app_avg(), 1000);
    EXPECT_EQ(liveSession(manager)->appBackgroundTime(), filed->appBackgroundTime()) << "the crash twin too";
    advance(120);
    EXPECT_EQ(hook.pick_Count(), 3) << "no samples in the background";
}

TEST_F(CrashAndSessionTest, SessionEdgeCases)
{
    auto fixture = sessionFixture();
    fixture->appLoads = { 10.0, std::nullopt, 30.0 };
    ProcessStatistics::setSource(fixture);
    DeviceStatus::setBatteryMonitoringEnabled(true);
    auto& manager = startedOffline();
    auto& hook = manager.appSessionHook();

    // Background before any activation hands nothing over.
    post(platform::ui::ApplicationDidEnterBackgroundNotification);
    settle(manager);
    EXPECT_TRUE(manager.dmappSessionWatchRecordsQueue().empty());

    // A session that ends within its first second: zero averages, both times set; the delayed first
    // sample still comes and changes only the crash twin.
    post(platform::ui::ApplicationDidBecomeActiveNotification);
    advance(0.5);
    post(platform::ui::ApplicationDidEnterBackgroundNotification);
    settle(manager);
    auto sessions = manager.dmappSessionWatchRecordsQueue();
    ASSERT_EQ(sessions.size(), 1u);
    auto quick = std::dynamic_pointer_cast<Qx_Pf_ApplicationSessionInfo>(sessions.front());
    EXPECT_EQ(quick->cpu_app_avg(), 0.0f);
    EXPECT_EQ(quick->cpu_sys_avg(), 0.0f);
    EXPECT_EQ(quick->mem_sys(), 0);
    EXPECT_EQ(quick->mem_app_avg(), 0);
    EXPECT_EQ(quick->appActiviTime().size(), 17u);
    EXPECT_EQ(quick->appBackgroundTime().size(), 17u);
    std::string quickLine = quick->description();
    advance(0.5);
    settle(manager);
    EXPECT_EQ(hook.pick_Count(), 1);
    EXPECT_EQ(liveSession(manager)->cpu_app_avg(), 10.0f) << "the twin got the late sample";
    EXPECT_EQ(manager.dmappSessionWatchRecordsQueue().front()->description(), quickLine);

    // A load that cannot be read stays out of its sum and count: 10 and 30 give 20.
    post(platform::ui::ApplicationDidBecomeActiveNotification);
    advance(1 + 60);
    settle(manager);
    EXPECT_EQ(hook.pick_Count(), 2);
    EXPECT_FLOAT_EQ(liveSession(manager)->cpu_app_avg(), 30.0f) << "the unreadable one left out";

    // Battery: unknown level −100, 0.5 gives 50; charging and full count as charging.
    struct BatteryCase {
        float level;
        DeviceStatus::BatteryState state;
        const char* battery;
        const char* charging;
    };
    for (const auto& c : { BatteryCase { -1.0f, DeviceStatus::BatteryState::Unknown, "-100", "0" },
             BatteryCase { 0.5f, DeviceStatus::BatteryState::Charging, "50", "1" },
             BatteryCase { 1.0f, DeviceStatus::BatteryState::Full, "100", "1" },
             BatteryCase { 0.25f, DeviceStatus::BatteryState::Unplugged, "25", "0" } }) {
        DeviceStatus::setBatteryLevel(c.level);
        DeviceStatus::setBatteryState(c.state);
        settle(manager);
        EXPECT_EQ(liveExtra(manager)->Charging(), c.charging) << "the change is handed over at once";
        hook.gotoPick();
        settle(manager);
        EXPECT_EQ(liveExtra(manager)->freeBattery(), c.battery) << c.level;
    }

    // Orientation names, and a repeated orientation hands nothing over.
    EXPECT_EQ(ApplicationSessionHook::orientationName(3), "UIInterfaceOrientationLandscapeRight");
    EXPECT_EQ(ApplicationSessionHook::orientationName(4), "UIInterfaceOrientationLandscapeLeft");
    EXPECT_EQ(ApplicationSessionHook::orientationName(0), "UIInterfaceOrientationUnknown");
    ASSERT_TRUE(
        platform::ui::Application::shared().rotateDevice(platform::ui::InterfaceOrientation::LandscapeLeft));
    settle(manager);
    EXPECT_EQ(liveExtra(manager)->ScreenOrientation(), "UIInterfaceOrientationLandscapeLeft");
    manager.changeScreenOrientation("marker");
    ASSERT_TRUE(
        platform::ui::Application::shared().rotateDevice(platform::ui::InterfaceOrientation::LandscapeLeft));
    settle(manager);
    EXPECT_EQ(liveExtra(manager)->ScreenOrientation(), "marker") << "the same orientation again: nothing";
}

} // namespace

namespace {

// The host turning the phone: each turn reaches the sampler, whose record then names the new
// orientation.
TEST_F(CrashAndSessionTest, TurningThePhoneIsReportedAndTheRecordNamesTheNewOrientation)
{
    ProcessStatistics::setSource(sessionFixture());
    DeviceStatus::setOrientation(DeviceStatus::Orientation::Portrait);
    auto& manager = startedOffline();
    post(platform::ui::ApplicationDidBecomeActiveNotification);
    settle(manager);
    ASSERT_TRUE(liveExtra(manager));
    EXPECT_EQ(liveExtra(manager)->ScreenOrientation(), "UIInterfaceOrientationPortrait");
    struct Turn {
        platform::ui::InterfaceOrientation to;
        const char* name;
    };
    for (const auto& turn :
        { Turn { platform::ui::InterfaceOrientation::LandscapeLeft, "UIInterfaceOrientationLandscapeLeft" },
            Turn {
                platform::ui::InterfaceOrientation::LandscapeRight, "UIInterfaceOrientationLandscapeRight" },
            Turn { platform::ui::InterfaceOrientation::Portrait, "UIInterfaceOrientationPortrait" } }) {
        platform::ui::Application::shared().rotateDevice(turn.to);
        settle(manager);
        EXPECT_EQ(liveExtra(manager)->ScreenOrientation(), turn.name);
    }
    DeviceStatus::reset();
}

// A page that only stands upright keeps the interface portrait while the device lies on its side: the
// record names the status bar's orientation, not the device's.
class UprightOnlyPage : public platform::ui::ViewController {
public:
    static std::shared_ptr<UprightOnlyPage> create()
    {
        return std::shared_ptr<UprightOnlyPage>(new UprightOnlyPage());
    }
    unsigned supportedInterfaceOrientations() const override
    {
        return platform::ui::InterfaceOrientationMaskPortrait;
    }
};

TEST_F(CrashAndSessionTest, APortraitOnlyPageThatRefusesTheTurnKeepsTheRecordPortrait)
{
    ProcessStatistics::setSource(sessionFixture());
    auto& application = platform::ui::Application::shared();
    ASSERT_TRUE(application.rotateDevice(platform::ui::InterfaceOrientation::Portrait));
    auto window = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
    window->setRootViewController(UprightOnlyPage::create());
    window->makeKeyAndVisible();
    auto& manager = startedOffline();
    post(platform::ui::ApplicationDidBecomeActiveNotification);
    settle(manager);
    ASSERT_TRUE(liveExtra(manager));

    EXPECT_FALSE(application.rotateDevice(platform::ui::InterfaceOrientation::LandscapeLeft));
    settle(manager);
    ASSERT_EQ(DeviceStatus::orientation(), DeviceStatus::Orientation::LandscapeLeft) << "the device turned";
    EXPECT_EQ(manager.appSessionHook().ScreenOrientation(), "UIInterfaceOrientationPortrait");
    EXPECT_EQ(liveExtra(manager)->ScreenOrientation(), "UIInterfaceOrientationPortrait");
    manager.appSessionHook().gotoPick();
    settle(manager);
    EXPECT_EQ(liveExtra(manager)->ScreenOrientation(), "UIInterfaceOrientationPortrait")
        << "a sample reads the interface again";

    window->setRootViewController(nullptr);
    window->setHidden(true);
    DeviceStatus::reset();
}

} // namespace
