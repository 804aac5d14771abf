#include "Platform/UI/ProgressHUD.h"

#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace platform::ui {
namespace {

class ProgressHUDTest : public testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        host_ = View::create({ 0, 0, 320, 568 });
    }
    std::shared_ptr<View> host_;
};

TEST_F(ProgressHUDTest, ModesShowTheirIndicatorAndTheBoxFollowsMarginAndOffsets)
{
    auto hud = ProgressHUD::showHUDAddedTo(host_, false);
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->frame(), host_->bounds());
    EXPECT_EQ(hud->alpha(), 1);
    hud->layoutIfNeeded();
    // The spinner (37 points) with 20 points around it, in the middle.
    EXPECT_FALSE(hud->indicator()->isHidden());
    EXPECT_TRUE(hud->indicator()->isAnimating());
    EXPECT_EQ(hud->box()->frame(), gfx::Rect(122, 246, 77, 77));

    hud->setMargin(10);
    hud->setYOffset(20);
    hud->setXOffset(-5);
    hud->layoutIfNeeded();
    EXPECT_EQ(hud->box()->frame().size, gfx::Size(57, 57));
    EXPECT_EQ(hud->box()->frame().origin,
        gfx::Point(std::round((320 - 57) / 2.0 - 5), std::round((568 - 57) / 2.0 + 20)));

    // Text only: no spinner, the details text wraps within the host less four margins.
    hud->setMode(ProgressHUD::Mode::Text);
    hud->setDetailsLabelText(std::string(200, 'w'));
    hud->layoutIfNeeded();
    EXPECT_TRUE(hud->indicator()->isHidden());
    EXPECT_FALSE(hud->indicator()->isAnimating());
    EXPECT_LE(hud->detailsLabel()->frame().size.width, 320 - 4 * 10);
    EXPECT_GT(hud->detailsLabel()->frame().size.height, 20);
    EXPECT_EQ(hud->box()->frame().size.width, hud->detailsLabel()->frame().size.width + 20);
    EXPECT_TRUE(hud->label()->isHidden());

    // A custom view stands in the indicator's place; leaving the mode hides it.
    auto custom = View::create({ 0, 0, 140, 80 });
    hud->setCustomView(custom);
    hud->setMode(ProgressHUD::Mode::CustomView);
    hud->setDetailsLabelText("");
    hud->setColor(gfx::Color::clearColor());
    hud->layoutIfNeeded();
    EXPECT_EQ(custom->superview(), hud->box());
    EXPECT_EQ(custom->frame(), gfx::Rect(10, 10, 140, 80));
    EXPECT_EQ(hud->box()->frame().size, gfx::Size(160, 100));
    EXPECT_TRUE(hud->box()->backgroundColor()->isClear());
    hud->setMode(ProgressHUD::Mode::Indeterminate);
    hud->layoutIfNeeded();
    EXPECT_TRUE(custom->isHidden());
}

