// The cashier's success mark and logo loading view as layers on the manual clock.

#include "Tests/VAZUdoVAD/Kit/WQKitTest.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQPaySuccessHintView.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQSafeMountView.h"

#include "Platform/Graphics/Image.h"
#include "Platform/UI/GradientLayer.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/ShapeLayer.h"
#include "Platform/UI/TextLayer.h"

#include <gtest/gtest.h>

namespace {

using platform::gfx::Rect;
namespace ui = platform::ui;

class CashierMarkLayerTest : public WQKitTest { };

double wqMarkNumber(const ui::ContentLayer& layer, const char* keyPath)
{
    return std::get<double>(layer.presentationValue(keyPath));
}

platform::gfx::Color wqMarkPixel(const platform::gfx::Image& image, double x, double y)
{
    return image.colorAtPixel(static_cast<int>(x * image.scale()), static_cast<int>(y * image.scale()));
}

struct WQMarkInstant {
    double at; // seconds after the start
    int step;
    std::size_t layers;
    double discScale, discOpacity, markOpacity, textOpacity;
    const char* text;
};

TEST_F(CashierMarkLayerTest, TheSuccessMarkPlaysItsThreeStepsOnTheLayers)
{
    auto hint = WQPaySuccessHintView::createPaySuccessHintView();
    int completions = 0;
    hint->setCompletion([&] { ++completions; });
    EXPECT_TRUE(hint->layer().sublayers().empty()) << "made, not yet shown";
    // Ease-in at half the time is 0.31536 through: the scales' fourth stretch (0.5 to 0.6).
    const double eased = 0.315357;
    const WQMarkInstant instants[] = {
        { 0, 1, 1, 0.2, 0, 1, 1, "" },
        { 0.5, 1, 1, 0.5 + (eased - 0.3) / 0.1 * 0.1, eased, 1, 1, "" },
        { 1.0, 2, 2, 1, 1, 0, 1, "" }, // the disc stays as its model: whole and opaque
        { 1.25, 2, 2, 1, 1, eased, 1, "" },
        { 1.5, 3, 3, 1, 1, 1, 0, "支付成功" },
        { 1.75, 3, 3, 1, 1, 1, eased, "支付成功" },
        { 2.0, 0, 3, 1, 1, 1, 1, "支付成功" },
    };
    hint->startAnimation();
    double start = platform::Clock::current().monotonic();
    for (auto& i : instants) {
        driver().advance(i.at - (platform::Clock::current().monotonic() - start));
        SCOPED_TRACE(i.at);
        EXPECT_EQ(hint->currentStep(), i.step);
        EXPECT_EQ(hint->isRuning(), i.step != 0);
        EXPECT_EQ(hint->layer().sublayers().size(), i.layers);
        EXPECT_NEAR(wqMarkNumber(*hint->roundLayer(), "transform.scale"), i.discScale, 1e-4);
        EXPECT_NEAR(wqMarkNumber(*hint->roundLayer(), "opacity"), i.discOpacity, 1e-4);
        EXPECT_NEAR(wqMarkNumber(*hint->checkMarkLayer(), "opacity"), i.markOpacity, 1e-4);
        EXPECT_NEAR(wqMarkNumber(*hint->textLayer(), "opacity"), i.textOpacity, 1e-4);
        EXPECT_EQ(hint->displayedText(), i.text);
        if (i.at == 0.5) {
            const auto* group = hint->roundLayer()->animationForKey(WQPaySuccessHintView::kStepOneName);
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->name, "step1animGroup");
            EXPECT_EQ(group->animations.size(), 2u);
        }
    }
    EXPECT_EQ(completions, 1);
    driver().advance(5);
    EXPECT_EQ(completions, 1) << "once per run";
}

