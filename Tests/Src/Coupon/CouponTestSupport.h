#pragma once

#include "Tests/Src/Application/MineTabRoads.h"
#include "Tests/Src/Balance/MoneyTestSupport.h"

#include "Sandbox/Backend/Coupon/CouponRole.h"
#include "Src/Coupon/Controller/CouponViewController.h"
#include "Src/Coupon/Model/CouponDataManager.h"

#include <gtest/gtest.h>

namespace coupontest {

// The real app against the sandbox with the money movements, the coupons and the reward activities,
// and the demo user's four coupons (an unused wallet coupon, a partly spent wealth coupon with an
// activity page, a used and an expired one).
class CouponAppTest : public moneytest::MoneyAppTest {
protected:
    void SetUp() override
    {
        MoneyAppTest::SetUp();
        CouponDataManager::sharedInstance().clear();
        ASSERT_TRUE(sandbox::CouponRole::seedDemo(store(), demo().loginName));
    }
    void TearDown() override
    {
        CouponDataManager::sharedInstance().clear();
        MoneyAppTest::TearDown();
    }
    // The launch, "我的", its "电子券" row, the sign-in, the coupon page with its first load answered.
    std::shared_ptr<CouponViewController> openCoupons()
    {
        launchApp();
        EXPECT_TRUE(minetab::openTab(driver())) << driver().describeScreen();
        EXPECT_TRUE(minetab::tapCoupons(driver())) << driver().describeScreen();
        signInThroughLoginPage();
        auto navigation = selectedNavigation();
        std::shared_ptr<CouponViewController> page;
        EXPECT_TRUE(runMainUntil(
            [&] {
                return static_cast<bool>(
                    page = std::dynamic_pointer_cast<CouponViewController>(navigation->topViewController()));
            },
            60))
            << driver().describeScreen();
        EXPECT_TRUE(runMainUntil([&] { return requestsTo(sandbox::CouponRole::kAllListPath) >= 3; }, 30));
        settle();
        return page;
    }
    // The "couponStatus" of each list request so far, in order.
    std::vector<std::string> listStatuses() const
    {
        std::vector<std::string> statuses;
        for (const auto& request : apptest::appServer().receivedRequests(
                 sandbox::HostRole::BackEnd, sandbox::CouponRole::kAllListPath)) {
            const auto text = sandbox::BackendEnvelope::decrypt(
                request.field("data"), apptest::appEnvelope().envelopeKey(request));
            statuses.push_back(text.value_or("?"));
        }
        return statuses;
    }
};

} // namespace coupontest
