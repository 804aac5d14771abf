#pragma once

#include "Tests/VAZUdoVAD/Kit/WQKitTest.h"
#include "Tests/VAZUdoVAD/PaymentTestSupport.h"

#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQSampleCashierController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSubmitPaysMode.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQContaintViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Order/WQOutOrder.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySMSValidationViewController.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/NavigationController.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace cashiertest {

constexpr const char* kInitPath = "showNewCashier/sdkShowNewCashierAndCoupons.do";
constexpr const char* kSubmitPath = "pays/submitPays.do";

// A 2.0 reply of the payment server.
inline platform::Value okReply(platform::Value data)
{
    return platform::Value::dictionary(
        { { "responseCode", "0000" }, { "responseMsg", "成功" }, { "responseData", std::move(data) } });
}

inline platform::Value refusal(const std::string& code, const std::string& message)
{
    return platform::Value::dictionary({ { "responseCode", code }, { "responseMsg", message } });
}

inline platform::Value payMode(
    const std::string& name, bool usable, const std::string& fen, bool checked = false)
{
    return platform::Value::dictionary({ { "name", name }, { "payTypeCode", "QAV_BALANCE" },
        { "payChannelCode", "BALANCE" }, { "providerCode", "QAV" }, { "rcsCode", "R1" },
        { "isUsable", usable }, { "isChecked", checked }, { "finalPayAmount", fen } });
}

// Cashier data of an activated account; security scheme 0 unless told otherwise.
inline platform::Value cashierData(platform::Value modes, platform::Value security = {})
{
    if (security.isNull())
        security = platform::Value::dictionary({ { "isReqPaymentPwd", true }, { "isOpenPhonePwd", true } });
    return platform::Value::dictionary({ { "payModeStamp", std::move(modes) },
        { "qavAccountUserInfoList",
            platform::Value::array(
                { platform::Value::dictionary({ { "isActivate", true }, { "memberId", "M1" } }) }) },
        { "orderInfo", platform::Value::dictionary({ { "payOrderId", "P100" }, { "totalFee", "1234" } }) },
        { "security", std::move(security) } });
}

// The sandbox over HTTPS and a phone screen whose key window shows the caller's page in a navigation
// controller; orders go to the cashier opening through the real description.
class CashierSandboxTest : public paymenttest::PaymentSandboxTest {
protected:
    void SetUp() override
    {
        PaymentSandboxTest::SetUp();
        platform::testing::UIDriver::resetUI();
        platform::Bundle::setMainPath(WALLET_RESOURCES_DIR);
        auto& screen = platform::ui::Screen::mainScreen();
        screen.setBoundsSize({ 375, 667 });
        screen.setScale(2);
        screen.setUserInterfaceIdiom(platform::ui::UserInterfaceIdiom::Phone);
        platform::ui::Application::shared().setStatusBarOrientation(
            platform::ui::InterfaceOrientation::Portrait);
        driver_ = std::make_unique<platform::testing::UIDriver>(environment());
        window_ = platform::ui::ApplicationWindow::create(screen.bounds());
        caller_ = WQKitCallerPage::create();
        navigation_ = platform::ui::NavigationController::create(caller_);
        window_->setRootViewController(navigation_);
        window_->makeKeyAndVisible();
        runMainUntilIdle();
    }

    void TearDown() override
    {
        platform::ui::AlertView::removeAll();
        WQDataCenter::sharedInstance().resetForTesting();
        window_.reset();
        navigation_.reset();
        caller_.reset();
        runMainUntilIdle();
        driver_.reset();
        platform::testing::UIDriver::resetUI();
        platform::Bundle::setMainPath("");
        PaymentSandboxTest::TearDown();
    }

    std::string description()
    {
        KVMPayRequest request;
        request.setMerchantAppId("A0001");
        request.setOrderString("merchant-signed-order");
        return WQOutOrder(request).description();
    }

    // Hands an order to the opening and waits until the cashier data has been answered and shown.
    void open(long kind = 0)
    {
        WQPayPortal::submitOrder(description(), kind, caller_);
        waitForTheCashier(kind);
    }
    // Until the cashier's data of that kind has been asked for and answered, and the cashier has slid in.
    void waitForTheCashier(long kind)
    {
        const std::string path = WQNetWorkClient::cashierInitPath(kind);
        ASSERT_TRUE(
            runMainUntil([&] { return !sandbox::PaymentServer::receivedTexts(store(), path).empty(); }));
        runMainUntilIdle();
        driver().advance(1);
    }

