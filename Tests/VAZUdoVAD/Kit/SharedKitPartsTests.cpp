/*
 * Runs the same checks over sibling classes of the payment component, so that parts they have in
 * common cannot drift apart. Help cards, loading views and forgotten-password jumps are each put
 * in a table and driven through one loop, with only the real differences, such as a colour, kept
 * as table data. The jumps read the cashier model from the shared WQDataCenter and the installed
 * schemes from the shared application, so both are set before each call and cleared at the end.
 */
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQMessageToastView.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVMessageToastView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Legacy/QAVPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Loading/WQActivityView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Loading/WQProgressingV2View.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Loading/WQProgressingView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransCommon.h"

#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

#include "WQKitTest.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

class SharedKitPartsTest : public WQKitTest { };

// The two cashiers' help cards share their frame, their rule on what may load and "完成"'s states; only
// the normal blue of "完成" is each card's own.
TEST_F(SharedKitPartsTest, BothHelpCardsLoadOnlyWebAddressesAndDrawDoneInTheirOwnBlue)
{
    // The legacy card is given its path by the caller, the other one uses its class constant; both
    // must put the static page base in front of it.
    auto legacy = QAVMessageToastView::create("/html/remind/bankMobile.html");
    auto v2 = WQMessageToastView::initWithURL(WQMessageToastView::kHelpPath);
    EXPECT_EQ(legacy->url(), WQStaticPageBaseURL() + "/html/remind/bankMobile.html");
    EXPECT_EQ(v2->url(), WQStaticPageBaseURL() + "/html/remind/MobileMsg.html");

    struct Case {
        const char* address;
        bool loads;
    };
    // Only http and https may load. The refused rows include the wallet's own scheme and a secure
    // socket address, so a test for a secure connection or a known app would not be enough.
    const Case cases[]
        = { { "https://example.test/help.html", true }, { "http://example.test/help.html", true },
              { "file:///etc/hosts", false }, { "ftp://example.test/help.html", false },
              { "kvmpaypwd://wallet/passcode", false }, { "wss://example.test/help", false } };
    // Needed only to fill the delegate call's first argument; the address in the request decides
    // the answer.
    auto web = ui::WebView::create(gfx::Rect(0, 0, 10, 10));
    const gfx::Color grey(0.8, 0.8, 0.8, 1);
    struct Card {
        // A plain pointer that owns nothing: legacy and v2 above keep the cards alive for the
        // whole test.
        WQSmsHelpCard* card;
        gfx::Color blue;
    };
    const Card cards[] = { { legacy.get(), gfx::Color(35 / 255.0, 130 / 255.0, 1, 1) },
        { v2.get(), gfx::Color(0.2, 0.6, 1.0, 1) } };
    for (const auto& [card, blue] : cards) {
        for (const auto& c : cases) {
            // Parsing is asserted first, so a refusal below is the card's decision and not the
            // result of an address that could not be read.
            auto url = net::URL::parse(c.address);
            ASSERT_TRUE(url) << c.address;
            EXPECT_EQ(card->shouldStartLoadWithRequest(
                          *web, net::URLRequest(*url), ui::WebViewDelegate::NavigationType::LinkClicked),
                c.loads)
                << card->url() << " " << c.address;
        }
        EXPECT_EQ(card->navTitleLable()->text(), "收不到验证码?");
        auto done = card->complexButton();
        EXPECT_EQ(done->titleForState(ui::ControlStateNormal), std::optional<std::string>("完成"));
        EXPECT_EQ(done->titleColorForState(ui::ControlStateNormal), std::optional<gfx::Color>(blue))
            << card->url();
        // Highlighted and disabled share one grey on both cards; a card may differ from the other
        // only in its normal colour.
        EXPECT_EQ(done->titleColorForState(ui::ControlStateHighlighted), std::optional<gfx::Color>(grey));
        EXPECT_EQ(done->titleColorForState(ui::ControlStateDisabled), std::optional<gfx::Color>(grey));
        int dismissed = 0;
        card->setDismissBlock([&dismissed] { ++dismissed; });
        // The block must have run by the time dismissView returns, since no clock step follows.
        // The card was never put on a screen, so dismissing must work without that too.
        card->dismissView();
        EXPECT_EQ(dismissed, 1) << card->url();
    }
}

