// The Mine tab's views on their own: the analysis page's segment and its sliding underline, the ring
// chart's data and sweep, the head row's level texts and avatar address, the asset pages' hosts, the
// pig footer under the list.

#include "Platform/Testing/PlatformTest.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ShapeLayer.h"
#include "Src/Assets/Model/AssetsWebHosts.h"
#include "Src/Assets/View/AssetsHeadTableViewCell.h"
#include "Src/Assets/View/KVHomeCollectionFooterView.h"
#include "Src/Assets/View/KVPieView.h"
#include "Src/Assets/View/PLMCustomSegment.h"

#include <gtest/gtest.h>

#include <variant>

namespace {

using platform::gfx::Color;

// These tests build the views directly, without launching the app, and read frames, fonts, layers
// and texts back from them. Tests that lay out or animate run on the platform fixture, whose clock
// they move by hand with advance and whose main queue they drain before reading a result. The
// static rules, such as level texts, avatar addresses and web hosts, need no fixture and mostly
// run from tables of cases. The recorder keeps the reported indexes in order and with repeats, so
// a test can tell a second report of the same index from none. The web host test works on shared
// static state and resets it before and after.
class SegmentRecorder : public PLMCustomSegmentDelegate {
public:
    void segmentDidSelectAtIndex(PLMCustomSegment&, long index) override { selections.push_back(index); }
    std::vector<long> selections;
};

using AssetsViewTest = platform::testing::PlatformTest;

TEST_F(AssetsViewTest, TheSegmentSharesTheWidthAndItsUnderlineFollowsEveryTap)
{
    auto segment = PLMCustomSegment::create();
    auto recorder = std::make_shared<SegmentRecorder>();
    segment->setDelegate(recorder);
    segment->setItems({ "资产分布", "收益分析" });
    // Fatal on purpose, as the lines below index buttons 0 and 1.
    ASSERT_EQ(segment->buttons().size(), 2u);
    EXPECT_DOUBLE_EQ(segment->buttons()[0]->frame().origin.x, 0);
    // No frame was given, so this is the segment's own width shared out: two buttons of 159, the
    // second starting where the first ends.
    EXPECT_DOUBLE_EQ(segment->buttons()[0]->frame().size.width, 159);
    EXPECT_DOUBLE_EQ(segment->buttons()[1]->frame().origin.x, 159);
    // The chosen title is set at 15 points and the other at 13, so setting the items has already
    // chosen the first.
    EXPECT_DOUBLE_EQ(segment->buttons()[0]->titleLabel()->font().pointSize(), 15);
    EXPECT_DOUBLE_EQ(segment->buttons()[1]->titleLabel()->font().pointSize(), 13);
    ASSERT_TRUE(segment->bottomLine());
    EXPECT_DOUBLE_EQ(segment->bottomLine()->frame().origin.x, 0);

    // The tap goes through the button's own action and not through setCurrentIndex, so the road
    // from button to delegate is covered too.
    segment->buttons()[1]->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
    // The clock is moved on and the queue drained so that the underline is read at rest.
    advance(0.5);
    runMainUntilIdle();
    EXPECT_EQ(segment->currentIndex(), 1);
    // Right after the separator at the second button's left edge.
    EXPECT_DOUBLE_EQ(segment->bottomLine()->frame().origin.x, 159.5);
    EXPECT_DOUBLE_EQ(segment->bottomLine()->frame().size.width, 159);
    EXPECT_DOUBLE_EQ(segment->buttons()[1]->titleLabel()->font().pointSize(), 15);
    EXPECT_DOUBLE_EQ(segment->buttons()[0]->titleLabel()->font().pointSize(), 13);

    // The chosen button again is still reported; back to the first moves the line home.
    segment->buttons()[1]->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
    segment->buttons()[0]->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
    advance(0.5);
    runMainUntilIdle();
    // The list starts with the first tap: the delegate was in place before setItems, yet choosing
    // the first item there was not reported.
    EXPECT_EQ(recorder->selections, (std::vector<long> { 1, 1, 0 }));
    EXPECT_DOUBLE_EQ(segment->bottomLine()->frame().origin.x, 0);

    // Out of range does nothing and tells nobody.
    segment->setCurrentIndex(2);
    // With two items the valid indexes are 0 and 1, so 2 and -1 lie just outside either end; the
    // count stays at the three taps.
    segment->setCurrentIndex(-1);
    EXPECT_EQ(recorder->selections.size(), 3u);
}

TEST_F(AssetsViewTest, TheRingTakesMatchingDataOnlyAndSweepsInOverASecond)
{
    auto pie = KVPieView::initWithFrame({ { 0, 0 }, { 180, 180 } }, 90, 24);
    // With the separators on, a value brings a gap entry along, so two values give four degrees
    // and four layers.
    pie->setIsShowSeperate(true);
    const Color a = Color::fromHex(0x3BD290);
    const Color b = Color::fromHex(0xFA8481);
    pie->setDataSource({ "1.00", "3.00" }, { a, b });
    EXPECT_EQ(pie->degreeArray().size(), 4u);
    EXPECT_EQ(pie->sliceLayers().size(), 4u);
    // The first value's colour stands at index 1, so a position in the degree arrays is not a
    // position in the data.
    EXPECT_EQ(pie->degreeColorArray()[1], a);

    // Counts that do not pair keep the chart.
    pie->setDataSource({ "1.00", "3.00", "5.00" }, { a, b });
    // Three values came with two colours; the whole call is dropped, not cut down to the two
    // pairs.
    EXPECT_EQ(pie->dataSource(), (std::vector<std::string> { "1.00", "3.00" }));

    // Nothing to show: one light grey ring.
    pie->setDataSource({}, {});
    ASSERT_EQ(pie->degreeArray().size(), 1u);
    // The separators are still on, but the empty ring gets no gap: one entry takes the full 360
    // degrees.
    EXPECT_DOUBLE_EQ(pie->degreeArray()[0], 360);
    EXPECT_EQ(pie->sliceLayers().size(), 1u);

    // The empty call above replaced the chart, so the data is set again before the sweep.
    pie->setDataSource({ "1.00", "3.00" }, { a, b });
    pie->startAnimation();
    // The sweep is a strokeEnd animation on a mask over the slices, so the slice layers themselves
    // are not what is read here.
    const auto& sweep = pie->gradientMask();
    ASSERT_TRUE(sweep->animationForKey("strokeEndAnimation"));
    advance(0.5);
    runMainUntilIdle();
    // The presentation value is the one in flight; std::get throws if the variant holds something
    // other than a double.
    const double halfway = std::get<double>(sweep->presentationValue("strokeEnd"));
    // The wide bounds leave the timing curve open and rule out just a sweep that has not begun or
    // is already over.
    EXPECT_GT(halfway, 0.05);
    EXPECT_LT(halfway, 0.95);
    advance(1);
    runMainUntilIdle();
    // By now 1.5 seconds have passed, more than the sweep takes, so the value must be exactly 1.
    EXPECT_DOUBLE_EQ(std::get<double>(sweep->presentationValue("strokeEnd")), 1);

    pie->setTitle("总资产", "14388.50");
    EXPECT_EQ(pie->titleLabel()->text(), "总资产");
    EXPECT_EQ(pie->subTitleLabel()->text(), "14388.50");
}

TEST(AssetsHeadTest, LevelTextsByActivationAndIdentity)
{
    struct Case {
        bool active;
        long flag;
        // Empty means that no level text is given at all, which differs from an empty string.
        std::optional<std::string> text;
    };
    // Activation is judged before identity: flag 3 gives the highest level when active, but an
    // inactive user with the same flag is shown as not activated. Flags outside 1 to 3, here 0 and
    // 7, give no text.
    const Case cases[] = {
        { false, 3, "未激活" },
        { true, 1, "未实名" },
        { true, 2, "初级实名" },
        { true, 3, "高级实名" },
        { true, 0, std::nullopt },
        { true, 7, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(AssetsHeadTableViewCell::levelText(c.active, c.flag), c.text) << c.active << " " << c.flag;
}

TEST(AssetsHeadTest, TheAvatarComesOnlyFromASecureAddress)
{
    struct Case {
        const char* faceUrl;
        const char* userImage;
        const char* shown;
    };
    // The address is chosen first and its scheme checked afterwards. An empty face address, or the
    // texts "(null)" and "null", falls back to the user image. An http face address counts as
    // present, so it gives an empty result even though the second address is https.
    const Case cases[] = {
        { "https://img.example/a.png", "https://img.example/b.png", "https://img.example/a.png" },
        { "", "https://img.example/b.png", "https://img.example/b.png" },
        { "(null)", "https://img.example/b.png", "https://img.example/b.png" },
        { "null", "", "" },
        { "http://img.example/a.png", "https://img.example/b.png", "" },
        { "", "file:///etc/passwd", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(AssetsHeadTableViewCell::avatarAddress(c.faceUrl, c.userImage), c.shown) << c.faceUrl;
}

TEST_F(AssetsViewTest, TheHeadShowsALongMaskedNameWholeBesideItsButtons)
{
    auto cell = AssetsHeadTableViewCell::create();
    cell->setFrame({ { 0, 0 }, { 320, 110 } });
    // The longest names the head meets: a masked e-mail name and a masked phone number.
    for (const char* name : { "pa***5@example.com", "wa***g@example.com.cn", "138******00" }) {
        cell->userNameLb()->setText(std::string(name));
        // The new text needs a layout pass before the frames and the fitted font are read, or they
        // would belong to the name before.
        cell->layoutIfNeeded();
        const auto& label = *cell->userNameLb();
        // Measured in the font the label ended up with, so a name may shrink to fit but may not be
        // cut off.
        const double needed = platform::gfx::TextLayout::sizeOfLine(name, label.fittedFont()).width;
        EXPECT_LE(needed, label.frame().size.width) << name;
        for (const auto& button : { cell->bankCardBtn(), cell->couponBtn() }) {
            EXPECT_FALSE(button->frame().intersects(label.frame())) << name;
            EXPECT_FALSE(button->frame().intersects(cell->userTypeLb()->frame())) << name;
            // The buttons must also end within the cell's height of 110.
            EXPECT_LE(button->frame().origin.y + button->frame().size.height, 110) << name;
        }
    }
}

TEST(AssetsWebHostsTest, OnlySecureBasesAndTheCrowdfundingFolder)
{
    // The bases are static and outlive a test, so the default is read after a reset.
    AssetsWebHosts::reset();
    const std::string before = AssetsWebHosts::baseURL(AssetsWebHosts::Insurance);
    // A refused base returns false and leaves the earlier one in place, for one host as for all of
    // them.
    EXPECT_FALSE(AssetsWebHosts::setBaseURL(AssetsWebHosts::Insurance, "http://content.example/"));
    EXPECT_FALSE(AssetsWebHosts::setAllBaseURLs("ftp://content.example"));
    EXPECT_EQ(AssetsWebHosts::baseURL(AssetsWebHosts::Insurance), before);

    // Given without a closing slash; the page addresses below still have exactly one between host
    // and path, and crowdfunding pages get the crowd folder in between.
    ASSERT_TRUE(AssetsWebHosts::setAllBaseURLs("https://content.example"));
    EXPECT_EQ(AssetsWebHosts::pageURL(AssetsWebHosts::Insurance, "m/mobile/myPolicyList.htm"),
        "https://content.example/m/mobile/myPolicyList.htm");
    EXPECT_EQ(AssetsWebHosts::pageURL(AssetsWebHosts::Crowdfunding, "?path=center,my-raise"),
        "https://content.example/crowd/?path=center,my-raise");
    AssetsWebHosts::reset();
    EXPECT_EQ(AssetsWebHosts::baseURL(AssetsWebHosts::Insurance), before);
}

TEST(HomeCollectionFooterTest, ThePigStandsInFrontOfTheCoinCentredOnTheWidth)
{
    struct Case {
        double width;
        platform::gfx::Rect coin;
        platform::gfx::Rect pig;
    };
    // Both pictures are centred on the width: at 320 the coin starts at (320 - 15) / 2 = 152.5 and
    // the pig at (320 - 50) / 2 = 135; at 414 these become 199.5 and 182.
    for (const Case& c : { Case { 320, { { 152.5, 34 }, { 15, 15 } }, { { 135, 30 }, { 50, 40 } } },
             Case { 414, { { 199.5, 34 }, { 15, 15 } }, { { 182, 30 }, { 50, 40 } } } }) {
        auto footer = KVHomeCollectionFooterView::initWithFrame({ { 0, 0 }, { c.width, 80 } });
        EXPECT_EQ(footer->moneyImageView()->frame(), c.coin) << c.width;
        EXPECT_EQ(footer->pigImageView()->frame(), c.pig) << c.width;
        ASSERT_EQ(footer->subviews().size(), 2u);
        // The last subview is drawn in front, so the order of adding decides which picture covers
        // the other.
        EXPECT_EQ(footer->subviews().back(), footer->pigImageView()) << "the pig covers the coin";
        EXPECT_TRUE(footer->pigImageView()->image()) << "our own picture";
        EXPECT_EQ(footer->backgroundColor(), platform::gfx::Color::clearColor());
    }
}

} // namespace
