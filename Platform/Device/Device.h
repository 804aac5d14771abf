#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform::device {

// The kind of device the interface is laid out for.
enum class UserInterfaceIdiom { Phone, Pad };

// The phone's description of itself: model, system name and version, and the raw machine identifier.
// On Linux these are settable values; the host sets what the app should report. Thread-safe.
class Device {
public:
    static Device& current();

    std::string model() const; // "iPhone"
    void setModel(std::string model);
    std::string systemName() const; // "iPhone OS"
    void setSystemName(std::string name);
    std::string systemVersion() const; // "9.3"
    void setSystemVersion(std::string version);
    // The raw machine identifier ("iPhone8,1"); the kernel's machine name until set.
    std::string machine() const;
    void setMachine(std::string machine);

    // Whole seconds since the device booted: the installed clock's monotonic time, whose origin is the
    // boot on Linux. Empty while marked unavailable (a host that cannot read the boot time).
    std::optional<long long> uptime() const;
    void setUptimeAvailable(bool available);

    // Signs that the system was opened up (package-manager and shell-access files of a modified phone).
    // Reads only; never writes anything.
    bool isJailBroken() const;

    // The phone or the pad layout; Phone until set.
    UserInterfaceIdiom userInterfaceIdiom() const;
    void setUserInterfaceIdiom(UserInterfaceIdiom idiom);

    // The per-vendor identifier of this installation: a random UUID in its 36-character upper-case
    // form, made on first use and kept in an owner-only file of the home folder
    // (<home>/Library/Device/identifierForVendor), so it stays the same across launches and changes
    // only with a new installation (a new home). When the file cannot be written the identifier made
    // is kept for the rest of the process. Never logged.
    std::string identifierForVendor() const;
    // Tests and the host: answer this identifier instead of the stored one; empty goes back to it.
    void setIdentifierForVendor(std::string identifier);
    static std::string identifierForVendorPath();

private:
    Device();
    ~Device();
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace platform::device
