/*
 * Keeps one waiting location request and answers it once a handler, a fix, enabled services and
 * permission are all present. Each setter that can supply one of these stores its value and calls
 * deliverIfReady() under the same lock, so they may arrive in any order. Reverse geocoding is
 * separate: it runs the installed geocoder on the calling thread and posts the answer.
 */
#include "Platform/Device/Location.h"

#include "Platform/Foundation/RunLoop.h"

#include <mutex>

namespace platform::device {

struct LocationService::State {
    mutable std::mutex mutex;
    LocationAuthorization status = LocationAuthorization::NotDetermined;
    bool enabled = true;
    int whenInUseRequests = 0;
    std::optional<Coordinate> fix;
    FixHandler pending;
    Geocoder geocoder;
};

LocationService& LocationService::shared()
{
    static LocationService service;
    return service;
}

LocationService::LocationService()
    : state_(std::make_unique<State>())
{
}

LocationService::~LocationService() = default;

LocationAuthorization LocationService::authorizationStatus() const
{
    std::lock_guard lock(state_->mutex);
    return state_->status;
}

void LocationService::setAuthorizationStatus(LocationAuthorization status)
{
    std::unique_lock lock(state_->mutex);
    state_->status = status;
    deliverIfReady(lock);
}

bool LocationService::locationServicesEnabled() const
{
    std::lock_guard lock(state_->mutex);
    return state_->enabled;
}

void LocationService::setLocationServicesEnabled(bool enabled)
{
    std::unique_lock lock(state_->mutex);
    state_->enabled = enabled;
    deliverIfReady(lock);
}

void LocationService::requestWhenInUseAuthorization()
{
    std::lock_guard lock(state_->mutex);
    // Just counts the request; the status stays as it is until setAuthorizationStatus() changes
    // it.
    ++state_->whenInUseRequests;
}

int LocationService::whenInUseRequests() const
{
    std::lock_guard lock(state_->mutex);
    return state_->whenInUseRequests;
}

void LocationService::requestLocation(FixHandler handler)
{
    std::unique_lock lock(state_->mutex);
    // A handler that was still waiting is dropped without being called. An empty handler leaves no
    // request waiting.
    state_->pending = std::move(handler);
    deliverIfReady(lock);
}

bool LocationService::hasPendingRequest() const
{
    std::lock_guard lock(state_->mutex);
    return static_cast<bool>(state_->pending);
}

// Drops a waiting request. One that deliverIfReady() has already posted is no longer in pending
// and still runs.
void LocationService::cancelRequest()
{
    std::lock_guard lock(state_->mutex);
    state_->pending = nullptr;
}

std::optional<Coordinate> LocationService::deviceFix() const
{
    std::lock_guard lock(state_->mutex);
    return state_->fix;
}

void LocationService::setDeviceFix(std::optional<Coordinate> fix)
{
    std::unique_lock lock(state_->mutex);
    state_->fix = fix;
    deliverIfReady(lock);
}

// Call with state_->mutex held; the unnamed lock parameter makes callers show that they hold it.
// The handler is posted rather than called here, so it can use the service again without meeting
// this lock.
void LocationService::deliverIfReady(std::unique_lock<std::mutex>&)
{
    bool allowed = state_->status == LocationAuthorization::AuthorizedAlways
        || state_->status == LocationAuthorization::AuthorizedWhenInUse;
    if (!state_->pending || !state_->fix || !state_->enabled || !allowed)
        return;
    FixHandler handler = std::move(state_->pending);
    // A moved-from std::function has an unspecified value. Clearing it makes sure the next fix
    // does not answer the same request again.
    state_->pending = nullptr;
    Coordinate fix = *state_->fix;
    // Fixes arrive later, on the main run loop, as the system's location manager delivers them.
    RunLoop::main().post([handler = std::move(handler), fix] { handler(fix); });
}

void LocationService::reverseGeocode(const Coordinate& location, GeocodeHandler handler) const
{
    Geocoder geocoder;
    {
        // The geocoder is copied out and the lock released before it runs, so a slow one does not
        // block other calls and it may call the service itself.
        std::lock_guard lock(state_->mutex);
        geocoder = state_->geocoder;
    }
    // Without a handler the geocoder is not run at all.
    if (!handler)
        return;
    // The answer comes back on the main run loop, like the system geocoder's completion.
    GeocodeResult result;
    if (geocoder)
        result = geocoder(location);
    else
        result.error = "The geocoding service is not available.";
    RunLoop::main().post([handler = std::move(handler), result = std::move(result)] {
        handler(result.placemarks, result.error);
    });
}

void LocationService::setGeocoder(Geocoder geocoder)
{
    std::lock_guard lock(state_->mutex);
    state_->geocoder = std::move(geocoder);
}

// A waiting request is dropped unanswered.
void LocationService::reset()
{
    std::lock_guard lock(state_->mutex);
    state_->status = LocationAuthorization::NotDetermined;
    state_->enabled = true;
    state_->whenInUseRequests = 0;
    state_->fix.reset();
    state_->pending = nullptr;
    state_->geocoder = nullptr;
}

} // namespace platform::device
