#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform::device {

// Names of the radio access technologies, as the telephony service reports them.
inline constexpr const char* RadioAccessTechnologyGPRS = "CTRadioAccessTechnologyGPRS";
inline constexpr const char* RadioAccessTechnologyEdge = "CTRadioAccessTechnologyEdge";
inline constexpr const char* RadioAccessTechnologyWCDMA = "CTRadioAccessTechnologyWCDMA";
inline constexpr const char* RadioAccessTechnologyHSDPA = "CTRadioAccessTechnologyHSDPA";
inline constexpr const char* RadioAccessTechnologyHSUPA = "CTRadioAccessTechnologyHSUPA";
inline constexpr const char* RadioAccessTechnologyCDMA1x = "CTRadioAccessTechnologyCDMA1x";
inline constexpr const char* RadioAccessTechnologyCDMAEVDORev0 = "CTRadioAccessTechnologyCDMAEVDORev0";
inline constexpr const char* RadioAccessTechnologyCDMAEVDORevA = "CTRadioAccessTechnologyCDMAEVDORevA";
inline constexpr const char* RadioAccessTechnologyCDMAEVDORevB = "CTRadioAccessTechnologyCDMAEVDORevB";
inline constexpr const char* RadioAccessTechnologyeHRPD = "CTRadioAccessTechnologyeHRPD";
inline constexpr const char* RadioAccessTechnologyLTE = "CTRadioAccessTechnologyLTE";

// The telephony service: the SIM's carrier and the current radio access technology. A Linux machine has
// no modem, so both are settable values (empty until the host sets them). Thread-safe.
class Telephony {
public:
    static Telephony& shared();

    // Whether the telephony service exists at all (a device without it reports nothing).
    bool isAvailable() const;
    void setAvailable(bool available);
    // The subscriber's carrier name; empty when there is no SIM or the name is unknown.
    std::optional<std::string> carrierName() const;
    void setCarrierName(std::optional<std::string> name);
    // One of the RadioAccessTechnology names, or empty when there is no cellular connection.
    std::optional<std::string> currentRadioAccessTechnology() const;
    void setCurrentRadioAccessTechnology(std::optional<std::string> technology);

private:
    Telephony();
    ~Telephony();
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace platform::device