TEST_F(ProgressHUDTest, FadesInAndOutOnTheClockAndRemovesItselfWithOneCompletion)
{
    auto hud = ProgressHUD::create(host_);
    host_->addSubview(hud);
    int completions = 0;
    hud->setCompletionBlock([&completions] { ++completions; });
    hud->show(true);
    EXPECT_TRUE(hud->isShowing());
    advance(ProgressHUD::FadeDuration);
    EXPECT_EQ(hud->alpha(), 1);

    // Without remove-on-hide the overlay stays, hidden by its alpha.
    hud->hide(true);
    advance(0.1);
    EXPECT_EQ(completions, 0);
    advance(0.3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(hud->superview(), host_);
    EXPECT_EQ(hud->alpha(), 0);

    // A show during the fade-out keeps it, and its completion does not run for that hide.
    hud->setRemoveFromSuperViewOnHide(true);
    hud->show(false);
    hud->hide(true);
    advance(0.1);
    hud->show(true);
    advance(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(hud->superview(), host_);
    EXPECT_TRUE(hud->isShowing());

    hud->hide(false);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(hud->superview());
    // A second hide does nothing.
    hud->hide(false);
    EXPECT_EQ(completions, 2);
}

TEST_F(ProgressHUDTest, TimedHideWaitsItsDelayAndAShowCancelsIt)
{
    auto hud = ProgressHUD::showHUDAddedTo(host_, false);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(true, 2);
    EXPECT_TRUE(hud->hasPendingHide());
    advance(1.9);
    EXPECT_TRUE(hud->isShowing());
    advance(0.1);
    EXPECT_FALSE(hud->isShowing());
    advance(ProgressHUD::FadeDuration);
    EXPECT_FALSE(hud->superview());

    auto kept = ProgressHUD::showHUDAddedTo(host_, false);
    kept->hide(false, 1);
    kept->show(false);
    EXPECT_FALSE(kept->hasPendingHide());
    advance(5);
    EXPECT_TRUE(kept->isShowing());
    EXPECT_EQ(kept->superview(), host_);

    // A released overlay's timer finds nothing to hide.
    std::weak_ptr<ProgressHUD> gone;
    {
        auto lone = ProgressHUD::create(host_);
        lone->show(false);
        lone->hide(false, 1);
        gone = lone;
    }
    EXPECT_TRUE(gone.expired());
    advance(2);
}

TEST_F(ProgressHUDTest, HideAllTakesEveryOverlayOfTheHostAndOnlyThose)
{
    auto first = ProgressHUD::showHUDAddedTo(host_, false);
    auto second = ProgressHUD::showHUDAddedTo(host_, false);
    auto plain = View::create();
    host_->addSubview(plain);
    auto other = View::create({ 0, 0, 100, 100 });
    auto elsewhere = ProgressHUD::showHUDAddedTo(other, false);

    EXPECT_EQ(ProgressHUD::HUDForView(*host_), second);
    EXPECT_EQ(ProgressHUD::allHUDsForView(*host_).size(), 2u);
    EXPECT_EQ(ProgressHUD::hideAllHUDsForView(*host_, true), 2);
    advance(ProgressHUD::FadeDuration);
    EXPECT_FALSE(first->superview());
    EXPECT_FALSE(second->superview());
    EXPECT_EQ(plain->superview(), host_);
    EXPECT_EQ(elsewhere->superview(), other);
    EXPECT_EQ(ProgressHUD::hideAllHUDsForView(*host_, false), 0);
    EXPECT_FALSE(ProgressHUD::hideHUDForView(*host_, false));
    EXPECT_TRUE(ProgressHUD::hideHUDForView(*other, false));
    EXPECT_FALSE(elsewhere->superview());
    EXPECT_FALSE(ProgressHUD::showHUDAddedTo(nullptr, false));
}

TEST_F(ProgressHUDTest, CoversTheHostSoThePageBelowTakesNoTouches)
{
    auto hud = ProgressHUD::showHUDAddedTo(host_, false);
    auto hit = host_->hitTest({ 10, 10 }, nullptr);
    EXPECT_EQ(hit, hud);
}

TEST_F(ProgressHUDTest, AnOverlayOnANavigationViewStaysAboveItsBarWhilePagesStayBelow)
{
    auto root = ViewController::create();
    auto nav = NavigationController::create(root);
    auto navView = nav->view();
    navView->setFrame({ 0, 0, 320, 568 });
    auto hud = ProgressHUD::showHUDAddedTo(navView, false);
    auto pushed = ViewController::create();
    nav->pushViewController(pushed, false);
    navView->setNeedsLayout();
    navView->layoutIfNeeded();
    auto indexOf = [&navView](const std::shared_ptr<View>& view) {
        const auto& subviews = navView->subviews();
        return std::find(subviews.begin(), subviews.end(), view) - subviews.begin();
    };
    EXPECT_GT(indexOf(hud), indexOf(nav->navigationBar()));
    EXPECT_LT(indexOf(pushed->view()), indexOf(nav->navigationBar()));
    EXPECT_EQ(navView->hitTest({ 10, 30 }, nullptr), hud);
}

} // namespace
} // namespace platform::ui
