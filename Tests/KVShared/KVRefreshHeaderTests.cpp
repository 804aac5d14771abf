/*
 * Checks the shared behaviour of the refresh headers: the stored time of the last update, the
 * state titles, the arrow and spinner, and how a header follows a scroll view. An attached header
 * hears offset changes and releases by itself, while an owner may also forward its delegate calls
 * by hand; the later tests make sure that both ways together still give one refresh per release. A
 * pull moves the state from Idle to Pulling, a release from Pulling to Refreshing, and
 * endRefreshing() back to Idle.
 */
#include "KVCommonLibs/KVBase/View/KVcommonRefreshStateHeader.h"

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/TimeZone.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"

#include "KVSharedTest.h"

namespace {

class KVRefreshHeaderTest : public KVSharedTest {
protected:
    void SetUp() override
    {
        KVSharedTest::SetUp();
        // Headers read and write the update time in the standard defaults, so a date left by
        // another test would change the label.
        platform::UserDefaults::resetStandard();
        // The label shows local time. With a fixed zone the expected text is the same on any
        // machine.
        platform::TimeZone::setDefault(*platform::TimeZone::named("Asia/Shanghai"));
    }
    void TearDown() override
    {
        platform::TimeZone::resetDefault();
        KVSharedTest::TearDown();
    }
};

TEST_F(KVRefreshHeaderTest, TimeTextReadsTheStoredDateOrSaysThereIsNone)
{
    int refreshes = 0;
    auto header
        = KVRefreshHeader::headerWithRefreshingBlock<KVcommonRefreshStateHeader>([&] { refreshes++; });
    header->setLastUpdatedTimeKey("BalanceDetailRefresh");
    EXPECT_EQ(header->lastUpdatedTimeLabel()->text(), "上次更新时间：无记录");
    // 5 March 2016, 14:07 in Beijing.
    platform::UserDefaults::standard().setObject(
        platform::Value(platform::Date::fromTimeIntervalSince1970(1457158020)), "BalanceDetailRefresh");
    // Setting the key again, even the same one, reads the store anew and brings the label up to
    // date.
    header->setLastUpdatedTimeKey("BalanceDetailRefresh");
    EXPECT_EQ(header->lastUpdatedTimeLabel()->text(), "上次更新时间：2016-03-05 14:07");

    // Starts with a date on purpose: it can be empty at the end only if the block ran and was
    // given no date.
    std::optional<platform::Date> seen = platform::Date::fromTimeIntervalSince1970(1);
    header->setLastUpdatedTimeText([&](const std::optional<platform::Date>& date) {
        seen = date;
        return std::string("自定义");
    });
    header->setLastUpdatedTimeKey("NothingStoredHere");
    EXPECT_EQ(header->lastUpdatedTimeLabel()->text(), "自定义");
    EXPECT_FALSE(seen);
    EXPECT_EQ(refreshes, 0);
}

TEST_F(KVRefreshHeaderTest, StatesFollowThePullAndTheTitleOfTheCurrentStateShows)
{
    int refreshes = 0;
    auto header
        = KVRefreshHeader::headerWithRefreshingBlock<KVcommonRefreshStateHeader>([&] { refreshes++; });
    EXPECT_EQ(header->stateLabel()->text(), "下拉可以刷新");
    header->setTitle(std::string("松开立即刷新"), KVRefreshHeader::Pulling);
    EXPECT_EQ(header->stateLabel()->text(), "下拉可以刷新"); // still idle
    // No title given: the one already there stays.
    header->setTitle(std::nullopt, KVRefreshHeader::Idle);
    EXPECT_EQ(header->titleForState(KVRefreshHeader::Idle), "下拉可以刷新");

    auto scroll = platform::ui::ScrollView::create({ 0, 0, 320, 400 });
    scroll->setContentSize({ 320, 1000 });
    header->attachToScrollView(scroll);
    scroll->beginDrag();
    scroll->dragBy(0, 40);
    // The header is attached and has heard of this drag already; the forwarded call must not
    // disturb the state. 40 points is short of the header's height, 60 is beyond it.
    header->scrollViewDidScroll(*scroll);
    EXPECT_EQ(header->state(), KVRefreshHeader::Idle);
    scroll->dragBy(0, 20);
    header->scrollViewDidScroll(*scroll);
    EXPECT_EQ(header->state(), KVRefreshHeader::Pulling);
    EXPECT_EQ(header->stateLabel()->text(), "松开立即刷新");
    scroll->endDrag();
    header->scrollViewDidEndDragging(*scroll);
    EXPECT_EQ(header->state(), KVRefreshHeader::Refreshing);
    EXPECT_EQ(refreshes, 1);
    // The inset opens by the header's height, so the header stays in view while refreshing. It is
    // 0 again right after endRefreshing().
    EXPECT_EQ(scroll->contentInset().top, KVRefreshHeader::DefaultHeight);

    header->endRefreshing();
    EXPECT_EQ(header->state(), KVRefreshHeader::Idle);
    EXPECT_EQ(scroll->contentInset().top, 0);
    // By now an update time has been stored under the default key, and the label has picked it up.
    EXPECT_TRUE(
        platform::UserDefaults::standard().objectForKey(KVRefreshHeader::DefaultLastUpdatedTimeKey).isDate());
    EXPECT_NE(header->lastUpdatedTimeLabel()->text(), "上次更新时间：无记录");
}

} // namespace

