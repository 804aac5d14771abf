#pragma once

#include <memory>
#include <string>

// The result of one city fix.
struct LocateCityDTO {
    std::string cityName;
};

class LocateCityDelegate {
public:
    virtual ~LocateCityDelegate() = default;
    // Status 0 done (the name may be empty), 1 location failed, 2 geocoder error, 3 location services
    // off, 4 access denied.
    virtual void getLocateCityCompletedWithlocateStatus(long status, const LocateCityDTO& city) = 0;
};

// The city locator, until the utility-payment feature brings the real one: it records its calls and
// answers a fix only when told to (reportLocateStatus), as a location service would later.
class LocateCity {
public:
    static LocateCity& shareInstrance();

    void setDelegate(const std::shared_ptr<LocateCityDelegate>& delegate) { delegate_ = delegate; }
    std::shared_ptr<LocateCityDelegate> delegate() const { return delegate_.lock(); }
    void startUpdatingLocation();
    // Stores the name as Config's locationCityName.
    void saveCityToConfig(const std::string& cityName);

    // Hands a fix to the delegate (the location service's answer).
    void reportLocateStatus(long status, const LocateCityDTO& city);

private:
    std::weak_ptr<LocateCityDelegate> delegate_;
};
