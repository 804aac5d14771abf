/*
 * Drives the pages that follow a paid order against the sandbox cashier: the amount shown, the way
 * out through "完成", and the branch that "马上设置" or "下一步" takes. The fixture opens a demo order,
 * clears the cashier away and writes the account and payment values into the shared WQDataCenter,
 * where the pages under test find them. That state has to be in place before a page is created and
 * shown in a navigation controller of its own. The tests then tap by visible text and read the
 * result from the navigation stack, the caller's finished list and the requests the sandbox
 * received.
 */
#include "Tests/VAZUdoVAD/Cashier/CashierTestSupport.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQActiveAcountViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMQavAccountUserInfoList.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQNoActivationPaySuccessViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPayBindingPhoneViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySMSValidationViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySuccessfulViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

#include <gtest/gtest.h>

using platform::Value;
using sandbox::PaymentCashier;
using sandbox::PaymentServer;

namespace {

// Both helpers work on the caller and navigation controller of the base fixture. paidOrder comes
// before show, because it dismisses whatever navigation_ is presenting.
class PaySuccessPagesTest : public cashiertest::CashierSandboxTest {
protected:
    // A paid 2.0 order's state as the SMS page leaves it: the amount, the signing's phone and the
    // account's kind; the cashier is out of the way.
    void paidOrder(const std::string& id, int aliasType, bool bound, const std::string& userName,
        const std::string& retainedPhone)
    {
        openDemoOrder(id, 2050);
        if (wq_popupViewController(*caller_))
            wq_dismissPopupViewController(*caller_);
        navigation_->dismissViewControllerAnimated(false);
        // Work queued by opening and closing the cashier runs here, ahead of the writes to the
        // shared data center below.
        runMainUntilIdle();
        auto& center = WQDataCenter::sharedInstance();
        auto account = center.cashierInitModel()->qavAccountUserInfo();
        // A failed ASSERT leaves this helper but not the test that called it, so the page would
        // then be shown on an account that was not set up.
        ASSERT_TRUE(account);
        account->setAliasType(aliasType);
        account->setIsBindPhone(bound);
        account->setUserName(userName);
        center.setSignQuickPay_retainPhoneNum(retainedPhone);
        // The amount is text in fen: "2050" is what the pages show as 20.50元.
        center.setPayMoney(std::string("2050"));
    }

