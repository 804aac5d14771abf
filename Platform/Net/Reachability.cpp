#include "Platform/Net/Reachability.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Thread.h"
#include "Platform/Foundation/Value.h"

#include <fcntl.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <thread>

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

// The kernel's route socket for link and address events, and a pipe that ends the thread's wait.
struct Reachability::Watcher {
    int socket = -1;
    int stopPipe[2] = { -1, -1 };
    std::thread thread;

    ~Watcher()
    {
        if (stopPipe[1] >= 0) {
            const char byte = 0;
            (void)!::write(stopPipe[1], &byte, 1);
        }
        if (thread.joinable())
            thread.join();
        for (int fd : { socket, stopPipe[0], stopPipe[1] }) {
            if (fd >= 0)
                ::close(fd);
        }
    }

    bool open()
    {
        socket = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
        if (socket < 0)
            return false;
        sockaddr_nl address {};
        address.nl_family = AF_NETLINK;
        address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
        if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return false;
        return ::pipe2(stopPipe, O_CLOEXEC) == 0;
    }

    void run(Reachability* owner)
    {
        char buffer[8192];
        for (;;) {
            pollfd fds[2] = { { socket, POLLIN, 0 }, { stopPipe[0], POLLIN, 0 } };
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (fds[1].revents != 0)
                return;
            // One refresh for a burst of events: the reading is taken from the OS, not the message.
            while (::recv(socket, buffer, sizeof buffer, MSG_DONTWAIT) > 0) { }
            RunLoop::main().post([owner] { owner->refresh(); });
        }
    }
};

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

void Reachability::startNotifier()
{
    std::lock_guard lock(mutex_);
    if (watcher_)
        return;
    if (!lastAnnounced_)
        lastAnnounced_ = setStatus_ ? *setStatus_ : readFromSystem();
    watcher_ = std::make_unique<Watcher>();
    // Without the route socket (a confined process) the reading is still taken at each refresh().
    if (watcher_->open())
        watcher_->thread = startThread([watcher = watcher_.get(), this] { watcher->run(this); });
}

void Reachability::stopNotifier()
{
    std::unique_ptr<Watcher> watcher;
    {
        std::lock_guard lock(mutex_);
        watcher = std::move(watcher_);
    }
    watcher.reset(); // joins outside the lock: the thread's post needs none, but refresh() does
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
