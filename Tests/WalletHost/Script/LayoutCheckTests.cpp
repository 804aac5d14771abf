#include "Apps/WalletHost/WalletHostLayoutCheck.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace platform::ui;
namespace gfx = platform::gfx;

// A page on the 320-point screen with a white view and one grey bar, so it is never one flat colour.
class LayoutCheckTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        platform::testing::UIDriver::resetUI();
        driver = std::make_unique<platform::testing::UIDriver>(environment());
        page = ViewController::create();
        window = ApplicationWindow::create(Screen::mainScreen().bounds());
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        page->view()->setBackgroundColor(gfx::Color::whiteColor());
        auto bar = View::create({ { 0, 400 }, { 320, 20 } });
        bar->setBackgroundColor(gfx::Color::colorWithWhite(0.8));
        page->view()->addSubview(bar);
        driver->runUntilIdle();
    }
    void TearDown() override
    {
        driver.reset();
        platform::testing::UIDriver::resetUI();
        PlatformTest::TearDown();
    }
    // The findings as "rule: text", in the order found.
    std::vector<std::string> findings()
    {
        std::vector<std::string> out;
        for (const auto& finding : walletHostLayoutFindings(*driver, "page"))
            out.push_back(finding.rule + ": " + finding.text);
        return out;
    }

    std::unique_ptr<platform::testing::UIDriver> driver;
    std::shared_ptr<ViewController> page;
    std::shared_ptr<ApplicationWindow> window;
};

constexpr const char* kLongLine = "这一行说明文字很长很长"; // 11 characters of 15 points: 165 points

std::shared_ptr<Label> layoutLabel(const gfx::Rect& frame, const std::string& text)
{
    auto label = Label::create(frame);
    label->setFont(gfx::Font::systemFontOfSize(15));
    label->setText(text);
    return label;
}

// A strip across the screen at the height y, holding a line that runs from x = 200 past the right edge.
std::shared_ptr<View> stripWithLongLine(double y)
{
    auto strip = View::create({ { 0, y }, { 320, 30 } });
    strip->addSubview(layoutLabel({ { 200, 5 }, { 170, 20 } }, kLongLine));
    return strip;
}

// Each case puts views on the page; what a person sees is a finding, what no one can see is not.
TEST_F(LayoutCheckTest, JudgesWhatShowsAndLetsOffWhatNoOneCanSee)
{
    struct Case {
        const char* name;
        std::function<void(View& root)> build;
        std::vector<std::string> expected;
    };
    const std::string past = std::string("past the screen: ") + kLongLine;
    const std::vector<Case> cases {
        { "a line running over the right edge", [](View& root) { root.addSubview(stripWithLongLine(100)); },
            { past } },
        { "a caption wider than its label",
            [](View& root) {
                root.addSubview(layoutLabel({ { 20, 100 }, { 40, 20 } }, "通讯录"));
            },
            { "text cut: 通讯录" } },
        { "an icon drawn over its caption",
            [](View& root) {
                root.addSubview(layoutLabel({ { 20, 100 }, { 60, 20 } }, "付款码"));
                auto icon = ImageView::create({ { 20, 95 }, { 30, 30 } });
                icon->setImage(gfx::Image::imageWithColor(gfx::Color::blackColor(), { 30, 30 }));
                root.addSubview(icon);
            },
            { "overlap: 付款码" } },
        { "the line inside a hidden strip",
            [](View& root) {
                auto strip = stripWithLongLine(100);
                strip->setHidden(true);
                root.addSubview(strip);
            },
            {} },
        { "the line inside a transparent strip",
            [](View& root) {
                auto strip = stripWithLongLine(100);
                strip->setAlpha(0);
                root.addSubview(strip);
            },
            {} },
        { "lines wholly beside the screen (a pager's other pages)",
            [](View& root) {
                root.addSubview(layoutLabel({ { 330, 100 }, { 170, 20 } }, kLongLine));
                // Its label's frame reaches onto the screen; its text does not.
                auto page = View::create({ { -110, 140 }, { 120, 30 } });
                page->addSubview(layoutLabel({ { 0, 5 }, { 120, 20 } }, "未参与的"));
                root.addSubview(page);
            },
            {} },
        { "the line clipped by its strip at the screen's edge",
            [](View& root) {
                auto strip = stripWithLongLine(100);
                strip->setClipsToBounds(true);
                root.addSubview(strip);
            },
            {} },
        { "a clipping strip wider than the screen lets the line run past it",
            [](View& root) {
                auto strip = stripWithLongLine(100);
                strip->setFrame({ { 0, 100 }, { 400, 30 } });
                strip->setClipsToBounds(true);
                root.addSubview(strip);
            },
            { past } },
        { "lines under an opaque sheet drawn over them",
            [](View& root) {
                root.addSubview(stripWithLongLine(100));
                root.addSubview(layoutLabel({ { 20, 140 }, { 40, 20 } }, "通讯录"));
                auto sheet = View::create({ { 0, 64 }, { 320, 200 } });
                sheet->setBackgroundColor(gfx::Color::whiteColor());
                root.addSubview(sheet);
            },
            {} },
        { "a clear sheet over the lines hides nothing",
            [](View& root) {
                root.addSubview(stripWithLongLine(100));
                auto sheet = View::create({ { 0, 64 }, { 320, 200 } });
                sheet->setBackgroundColor(gfx::Color::clearColor());
                root.addSubview(sheet);
            },
            { past } },
        { "a sheet covering only part of the line hides nothing",
            [](View& root) {
                root.addSubview(stripWithLongLine(100));
                auto sheet = View::create({ { 0, 64 }, { 250, 200 } });
                sheet->setBackgroundColor(gfx::Color::whiteColor());
                root.addSubview(sheet);
            },
            { past } },
        { "an opaque view under the line hides nothing",
            [](View& root) {
                auto sheet = View::create({ { 0, 64 }, { 320, 200 } });
                sheet->setBackgroundColor(gfx::Color::whiteColor());
                root.addSubview(sheet);
                root.addSubview(stripWithLongLine(100));
            },
            { past } },
    };
    for (const auto& c : cases) {
        auto root = View::create(page->view()->bounds());
        page->view()->addSubview(root);
        c.build(*root);
        driver->runUntilIdle();
        EXPECT_EQ(findings(), c.expected) << c.name;
        root->removeFromSuperview();
    }
}

// A strip sliding in (a page pushed, an alert popping up) is judged where it comes to rest, not on
// the way there.
TEST_F(LayoutCheckTest, AMovingViewIsJudgedWhereItComesToRest)
{
    auto strip = stripWithLongLine(100);
    strip->setFrame({ { -320, 100 }, { 320, 30 } });
    page->view()->addSubview(strip);
    View::animateWithDuration(0.3, [strip] { strip->setFrame({ { 0, 100 }, { 320, 30 } }); });
    EXPECT_TRUE(findings().empty());
    driver->advance(0.5);
    EXPECT_EQ(findings(), std::vector<std::string> { std::string("past the screen: ") + kLongLine });
}

} // namespace
