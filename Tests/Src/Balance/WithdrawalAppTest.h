#pragma once

#include "Tests/Src/Application/MineTabRoads.h"
#include "Tests/Src/Balance/MoneyTestSupport.h"

#include "Src/Balance/Controller/KVBanlanceViewController.h"
#include "Src/Balance/Controller/KVTakeCashViewController.h"

#include <memory>

namespace moneytest {

// The money app with the way to the withdrawal form that the withdrawal and card-adding flows start from.
class WithdrawalAppTest : public MoneyAppTest {
protected:
    // The account tab, the balance row, the sign-in, the balance page, "提现", the form loaded.
    std::shared_ptr<KVTakeCashViewController> openWithdrawal()
    {
        launchApp();
        EXPECT_TRUE(minetab::openTab(driver())) << driver().describeScreen();
        EXPECT_TRUE(minetab::tapBalanceRow(driver())) << driver().describeScreen();
        signInThroughLoginPage();
        navigation_ = selectedNavigation();
        EXPECT_TRUE(
            runMainUntil([&] { return topClass(navigation_) == KVBanlanceViewController::kClassName; }, 60))
            << driver().describeScreen();
        settle();
        EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("balance.takeCash")))
            << driver().describeScreen();
        auto page = std::dynamic_pointer_cast<KVTakeCashViewController>(navigation_->topViewController());
        EXPECT_TRUE(page) << driver().describeScreen();
        if (!page)
            return nullptr;
        EXPECT_TRUE(runMainUntil([&] { return page->rootView() != nullptr; }, 60))
            << driver().describeScreen();
        settle();
        return page;
    }

    std::shared_ptr<platform::ui::NavigationController> navigation_;
};

} // namespace moneytest
