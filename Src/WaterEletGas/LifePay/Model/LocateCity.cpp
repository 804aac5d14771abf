#include "Src/WaterEletGas/LifePay/Model/LocateCity.h"

#include "Platform/Device/Location.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/RunLoop.h"
#include "PlumoraCommonLibs/Config/Config.h"

LocateCity& LocateCity::shareInstrance()
{
    static LocateCity* locator = new LocateCity;
    return *locator;
}

bool LocateCity::isUpdating() const
{
    return updating_;
}

void LocateCity::startUpdatingLocation()
{
    using platform::device::LocationAuthorization;
    auto& service = platform::device::LocationService::shared();
    if (!service.locationServicesEnabled()) {
        responseStatus_ = 3;
        getLoacteCityCompletedOK(3, LocateCityDTO());
        return;
    }
    if (service.authorizationStatus() == LocationAuthorization::Denied) {
        responseStatus_ = 4;
        getLoacteCityCompletedOK(4, LocateCityDTO());
        return;
    }
    if (service.authorizationStatus() == LocationAuthorization::NotDetermined)
        service.requestWhenInUseAuthorization();
    updating_ = true;
    const unsigned long run = ++run_;
    service.requestLocation([this, run](const platform::device::Coordinate& fix) {
        if (run == run_ && updating_)
            didUpdateLocation(fix.latitude, fix.longitude);
    });
    if (timeOut_)
        timeOut_->invalidate();
    const double seconds = timeOutDefault_ > 0 ? timeOutDefault_ : kTimeOutDefault;
    timeOut_
        = platform::Timer::scheduled(seconds, false, [this](platform::Timer&) { stopUpdatingLocation(); });
}

void LocateCity::stopUpdatingLocation()
{
    if (timeOut_) {
        timeOut_->invalidate();
        timeOut_.reset();
    }
    if (updating_)
        platform::device::LocationService::shared().cancelRequest();
    updating_ = false;
}

void LocateCity::didUpdateLocation(double latitude, double longitude)
{
    dto_.latitude = latitude;
    dto_.longitude = longitude;
    stopUpdatingLocation();
    const unsigned long run = run_;
    platform::device::LocationService::shared().reverseGeocode({ latitude, longitude },
        [this, run](const std::vector<platform::device::Placemark>& placemarks,
            const std::optional<std::string>& error) {
            if (run != run_)
                return;
            if (error) {
                responseStatus_ = 2;
                getLoacteCityCompletedOK(2, LocateCityDTO());
                return;
            }
            if (!placemarks.empty()) {
                const auto& first = placemarks.front();
                platform::Value address = platform::Value::dictionary();
                if (first.name)
                    address.set("Name", *first.name);
                if (first.country)
                    address.set("Country", *first.country);
                if (first.state)
                    address.set("State", *first.state);
                if (first.city)
                    address.set("City", *first.city);
                dto_.addressInfoDic = address;
                dto_.cityName = first.city && !first.city->empty() ? *first.city : first.state.value_or("");
                PLATFORM_LOG_DEBUG("locate city is : %s", dto_.cityName.c_str());
            }
            responseStatus_ = 0;
            getLoacteCityCompletedOK(0, dto_);
        });
}

void LocateCity::saveCityToConfig(const std::string& cityName)
{
    Config::currentConfig().setLocationCityName(cityName);
}

void LocateCity::getLoacteCityCompletedOK(long status, const LocateCityDTO& city)
{
    if (auto delegate = delegate_.lock())
        delegate->getLocateCityCompletedWithlocateStatus(status, city);
}