TEST_F(CashierMarkLayerTest, TheSuccessMarkDrawsTheDiscTheMarkAndTheText)
{
    auto stage = ui::View::create(Rect(0, 0, 100, 110));
    stage->setBackgroundColor(platform::gfx::Color::whiteColor());
    auto hint = WQPaySuccessHintView::createPaySuccessHintView();
    hint->setFrame(Rect(15, 10, 70, 90));
    stage->addSubview(hint);
    hint->startAnimation();
    driver().advance(0.7);
    auto growing = ui::Renderer::snapshot(*stage, 2);
    ASSERT_TRUE(ui::Renderer::savePNG(*stage, outputPath("cashier-success-mark-growing.png")));
    driver().advance(1.5);
    auto done = ui::Renderer::snapshot(*stage, 2);
    ASSERT_TRUE(ui::Renderer::savePNG(*stage, outputPath("cashier-success-mark-done.png")));

    const auto green = platform::gfx::Color(0, 202 / 255.0, 116 / 255.0, 1).argb();
    // Growing: the disc's middle shows, faded, its rim not yet.
    EXPECT_NE(wqMarkPixel(*growing, 50, 13).argb(), green);
    EXPECT_GT(wqMarkPixel(*growing, 50, 40).green(), wqMarkPixel(*growing, 50, 40).red());
    // Done: the whole disc, centred on the view, the white mark on it and the dark text under it.
    EXPECT_EQ(wqMarkPixel(*done, 50, 13).argb(), green);
    EXPECT_EQ(wqMarkPixel(*done, 22, 40).argb(), green);
    EXPECT_EQ(wqMarkPixel(*done, 78, 40).argb(), green);
    EXPECT_EQ(wqMarkPixel(*done, 50, 72).argb(), 0xFFFFFFFFu) << "under the disc";
    double darkest = 1;
    for (double x = 20; x < 80; x += 0.5)
        for (double y = 88; y < 108; y += 0.5)
            darkest = std::min(darkest, wqMarkPixel(*done, x, y).red());
    EXPECT_LT(darkest, 0.4) << "the text is drawn";
    int light = 0;
    for (double x = 36; x < 64; x += 1)
        for (double y = 28; y < 52; y += 1)
            light += wqMarkPixel(*done, x, y).red() > 0.8 ? 1 : 0;
    EXPECT_GT(light, 20) << "the check mark shows on the disc";
}

TEST_F(CashierMarkLayerTest, AMarkReleasedWhileRunningCompletesNothing)
{
    int completions = 0;
    {
        auto hint = WQPaySuccessHintView::createPaySuccessHintView();
        hint->setCompletion([&] { ++completions; });
        hint->startAnimation();
        driver().advance(1.2);
    }
    driver().advance(3);
    EXPECT_EQ(completions, 0);
}

TEST_F(CashierMarkLayerTest, TheLogoBarSweepsItsGradientAndRestsGrey)
{
    auto stage = ui::View::create(Rect(0, 0, 80, 80));
    stage->setBackgroundColor(platform::gfx::Color(0, 0, 0, 1));
    auto mount = WQSafeMountView::create(Rect(0, 0, 80, 80));
    stage->addSubview(mount);
    const auto& bar = mount->slideLayer();
    EXPECT_EQ(bar->colors().size(), 2u);
    EXPECT_EQ(bar->locations(), (std::vector<double> { 0, 0, 1 }));
    EXPECT_EQ(mount->loadingTextLayer()->string(), "特萨罗普路摩");

    mount->startAnimation();
    EXPECT_EQ(bar->colors().size(), 4u);
    driver().advance(1.0);
    auto shown = std::get<std::vector<double>>(bar->presentationValue("locations"));
    const std::vector<double> half { 0.06, 0.375, 0.54, 0.552495, 1 };
    ASSERT_EQ(shown.size(), half.size());
    for (std::size_t i = 0; i < half.size(); ++i)
        EXPECT_NEAR(shown[i], half[i], 1e-6) << i;
    EXPECT_EQ(bar->animationForKey(WQSafeMountView::kSweepKey)->name, "onestep");
    auto sweeping = ui::Renderer::snapshot(*stage, 2);
    ASSERT_TRUE(ui::Renderer::savePNG(*stage, outputPath("cashier-logo-sweep.png")));
    const double barY = bar->frame().origin.y + 1;
    auto left = wqMarkPixel(*sweeping, 20, barY);
    auto right = wqMarkPixel(*sweeping, 76, barY);
    EXPECT_GT(left.blue(), 0.8) << "blue where the light has passed";
    EXPECT_NEAR(right.blue(), 0.251, 0.02) << "grey ahead of it";

    driver().advance(1.0);
    EXPECT_EQ(bar->colors().size(), 2u) << "resting between sweeps";
    EXPECT_TRUE(bar->animationKeys().empty());
    auto resting = ui::Renderer::snapshot(*stage, 2);
    EXPECT_NEAR(wqMarkPixel(*resting, 20, barY).blue(), 0.251, 0.02);
    driver().advance(0.5);
    EXPECT_EQ(mount->sweepCount(), 2);
    EXPECT_EQ(bar->colors().size(), 4u);
    mount->stopAnimation();
    EXPECT_TRUE(bar->animationKeys().empty());
    EXPECT_EQ(bar->colors().size(), 2u);
    driver().advance(5);
    EXPECT_EQ(mount->sweepCount(), 2);
}

} // namespace
