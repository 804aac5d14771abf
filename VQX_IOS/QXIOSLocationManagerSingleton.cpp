#include "VQX_IOS/QXIOSLocationManagerSingleton.h"

#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/QxInfoWatchManager.h"
#include "VQX_IOS/QxLog.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include "Platform/Foundation/NotificationCenter.h"

#include <cstdio>
#include <cstdlib>

using platform::device::Coordinate;
using platform::device::LocationService;
using platform::device::Placemark;

QXIOSLocationManagerSingleton& QXIOSLocationManagerSingleton::sharedSingleton()
{
    static QXIOSLocationManagerSingleton singleton;
    return singleton;
}

// Updates start with startUpdateLocation, which every user calls right after making the singleton.
QXIOSLocationManagerSingleton::QXIOSLocationManagerSingleton() = default;

void QXIOSLocationManagerSingleton::startUpdatingLocation()
{
    LocationService::shared().requestLocation(
        [this](const Coordinate& location) { didUpdateLocation(location); });
}

void QXIOSLocationManagerSingleton::startUpdateLocation()
{
    // Use while the app is in use is all the monitoring needs; it never tracks in the background.
    if (std::atof(QXIOSSystemInfo::shareInstance().OsVersion().c_str()) >= 8.0)
        LocationService::shared().requestWhenInUseAuthorization();
    if (LocationService::shared().locationServicesEnabled())
        startUpdatingLocation();
}

bool QXIOSLocationManagerSingleton::locationServiceEnabled() const
{
    return LocationService::shared().locationServicesEnabled();
}

platform::device::LocationAuthorization QXIOSLocationManagerSingleton::authorizationStatus() const
{
    return LocationService::shared().authorizationStatus();
}

std::optional<Coordinate> QXIOSLocationManagerSingleton::currentlocation() const
{
    std::lock_guard lock(mutex_);
    return currentlocation_;
}

void QXIOSLocationManagerSingleton::setDelegate(QXIOSLocationManagerSingletonDelegate* delegate)
{
    std::lock_guard lock(mutex_);
    delegate_ = delegate;
}

void QXIOSLocationManagerSingleton::didUpdateLocation(const Coordinate& location)
{
    // The one-shot request is over with this fix.
    QXIOSLocationManagerSingletonDelegate* delegate;
    {
        std::lock_guard lock(mutex_);
        currentlocation_ = location;
        delegate = delegate_;
    }
    if (delegate)
        delegate->locationUpdate(location);
}

// The location operations of the device information.

void QXIOSSystemInfo::GetLocation()
{
    auto& singleton = QXIOSLocationManagerSingleton::sharedSingleton();
    singleton.setDelegate(&shareInstance());
    singleton.startUpdateLocation();
}

void QXIOSSystemInfo::locationUpdate(const Coordinate&)
{
    auto current = QXIOSLocationManagerSingleton::sharedSingleton().currentlocation();
    if (!current)
        return;
    LocationService::shared().reverseGeocode(
        *current, [this](const std::vector<Placemark>& placemarks, const std::optional<std::string>& error) {
            geocodingCompleted(placemarks, error);
        });
}

void QXIOSSystemInfo::geocodingCompleted(
    const std::vector<Placemark>& placemarks, const std::optional<std::string>& error)
{
    if (error || placemarks.empty())
        return;
    const Placemark& placemark = placemarks.front();
    std::string name = placemark.name.value_or("");
    std::string state = placemark.state.value_or("");
    std::string city = placemark.city.value_or("");
    std::string prefix = placemark.country.value_or("") + state + city;
    std::string rest = name;
    if (!prefix.empty()) {
        for (auto at = rest.find(prefix); at != std::string::npos; at = rest.find(prefix, at))
            rest.erase(at, prefix.size());
    }
    std::string detail = city + "*" + rest;
    char coordinate[96];
    std::snprintf(coordinate, sizeof coordinate, "%.6f,%.6f", placemark.location.longitude,
        placemark.location.latitude);

    if (VQXIOSIsCityPermission()) {
        setCurrentCoordinate2D(coordinate);
        setDetailLocation(detail);
        for (const char* municipality : { "北京", "上海", "天津", "重庆" }) {
            if (state == municipality || city == municipality) {
                state = municipality;
                city = municipality;
            }
        }
        setCity(city);
        setProvince(state);
        qxPfWatchManager::shareInstance().setLocationInfo();
        QxInfoWatchManager::shareInstance().setLocationInfo();
    }
    platform::NotificationCenter::defaultCenter().post("getCitySuccess");
    QxLog::log("locate:" + name);
}
