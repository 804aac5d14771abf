#include "Platform/Net/Reachability.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Value.h"

#include <filesystem>
#include <fstream>

namespace platform::net {

namespace {

std::string readLine(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

bool hasPrefix(const std::string& text, std::string_view prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

Reachability& Reachability::shared()
{
    static Reachability* reachability = new Reachability(); // lives to the end of the process
    return *reachability;
}

Reachability::Status Reachability::readFromSystem(const std::string& sysClassNetPath)
{
    namespace fs = std::filesystem;
    std::error_code error;
    bool wifi = false;
    bool cellular = false;
    for (const auto& entry : fs::directory_iterator(sysClassNetPath, error)) {
        std::string name = entry.path().filename().string();
        if (name == "lo")
            continue;
        std::string state = readLine(entry.path() / "operstate");
        unsigned long flags = std::strtoul(readLine(entry.path() / "flags").c_str(), nullptr, 16);
        constexpr unsigned long kUp = 0x1, kLoopback = 0x8, kRunning = 0x40;
        if (flags & kLoopback)
            continue;
        bool up = state == "up" || (state == "unknown" && (flags & kUp) && (flags & kRunning));
        if (!up)
            continue;
        std::string type = readLine(entry.path() / "type");
        bool isCellular = hasPrefix(name, "wwan") || hasPrefix(name, "rmnet") || hasPrefix(name, "ppp")
            || type == "512" || type == "519";
        if (isCellular)
            cellular = true;
        else
            wifi = true; // a wired link stands in for Wi-Fi: the phone knows only these two
    }
    if (wifi)
        return Status::ReachableViaWiFi;
    if (cellular)
        return Status::ReachableViaWWAN;
    return Status::NotReachable;
}

Reachability::Status Reachability::currentStatus() const
{
    {
        std::lock_guard lock(mutex_);
        if (setStatus_)
            return *setStatus_;
    }
    return readFromSystem();
}

Reachability::RadioTechnology Reachability::radioTechnology() const
{
    std::lock_guard lock(mutex_);
    if (setStatus_)
        return *setStatus_ == Status::ReachableViaWWAN ? radio_ : RadioTechnology::Unknown;
    return RadioTechnology::Unknown; // the OS reading cannot tell a radio generation
}

bool Reachability::hasSetStatus() const
{
    std::lock_guard lock(mutex_);
    return setStatus_.has_value();
}

void Reachability::setOfflineAppliesToLoopback(bool applies)
{
    std::lock_guard lock(mutex_);
    offlineAppliesToLoopback_ = applies;
}

bool Reachability::offlineAppliesToLoopback() const
{
    std::lock_guard lock(mutex_);
    return offlineAppliesToLoopback_;
}

void Reachability::setStatus(std::optional<Status> status, RadioTechnology radio)
{
    {
        std::lock_guard lock(mutex_);
        setStatus_ = status;
        radio_ = radio;
    }
    announce(currentStatus());
}

void Reachability::refresh()
{
    announce(currentStatus());
}

void Reachability::announce(Status status)
{
    {
        std::lock_guard lock(mutex_);
        if (lastAnnounced_ == status)
            return;
        bool first = !lastAnnounced_.has_value();
        lastAnnounced_ = status;
        // The first reading only sets the baseline; a change is what observers hear of.
        if (first && !setStatus_)
            return;
    }
    RunLoop::main().post([this, status] {
        std::vector<Observer> observers;
        {
            std::lock_guard lock(mutex_);
            for (const auto& entry : observers_)
                observers.push_back(entry.second);
        }
        for (const auto& observer : observers)
            observer(status);
        NotificationCenter::defaultCenter().post(kReachabilityChangedNotification,
            static_cast<const void*>(this), Value::dictionary({ { "status", static_cast<long>(status) } }));
    });
}

void Reachability::startNotifier(double interval)
{
    {
        std::lock_guard lock(mutex_);
        if (timer_ != 0)
            return;
        if (!lastAnnounced_)
            lastAnnounced_ = setStatus_ ? *setStatus_ : readFromSystem();
    }
    TimerId id = RunLoop::main().addTimer(interval, true, [this] { refresh(); });
    std::lock_guard lock(mutex_);
    timer_ = id;
}

void Reachability::stopNotifier()
{
    TimerId id;
    {
        std::lock_guard lock(mutex_);
        id = timer_;
        timer_ = 0;
    }
    if (id != 0)
        RunLoop::main().cancelTimer(id);
}

std::uint64_t Reachability::addObserver(Observer observer)
{
    std::lock_guard lock(mutex_);
    std::uint64_t id = nextObserverId_++;
    observers_.emplace_back(id, std::move(observer));
    return id;
}

void Reachability::removeObserver(std::uint64_t id)
{
    std::lock_guard lock(mutex_);
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

} // namespace platform::net
