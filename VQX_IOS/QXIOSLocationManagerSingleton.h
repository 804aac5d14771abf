#pragma once

#include "Platform/Device/Location.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Told of each location fix the singleton takes.
class QXIOSLocationManagerSingletonDelegate {
public:
    virtual ~QXIOSLocationManagerSingletonDelegate() = default;
    virtual void locationUpdate(const platform::device::Coordinate& location) = 0;
};

// Takes one location fix per start of the component: each start asks for use while the app is in use
// and, when location services are on, requests a fix; the first fix ends the request and goes to the
// delegate. There is no continuous tracking.
class QXIOSLocationManagerSingleton {
public:
    static QXIOSLocationManagerSingleton& sharedSingleton();

    void startUpdateLocation();
    bool locationServiceEnabled() const;
    platform::device::LocationAuthorization authorizationStatus() const;
    // The last fix; none before the first.
    std::optional<platform::device::Coordinate> currentlocation() const;
    // Not owned; the delegate outlives the singleton's use of it (the device information is one too).
    void setDelegate(QXIOSLocationManagerSingletonDelegate* delegate);

private:
    QXIOSLocationManagerSingleton();
    void startUpdatingLocation();
    void didUpdateLocation(const platform::device::Coordinate& location);

    mutable std::mutex mutex_;
    std::optional<platform::device::Coordinate> currentlocation_;
    QXIOSLocationManagerSingletonDelegate* delegate_ = nullptr;
};
