// The current city locator over the platform's location service: the answers before the start returns,
// the when-in-use question, the geocoded first position, the silent time-out.

#include "Platform/Device/Location.h"
#include "Platform/Testing/PlatformTest.h"
#include "Src/WaterEletGas/LifePay/Model/LocateCity.h"

#include <gtest/gtest.h>

namespace {

using platform::device::LocationAuthorization;
using platform::device::LocationService;

// Runs the shared city locator against a location service the tests control, and checks the
// statuses and city names that its delegate receives. The recording delegate appends one status
// and one name per callback, so list sizes count the answers and equal indexes belong to the same
// answer. Locator and service outlive a single test, so the fixture stops, rebinds and resets them
// around each case. Within a test the lists keep growing, and later checks index past the answers
// of earlier runs.
struct LocateOutcome : LocateCityDelegate {
    std::vector<long> statuses;
    std::vector<std::string> names;
    void getLocateCityCompletedWithlocateStatus(long status, const LocateCityDTO& city) override
    {
        statuses.push_back(status);
        names.push_back(city.cityName);
    }
};

class LocateCityTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        LocationService::shared().reset();
        outcome_ = std::make_shared<LocateOutcome>();
        // Stopped before the new recorder is attached, so a run left from elsewhere is not still
        // going when outcome_ starts listening.
        LocateCity::shareInstrance().stopUpdatingLocation();
        LocateCity::shareInstrance().setDelegate(outcome_);
    }
    void TearDown() override
    {
        LocateCity::shareInstrance().stopUpdatingLocation();
        LocateCity::shareInstrance().setDelegate(nullptr);
        LocationService::shared().reset();
        PlatformTest::TearDown();
    }
    std::shared_ptr<LocateOutcome> outcome_;
};

TEST_F(LocateCityTest, ServicesOffAndADeniedAppAnswerBeforeTheStartReturns)
{
    auto& service = LocationService::shared();
    service.setLocationServicesEnabled(false);
    LocateCity::shareInstrance().startUpdatingLocation();
    // Read straight after the call with no turn of the main loop, so an answer delivered later
    // would fail here.
    EXPECT_EQ(outcome_->statuses, std::vector<long> { 3 });
    service.setLocationServicesEnabled(true);
    service.setAuthorizationStatus(LocationAuthorization::Denied);
    LocateCity::shareInstrance().startUpdatingLocation();
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(outcome_->statuses, (std::vector<long> { 3, 4 }));
    EXPECT_FALSE(LocateCity::shareInstrance().isUpdating());
    EXPECT_EQ(service.whenInUseRequests(), 0);
}

TEST_F(LocateCityTest, TheFirstPositionIsGeocodedToTheCityOrElseTheState)
{
    auto& service = LocationService::shared();
    service.setGeocoder([](const platform::device::Coordinate& at) {
        LocationService::GeocodeResult result;
        platform::device::Placemark place;
        // The threshold separates the two fixes used below: 32.06 gets a city, while 31.23 gets an
        // empty city and only a state.
        if (at.latitude > 32)
            place.city = "南京市";
        else
            place.city = "", place.state = "上海市";
        result.placemarks.push_back(place);
        return result;
    });
    LocateCity::shareInstrance().startUpdatingLocation();
    EXPECT_EQ(service.whenInUseRequests(), 1) << "undetermined: asked for when-in-use access";
    EXPECT_TRUE(outcome_->statuses.empty());
    // There is no second start after the grant: the run that asked for access has to carry on by
    // itself once permission and a fix arrive.
    service.setAuthorizationStatus(LocationAuthorization::AuthorizedWhenInUse);
    service.setDeviceFix(platform::device::Coordinate { 32.06, 118.79 });
    ASSERT_TRUE(runMainUntil([&] { return !outcome_->statuses.empty(); }, 10));
    EXPECT_EQ(outcome_->statuses, std::vector<long> { 0 });
    EXPECT_EQ(outcome_->names, std::vector<std::string> { "南京市" });
    EXPECT_FALSE(LocateCity::shareInstrance().isUpdating()) << "one position is enough";

    service.setDeviceFix(platform::device::Coordinate { 31.23, 121.47 });
    LocateCity::shareInstrance().startUpdatingLocation();
    ASSERT_TRUE(runMainUntil([&] { return outcome_->statuses.size() == 2; }, 10));
    EXPECT_EQ(outcome_->names[1], "上海市") << "the state when the city is empty";
    EXPECT_DOUBLE_EQ(LocateCity::shareInstrance().locateCityDto().latitude, 31.23);

    // The fix is still 31.23, so only the geocoder's error makes this run differ; the empty name
    // shows that the previous city is not reported again.
    service.setGeocoder([](const platform::device::Coordinate&) {
        LocationService::GeocodeResult result;
        result.error = "network";
        return result;
    });
    LocateCity::shareInstrance().startUpdatingLocation();
    ASSERT_TRUE(runMainUntil([&] { return outcome_->statuses.size() == 3; }, 10));
    EXPECT_EQ(outcome_->statuses[2], 2);
    EXPECT_EQ(outcome_->names[2], "");
}

TEST_F(LocateCityTest, WithoutAPositionWithinSixtySecondsTheRunStopsSilently)
{
    auto& service = LocationService::shared();
    service.setAuthorizationStatus(LocationAuthorization::AuthorizedWhenInUse);
    LocateCity::shareInstrance().startUpdatingLocation();
    // 59 seconds is still inside the limit, and two more make 61, just past it.
    advance(59);
    EXPECT_TRUE(LocateCity::shareInstrance().isUpdating());
    advance(2);
    EXPECT_FALSE(LocateCity::shareInstrance().isUpdating());
    EXPECT_FALSE(service.hasPendingRequest());
    // A fix arriving after the time-out must not revive the run; the main loop is drained first so
    // that a late callback would be recorded.
    service.setDeviceFix(platform::device::Coordinate { 32.06, 118.79 });
    runMainUntilIdle();
    EXPECT_TRUE(outcome_->statuses.empty());
}

} // namespace
