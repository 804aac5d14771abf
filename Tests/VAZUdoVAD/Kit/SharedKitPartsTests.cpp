#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQMessageToastView.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVMessageToastView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Loading/WQActivityView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Loading/WQProgressingV2View.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Loading/WQProgressingView.h"

#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

#include "WQKitTest.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class SharedKitPartsTest : public WQKitTest { };

// The two cashiers' help cards share their frame, their rule on what may load and "完成"'s states; only
// the normal blue of "完成" is each card's own.
TEST_F(SharedKitPartsTest, BothHelpCardsLoadOnlyWebAddressesAndDrawDoneInTheirOwnBlue)
{
    auto legacy = QAVMessageToastView::create("/html/remind/bankMobile.html");
    auto v2 = WQMessageToastView::initWithURL(WQMessageToastView::kHelpPath);
    EXPECT_EQ(legacy->url(), WQStaticPageBaseURL() + "/html/remind/bankMobile.html");
    EXPECT_EQ(v2->url(), WQStaticPageBaseURL() + "/html/remind/MobileMsg.html");

    struct Case {
        const char* address;
        bool loads;
    };
    const Case cases[]
        = { { "https://example.test/help.html", true }, { "http://example.test/help.html", true },
              { "file:///etc/hosts", false }, { "ftp://example.test/help.html", false },
              { "kvmpaypwd://wallet/passcode", false }, { "wss://example.test/help", false } };
    auto web = ui::WebView::create(gfx::Rect(0, 0, 10, 10));
    const gfx::Color grey(0.8, 0.8, 0.8, 1);
    struct Card {
        WQSmsHelpCard* card;
        gfx::Color blue;
    };
    const Card cards[] = { { legacy.get(), gfx::Color(35 / 255.0, 130 / 255.0, 1, 1) },
        { v2.get(), gfx::Color(0.2, 0.6, 1.0, 1) } };
    for (const auto& [card, blue] : cards) {
        for (const auto& c : cases) {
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
        EXPECT_EQ(done->titleColorForState(ui::ControlStateHighlighted), std::optional<gfx::Color>(grey));
        EXPECT_EQ(done->titleColorForState(ui::ControlStateDisabled), std::optional<gfx::Color>(grey));
        int dismissed = 0;
        card->setDismissBlock([&dismissed] { ++dismissed; });
        card->dismissView();
        EXPECT_EQ(dismissed, 1) << card->url();
    }
}

// The loading views share their label and spinner slots: a setter replaces the subview, and the
// spinner's start and stop act on whichever spinner is in the slot.
TEST_F(SharedKitPartsTest, EveryLoadingViewReplacesItsLabelAndSpinnerInPlace)
{
    const std::shared_ptr<WQLoadingContentView> views[] = { WQActivityView::initWithFrame(),
        WQProgressingView::initWithFrame(), WQProgressingV2View::initWithFrame() };
    for (const auto& view : views) {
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
        view->startActivityViewAnimating();
        EXPECT_TRUE(spinner->isAnimating());
        view->stopActivityViewAnimating();
        EXPECT_FALSE(spinner->isAnimating());

        view->setActivityView(nullptr);
        view->startActivityViewAnimating(); // nothing to start: no effect, no crash
        EXPECT_FALSE(view->activityView());
        EXPECT_FALSE(spinner->superview());
    }
}

} // namespace
