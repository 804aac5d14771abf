#pragma once

#include "Tests/Src/Balance/MoneyTestSupport.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+MD5.h"
#include "Platform/UI/Label.h"
#include "Sandbox/Backend/Coupon/CouponRole.h"
#include "Sandbox/Backend/Fund/FundRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"

#include <functional>
#include <gtest/gtest.h>

namespace fundtest {

// The real app against the sandbox's money roles with the fund role, its demo holding (the first
// company's fund, 1,000.00, as pay fund) and the reward handlers; the home grid offers "朔月".
class FundAppTest : public moneytest::MoneyAppTest {
protected:
    void SetUp() override
    {
        MoneyAppTest::SetUp();
        if (HasFatalFailure())
            return;
        auto& server = apptest::appServer();
        sandbox::FundRole::install(server, apptest::appEnvelope(), apptest::appLoginRole());
        ASSERT_TRUE(sandbox::FundRole::seedDemo(store(), demo().loginName));
        sandbox::HomePageRole::clearIcons(server, "floatbox");
        sandbox::HomePageRole::clearIcons(server, "homepage");
        for (const auto& [name, code] : std::vector<std::pair<const char*, const char*>> {
                 { "朔月", "shy" }, { "转账", "zz" }, { "全部应用", "more" } })
            ASSERT_TRUE(sandbox::HomePageRole::addIcon(server, { "homepage", "", code, name }));
    }

    static long long holding(const std::string& company = "1")
    {
        return sandbox::FundRole::holdingFen(store(), demo().loginName, company);
    }

    // The fields of the last request to a path, opened as the back end opens them.
    platform::Value openedFields(const char* path)
    {
        auto request = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, path);
        if (!request)
            return {};
        return apptest::appEnvelope().openData(*request).value_or(platform::Value());
    }
    std::optional<sandbox::SandboxRequest> lastRequest(const char* path)
    {
        return apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, path);
    }

    // Pays the opening cashier with the six digits and waits until `paid`.
    void payInCashier(const std::function<bool()>& paid)
    {
        ASSERT_TRUE(runMainUntil([&] { return driver().findByText("普路摩收银台") != nullptr; }, 60))
            << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
        ASSERT_TRUE(driver().tapText("确认支付")) << driver().describeScreen();
        advance(1);
        ASSERT_TRUE(driver().findByText("输入支付密码")) << driver().describeScreen();
        ASSERT_TRUE(driver().typeText(demo().simplePayPassword));
        advance(0.15);
        ASSERT_TRUE(runMainUntil(paid, 60));
        runMainUntilIdle();
        settle();
    }
    // Types into the field with that accessibility id.
    void typeInto(const std::string& id, const std::string& text)
    {
        auto target = driver().findByAccessibilityId(id);
        ASSERT_TRUE(target) << id << "\n" << driver().describeScreen();
        auto hit = driver().tapAt(platform::testing::UIDriver::screenCenter(*target));
        ASSERT_TRUE(hit && (hit == target || hit->isDescendantOfView(target.get())))
            << id << " hit " << (hit ? hit->accessibilityIdentifier() + " " + typeid(*hit).name() : "nothing")
            << "\n"
            << driver().describeScreen();
        runMainUntilIdle();
        ASSERT_TRUE(driver().typeText(text)) << id;
        runMainUntilIdle();
        // The keyboard's "完成" bar puts it away, so the buttons under it can be reached.
        ASSERT_TRUE(driver().tapText("完成")) << driver().describeScreen();
        runMainUntilIdle();
        settle(2);
    }
    std::string labelText(const std::string& id)
    {
        auto view = std::dynamic_pointer_cast<platform::ui::Label>(driver().findByAccessibilityId(id));
        return view ? view->text() : std::string("<no " + id + ">");
    }
    bool waitForTop(const std::shared_ptr<platform::ui::NavigationController>& navigation,
        const std::string& name, double seconds = 60)
    {
        return runMainUntil([&] { return topClass(navigation) == name; }, seconds);
    }
};

} // namespace fundtest
