#include "VAZUdoVAD/VAZUdoVAD/Share/Loading/WQActivityView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Loading/WQLoadingOverlays.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Loading/WQProgressingV2View.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Loading/WQProgressingView.h"

#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ProgressHUD.h"

#include "WQKitTest.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class LoadingViewsTest : public WQKitTest { };

TEST_F(LoadingViewsTest, TheSecurityCheckViewStacksLogoTextAndSpinner)
{
    auto view = WQActivityView::initWithFrame({ 0, 0, 300, 300 });
    EXPECT_EQ(view->frame(), gfx::Rect(0, 0, 140, 80));
    EXPECT_EQ(view->logoView()->center(), gfx::Point(70, 10));
    EXPECT_EQ(view->logoView()->bounds().size, gfx::Size(79, 22));
    EXPECT_TRUE(std::static_pointer_cast<ui::ImageView>(view->logoView())->image());
    EXPECT_EQ(view->messageTitle()->center(), gfx::Point(70, 41));
    EXPECT_EQ(view->messageTitle()->text(), "正在安全检测...");
    EXPECT_EQ(view->messageTitle()->textColor(), gfx::Color::whiteColor());
    EXPECT_EQ(view->activityView()->center(), gfx::Point(70, 71));
    EXPECT_TRUE(view->activityView()->isAnimating());

    // Stopping hides the spinner; starting shows it again.
    view->stopActivityViewAnimating();
    EXPECT_TRUE(view->activityView()->isHidden());
    view->startActivityViewAnimating();
    EXPECT_FALSE(view->activityView()->isHidden());
    EXPECT_TRUE(view->activityView()->isAnimating());
}

TEST_F(LoadingViewsTest, ThePaymentResultViewIsOneLine)
{
    auto view = WQProgressingView::initWithFrame({ 0, 0, 10, 10 });
    EXPECT_EQ(view->frame(), gfx::Rect(0, 0, 110, 30));
    EXPECT_EQ(view->messageTitle()->frame(), gfx::Rect(10, 0, 110, 30));
    EXPECT_EQ(view->messageTitle()->text(), "支付结果处理中");
    EXPECT_EQ(view->activityView()->center(), gfx::Point(10, 15));
    EXPECT_EQ(view->activityView()->activityIndicatorViewStyle(), ui::ActivityIndicatorViewStyle::White);
}

TEST_F(LoadingViewsTest, TheV2ViewPutsItsOptionalTextTwoPointsBelowTheSpinner)
{
    auto view = WQProgressingV2View::initWithFrame();
    EXPECT_EQ(view->frame(), gfx::Rect(0, 0, 375, 32));
    view->layoutIfNeeded();
    gfx::Rect spinner = view->activityView()->frame();
    EXPECT_EQ(spinner.midX(), 187.5);
    EXPECT_EQ(spinner.origin.y, 0);
    EXPECT_EQ(view->messageTitle()->frame(), gfx::Rect());
    EXPECT_EQ(view->activityView()->activityIndicatorViewStyle(), ui::ActivityIndicatorViewStyle::Gray);

    view->messageTitle()->setText("正在校验");
    view->setNeedsLayout();
    view->layoutIfNeeded();
    gfx::Rect label = view->messageTitle()->frame();
    EXPECT_GT(label.size.width, 0);
    EXPECT_EQ(label.origin.y, spinner.maxY() + 2);
    EXPECT_DOUBLE_EQ(label.midX(), 187.5);
    EXPECT_EQ(view->messageTitle()->font().pointSize(), 10);
}

TEST_F(LoadingViewsTest, WaitingOverlaysShowTheirViewUntilHidden)
{
    auto host = caller_->view();
    auto check = wqShowSafetyCheckOverlay(host);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->superview(), host);
    EXPECT_EQ(check->mode(), ui::ProgressHUD::Mode::CustomView);
    EXPECT_TRUE(std::dynamic_pointer_cast<WQActivityView>(check->customView()));
    driver().advance(ui::ProgressHUD::FadeDuration);
    EXPECT_TRUE(driver().findByText("正在安全检测..."));

    auto result = wqShowProgressingOverlay(host);
    EXPECT_EQ(result->margin(), 10);
    EXPECT_TRUE(std::dynamic_pointer_cast<WQProgressingView>(result->customView()));
    wqHideOverlays(host);
    driver().advance(ui::ProgressHUD::FadeDuration);
    EXPECT_FALSE(check->superview());
    EXPECT_FALSE(result->superview());
    EXPECT_FALSE(wqShowSafetyCheckOverlay(nullptr));
}

} // namespace
