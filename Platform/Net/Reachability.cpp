#include "Platform/Net/Reachability.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Thread.h"
#include "Platform/Foundation/Value.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netinet/in.h>
#include <netpacket/packet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

namespace platform::net {

namespace {

// A cellular modem's raw IP link (ARPHRD_RAWIP in the kernel's list; not every C library names it).
constexpr int kRawIPHardwareType = 519;

bool hasPrefix(const std::string& text, std::string_view prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// An address past the link: not loopback, not IPv4 169.254/16 nor IPv6 fe80::/10 (every up link has one).
bool isRoutable(const sockaddr* address)
{
    if (address->sa_family == AF_INET) {
        const auto ip = ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
        return (ip >> 24) != 127 && (ip >> 16) != 0xA9FE;
    }
    if (address->sa_family == AF_INET6) {
        const auto& ip = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
        return !IN6_IS_ADDR_LOOPBACK(&ip) && !IN6_IS_ADDR_LINKLOCAL(&ip);
    }
    return false;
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

Reachability::Status Reachability::statusOf(const std::vector<Interface>& interfaces)
{
    bool wifi = false;
    bool cellular = false;
    for (const auto& interface : interfaces) {
        if ((interface.flags & IFF_LOOPBACK) || !(interface.flags & IFF_UP)
            || !(interface.flags & IFF_RUNNING) || !interface.routableAddress)
            continue;
        const bool isCellular = hasPrefix(interface.name, "wwan") || hasPrefix(interface.name, "rmnet")
            || hasPrefix(interface.name, "ppp") || interface.hardwareType == ARPHRD_PPP
            || interface.hardwareType == kRawIPHardwareType;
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

std::vector<Reachability::Interface> Reachability::systemInterfaces()
{
    std::vector<Interface> interfaces;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return interfaces;
    // getifaddrs gives one entry per address (and one AF_PACKET entry per link): gather them by name.
    auto entryFor = [&interfaces](const char* name) -> Interface& {
        for (auto& interface : interfaces) {
            if (interface.name == name)
                return interface;
        }
        interfaces.push_back({ name, 0, -1, false });
        return interfaces.back();
    };
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_name)
            continue;
        Interface& interface = entryFor(entry->ifa_name);
        interface.flags = entry->ifa_flags;
        if (!entry->ifa_addr)
            continue;
        if (entry->ifa_addr->sa_family == AF_PACKET)
            interface.hardwareType = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr)->sll_hatype;
        else if (isRoutable(entry->ifa_addr))
            interface.routableAddress = true;
    }
    ::freeifaddrs(list);
    return interfaces;
}

Reachability::Status Reachability::readFromSystem()
{
    return statusOf(systemInterfaces());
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
        watcher_->thread
            = startThread("reachability", [watcher = watcher_.get(), this] { watcher->run(this); });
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