    // The demo account on the payment server and an unpaid merchant order of it; the order is handed
    // to the opening by its pay order id (kind 4).
    void openDemoOrder(const std::string& payOrderId, long long totalFen, bool sixDigits = true,
        const std::function<void(sandbox::PaymentCashier::Account&, sandbox::PaymentCashier::Order&)>& adjust
        = {})
    {
        startDemoOrder(payOrderId, totalFen, sixDigits, adjust);
        waitForTheCashier(4);
    }
    // The same up to the order handed to the payment component: the cashier asks for its data.
    void startDemoOrder(const std::string& payOrderId, long long totalFen, bool sixDigits = true,
        const std::function<void(sandbox::PaymentCashier::Account&, sandbox::PaymentCashier::Order&)>& adjust
        = {})
    {
        demo_ = sandbox::LoginRole::paymentAccount(sandbox::LoginRole::demoAccount());
        // A verified payer, not an advanced one like the demo user: the real-name refusals and the
        // account categories have a level above it.
        demo_.realName = "1";
        demo_.openPhonePwd = sixDigits;
        sandbox::PaymentCashier::Order order;
        order.payOrderId = payOrderId;
        order.merchantOrderId = "M-" + payOrderId;
        order.alias = demo_.alias;
        order.totalFen = totalFen;
        if (adjust)
            adjust(demo_, order);
        ASSERT_TRUE(sandbox::PaymentCashier::seedAccount(store(), demo_));
        ASSERT_TRUE(sandbox::PaymentCashier::createOrder(store(), order));
        KVMPayRequest request;
        request.setMerchantAppId("A0001");
        request.setPayOrderId(payOrderId);
        request.setShowCashierType(4);
        VAZUdoVAD::submitOrderRequest(request, caller_);
    }

    // The open cashier closed and `page` shown in its place, in a navigation controller of its own.
    std::shared_ptr<platform::ui::NavigationController> showInPlaceOfCashier(
        const std::shared_ptr<platform::ui::ViewController>& page)
    {
        if (wq_popupViewController(*caller_))
            wq_dismissPopupViewController(*caller_);
        navigation_->dismissViewControllerAnimated(false);
        runMainUntilIdle();
        auto nav = WQBaseNavgationController::create(page);
        navigation_->presentViewController(nav, false);
        runMainUntilIdle();
        driver().advance(0.5);
        return nav;
    }

    // The page the component presented, over the caller's navigation or over the caller itself; none
    // while nothing is presented.
    std::shared_ptr<platform::ui::ViewController> presentedPage()
    {
        auto page = navigation_->presentedViewController();
        return page ? page : caller_->presentedViewController();
    }
    // That page as the navigation controller the component's flows present; none otherwise.
    std::shared_ptr<platform::ui::NavigationController> presentedNavigation()
    {
        return std::dynamic_pointer_cast<platform::ui::NavigationController>(presentedPage());
    }
    // The page of type Page on top of that navigation; none otherwise.
    template <class Page> std::shared_ptr<Page> presentedTop()
    {
        auto nav = presentedNavigation();
        return nav ? std::dynamic_pointer_cast<Page>(nav->topViewController()) : nullptr;
    }
    // The 2.0 cashier in the popup over the caller; none while it is not up.
    std::shared_ptr<WQSampleCashierController> cashier()
    {
        auto c = std::dynamic_pointer_cast<WQContaintViewController>(wq_popupViewController(*caller_));
        return c ? std::dynamic_pointer_cast<WQSampleCashierController>(c->rootViewController()) : nullptr;
    }

