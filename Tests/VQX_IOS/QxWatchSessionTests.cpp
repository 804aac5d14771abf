#include "VQX_IOS/QxWatchSession.h"

#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/Qx_IOS_Location.h"
#include "VQX_IOS/Qx_IOS_SystemInfo.h"
#include "VQX_IOS/VQx_IOS_PageInfo.h"
#include "VQX_IOS/VQx_IOS_SystemInfo.h"
#include "VQX_IOS/qxPerformance/QxCombinationDictionary.h"

#include "MonitoringTest.h"

#include <gtest/gtest.h>

namespace {

class QxWatchSessionTest : public MonitoringTest {
protected:
    void TearDown() override
    {
        auto& info = QXIOSSystemInfo::shareInstance();
        info.setCity("");
        info.setProvince("");
        info.setCurrentCoordinate2D("");
        MonitoringTest::TearDown();
    }
};

TEST_F(QxWatchSessionTest, SessionIdentifierIsTheClockInMilliseconds)
{
    clock().setNow(1'797'000'000.25);
    EXPECT_EQ(QxWatchSession::sessionIdentifierNow(), "1797000000250.000000");
    advance(1.5);
    EXPECT_EQ(QxWatchSession::sessionIdentifierNow(), "1797000001750.000000");
}

TEST_F(QxWatchSessionTest, NewSessionOnlyAfterMoreThanThirtySecondsAway)
{
    const auto now = platform::Date::now();
    struct Case {
        std::optional<platform::Date> away;
        bool expected;
    };
    const Case cases[] = {
        { std::nullopt, false },
        { now, false },
        { now.addingTimeInterval(-30), false },
        { now.addingTimeInterval(-30.001), true },
        { now.addingTimeInterval(-600), true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(QxWatchSession::isTimeNeedToUpLoadSystemInfo(c.away), c.expected);
}

TEST_F(QxWatchSessionTest, AppNameIsTheBundleName)
{
    EXPECT_EQ(QxWatchSession::appNameForUse(), "普路摩钱包");
}

// Each of the three facts goes over only where it is known; an unknown one keeps what was there.
struct LocationCase {
    const char* city;
    const char* province;
    const char* coordinate;
};
const LocationCase kLocationCases[] = {
    { "南京市", "江苏省", "32.06,118.79" },
    { "", "江苏省", "" },
    { "上海市", "", "31.23,121.47" },
    { "", "", "" },
};

std::string orKept(const char* value, const char* kept)
{
    return *value ? value : kept;
}

// A record of either kind whose three facts were "旧城", "旧省" and "0,0" before the case's facts came.
template <class Record> void givePreviousFacts(Record& record)
{
    record.setCity("旧城");
    record.setProvince("旧省");
    record.setCurrentCoordinate2D("0,0");
}
template <class Record> void expectFactsOf(const Record& record, const LocationCase& c)
{
    EXPECT_EQ(record.city(), orKept(c.city, "旧城"));
    EXPECT_EQ(record.province(), orKept(c.province, "旧省"));
    EXPECT_EQ(record.currentCoordinate2D(), orKept(c.coordinate, "0,0"));
}

TEST_F(QxWatchSessionTest, DeviceLocationGoesIntoTheRecordWhereKnown)
{
    for (const auto& c : kLocationCases) {
        auto& info = QXIOSSystemInfo::shareInstance();
        info.setCity(c.city);
        info.setProvince(c.province);
        info.setCurrentCoordinate2D(c.coordinate);
        Qx_IOS_Location location;
        givePreviousFacts(location);
        QxWatchSession::takeDeviceLocation(location);
        expectFactsOf(location, c);
    }
}

template <class System> void expectLocationApplied(const LocationCase& c)
{
    Qx_IOS_Location location;
    location.setCity(c.city);
    location.setProvince(c.province);
    location.setCurrentCoordinate2D(c.coordinate);
    System system;
    givePreviousFacts(system);
    QxWatchSession::applyLocation(location, system);
    expectFactsOf(system, c);
}

TEST_F(QxWatchSessionTest, LocationGoesIntoTheSystemRecordOfEitherStreamWhereSet)
{
    for (const auto& c : kLocationCases) {
        expectLocationApplied<VQx_IOS_SystemInfo>(c);
        expectLocationApplied<Qx_IOS_SystemInfo>(c);
    }
}

TEST_F(QxWatchSessionTest, RecordGoesNewestFirstIntoItsListUntilTheListIsFull)
{
    struct Case {
        std::size_t before; // records already in the list; none: no list yet
        std::optional<std::size_t> after; // the list's length afterwards, none: not filed
    };
    const Case cases[] = { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, std::nullopt } };
    for (const auto& c : cases) {
        QxCombinationDictionary combination;
        if (c.before > 0) {
            auto list = std::make_shared<Qx_Pf_Info::List>();
            for (std::size_t i = 0; i < c.before; ++i)
                list->push_back(std::make_shared<VQx_IOS_PageInfo>());
            combination.setList("PageKey", list);
        }
        auto record = std::make_shared<VQx_IOS_PageInfo>();
        const bool filed = QxWatchSession::fileIntoList(combination, "PageKey", record, 3);
        EXPECT_EQ(filed, c.after.has_value()) << c.before;
        auto list = combination.list("PageKey");
        ASSERT_TRUE(list) << c.before;
        EXPECT_EQ(list->size(), c.after.value_or(c.before)) << c.before;
        EXPECT_EQ(list->front() == record, filed) << c.before;
        EXPECT_FALSE(combination.list("UseKey")) << "only the record's own key changes";
    }
}

} // namespace