#include "KVCommonLibs/KVBase/View/KVCommonfreshHeader.h"
#include "Platform/UI/ImageView.h"

namespace {

// No scroll view is attached; the states are set by hand and time is advanced to run the
// animations.
TEST_F(KVRefreshHeaderTest, ArrowTurnsWhilePullingAndSpinnerFadesBeforeTheArrowReturns)
{
    auto header = KVRefreshHeader::headerWithRefreshingBlock<KVCommonfreshHeader>({});
    EXPECT_EQ(header->activityIndicatorViewStyle(), platform::ui::ActivityIndicatorViewStyle::Gray);
    header->setState(KVRefreshHeader::Pulling);
    advance(0.3);
    EXPECT_NE(header->arrowView()->transform(), platform::gfx::AffineTransform::identity());
    header->setState(KVRefreshHeader::Refreshing);
    EXPECT_TRUE(header->arrowView()->isHidden());
    EXPECT_TRUE(header->loadingView()->isAnimating());
    header->setState(KVRefreshHeader::Idle);
    // The arrow is turned back while still hidden, so the turn is not seen when it appears.
    EXPECT_EQ(header->arrowView()->transform(), platform::gfx::AffineTransform::identity());
    EXPECT_TRUE(header->arrowView()->isHidden()); // not until the spinner has faded
    advance(0.5);
    EXPECT_FALSE(header->arrowView()->isHidden());
    EXPECT_FALSE(header->loadingView()->isAnimating());

    // A pull started during the fade keeps the spinner hidden and the arrow shown.
    header->setState(KVRefreshHeader::Refreshing);
    header->setState(KVRefreshHeader::Idle);
    header->setState(KVRefreshHeader::Pulling);
    advance(0.5);
    EXPECT_FALSE(header->arrowView()->isHidden());
    EXPECT_FALSE(header->loadingView()->isAnimating());
}

} // namespace

