#include "Platform/Device/Device.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/SecureRandom.h"

#include <sys/stat.h>
#include <sys/utsname.h>

#include <cctype>
#include <cmath>
#include <map>
#include <mutex>

namespace platform::device {

struct Device::State {
    mutable std::mutex mutex;
    std::string model = "iPhone";
    std::string systemName = "iPhone OS";
    std::string systemVersion = "9.3";
    std::string machine;
    bool uptimeAvailable = true;
    UserInterfaceIdiom idiom = UserInterfaceIdiom::Phone;
    std::string vendorIdentifierOverride;
    // Identifiers that could not be stored, by home folder, so they stay the same for the process.
    std::map<std::string, std::string> unstoredVendorIdentifiers;
};

namespace {

bool isUUIDText(const std::string& text)
{
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-')
                return false;
        } else if (!std::isxdigit(static_cast<unsigned char>(c))
            || std::islower(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> storedIdentifier(const std::string& path)
{
    auto stored = FileManager::contentsAtPath(path);
    if (!stored)
        return std::nullopt;
    std::optional<std::string> text = stringFromData(*stored);
    if (!isUUIDText(*text))
        return std::nullopt;
    return text;
}

} // namespace

Device::Device()
    : state_(std::make_unique<State>())
{
    utsname name {};
    if (uname(&name) == 0)
        state_->machine = name.machine;
}

Device::~Device() = default;

Device& Device::current()
{
    static Device* device = new Device; // lives for the process, like the platform's device object
    return *device;
}

std::string Device::model() const
{
    std::lock_guard lock(state_->mutex);
    return state_->model;
}

void Device::setModel(std::string model)
{
    std::lock_guard lock(state_->mutex);
    state_->model = std::move(model);
}

std::string Device::systemName() const
{
    std::lock_guard lock(state_->mutex);
    return state_->systemName;
}

void Device::setSystemName(std::string name)
{
    std::lock_guard lock(state_->mutex);
    state_->systemName = std::move(name);
}

std::string Device::systemVersion() const
{
    std::lock_guard lock(state_->mutex);
    return state_->systemVersion;
}

void Device::setSystemVersion(std::string version)
{
    std::lock_guard lock(state_->mutex);
    state_->systemVersion = std::move(version);
}

std::string Device::machine() const
{
    std::lock_guard lock(state_->mutex);
    return state_->machine;
}

void Device::setMachine(std::string machine)
{
    std::lock_guard lock(state_->mutex);
    state_->machine = std::move(machine);
}

std::optional<long long> Device::uptime() const
{
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->uptimeAvailable)
            return std::nullopt;
    }
    return static_cast<long long>(std::floor(Clock::current().monotonic()));
}

void Device::setUptimeAvailable(bool available)
{
    std::lock_guard lock(state_->mutex);
    state_->uptimeAvailable = available;
}

bool Device::isJailBroken() const
{
    static const char* const kSigns[] = {
        "/Applications/Cydia.app",
        "/Library/MobileSubstrate/MobileSubstrate.dylib",
        "/private/var/lib/apt",
        "/private/var/stash",
    };
    for (const char* path : kSigns) {
        struct stat info { };
        if (stat(path, &info) == 0)
            return true;
    }
    return false;
}

UserInterfaceIdiom Device::userInterfaceIdiom() const
{
    std::lock_guard lock(state_->mutex);
    return state_->idiom;
}

void Device::setUserInterfaceIdiom(UserInterfaceIdiom idiom)
{
    std::lock_guard lock(state_->mutex);
    state_->idiom = idiom;
}

std::string Device::identifierForVendorPath()
{
    return Home::library() + "/Device/identifierForVendor";
}

std::string Device::identifierForVendor() const
{
    std::lock_guard lock(state_->mutex);
    if (!state_->vendorIdentifierOverride.empty())
        return state_->vendorIdentifierOverride;

    const std::string path = identifierForVendorPath();
    if (auto stored = storedIdentifier(path))
        return *stored;
    auto unstored = state_->unstoredVendorIdentifiers.find(path);
    if (unstored != state_->unstoredVendorIdentifiers.end())
        return unstored->second;

    std::string identifier = SecureRandom::uuidString();
    const std::string folder = FileManager::directoryOf(path);
    bool stored = static_cast<bool>(FileManager::createDirectory(folder, true, 0700))
        && static_cast<bool>(FileManager::writeAtomically(path, std::string_view(identifier), 0600));
    if (!stored)
        state_->unstoredVendorIdentifiers[path] = identifier;
    return identifier;
}

void Device::setIdentifierForVendor(std::string identifier)
{
    std::lock_guard lock(state_->mutex);
    state_->vendorIdentifierOverride = std::move(identifier);
}

} // namespace platform::device
