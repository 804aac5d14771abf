#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::net {

// Whether the internet can be reached, and how: read from the OS (the network interfaces that are up,
// running and carry an address besides loopback and link-local ones; a cellular link alone is WWAN,
// any other link stands in for Wi-Fi), or set by tests and the app host. The app host sets it: its
// phone's network is its own choice, not the machine's. A change is announced on the main run loop
// to the observers and as the notification kReachabilityChangedNotification (sender: this object;
// user info {"status": the number}).
//
// While a status of NotReachable is set (not read), the HTTP transport fails requests to hosts
// other than this machine's loopback with the offline code, as a phone without network would. With
// setOfflineAppliesToLoopback(true) loopback hosts (the sandbox's) fail too, so offline paths can be
// tried against the sandbox.
class Reachability {
public:
    enum class Status : long { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };
    // Cellular radio kinds, for the connection type text ("2g", "3g", "4g").
    enum class RadioTechnology { Unknown, GPRS, Edge, WCDMA, HSDPA, LTE };

    static constexpr const char* kReachabilityChangedNotification = "kNetworkReachabilityChangedNotification";

    static Reachability& shared();

    Status currentStatus() const;
    bool isReachable() const { return currentStatus() != Status::NotReachable; }
    RadioTechnology radioTechnology() const;

    // Sets the status (and the radio kind for cellular); nullopt returns to the OS reading.
    // A change is announced on the main run loop.
    void setStatus(std::optional<Status> status, RadioTechnology radio = RadioTechnology::LTE);
    bool hasSetStatus() const;
    // Whether a set NotReachable status also fails requests to loopback hosts; false by default.
    void setOfflineAppliesToLoopback(bool applies);
    bool offlineAppliesToLoopback() const;

    // Starts watching the OS: a thread blocked on the kernel's routing socket hears of links and
    // addresses coming and going, and each such event refreshes the reading on the main run loop
    // (nothing runs while the network stays as it is).
    void startNotifier();
    void stopNotifier();
    // Reads the OS now and announces a change (the notifier calls this).
    void refresh();

    using Observer = std::function<void(Status)>;
    // Observers are called on the main run loop with the new status; the id removes one.
    std::uint64_t addObserver(Observer observer);
    void removeObserver(std::uint64_t id);

    // One network interface as the OS lists it (getifaddrs): its flags (IFF_*), its link's hardware
    // type (ARPHRD_*, -1 when unknown) and whether it carries an address that can reach past the link.
    struct Interface {
        std::string name;
        unsigned flags = 0;
        int hardwareType = -1;
        bool routableAddress = false;
    };
    // The status the interfaces give.
    static Status statusOf(const std::vector<Interface>& interfaces);
    // The OS's interfaces now (empty when they cannot be listed).
    static std::vector<Interface> systemInterfaces();
    // The OS reading, without any set status.
    static Status readFromSystem();

private:
    Reachability() = default;
    void announce(Status status);
    mutable std::mutex mutex_;
    std::optional<Status> setStatus_;
    bool offlineAppliesToLoopback_ = false;
    RadioTechnology radio_ = RadioTechnology::Unknown;
    std::optional<Status> lastAnnounced_;
    std::vector<std::pair<std::uint64_t, Observer>> observers_;
    std::uint64_t nextObserverId_ = 1;
    struct Watcher;
    std::unique_ptr<Watcher> watcher_;
};

} // namespace platform::net
