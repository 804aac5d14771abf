#include "KVCommonLibs/KVShared/Tip/BBTipView.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

#include "KVSharedTest.h"

namespace {

class BBTipViewTest : public KVSharedTest {
protected:
    void SetUp() override
    {
        KVSharedTest::SetUp();
        window_ = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
        host_ = platform::ui::View::create(window_->bounds());
        host_->setBackgroundColor(platform::gfx::Color::whiteColor());
        window_->addSubview(host_);
        window_->makeKeyAndVisible();
    }
    void TearDown() override
    {
        host_.reset();
        window_.reset();
        KVSharedTest::TearDown();
    }
    static std::string lines(int n)
    {
        std::string text = "第1行";
        for (int i = 2; i <= n; i++)
            text += "\n第" + std::to_string(i) + "行";
        return text;
    }
    std::shared_ptr<platform::ui::ApplicationWindow> window_;
    std::shared_ptr<platform::ui::View> host_;
};

TEST_F(BBTipViewTest, ShowTimeFollowsTheLineCount)
{
    struct Case {
        int lines;
        double showTime;
    };
    for (Case c : { Case { 1, 3 }, Case { 2, 5 }, Case { 3, 8 }, Case { 4, 12 }, Case { 5, 0 } }) {
        auto tip = BBTipView::initWithView(host_, lines(c.lines), 100);
        EXPECT_EQ(tip->showTime(), c.showTime) << c.lines << " lines";
    }
    // A long text wraps by character within 260 points.
    double one = BBTipView::heightWithMessage("短");
    EXPECT_GT(one, 10);
    EXPECT_GT(BBTipView::heightWithMessage(std::string(200, 'w')), 2 * one);
}

TEST_F(BBTipViewTest, ShowsOverItsHostFadesInAndHidesAfterItsTime)
{
    auto tip = BBTipView::initWithView(host_, "余额不足", 120);
    EXPECT_EQ(tip->frame(), host_->bounds());
    EXPECT_TRUE(tip->dimBackground());
    tip->show();
    EXPECT_EQ(tip->superview(), host_);
    EXPECT_TRUE(platform::RunLoop::main().hasTimer(tip->dlgTimer()));
    advance(0.4);
    EXPECT_DOUBLE_EQ(tip->alpha(), 1);
    tip->layoutIfNeeded();
    double m = BBTipView::heightWithMessage("余额不足");
    EXPECT_EQ(tip->label()->frame(), platform::gfx::Rect(30, 125, 260, m + 20));
    EXPECT_EQ(tip->label()->text(), "余额不足");
    EXPECT_EQ(tip->label()->superview(), tip);
    EXPECT_TRUE(driver().saveScreenshot(outputPath("kvshared_bbtip.png")));
    advance(2.5); // 2.9 s in
    EXPECT_EQ(tip->superview(), host_);
    advance(0.35); // the timer at 3 s, then the 0.2 s fade
    EXPECT_FALSE(tip->superview());
    EXPECT_EQ(tip->dlgTimer(), 0u);
}

TEST_F(BBTipViewTest, DismissWithoutAnimationGoesAtOnceAndCancelsTheTimer)
{
    auto tip = BBTipView::initWithView(host_, "请稍后再试", 120);
    tip->show();
    platform::TimerId timer = tip->dlgTimer();
    tip->dismiss(false);
    EXPECT_FALSE(tip->superview());
    EXPECT_FALSE(platform::RunLoop::main().hasTimer(timer));

    // A touch dismisses with the fade.
    tip->show();
    advance(0.5);
    EXPECT_TRUE(driver().tap(tip));
    EXPECT_EQ(tip->superview(), host_);
    advance(0.3);
    EXPECT_FALSE(tip->superview());
}

TEST_F(BBTipViewTest, FiveLinesHideRightAwayUnlessTheCallerSetsATime)
{
    auto tip = BBTipView::initWithView(host_, lines(5), 40);
    tip->show();
    advance(0.3);
    EXPECT_FALSE(tip->superview());
    tip->setShowTime(4);
    tip->show();
    advance(3.5);
    EXPECT_EQ(tip->superview(), host_);
    advance(1);
    EXPECT_FALSE(tip->superview());
}

TEST_F(BBTipViewTest, NoHostShowsNothingAndAReleasedTipCancelsItsTimer)
{
    auto orphan = BBTipView::initWithView(nullptr, "无处显示", 0);
    orphan->show();
    EXPECT_FALSE(orphan->superview());
    EXPECT_EQ(orphan->dlgTimer(), 0u);

    auto tip = BBTipView::initWithView(host_, "一会儿就走", 0);
    tip->show();
    platform::TimerId timer = tip->dlgTimer();
    tip->removeFromSuperview();
    std::weak_ptr<BBTipView> watch = tip;
    tip.reset();
    runMainUntilIdle();
    advance(0.5); // let the fade-in's hold on the tip go
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(platform::RunLoop::main().hasTimer(timer));
}

} // namespace
