/*
 * Runs one show-and-dismiss scenario over two passcode panels that have a common base class but
 * different calls for showing and dismissing. A table of callbacks covers those differences, so
 * the test body works on the base class alone. Time is advanced by hand, which lets the test look
 * at a panel before, during and after each slide.
 */
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeField.h"
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeUtility.h"
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeView.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

#include "KVSharedTest.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

// The slide both passcode panels share, over each of them: how to make one, show it in a host and
// take it away animated.
struct PanelCase {
    // Also becomes the suffix of the test's name, so it has to be unique and made of letters,
    // digits or underscores.
    std::string name;
    std::function<std::shared_ptr<KVPasscodePanel>()> make;
    std::function<void(KVPasscodePanel&, const std::shared_ptr<platform::ui::View>&)> showIn;
    std::function<void(KVPasscodePanel&)> dismiss;
    std::function<std::shared_ptr<platform::ui::Button>(KVPasscodePanel&)> closeButton;
};

// GoogleTest finds this by argument lookup and prints the name in failure messages in place of the
// object's raw bytes.
void PrintTo(const PanelCase& c, std::ostream* os)
{
    *os << c.name;
}

// The static casts are unchecked. They hold because the panel passed to a row's callbacks is the
// one its own make returned, so callbacks must not be mixed between rows.
const PanelCase kPanelCases[] = {
    { "Sheet", [] { return KVPasscodeView::simplePasscodeView(); },
        [](KVPasscodePanel& p, const std::shared_ptr<platform::ui::View>& host) {
            static_cast<KVPasscodeView&>(p).showInView(host, true);
        },
        [](KVPasscodePanel& p) { static_cast<KVPasscodeView&>(p).dismissAnimated(true, 0.2, nullptr); },
        [](KVPasscodePanel& p) { return static_cast<KVPasscodeView&>(p).backButton(); } },
    { "PopUp", [] { return KVPasscodeUtility::complexPasscodeView(); },
        [](KVPasscodePanel& p, const std::shared_ptr<platform::ui::View>& host) {
            static_cast<KVPasscodeUtility&>(p).showInView(host);
        },
        [](KVPasscodePanel& p) { static_cast<KVPasscodeUtility&>(p).dismiss(); },
        [](KVPasscodePanel& p) { return static_cast<KVPasscodeUtility&>(p).closeButton(); } },
};

class PasscodePanelTest : public KVSharedTest, public ::testing::WithParamInterface<PanelCase> {
protected:
    void SetUp() override
    {
        // The base resets the UI, so the host view is made only after that. TearDown goes the
        // other way and releases the host first.
        KVSharedTest::SetUp();
        host_ = platform::ui::View::create(platform::ui::Screen::mainScreen().bounds());
    }
    void TearDown() override
    {
        host_.reset();
        KVSharedTest::TearDown();
    }

    std::shared_ptr<platform::ui::View> host_;
};

TEST_P(PasscodePanelTest, ContentSlidesUpIntoPlaceAndDownOutOfViewAndComesBackReset)
{
    const auto& c = GetParam();
    auto panel = c.make();
    ASSERT_TRUE(panel->isHidden());
    ASSERT_EQ(panel->frame(), platform::ui::Screen::mainScreen().bounds());
    // The resting frame is kept from before the first show; the later frames are compared with it.
    const auto place = panel->contentView()->frame();
    auto close = c.closeButton(*panel);
    ASSERT_TRUE(close);
    EXPECT_EQ(close->frame(), platform::gfx::Rect(0, 0, 50, 50));
    EXPECT_EQ(close->accessibilityIdentifier(), "passcode_close");

    c.showIn(*panel, host_);
    EXPECT_EQ(panel->superview(), host_);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_TRUE(panel->isAnimatiing());
    // Model values take their final values at once: the content is in its place while it slides.
    EXPECT_EQ(panel->contentView()->frame(), place);
    // A show while it slides is dropped: the panel stays in its first host.
    auto other = platform::ui::View::create(host_->bounds());
    // Passing a different host makes a wrongly accepted show visible, since the panel would then
    // have moved to it.
    c.showIn(*panel, other);
    EXPECT_EQ(panel->superview(), host_);
    advance(0.2);
    EXPECT_FALSE(panel->isAnimatiing());
    EXPECT_EQ(panel->contentView()->frame(), place);

    c.dismiss(*panel);
    EXPECT_TRUE(panel->isAnimatiing());
    // Half of the 0.2 s slide. The frame and alpha read below are the end values set when the
    // dismissal began, not a sample from half-way: content resting at y 300 with height 200 would
    // already read 500.
    advance(0.1);
    EXPECT_EQ(panel->superview(), host_) << "still there half-way";
    EXPECT_EQ(panel->contentView()->frame().origin.y, place.origin.y + place.size.height) << "going below";
    EXPECT_EQ(panel->alpha(), 0.2);
    c.showIn(*panel, host_);
    EXPECT_TRUE(panel->isAnimatiing()) << "a show while it goes is dropped";
    // The slide ends on its original schedule, which also shows that the show dropped above did
    // not keep the panel in its host.
    advance(0.1);
    EXPECT_EQ(panel->superview(), nullptr);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(panel->isAnimatiing());
    EXPECT_EQ(panel->alpha(), 1);
    EXPECT_EQ(panel->contentView()->frame(), place) << "back in its place for the next show";
    EXPECT_EQ(panel->pcodeFeild()->passcode(), "");

    // Without a host nothing happens.
    c.showIn(*panel, nullptr);
    EXPECT_FALSE(panel->isAnimatiing());
    EXPECT_TRUE(panel->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Panels, PasscodePanelTest, ::testing::ValuesIn(kPanelCases),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return info.param.name; });

} // namespace
