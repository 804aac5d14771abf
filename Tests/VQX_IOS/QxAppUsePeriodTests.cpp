#include "VQX_IOS/QxAppUsePeriod.h"

#include "MonitoringTest.h"

#include "Platform/Device/Device.h"

#include <gtest/gtest.h>

namespace {

using Correction = QxAppUsePeriod::StartCorrection;

class QxAppUsePeriodTest : public MonitoringTest {
protected:
    void SetUp() override
    {
        MonitoringTest::SetUp();
        platform::device::Device::current().setUptimeAvailable(true);
        clock().setNow(beijing(2017, 6, 1, 10, 0, 0));
    }
    void TearDown() override
    {
        platform::device::Device::current().setUptimeAvailable(true);
        MonitoringTest::TearDown();
    }
};

TEST_F(QxAppUsePeriodTest, APeriodKeepsItsStartWhileTheClockRunsTrue)
{
    for (auto correction : { Correction::UptimeDifference, Correction::UptimeSpan }) {
        QxAppUsePeriod period(correction);
        period.start("S");
        advance(100);
        auto times = period.end("E");
        ASSERT_TRUE(times);
        EXPECT_EQ(times->start, "S");
        EXPECT_EQ(times->end, "E");
        EXPECT_FALSE(period.end("E2")) << "a period ends once";
    }
}

TEST_F(QxAppUsePeriodTest, AClockSetMoreThan20SecondsOffTakesTheStartFromTheUptime)
{
    for (auto correction : { Correction::UptimeDifference, Correction::UptimeSpan }) {
        clock().setNow(beijing(2017, 6, 1, 10, 0, 0));
        QxAppUsePeriod period(correction);
        period.start("S");
        advance(100);
        clock().setNow(clock().now() + 25);
        auto times = period.end("E");
        ASSERT_TRUE(times);
        EXPECT_EQ(times->start, "20170601100025000") << "now less the 100 s of uptime";
        EXPECT_EQ(times->end, "E");
    }
    // 20 s off is still the clock's own drift.
    clock().setNow(beijing(2017, 6, 1, 10, 0, 0));
    QxAppUsePeriod period(Correction::UptimeDifference);
    period.start("S");
    advance(100);
    clock().setNow(clock().now() + 20);
    auto times = period.end("E");
    ASSERT_TRUE(times);
    EXPECT_EQ(times->start, "S");
}

TEST_F(QxAppUsePeriodTest, TheStreamsPartWhereTheUptimeWentUnreadable)
{
    // The uptime reads -1 at the end: the difference is negative, its size is not.
    auto endWithoutUptime = [this](Correction correction) {
        advance(1000); // the device has been up far longer than the period lasts
        clock().setNow(beijing(2017, 6, 1, 10, 0, 0));
        QxAppUsePeriod period(correction);
        period.start("S");
        advance(100);
        platform::device::Device::current().setUptimeAvailable(false);
        auto times = period.end("E");
        platform::device::Device::current().setUptimeAvailable(true);
        return times;
    };
    const std::string endOfPeriod = "20170601100140000";
    auto difference = endWithoutUptime(Correction::UptimeDifference);
    auto span = endWithoutUptime(Correction::UptimeSpan);
    ASSERT_TRUE(difference);
    ASSERT_TRUE(span);
    ASSERT_NE(difference->start, "S") << "a start this far off the uptime is corrected";
    ASSERT_NE(span->start, "S") << "a start this far off the uptime is corrected";
    EXPECT_GT(difference->start, endOfPeriod)
        << "the analytics stream goes forward by the negative difference";
    EXPECT_LT(span->start, endOfPeriod) << "the performance stream goes back by its size";
}

TEST_F(QxAppUsePeriodTest, TheCrashPathTakesTheOpenStartAndEndsThePeriod)
{
    QxAppUsePeriod period(Correction::UptimeSpan);
    EXPECT_FALSE(period.takeStartWithoutWaiting()) << "no period is open";
    EXPECT_FALSE(period.end("E")) << "no period is open";
    period.start("S");
    EXPECT_EQ(period.takeStartWithoutWaiting(), std::optional<std::string>("S"));
    EXPECT_FALSE(period.end("E"));
}

} // namespace
