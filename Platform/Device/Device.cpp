#include "Platform/Device/Device.h"

#include "Platform/Foundation/Clock.h"

#include <sys/stat.h>
#include <sys/utsname.h>

#include <cmath>
#include <mutex>

namespace platform::device {

struct Device::State {
    mutable std::mutex mutex;
    std::string model = "iPhone";
    std::string systemName = "iPhone OS";
    std::string systemVersion = "9.3";
    std::string machine;
    bool uptimeAvailable = true;
};

Device::Device() : state_(std::make_unique<State>()) {
    utsname name {};
    if (uname(&name) == 0)
        state_->machine = name.machine;
}

Device::~Device() = default;

Device& Device::current() {
    static Device* device = new Device;  // lives for the process, like the platform's device object
    return *device;
}

std::string Device::model() const {
    std::lock_guard lock(state_->mutex);
    return state_->model;
}

void Device::setModel(std::string model) {
    std::lock_guard lock(state_->mutex);
    state_->model = std::move(model);
}

std::string Device::systemName() const {
    std::lock_guard lock(state_->mutex);
    return state_->systemName;
}

void Device::setSystemName(std::string name) {
    std::lock_guard lock(state_->mutex);
    state_->systemName = std::move(name);
}

std::string Device::systemVersion() const {
    std::lock_guard lock(state_->mutex);
    return state_->systemVersion;
}

void Device::setSystemVersion(std::string version) {
    std::lock_guard lock(state_->mutex);
    state_->systemVersion = std::move(version);
}

std::string Device::machine() const {
    std::lock_guard lock(state_->mutex);
    return state_->machine;
}

void Device::setMachine(std::string machine) {
    std::lock_guard lock(state_->mutex);
    state_->machine = std::move(machine);
}

std::optional<long long> Device::uptime() const {
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->uptimeAvailable)
            return std::nullopt;
    }
    return static_cast<long long>(std::floor(Clock::current().monotonic()));
}

void Device::setUptimeAvailable(bool available) {
    std::lock_guard lock(state_->mutex);
    state_->uptimeAvailable = available;
}

bool Device::isJailBroken() const {
    static const char* const kSigns[] = {
        "/Applications/Cydia.app",
        "/Library/MobileSubstrate/MobileSubstrate.dylib",
        "/private/var/lib/apt",
        "/private/var/stash",
    };
    for (const char* path : kSigns) {
        struct stat info {};
        if (stat(path, &info) == 0)
            return true;
    }
    return false;
}

} // namespace platform::device
