#pragma once

#include "Tests/Src/Coupon/CouponTestSupport.h"

#include "Sandbox/Backend/Invite/InviteRole.h"
#include "Src/Coupon/Controller/KVNewUserAreaViewController.h"
#include "Src/Coupon/Model/RegisterCouponService.h"
#include "KVCommonLibs/KVFoundation/ShareKit/ShareKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace invitetest {

// The coupon app test with the invitation programme: the demo user's code and three invitations over
// two months, the new-user offer, the share kit emptied and the click events of the new-user area
// recorded.
class InviteAppTest : public coupontest::CouponAppTest {
protected:
    void SetUp() override
    {
        CouponAppTest::SetUp();
        sandbox::InviteRole::install(apptest::appServer(), apptest::appEnvelope());
        ASSERT_TRUE(sandbox::InviteRole::seedDemo(store(), demo().loginName, demo().custNo));
        RegisterCouponService::reset();
        ShareKit::sharedInstance().clearShares();
        ShareKit::sharedInstance().setInstalled(true, true);
        KVNewUserAreaViewController::setEventRecorder(
            [this](const std::string& id, const platform::Value& keys, const platform::Value& values) {
                EXPECT_EQ(id, "click");
                EXPECT_EQ(keys, platform::Value::array({ platform::Value("clickno") }));
                clicks_.push_back(values[0].string());
            });
    }
    void TearDown() override
    {
        KVNewUserAreaViewController::setEventRecorder(nullptr);
        KVNewUserAreaViewController::setPictureByteLimit(0);
        RegisterCouponService::reset();
        ShareKit::sharedInstance().clearShares();
        CouponAppTest::TearDown();
    }
    // The demo user's commissions as the sandbox holds them.
    static std::string demoCode() { return sandbox::InviteRole::kDemoCode; }

    std::vector<std::string> clicks_;
};

} // namespace invitetest
