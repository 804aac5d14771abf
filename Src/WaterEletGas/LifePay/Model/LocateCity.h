#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Timer;
}

// The one record of the located city, shared by every result of the process.
struct LocateCityDTO {
    std::string cityName;
    platform::Value addressInfoDic;
    double latitude = 0;
    double longitude = 0;
};

class LocateCityDelegate {
public:
    virtual ~LocateCityDelegate() = default;
    // Status 0 geocoded (the shared record; its name may be empty), 1 location failed, 2 geocoder error,
    // 3 location services off, 4 access denied (for 1-4 an empty record).
    virtual void getLocateCityCompletedWithlocateStatus(long status, const LocateCityDTO& city) = 0;
};

// Finds the device's city once per start: services off and a denied app answer at once; otherwise the
// first position (when-in-use access asked while undetermined) is reverse-geocoded ("City", else
// "State"). No position within the time-out stops silently. Coordinates are never logged. Main thread.
class LocateCity {
public:
    static constexpr double kTimeOutDefault = 60;

    static LocateCity& shareInstrance();

    void setDelegate(const std::shared_ptr<LocateCityDelegate>& delegate) { delegate_ = delegate; }
    std::shared_ptr<LocateCityDelegate> delegate() const { return delegate_.lock(); }
    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdating() const;
    // Stores the name as Config's locationCityName for the running process.
    void saveCityToConfig(const std::string& cityName);

    long responseStatus() const { return responseStatus_; }
    const LocateCityDTO& locateCityDto() const { return dto_; }
    double timeOutDefault() const { return timeOutDefault_; }
    void setTimeOutDefault(double seconds) { timeOutDefault_ = seconds; }

    // Hands a result to the delegate.
    void getLoacteCityCompletedOK(long status, const LocateCityDTO& city);
    void reportLocateStatus(long status, const LocateCityDTO& city)
    {
        getLoacteCityCompletedOK(status, city);
    }

private:
    LocateCity() = default;
    void didUpdateLocation(double latitude, double longitude);

    std::weak_ptr<LocateCityDelegate> delegate_;
    long responseStatus_ = 0;
    double timeOutDefault_ = kTimeOutDefault;
    LocateCityDTO dto_;
    std::shared_ptr<platform::Timer> timeOut_;
    bool updating_ = false;
    unsigned long run_ = 0;
};