    // Returns the new navigation controller so that a test can follow the pages pushed on it;
    // navigation_ itself only presents it.
    std::shared_ptr<platform::ui::NavigationController> show(
        const std::shared_ptr<platform::ui::ViewController>& page)
    {
        auto nav = WQBaseNavgationController::create(page);
        navigation_->presentViewController(nav, false);
        runMainUntilIdle();
        driver().advance(0.5);
        return nav;
    }
};

TEST_F(PaySuccessPagesTest, TheSuccessPageShowsTheAmountAndItsDoneReportsThePaidOrder)
{
    paidOrder("PS1", 2, true, "13955556666", "");
    auto page = WQPaySuccessfulViewController::create();
    show(page);
    EXPECT_EQ(page->amountLabel()->text(), "成功支付20.50元");
    EXPECT_TRUE(driver().findByText("普 路 摩"));
    ASSERT_TRUE(driver().tapText("完成"));
    driver().advance(1);
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_EQ(caller_->finished[0]->payOrderID(), "PS1");
    EXPECT_FALSE(navigation_->presentedViewController());
}

// With a phone as the user name, a bound account or a matching signing phone leads straight to
// activation, and otherwise a code goes to the user name's phone. With a mail name there is no
// phone to send to, so an unbound account is asked for one. A visitor stays on the page.
TEST_F(PaySuccessPagesTest, SettingUpGoesOnByTheAccountsKind)
{
    struct Case {
        const char* name;
        int aliasType;
        bool bound;
        const char* retained;
        const char* expected; // "activation", "sms", "binding", "none"
        std::optional<std::string> phone;
    };
    // The second and third rows differ in the retained phone alone: "139 5555 6666" equals the
    // user name once its blanks are dropped, while "139 2222 3333" does not. In the third row the
    // code still goes to 13955556666, the user name, and not to the signing's phone.
    const std::vector<Case> cases = {
        { "phone name, bound", 2, true, "", "activation", std::string("13955556666") },
        { "phone name, the signing's phone", 2, false, "139 5555 6666", "activation",
            std::string("13955556666") },
        { "phone name, another phone", 2, false, "139 2222 3333", "sms", std::string("13955556666") },
        { "phone name, no phone", 2, false, "", "sms", std::string("13955556666") },
        { "mail name, bound", 1, true, "", "activation", std::nullopt },
        { "mail name, unbound", 1, false, "", "binding", std::nullopt },
        { "visitor", 3, false, "", "none", std::nullopt },
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The running index gives each row its own order, PS20 to PS26, since all rows share one
        // fixture and one store.
        paidOrder("PS2" + std::to_string(index++), c.aliasType, c.bound,
            c.aliasType == 1 ? "payer@example.com" : "13955556666", c.retained);
        auto page = WQNoActivationPaySuccessViewController::create();
        auto nav = show(page);
        EXPECT_EQ(page->amountLabel()->text(), "成功支付20.50元");
        EXPECT_TRUE(driver().findByText(WQNoActivationPaySuccessViewController::kNote));
        // The two "sms" rows run before "mail name, bound", so activation is checked against the
        // count before the tap and not against zero.
        const auto sentBefore
            = PaymentServer::receivedTexts(store(), PaymentCashier::kSendBindCodePath).size();
        ASSERT_TRUE(driver().tapText("马上设置"));
        // The result is ignored on purpose: in the visitor row the stack stays at one page and the
        // wait runs out, which the size check below then confirms.
        runMainUntil([&] { return nav->viewControllers().size() > 1; });
        runMainUntilIdle();
        driver().advance(1);
        const std::string expected = c.expected;
        if (expected == "none") {
            EXPECT_EQ(nav->viewControllers().size(), 1u);
        } else if (expected == "activation") {
            auto activation
                = std::dynamic_pointer_cast<WQActiveAcountViewController>(nav->topViewController());
            ASSERT_TRUE(activation);
            EXPECT_EQ(activation->willBeBindPhone(), c.phone);
            EXPECT_EQ(
                PaymentServer::receivedTexts(store(), PaymentCashier::kSendBindCodePath).size(), sentBefore)
                << "no code for a confirmed phone";
        } else if (expected == "sms") {
            auto sms = std::dynamic_pointer_cast<WQPaySMSValidationViewController>(nav->topViewController());
            ASSERT_TRUE(sms);
            EXPECT_EQ(sms->validationType(), 2);
            EXPECT_EQ(sms->phoneNum(), c.phone);
            // Dereferencing the phone relies on the "sms" rows having one; a new row of that kind
            // needs it too.
            EXPECT_TRUE(PaymentCashier::latestSmsCode(store(), *c.phone, PaymentCashier::kBindSmsScene));
        } else {
            EXPECT_TRUE(std::dynamic_pointer_cast<WQPayBindingPhoneViewController>(nav->topViewController()));
        }
        EXPECT_TRUE(caller_->finished.empty()) << "the order ends later";
        navigation_->dismissViewControllerAnimated(false);
        runMainUntilIdle();
    }
}

TEST_F(PaySuccessPagesTest, TheBindingPageTakesTheSigningsPhoneAsConfirmedAndSendsACodeToAnotherOne)
{
    // A mail name on an unbound account, with the signing's phone retained in its 3-4-4 grouping.
    paidOrder("PS3", 1, false, "payer@example.com", "139 2222 3333");
    auto binding = WQPayBindingPhoneViewController::create();
    auto nav = show(binding);
    EXPECT_EQ(binding->phoneNumTextField()->text(), "139 2222 3333") << "filled with the signing's phone";
    ASSERT_TRUE(driver().tapText("下一步"));
    driver().advance(1);
    auto activation = std::dynamic_pointer_cast<WQActiveAcountViewController>(nav->topViewController());
    ASSERT_TRUE(activation);
    EXPECT_EQ(activation->willBeBindPhone(), std::optional<std::string>("13922223333"));
    EXPECT_TRUE(PaymentServer::receivedTexts(store(), PaymentCashier::kSendBindCodePath).empty());
    // Going back reveals the same binding page, so the second half tests a changed number on a
    // page that has already been used once.
    nav->popViewControllerAnimated(false);
    runMainUntilIdle();

    // The prefilled number is cleared first, so that the typed digits are the whole content.
    // 13977778888 differs from the retained phone and so has to be confirmed by a code.
    binding->phoneNumTextField()->setText("");
    ASSERT_TRUE(driver().tap(binding->phoneNumTextField()));
    ASSERT_TRUE(driver().typeText("13977778888"));
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapText("下一步"));
    ASSERT_TRUE(runMainUntil([&] {
        return std::dynamic_pointer_cast<WQPaySMSValidationViewController>(nav->topViewController())
            != nullptr;
    }));
    auto sms = std::dynamic_pointer_cast<WQPaySMSValidationViewController>(nav->topViewController());
    EXPECT_EQ(sms->phoneNum(), std::optional<std::string>("13977778888"));
    // The number to bind is also left in the shared data center, not just on the SMS page.
    EXPECT_EQ(WQDataCenter::sharedInstance().bingdingPhoneNum(), std::optional<std::string>("13977778888"));
    EXPECT_TRUE(PaymentCashier::latestSmsCode(store(), "13977778888", PaymentCashier::kBindSmsScene));
}

} // namespace
