#pragma once

#include "Platform/Device/Device.h"
#include "Platform/Device/NetworkInterfaces.h"
#include "Platform/Device/Screen.h"
#include "Platform/Device/Telephony.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/TimeZone.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Testing/PlatformTest.h"
#include "VQX_IOS/VQXIOSSettings.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <memory>
#include <string>
#include <vector>

// The fields of a record line, split at each '|' (a line without one is its only field).
inline std::vector<std::string> recordFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        auto bar = line.find('|', start);
        fields.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            return fields;
        start = bar + 1;
    }
}

// A fresh home, manual clock, app bundle and device for each test of the monitoring component, with the
// component's log lines caught in memory. Times are written in Beijing time.
class MonitoringTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        platform::UserDefaults::resetStandard();
        platform::TimeZone::setDefault(*platform::TimeZone::named("Asia/Shanghai"));

        bundlePath_ = home() + "/Bundle";
        std::filesystem::create_directories(bundlePath_);
        platform::Value info = platform::Value::dictionary({
            { "CFBundleDisplayName", "普路摩钱包" },
            { "CFBundleIdentifier", "com.plumora.wallet" },
            { "CFBundleVersion", "412" },
            { "CFBundleShortVersionString", "4.1.2" },
        });
        auto bytes = platform::PropertyList::write(info);
        std::ofstream(bundlePath_ + "/Info.plist", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        platform::Bundle::setMainPath(bundlePath_);

        auto& device = platform::device::Device::current();
        device.setModel("iPhone");
        device.setSystemName("iPhone OS");
        device.setSystemVersion("9.3");
        device.setMachine("iPhone8,1");
        platform::device::Telephony::shared().setCarrierName("中国移动");
        // The device of these cases is an iPhone 6S, whatever another test left the screen at.
        platform::device::Screen::setMainBoundsSize({ 375, 667 });
        platform::device::NetworkInterfaces::setFeed(
            std::vector<platform::device::NetworkInterfaces::Address> {
                { "en0", platform::device::NetworkInterfaces::Family::IPv4, "10.0.0.8", true, false },
            });

        log_ = std::make_shared<platform::Logger::MemorySink>();
        platform::Logger::addSink(log_);

        // The collection hosts are a closed loopback port unless a test points them at its sandbox:
        // nothing of a test ever leaves the machine.
        auto& settings = VQXIOSSettings::shared();
        settings.setAnalyticsHost(kUnreachableHost);
        settings.setAnalyticsTestHost(kUnreachableHost);
        settings.setPerformanceHost(kUnreachableHost);
        settings.setPerformancePreHost(kUnreachableHost);
    }

    static constexpr const char* kUnreachableHost = "https://127.0.0.1:1";

    void TearDown() override
    {
        VQXIOSSettings::shared().reset();
        platform::Logger::removeSink(log_);
        platform::device::NetworkInterfaces::setFeed(std::nullopt);
        platform::device::Telephony::shared().setCarrierName(std::nullopt);
        platform::Bundle::setMainPath("");
        platform::TimeZone::resetDefault();
        platform::UserDefaults::standard().synchronize();
        PlatformTest::TearDown();
    }

    std::vector<std::string> logMessages() const
    {
        std::vector<std::string> texts;
        for (const auto& message : log_->messages())
            texts.push_back(message.message);
        return texts;
    }

    // A text's parts between the separators (one part where there is none).
    static std::vector<std::string> splitText(const std::string& text, const std::string& separator)
    {
        std::vector<std::string> parts;
        std::size_t at = 0;
        for (;;) {
            auto next = text.find(separator, at);
            parts.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
            if (next == std::string::npos)
                return parts;
            at = next + separator.size();
        }
    }

    bool logged(const std::string& text) const
    {
        for (const auto& message : log_->messages()) {
            if (message.message == text)
                return true;
        }
        return false;
    }

    // Seconds since 1970 of a Beijing wall time.
    static double beijing(int year, int month, int day, int hour, int minute, int second, int millisecond = 0)
    {
        std::tm fields {};
        fields.tm_year = year - 1900;
        fields.tm_mon = month - 1;
        fields.tm_mday = day;
        fields.tm_hour = hour;
        fields.tm_min = minute;
        fields.tm_sec = second;
        return static_cast<double>(timegm(&fields)) - 8 * 3600 + millisecond / 1000.0;
    }

    std::shared_ptr<platform::Logger::MemorySink> log_;
    std::string bundlePath_;
};

// Keeps a serial queue busy in one task until released. The task gives up after a long bound of real
// time, so code that wrongly waits for the queue shows as a failure (timedOut) instead of a hang.
class BlockedQueue {
public:
    explicit BlockedQueue(platform::DispatchQueue& queue)
        : state_(std::make_shared<State>())
    {
        queue.async([state = state_] {
            std::unique_lock lock(state->mutex);
            state->entered = true;
            state->changed.notify_all();
            if (!state->changed.wait_for(lock, std::chrono::seconds(30), [&] { return state->released; }))
                state->timedOut = true;
        });
        std::unique_lock lock(state_->mutex);
        state_->changed.wait(lock, [&] { return state_->entered; });
    }
    ~BlockedQueue() { release(); }
    BlockedQueue(const BlockedQueue&) = delete;
    BlockedQueue& operator=(const BlockedQueue&) = delete;

    void release()
    {
        std::lock_guard lock(state_->mutex);
        state_->released = true;
        state_->changed.notify_all();
    }
    // True when the task ran out of patience, i.e. something waited for the queue while it was held.
    bool timedOut() const
    {
        std::lock_guard lock(state_->mutex);
        return state_->timedOut;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool entered = false;
        bool released = false;
        bool timedOut = false;
    };
    std::shared_ptr<State> state_;
};

// The standard user defaults' file as it is on disk, read without the store; null when there is none.
inline platform::Value preferencesOnDisk()
{
    auto bytes = platform::FileManager::contentsAtPath(platform::UserDefaults::standard().path());
    auto value = bytes ? platform::PropertyList::read(*bytes) : std::nullopt;
    return value ? *value : platform::Value();
}