// The loading views share their label and spinner slots: a setter replaces the subview, and the
// spinner's start and stop act on whichever spinner is in the slot.
TEST_F(SharedKitPartsTest, EveryLoadingViewReplacesItsLabelAndSpinnerInPlace)
{
    // Held through the common base class, so the loop exercises one interface on three kinds of
    // view.
    const std::shared_ptr<WQLoadingContentView> views[] = { WQActivityView::initWithFrame(),
        WQProgressingView::initWithFrame(), WQProgressingV2View::initWithFrame() };
    for (const auto& view : views) {
        // The original parts are kept here because the setters drop them from the view; without
        // these pointers their removal could not be checked.
        auto oldLabel = view->messageTitle();
        auto oldSpinner = view->activityView();
        ASSERT_TRUE(oldLabel);
        ASSERT_TRUE(oldSpinner);
        EXPECT_EQ(oldLabel->superview(), view);
        EXPECT_EQ(oldSpinner->superview(), view);

        auto label = ui::Label::create();
        view->setMessageTitle(label);
        EXPECT_EQ(view->messageTitle(), label);
        EXPECT_EQ(label->superview(), view);
        EXPECT_FALSE(oldLabel->superview()) << "the old label leaves the view";

        auto spinner = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
        view->setActivityView(spinner);
        EXPECT_EQ(spinner->superview(), view);
        EXPECT_FALSE(oldSpinner->superview()) << "the old spinner leaves the view";
        // Acts on the new spinner, which shows that start and stop look the slot up at each call
        // instead of holding on to the first one.
        view->startActivityViewAnimating();
        EXPECT_TRUE(spinner->isAnimating());
        view->stopActivityViewAnimating();
        EXPECT_FALSE(spinner->isAnimating());

        // An empty slot is allowed: the old spinner leaves the view and nothing takes its place.
        view->setActivityView(nullptr);
        view->startActivityViewAnimating(); // nothing to start: no effect, no crash
        EXPECT_FALSE(view->activityView());
        EXPECT_FALSE(spinner->superview());
    }
}

// The legacy and the transfer cashier's forgotten-password jumps are one: the wallet app's page for the
// cashier's scheme, or the alert whose button opens the App Store page.
TEST_F(SharedKitPartsTest, BothForgottenPasswordJumpsOpenTheWalletAppOrAskToInstallIt)
{
    auto sixDigits = cashierModel(1);
    ASSERT_EQ(sixDigits->currentViewScheme(), 0);
    // Has the payment password flag but not isOpenPhonePwd, which cashierModel sets. That gives
    // view scheme 1, the complex password, instead of 0.
    auto complex = std::make_shared<WQMCashierInitModel>(
        Value::dictionary({ { "security", Value::dictionary({ { "isReqPaymentPwd", true } }) } }));
    ASSERT_EQ(complex->currentViewScheme(), 1);
    struct Case {
        std::shared_ptr<WQMCashierInitModel> model;
        bool installed;
        const char* opened; // null: the alert instead
    };
    // The model picks the passcode type in the address: scheme 0 gives sample, scheme 1 gives
    // complex, and having no model counts as complex. Without the installed app the model no
    // longer matters and nothing is opened directly.
    const Case cases[] = { { sixDigits, true, "kvmpaypwd://?passcodetype=sample" },
        { complex, true, "kvmpaypwd://?passcodetype=complex" },
        { nullptr, true, "kvmpaypwd://?passcodetype=complex" }, { sixDigits, false, nullptr } };
    // The legacy jump takes no page, the transfer one is given the caller's. Wrapping both in the
    // same signature lets one table cover them.
    const std::function<void()> jumps[] = { [] { QAVPayCommon::forgetPasscodeHandel(); },
        [this] { WQTransCommon::forgetPasscodeHandel(*caller_); } };
    auto& application = ui::Application::shared();
    auto& dataCenter = WQDataCenter::sharedInstance();
    for (const auto& jump : jumps) {
        for (const auto& c : cases) {
            dataCenter.setCashierInitModel(c.model);
            application.setInstalledSchemes(
                c.installed ? std::set<std::string> { "kvmpaypwd" } : std::set<std::string> {});
            // The list of opened addresses keeps growing over all rounds, so each one is measured
            // against the count just before its jump.
            const auto openedBefore = application.openedURLs().size();
            jump();
            runMainUntilIdle();
            if (c.opened) {
                ASSERT_EQ(application.openedURLs().size(), openedBefore + 1) << c.opened;
                EXPECT_EQ(application.openedURLs().back(), c.opened);
                EXPECT_TRUE(ui::AlertView::visibleAlerts().empty()) << c.opened;
                continue;
            }
            EXPECT_EQ(application.openedURLs().size(), openedBefore) << "no wallet app to open";
            auto alerts = ui::AlertView::visibleAlerts();
            ASSERT_EQ(alerts.size(), 1u);
            // The tag is how an alert of this kind is told apart, so both cashiers have to set the
            // same one.
            EXPECT_EQ(alerts[0]->tag(), WQDataCenter::kAppStoreAlertTag);
            EXPECT_EQ(alerts[0]->title(), "提示");
            EXPECT_EQ(alerts[0]->message(), "您尚未安装普路摩钱包，安装后继续操作");
            ASSERT_TRUE(driver().tapAlertButton("确定"));
            // The clock has to move for the alert to go away; left on screen, it would be counted
            // in the next round.
            driver().advance(1);
            ASSERT_EQ(application.openedURLs().size(), openedBefore + 1);
            EXPECT_EQ(application.openedURLs().back(), WQDataCenter::appStoreURL());
            EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
        }
    }
    // Both objects are shared by the whole process, so the schemes and the model are cleared for
    // whatever runs next.
    application.setInstalledSchemes({});
    dataCenter.setCashierInitModel(nullptr);
}

} // namespace
