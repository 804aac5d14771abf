#pragma once

#include "Tests/Src/CreditCardRepayment/RepaymentTestSupport.h"

#include "Platform/UI/TextField.h"
#include "Sandbox/Backend/CampusCard/CampusCardRole.h"
#include "Sandbox/Backend/RealName/RealNameRole.h"
#include "Src/CampusCard/Controller/ContainerCommonController.h"

#include <memory>
#include <string>

namespace campustest {

// The repayment app test with the campus card's role and demo schools, and the demo user's real-name
// level "01" (a campus card recharge wants a named user); the road from the campus zone to the card's
// home.
class CampusCardAppTest : public repaytest::RepaymentAppTest {
protected:
    void SetUp() override
    {
        RepaymentAppTest::SetUp();
        if (HasFatalFailure())
            return;
        auto& server = apptest::appServer();
        sandbox::CampusCardRole::install(server, apptest::appEnvelope());
        ASSERT_TRUE(sandbox::CampusCardRole::seedDemo(store()));
        realName_ = std::make_unique<sandbox::RealNameRole>(server, apptest::appEnvelope());
        realName_->install();
        ASSERT_TRUE(sandbox::RealNameRole::setLevel(store(), demo().loginName, "01"));
    }
    // The zone's "校园一卡通" to the card's home, once its history has answered (it leaves the
    // placeholder kind 0).
    std::shared_ptr<ContainerCommonController> openHomeFromZone()
    {
        EXPECT_TRUE(driver().tapText("校园一卡通")) << driver().describeScreen();
        // The card home wants a signed-in user.
        signInIfAsked();
        auto frame = waitForTop<ContainerCommonController>();
        if (!frame)
            return nullptr;
        EXPECT_TRUE(runMainUntil([&] { return frame->controllerType() != 0; }, 30));
        advance(1);
        runMainUntilIdle();
        return frame;
    }
    // Types the text into the field one character at a time, as the keys do.
    bool typeInto(const std::shared_ptr<platform::ui::TextField>& field, const std::string& text)
    {
        if (!driver().tap(field))
            return false;
        for (char c : text) {
            if (!driver().typeText(std::string(1, c)))
                return false;
            runMainUntilIdle();
        }
        return true;
    }

    std::unique_ptr<sandbox::RealNameRole> realName_;
};

} // namespace campustest
