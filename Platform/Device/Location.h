#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::device {

// A point on the earth, in degrees.
struct Coordinate {
    double latitude = 0;
    double longitude = 0;
};

// One reverse-geocoding result: the address entries ("Name", "Country", "State", "City"; each may be
// missing) and the place they describe.
struct Placemark {
    std::optional<std::string> name;
    std::optional<std::string> country;
    std::optional<std::string> state;
    std::optional<std::string> city;
    Coordinate location;
};

enum class LocationAuthorization { NotDetermined, Restricted, Denied, AuthorizedAlways, AuthorizedWhenInUse };

// The location service: authorisation, whether services are on, one-shot fixes and a reverse geocoder.
// A Linux machine has no positioning hardware, so the host (or a test) sets the device's fix and the
// geocoder's answers; the requests and their order behave as on a phone. Thread-safe; handlers run on
// the main run loop, as the system delivers them.
class LocationService {
public:
    using FixHandler = std::function<void(const Coordinate&)>;
    using GeocodeHandler = std::function<void(
        const std::vector<Placemark>& placemarks, const std::optional<std::string>& error)>;
    // What the geocoder answers for a coordinate: placemarks, or an error text.
    struct GeocodeResult {
        std::vector<Placemark> placemarks;
        std::optional<std::string> error;
    };
    using Geocoder = std::function<GeocodeResult(const Coordinate&)>;

    static LocationService& shared();

    LocationAuthorization authorizationStatus() const;
    void setAuthorizationStatus(LocationAuthorization status);
    bool locationServicesEnabled() const;
    void setLocationServicesEnabled(bool enabled);

    // Asks the user for use while the app is in use; how many times it was asked is kept for the host.
    void requestWhenInUseAuthorization();
    int whenInUseRequests() const;

    // One fix: the handler runs once (posted to the main run loop) with the device's fix, as soon as
    // there is one and the app may use it. A new request replaces a pending one.
    void requestLocation(FixHandler handler);
    bool hasPendingRequest() const;
    void cancelRequest();
    // The device's position as the host sets it; setting one answers a pending, allowed request.
    std::optional<Coordinate> deviceFix() const;
    void setDeviceFix(std::optional<Coordinate> fix);

    // Reverse geocoding through the installed geocoder; without one the handler gets an error.
    void reverseGeocode(const Coordinate& location, GeocodeHandler handler) const;
    void setGeocoder(Geocoder geocoder);

    // Back to the state of a fresh device: not determined, services on, no fix, no geocoder.
    void reset();

private:
    LocationService();
    ~LocationService();
    void deliverIfReady(std::unique_lock<std::mutex>& lock);
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace platform::device