    // The demo account's order, whose card's bank wants a code, paid with that card: the cashier open,
    // the card chosen, "确认支付" tapped and the six digits typed.
    void payWithCardThatWantsSms(const std::string& payOrderId, long long totalFen)
    {
        using sandbox::PaymentCashier;
        openDemoOrder(payOrderId, totalFen, true, [](PaymentCashier::Account& account, auto&) {
            for (auto& card : account.cards)
                card.needsSms = true;
        });
        auto page = cashier();
        ASSERT_TRUE(page);
        auto& modes = WQDataCenter::sharedInstance().cashierInitModel()->payModeStamp();
        long cardIndex = -1;
        for (long i = 0; i < static_cast<long>(modes.size()); ++i) {
            if (modes[i]->payTypeCode() == std::optional<std::string>(PaymentCashier::kQuickPayTypeCode))
                cardIndex = i;
            modes[i]->setIsChecked(false);
        }
        ASSERT_GE(cardIndex, 0);
        page->setDefaultPayModeWith(cardIndex, false);
        ASSERT_TRUE(driver().tapText("确认支付"));
        driver().advance(1);
        ASSERT_TRUE(driver().typeText(sandbox::LoginRole::demoAccount().simplePayPassword));
        driver().advance(0.15);
    }

    // What the signing form sends for a new card on an order of 26.00 by quick pay, and the SMS page it
    // opens on the answer (not shown yet); no page, with a failure, when the SMS was not answered.
    struct SigningSms {
        std::shared_ptr<WQPaySMSValidationViewController> page;
        platform::Value payModes;
        platform::Value reply;
    };
    SigningSms signingSmsForNewCard(const std::string& payOrderId)
    {
        using platform::Value;
        WQDataCenter::sharedInstance().setIsFirstQuikpay(false);
        const Value card
            = Value::dictionary({ { "cardNo", "6222021234567890" }, { "cellPhone", "13922223333" },
                { "bankRescId", "102" }, { "fullName", "张三" }, { "credentialsNo", "110101199001011234" } });
        SigningSms signing;
        signing.payModes = Value::array({ Value::dictionary(
            { { "payTypeCode", sandbox::PaymentCashier::kQuickPayTypeCode }, { "payMoney", 2600LL } }) });
        Value reply;
        WQNetWorkClient::doSendSmsWithParameters(
            Value::dictionary({ { "payOrderId", payOrderId }, { "orderType", "" },
                { "smsType", "signQuickPay" }, { "payMode", signing.payModes }, { "bankCardInfo", card } }),
            [&](const Value& record) { reply = record; },
            [&](const std::string&, const std::optional<std::string>&) { reply = Value("failed"); });
        if (!runMainUntil([&] { return !reply.isNull(); })) {
            ADD_FAILURE() << "the signing SMS was not answered";
            return signing;
        }
        if (!reply.isDictionary()) {
            ADD_FAILURE() << "the signing SMS failed: " << reply.toJSON();
            return signing;
        }
        signing.reply = reply;
        auto page = WQPaySMSValidationViewController::create();
        page->setValidationType(1);
        page->setPayModel(std::string(WQPaySMSValidationViewController::kSignQuickPay));
        page->setInstallments(1);
        page->setPaysModel(std::make_shared<WQSubmitPaysMode>(Value::dictionary({ { "smsInfo", reply } })));
        page->setSmsPaymodeList(signing.payModes.arrayItems());
        page->setBankSigningInfoDic(card);
        signing.page = page;
        return signing;
    }

    // Advances the clock through a paid cashier's check mark, its pause and the popup's exit; true
    // once the cashier has closed itself. A success page left running holds itself until it reports.
    bool paidCashierCloses()
    {
        for (int i = 0; i < 8 && wq_popupViewController(*caller_); ++i) {
            driver().advance(0.5);
            runMainUntilIdle();
        }
        return !wq_popupViewController(*caller_);
    }

    platform::Value lastSubmission()
    {
        auto texts = sandbox::PaymentServer::receivedTexts(store(), kSubmitPath);
        if (texts.empty())
            return {};
        return platform::Value::fromJSON(texts.back()).value_or(platform::Value());
    }

    static std::string outputPath(const std::string& name)
    {
        std::filesystem::create_directories(WALLET_TEST_OUTPUT_DIR);
        return std::string(WALLET_TEST_OUTPUT_DIR) + "/" + name;
    }

    platform::testing::UIDriver& driver() { return *driver_; }

    sandbox::PaymentCashier::Account demo_;
    std::unique_ptr<platform::testing::UIDriver> driver_;
    std::shared_ptr<platform::ui::ApplicationWindow> window_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
    std::shared_ptr<WQKitCallerPage> caller_;
};

} // namespace cashiertest