namespace {

// A page that forwards its scroll view's calls to the header, as older owners do.
class ForwardingOwner : public platform::ui::ScrollViewDelegate {
public:
    std::shared_ptr<KVRefreshHeader> header;
    void scrollViewDidScroll(platform::ui::ScrollView& s) override { header->scrollViewDidScroll(s); }
    void scrollViewDidEndDragging(platform::ui::ScrollView& s, bool) override
    {
        header->scrollViewDidEndDragging(s);
    }
};

// Counts the content-offset hook's calls.
class CountingHeader : public KVRefreshHeader {
public:
    int offsetChanges = 0;

protected:
    // The constructor is protected. The friend declaration lets KVRefreshHeader's factory make
    // this type.
    friend class KVRefreshHeader;
    CountingHeader() = default;
    void scrollViewContentOffsetDidChange(const platform::Value& change) override
    {
        KVRefreshHeader::scrollViewContentOffsetDidChange(change);
        // Counted after the base class has handled the change, so a call that is held back before
        // it reaches the hook is not counted.
        offsetChanges++;
    }
};

class KVRefreshHeaderObservingTest : public KVRefreshHeaderTest {
protected:
    void SetUp() override
    {
        KVRefreshHeaderTest::SetUp();
        scroll = platform::ui::ScrollView::create({ 0, 0, 320, 400 });
        scroll->setContentSize({ 320, 1000 });
        header = KVRefreshHeader::headerWithRefreshingBlock<CountingHeader>([this] { refreshes++; });
        header->attachToScrollView(scroll);
    }
    // Drags in two halves, which makes two offset changes, and releases. The bounce afterwards
    // needs advance().
    void pull(double points)
    {
        scroll->beginDrag();
        scroll->dragBy(0, points / 2);
        scroll->dragBy(0, points / 2);
        scroll->endDrag();
    }
    std::shared_ptr<platform::ui::ScrollView> scroll;
    std::shared_ptr<CountingHeader> header;
    int refreshes = 0;
};

TEST_F(KVRefreshHeaderObservingTest, AttachedHeaderFollowsTheScrollViewWithoutForwarding)
{
    // Two points short of the threshold: the release starts nothing, and the two halves of the
    // drag are the only changes counted.
    pull(KVRefreshHeader::DefaultHeight - 2);
    EXPECT_EQ(header->state(), KVRefreshHeader::Idle);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(header->offsetChanges, 2);
    advance(1);
    scroll->beginDrag();
    scroll->dragBy(0, 60);
    EXPECT_EQ(header->state(), KVRefreshHeader::Pulling);
    EXPECT_GE(header->pullingPercent(), 1);
    scroll->endDrag();
    EXPECT_EQ(header->state(), KVRefreshHeader::Refreshing);
    EXPECT_EQ(refreshes, 1);
    advance(1);
    // The header's height stays open while refreshing.
    EXPECT_EQ(scroll->contentOffset().y, -KVRefreshHeader::DefaultHeight);
    header->endRefreshing();
    advance(1);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    // A second pull refreshes again, so the header is ready for use after endRefreshing().
    pull(80);
    EXPECT_EQ(refreshes, 2);
}

TEST_F(KVRefreshHeaderObservingTest, ForwardedCallsOfTheSameEventsAreNotHandledTwice)
{
    auto owner = std::make_shared<ForwardingOwner>();
    owner->header = header;
    scroll->setDelegate(owner);
    scroll->beginDrag();
    scroll->dragBy(0, 30);
    scroll->dragBy(0, 30);
    // Each step reaches the header twice, by its own watching and through the owner, but the hook
    // runs once per step.
    EXPECT_EQ(header->offsetChanges, 2); // not 4
    // The delegate forwards the end before the header hears it itself, and the page forwards once more.
    scroll->endDrag();
    header->scrollViewDidEndDragging(*scroll);
    header->scrollViewDidScroll(*scroll);
    EXPECT_EQ(refreshes, 1);
    header->endRefreshing();
    advance(1);
    // Next drag: still one refresh per release.
    pull(70);
    // One more forwarded end for a release already handled; it must not make a third refresh.
    header->scrollViewDidEndDragging(*scroll);
    EXPECT_EQ(refreshes, 2);
}

TEST_F(KVRefreshHeaderObservingTest, ForwardingFromAnotherScrollViewStillWorksAndReattachingStopsTheOldOne)
{
    auto other = platform::ui::ScrollView::create({ 0, 0, 320, 400 });
    other->setContentSize({ 320, 1000 });
    // Calls about a scroll view the header is not attached to are handled as before.
    other->beginDrag();
    other->dragBy(0, 70);
    // The header is attached to the first scroll view, so it learns of this one only through the
    // forwarded calls.
    header->scrollViewDidScroll(*other);
    EXPECT_EQ(header->state(), KVRefreshHeader::Pulling);
    other->endDrag();
    header->scrollViewDidEndDragging(*other);
    EXPECT_EQ(refreshes, 1);
    header->endRefreshing();

    header->attachToScrollView(other);
    // Read after the attaching, so that a change counted by the attaching itself does not matter.
    int before = header->offsetChanges;
    pull(80); // the first scroll view: no longer watched
    EXPECT_EQ(header->offsetChanges, before);
    EXPECT_EQ(refreshes, 1);
    advance(1);
    // Back to the top, so that the 70 points are a full pull from rest.
    other->setContentOffset({ 0, 0 });
    other->beginDrag();
    other->dragBy(0, 70);
    other->endDrag();
    EXPECT_EQ(refreshes, 2);
}

TEST_F(KVRefreshHeaderObservingTest, ReleasedHeaderLeavesTheScrollViewWorking)
{
    // A weak pointer sees whether the header is really gone without keeping it alive.
    std::weak_ptr<CountingHeader> watch = header;
    // The scroll view holds the header as a subview and the fixture holds it as a member, so both
    // must let go. Neither the watching nor the refresh block, which captures only the fixture,
    // may keep it alive.
    header->removeFromSuperview();
    header.reset();
    EXPECT_TRUE(watch.expired());
    // The pull changes the offset with no header left to hear it; the scroll view must still
    // bounce back to 0.
    pull(80);
    EXPECT_EQ(refreshes, 0);
    advance(1);
    EXPECT_EQ(scroll->contentOffset().y, 0);
}

} // namespace
