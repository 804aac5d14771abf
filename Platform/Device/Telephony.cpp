/*
 * Holds the telephony values the host sets in one process-wide object, each read and written under
 * a single mutex and handed out as a copy. The three values are independent: turning the service
 * off leaves the stored carrier and radio technology as they were.
 */
#include "Platform/Device/Telephony.h"

#include <mutex>

namespace platform::device {

struct Telephony::State {
    mutable std::mutex mutex;
    bool available = true;
    std::optional<std::string> carrierName;
    std::optional<std::string> radioAccessTechnology;
};

Telephony::Telephony()
    : state_(std::make_unique<State>())
{
}

// Defined here, where State is complete; the unique_ptr member can't delete an incomplete type.
Telephony::~Telephony() = default;

Telephony& Telephony::shared()
{
    // Left undeleted on purpose, so code running during process exit can still use it.
    static Telephony* telephony = new Telephony; // lives for the process
    return *telephony;
}

bool Telephony::isAvailable() const
{
    std::lock_guard lock(state_->mutex);
    // The other getters don't look at this flag, so a caller that cares about it has to ask
    // separately.
    return state_->available;
}

void Telephony::setAvailable(bool available)
{
    std::lock_guard lock(state_->mutex);
    state_->available = available;
}

std::optional<std::string> Telephony::carrierName() const
{
    std::lock_guard lock(state_->mutex);
    return state_->carrierName;
}

void Telephony::setCarrierName(std::optional<std::string> name)
{
    std::lock_guard lock(state_->mutex);
    state_->carrierName = std::move(name);
}

std::optional<std::string> Telephony::currentRadioAccessTechnology() const
{
    std::lock_guard lock(state_->mutex);
    return state_->radioAccessTechnology;
}

void Telephony::setCurrentRadioAccessTechnology(std::optional<std::string> technology)
{
    std::lock_guard lock(state_->mutex);
    state_->radioAccessTechnology = std::move(technology);
}

} // namespace platform::device
