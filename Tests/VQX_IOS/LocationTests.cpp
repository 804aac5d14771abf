#include "VQX_IOS/QXIOSLocationManagerSingleton.h"
#include "VQX_IOS/QXIOSSystemInfo.h"

#include "Platform/Device/Location.h"
#include "Platform/Foundation/NotificationCenter.h"

#include "MonitoringTest.h"

#include <gtest/gtest.h>

namespace {

using platform::device::Coordinate;
using platform::device::LocationAuthorization;
using platform::device::LocationService;
using platform::device::Placemark;

class LocationTest : public MonitoringTest {
protected:
    void SetUp() override
    {
        MonitoringTest::SetUp();
        LocationService::shared().reset();
        clearFacts();
        info().setVQXIOSIsCityPermission(true);
        token_ = platform::NotificationCenter::defaultCenter().addObserver(
            "getCitySuccess", nullptr, [this](const platform::Notification&) { ++citySuccesses_; });
    }
    void TearDown() override
    {
        platform::NotificationCenter::defaultCenter().removeObserver(token_);
        LocationService::shared().reset();
        clearFacts();
        info().setVQXIOSIsCityPermission(false);
        MonitoringTest::TearDown();
    }
    static void clearFacts()
    {
        auto& facts = QXIOSSystemInfo::shareInstance();
        facts.setCity("");
        facts.setProvince("");
        facts.setCurrentCoordinate2D("");
        facts.setDetailLocation("");
    }
    QXIOSSystemInfo& info() { return QXIOSSystemInfo::shareInstance(); }

    // A device allowed to locate, at a fix, whose geocoder answers with the given placemarks.
    void deviceAt(Coordinate fix, std::vector<Placemark> placemarks)
    {
        auto& service = LocationService::shared();
        service.setAuthorizationStatus(LocationAuthorization::AuthorizedWhenInUse);
        service.setDeviceFix(fix);
        service.setGeocoder([this, placemarks](const Coordinate& at) {
            ++geocodings_;
            auto answer = placemarks;
            for (auto& placemark : answer)
                placemark.location = at; // the geocoder places its answers where it was asked
            return LocationService::GeocodeResult { answer, std::nullopt };
        });
    }
    static Placemark place(const char* state, const char* city)
    {
        Placemark placemark;
        placemark.country = "中国";
        placemark.state = state;
        placemark.city = city;
        placemark.name = std::string("中国") + state + city + "人民路1号";
        return placemark;
    }
    void locate()
    {
        info().GetLocation();
        runMainUntilIdle();
    }

    platform::ObserverToken token_;
    int citySuccesses_ = 0;
    int geocodings_ = 0;
};

TEST_F(LocationTest, AFixBecomesProvinceCityCoordinateAndDetailFromTheFirstPlacemark)
{
    deviceAt({ 31.2, 121.5 }, { place("江苏省", "南京市"), place("浙江省", "杭州市") });
    locate();
    EXPECT_EQ(info().province(), "江苏省");
    EXPECT_EQ(info().city(), "南京市");
    EXPECT_EQ(info().currentCoordinate2D(), "121.500000,31.200000"); // longitude first
    EXPECT_EQ(info().detailLocation(), "南京市*人民路1号");
    EXPECT_EQ(citySuccesses_, 1);
    EXPECT_TRUE(logged("locate:中国江苏省南京市人民路1号"));
    // Only use while the app is in use is asked for.
    EXPECT_EQ(LocationService::shared().whenInUseRequests(), 1);
    EXPECT_EQ(LocationService::shared().authorizationStatus(), LocationAuthorization::AuthorizedWhenInUse);
}

TEST_F(LocationTest, TheFourMunicipalitiesSetProvinceAndCityOnEitherField)
{
    struct Case {
        const char* state;
        const char* city;
        const char* both;
    };
    const Case cases[] = {
        { "北京", "朝阳区", "北京" },
        { "上海市", "上海", "上海" },
        { "天津", "", "天津" },
        { "四川省", "重庆", "重庆" },
    };
    for (const auto& c : cases) {
        clearFacts();
        deviceAt({ 39.9, 116.4 }, { place(c.state, c.city) });
        locate();
        EXPECT_EQ(info().province(), c.both) << c.state << c.city;
        EXPECT_EQ(info().city(), c.both) << c.state << c.city;
    }
    clearFacts();
    deviceAt({ 39.9, 116.4 }, { place("广东省", "深圳市") });
    locate();
    EXPECT_EQ(info().province(), "广东省");
    EXPECT_EQ(info().city(), "深圳市");
}

TEST_F(LocationTest, WithoutCityPermissionOnlyTheNotificationAndTheLogLineHappen)
{
    info().setVQXIOSIsCityPermission(false);
    deviceAt({ 31.2, 121.5 }, { place("江苏省", "南京市") });
    locate();
    EXPECT_EQ(info().city(), "");
    EXPECT_EQ(info().province(), "");
    EXPECT_EQ(info().currentCoordinate2D(), "");
    EXPECT_EQ(citySuccesses_, 1);
    EXPECT_TRUE(logged("locate:中国江苏省南京市人民路1号"));
}

TEST_F(LocationTest, AGeocodingErrorOrNoPlacemarkChangesNothing)
{
    info().setCity("南京市");
    auto& service = LocationService::shared();
    service.setAuthorizationStatus(LocationAuthorization::AuthorizedWhenInUse);
    service.setDeviceFix(Coordinate { 31.2, 121.5 });
    service.setGeocoder([](const Coordinate&) {
        return LocationService::GeocodeResult { {}, std::string("network down") };
    });
    locate();
    deviceAt({ 31.2, 121.5 }, {});
    locate();
    EXPECT_EQ(geocodings_, 1);
    EXPECT_EQ(info().city(), "南京市");
    EXPECT_EQ(citySuccesses_, 0);
}

TEST_F(LocationTest, OneFixPerStartAndNoneWithoutPermissionOrServices)
{
    deviceAt({ 31.2, 121.5 }, { place("江苏省", "南京市") });
    locate();
    // A moving device is not tracked: the next fix waits for the next start.
    LocationService::shared().setDeviceFix(Coordinate { 30.0, 120.0 });
    runMainUntilIdle();
    EXPECT_EQ(geocodings_, 1);
    locate();
    EXPECT_EQ(geocodings_, 2);
    EXPECT_EQ(info().currentCoordinate2D(), "120.000000,30.000000");

    LocationService::shared().setAuthorizationStatus(LocationAuthorization::Denied);
    locate();
    EXPECT_EQ(geocodings_, 2);
    // Granting it later lets the waiting request through.
    LocationService::shared().setAuthorizationStatus(LocationAuthorization::AuthorizedWhenInUse);
    runMainUntilIdle();
    EXPECT_EQ(geocodings_, 3);

    LocationService::shared().setLocationServicesEnabled(false);
    locate();
    EXPECT_FALSE(LocationService::shared().hasPendingRequest());
    EXPECT_EQ(geocodings_, 3);
}

} // namespace
