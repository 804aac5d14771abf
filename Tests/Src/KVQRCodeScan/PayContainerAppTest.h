#pragma once

#include "Tests/Src/Balance/MoneyTestSupport.h"

#include "Src/KVQRCodeScan/Controller/PayCodeContainerCommonViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace paycodetest {

// The money movements' app test, with the roads to the pay container that the home's "付款码" opens.
class PayContainerAppTest : public moneytest::MoneyAppTest {
protected:
    // The container on top of the home tab; none while another page is there.
    std::shared_ptr<PayCodeContainerCommonViewController> payContainer() const
    {
        return std::dynamic_pointer_cast<PayCodeContainerCommonViewController>(
            homeNavigation()->topViewController());
    }
    // Launched, the demo user signed in, the home's "付款码" tapped: the container once it asks with
    // `prompt` (the six-digit sheet's title, or the long password's prompt); none, with a failure, when
    // the tap missed or the prompt did not come.
    std::shared_ptr<PayCodeContainerCommonViewController> openPayContainerAsking(const std::string& prompt)
    {
        if (!tapPayCodeSignedIn())
            return nullptr;
        if (!waitForText(prompt)) {
            ADD_FAILURE() << "no \"" << prompt << "\"\n" << driver().describeScreen();
            return nullptr;
        }
        return payContainer();
    }
    // The same road, the container once it is `ready` (30 s at most); none, with a failure, otherwise.
    std::shared_ptr<PayCodeContainerCommonViewController> openPayContainerUntil(
        const std::function<bool(PayCodeContainerCommonViewController&)>& ready)
    {
        if (!tapPayCodeSignedIn())
            return nullptr;
        std::shared_ptr<PayCodeContainerCommonViewController> container;
        if (!runMainUntil(
                [&] {
                    container = payContainer();
                    return container && ready(*container);
                },
                30)) {
            ADD_FAILURE() << "the pay container did not get ready\n" << driver().describeScreen();
            return nullptr;
        }
        return container;
    }

private:
    bool tapPayCodeSignedIn()
    {
        launchApp();
        signInDemo();
        settle();
        if (driver().tap(driver().findByAccessibilityId("home.payCode")))
            return true;
        ADD_FAILURE() << "the home's \"付款码\" was not hit\n" << driver().describeScreen();
        return false;
    }
};

} // namespace paycodetest
