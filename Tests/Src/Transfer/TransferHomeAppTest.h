#pragma once

#include "Tests/Src/Balance/MoneyTestSupport.h"

#include "Src/Transfer/Controller/TransferAccountsHomepageViewController.h"

namespace transfertest {

// The money app test with the road a user takes to the transfers: the home grid's "转账", the login
// page it brings up, the transfer home.
class TransferHomeAppTest : public moneytest::MoneyAppTest {
protected:
    // Launched, "转账" tapped, the demo user signed in, and the transfer home on top, settled.
    void reachTransferHome()
    {
        launchApp();
        EXPECT_TRUE(tapHomeTile("转账"));
        signInThroughLoginPage();
        EXPECT_TRUE(runMainUntil(
            [&] { return topClass(homeNavigation()) == TransferAccountsHomepageViewController::kClassName; },
            60))
            << driver().describeScreen();
        settle();
    }
};

} // namespace transfertest
