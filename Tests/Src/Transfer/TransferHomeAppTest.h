#pragma once

#include "Tests/Src/Balance/MoneyTestSupport.h"

#include "Sandbox/Backend/Transfer/CardTransferRole.h"
#include "Src/Transfer/Controller/TransferAccountsHomepageViewController.h"

namespace transfertest {

// The money app test with the road a user takes to the transfers: the home grid's "转账", the login
// page it brings up, the transfer home.
class TransferHomeAppTest : public moneytest::MoneyAppTest {
protected:
    void SetUp() override
    {
        MoneyAppTest::SetUp();
        // The transfer home's recent payees, of both kinds, are the card transfer role's.
        sandbox::CardTransferRole::install(apptest::appServer(), apptest::appEnvelope());
    }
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
