/*
 * Covers the notices, the advert carousel and the floating box of the home page. Notice requests
 * run against the sandbox server, whose rows, handlers and faults decide which of the two
 * callbacks is called. The carousel and the box are placed in windows of fixed size, so expected
 * offsets and frames can be worked out by hand, and time is moved on with advance(). Most gestures
 * are fed straight to the view's own methods; a few taps go through the event dispatcher to show
 * that a finger reaches the same code.
 */
#include "Tests/Src/HomePage/HomePageTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkRequestDefaults.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"
#include "Src/HomePage/Category/UIViewController+FunctionNotice.h"
#include "Src/HomePage/Controller/KVGuideImageViewController.h"
#include "Src/HomePage/Model/FunctionnoticeService.h"
#include "Src/HomePage/Model/KVAdvertisementDTO.h"
#include "Src/HomePage/Model/KVAdvertisementDataSource.h"
#include "Src/HomePage/Model/KVHomeItemDTO.h"
#include "Src/HomePage/Model/KVHomeLinkRouter.h"
#include "Src/HomePage/View/KVAdvertiseView.h"
#include "Src/HomePage/View/KVFloatingBoxView.h"
#include "Src/HomePage/View/KVHomeNoticeTableViewCell.h"
#include "Platform/UI/ScrollingLabel.h"
#include "Platform/UI/Button.h"

namespace {

using hometest::HomePageTest;
using platform::Value;
using sandbox::HomePageRole;
using sandbox::HostRole;

// What one request came to. Both callbacks raise calls, so a count of 1 means exactly one of them
// ran, once; failed tells which.
struct NoticeAnswer {
    int calls = 0;
    bool hasNotice = false;
    std::shared_ptr<Functionnotice> notice;
    bool failed = false;
};

class NoticeServiceTest : public HomePageTest {
protected:
    NoticeAnswer ask(const std::string& function)
    {
        NoticeAnswer answer;
        FunctionnoticeService::getFunctionNotice(
            function,
            [&](bool hasNotice, std::shared_ptr<Functionnotice> notice) {
                ++answer.calls;
                answer.hasNotice = hasNotice;
                answer.notice = std::move(notice);
            },
            [&](long, const std::string&) {
                ++answer.calls;
                answer.failed = true;
            });
        // The callbacks write into the local answer by reference, so they must have run before it
        // is returned.
        settle();
        return answer;
    }
};

TEST_F(NoticeServiceTest, ASeededNoticeComesBackWithItsTextsAndThePlainQuery)
{
    auto& server = hometest::homeServer();
    ASSERT_TRUE(
        HomePageRole::setNotice(server, "transfer", "转账公告", "转账通道维护中", "https://m.example/n"));
    auto answer = ask("transfer");
    ASSERT_EQ(answer.calls, 1);
    ASSERT_TRUE(answer.hasNotice);
    ASSERT_TRUE(answer.notice);
    // The texts are optional; value_or turns an absent one into "?", which fails the comparison
    // with a readable message.
    EXPECT_EQ(answer.notice->noticeTitle.value_or("?"), "转账公告");
    EXPECT_EQ(answer.notice->noticeInfo.value_or("?"), "转账通道维护中");
    EXPECT_EQ(answer.notice->url.value_or("?"), "https://m.example/n");
    auto sent = server.receivedRequests(HostRole::BackEnd, HomePageRole::kNoticePath);
    // Fatal on purpose: the lines below index sent[0].
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].field("plateformType"), "00");
    EXPECT_EQ(sent[0].field("function"), "transfer");
    // Compared with the running app's own version, so the test holds when that version is raised.
    EXPECT_EQ(sent[0].field("version"), KVNetworkRequestDefaults::shortVersion());
}

TEST_F(NoticeServiceTest, NoNoticeAnOtherCodeOrABrokenReplyGiveSuccessWithoutANotice)
{
    auto& server = hometest::homeServer();
    // A function without a row: an empty object.
    auto none = ask("bankCard");
    EXPECT_EQ(none.calls, 1);
    EXPECT_FALSE(none.hasNotice);
    EXPECT_FALSE(none.notice);
    EXPECT_FALSE(none.failed);
    // Another code, with data.
    sandboxtest::overrideHandler(
        server, HostRole::BackEnd, "GET", HomePageRole::kNoticePath, [](const sandbox::SandboxRequest&) {
            return sandbox::SandboxReply::json(Value::dictionary({ { "ResponseCode", "0001" },
                { "ResponseData", Value::dictionary({ { "noticeInfo", "不该显示" } }) } }));
        });
    auto other = ask("homepage");
    EXPECT_EQ(other.calls, 1);
    // The reply does carry a notice text; the code 0001 alone keeps it from being handed on.
    EXPECT_FALSE(other.hasNotice);
    // A reply that is no JSON object also answers once without a notice.
    server.setFault(
        HostRole::BackEnd, HomePageRole::kNoticePath, { sandbox::SandboxServer::Fault::Kind::NonJSONBody });
    auto broken = ask("homepage");
    EXPECT_EQ(broken.calls, 1);
    EXPECT_FALSE(broken.hasNotice);
}

TEST_F(NoticeServiceTest, ADroppedConnectionCallsFailure)
{
    hometest::homeServer().setFault(HostRole::BackEnd, HomePageRole::kNoticePath,
        { sandbox::SandboxServer::Fault::Kind::DropConnection });
    auto answer = ask("homepage");
    // One call together with failed shows that the success callback did not run as well.
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.failed);
}

TEST(HomeLinkRouterTest, AppLinksGiveTheirRouteOnlyAfterKey)
{
    struct Case {
        const char* link;
        const char* route;
    };
    // The route is the scheme plus whatever follows "key=", further query included, so
    // "xkey=zz?from=ad" gives "zz?from=ad". A link without "key=" or with another scheme gives an
    // empty string.
    for (Case c : { Case { "plumorawallet://?key=transfer", "plumorawallet://transfer" },
             Case { "plumorawallet://xkey=zz?from=ad", "plumorawallet://zz?from=ad" },
             Case { "plumorawallet://?transfer", "" }, Case { "plumorawallet://?key", "" },
             Case { "plumorawallet:/", "" }, Case { "https://www.example.com/?key=zz", "" },
             Case { "otherapp://?key=zz", "" } })
        EXPECT_EQ(KVHomeLinkRouter::routeAddressOfAppLink(c.link, "plumorawallet"), c.route) << c.link;
}

// The carousel

class AdvertiseViewTest : public platform::testing::PlatformTest {
protected:
    // Keeps the reported indexes in order, so a test can tell no report from a report of advert 0.
    struct Recorder : KVAdvertiseViewDelegate {
        std::vector<long> taps;
        void tapAdViewWithIndex(long index) override { taps.push_back(index); }
    };
    // Makes adverts numbered from 1, with the number in the picture's name; slotURL reads it back
    // to tell which advert a slot shows.
    static std::shared_ptr<KVAdvertisementDataSource> adverts(int count)
    {
        auto source = std::make_shared<KVAdvertisementDataSource>();
        for (int i = 1; i <= count; ++i) {
            auto advert = std::make_shared<KVAdvertisementDTO>();
            advert->sort = std::to_string(i);
            advert->imageUrl = "https://127.0.0.1:1/ad" + std::to_string(i) + ".png";
            source->adDataArray.push_back(advert);
        }
        return source;
    }
    void SetUp() override
    {
        PlatformTest::SetUp();
        window_ = platform::ui::Window::create({ 0, 0, 320, 480 });
        view_ = KVAdvertiseView::create({ 0, 0, 320, 90 });
        window_->addSubview(view_);
        recorder_ = std::make_shared<Recorder>();
        view_->setDelegate(recorder_);
    }
    double offset() const { return view_->advertisementSV()->contentOffset().x; }
    // Gives "-" for a slot that is no EGOImageView or has no address; at() throws for a slot that
    // does not exist.
    std::string slotURL(std::size_t slot) const
    {
        auto picture = std::dynamic_pointer_cast<EGOImageView>(view_->slotViews().at(slot));
        return picture && picture->imageURL() ? *picture->imageURL() : std::string("-");
    }

    std::shared_ptr<platform::ui::Window> window_;
    std::shared_ptr<KVAdvertiseView> view_;
    std::shared_ptr<Recorder> recorder_;
};

TEST_F(AdvertiseViewTest, ThreeAdvertsMakeFiveSlotsAndTurnEveryFiveAndAHalfSeconds)
{
    view_->updateAdvertisementView(adverts(3));
    ASSERT_EQ(view_->slotViews().size(), 5u);
    // The strip holds a copy of the last advert in front and a copy of the first behind, n + 2
    // slots in all. Advert i, counted from 0, therefore sits in slot i + 1, at offset 320 * (i +
    // 1).
    const char* order[] = { "ad3", "ad1", "ad2", "ad3", "ad1" };
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NE(slotURL(i).find(order[i]), std::string::npos) << i << ": " << slotURL(i);
    EXPECT_DOUBLE_EQ(view_->advertisementSV()->contentSize().width, 320 * 5);
    EXPECT_DOUBLE_EQ(offset(), 320) << "slot 1 in view";
    EXPECT_TRUE(view_->hasTimer());
    EXPECT_FALSE(view_->advertisementPC()->isHidden());
    EXPECT_EQ(view_->advertisementPC()->numberOfPages(), 3);

    std::vector<long> pages;
    std::vector<double> offsets;
    for (int tick = 0; tick < 4; ++tick) {
        // A round lasts 5.6 s against a period of 5.5 s, so the checks drift 0.1 s later each
        // time. The fourth turn, at 22.0 s, still falls between the checks at 21.8 s and 22.4 s.
        advance(5.0);
        EXPECT_EQ(view_->advertisementPC()->currentPage(), pages.empty() ? 0 : pages.back()) << "not yet";
        advance(0.6);
        pages.push_back(view_->advertisementPC()->currentPage());
        offsets.push_back(offset());
    }
    EXPECT_EQ(pages, (std::vector<long> { 1, 2, 0, 1 }));
    // After the last page the strip jumps straight back to slot 1.
    EXPECT_EQ(offsets, (std::vector<double> { 640, 960, 320, 640 }));
}

// Under the first-launch guide the strip does not turn (its timer would wake the app for nothing
// seen); it starts turning when the guide is gone, whichever of the two came first.
TEST_F(AdvertiseViewTest, TheStripWaitsUnderTheFirstLaunchGuide)
{
    for (bool guideFirst : { true, false }) {
        SCOPED_TRACE(guideFirst ? "the guide before the adverts" : "the adverts before the guide");
        // Each round has a strip of its own, since the timer and page left by the first order
        // would blur the second.
        auto view = KVAdvertiseView::create({ 0, 0, 320, 90 });
        window_->addSubview(view);
        auto guide = KVGuideImageViewController::create();
        if (guideFirst)
            guide->showOnWindow(window_);
        view->updateAdvertisementView(adverts(3));
        if (!guideFirst) {
            EXPECT_TRUE(view->hasTimer());
            guide->showOnWindow(window_);
        }
        EXPECT_TRUE(KVGuideImageViewController::isShown());
        // With the guide first the timer must not have started; with the adverts first a running
        // one must have been stopped.
        EXPECT_FALSE(view->hasTimer());
        // Longer than two periods of 5.5 s, so a timer still running would have turned the page.
        advance(12);
        EXPECT_EQ(view->advertisementPC()->currentPage(), 0);
        guide->removeView();
        EXPECT_FALSE(KVGuideImageViewController::isShown());
        // Removing the guide is enough to start the timer; the adverts are not set again. The
        // first turn then comes a full period later.
        EXPECT_TRUE(view->hasTimer());
        advance(5.6);
        EXPECT_EQ(view->advertisementPC()->currentPage(), 1);
        view->removeFromSuperview();
    }
}

TEST_F(AdvertiseViewTest, OneAdvertOrNoneNeitherTurnsNorScrolls)
{
    view_->updateAdvertisementView(adverts(1));
    // One advert still gets its two copies, 1 + 2 = 3 slots, and rests on slot 1 at 320.
    EXPECT_EQ(view_->slotViews().size(), 3u);
    EXPECT_DOUBLE_EQ(offset(), 320);
    EXPECT_FALSE(view_->hasTimer());
    EXPECT_TRUE(view_->advertisementPC()->isHidden());
    EXPECT_FALSE(view_->advertisementSV()->isScrollEnabled());

    view_->updateAdvertisementView(adverts(3));
    EXPECT_TRUE(view_->hasTimer());
    // A source without adverts and a null source must both clear a strip that was filled before.
    for (const auto& empty :
        { std::make_shared<KVAdvertisementDataSource>(), std::shared_ptr<KVAdvertisementDataSource>() }) {
        view_->updateAdvertisementView(empty);
        EXPECT_EQ(view_->dataCount(), 0);
        EXPECT_TRUE(view_->slotViews().empty());
        EXPECT_FALSE(view_->hasTimer());
        EXPECT_EQ(view_->advertisementPC()->currentPage(), 0);
        // With three adverts x = 400 would lie in slot 1 and report advert 0; on a cleared strip
        // it must report nothing.
        view_->handleImageTapAt({ 400, 40 });
        EXPECT_TRUE(recorder_->taps.empty());
    }
}

TEST_F(AdvertiseViewTest, TapsReportTheAdvertIgnoreTheCopiesAndStopTheTurning)
{
    view_->updateAdvertisementView(adverts(3));
    struct Case {
        double x;
        std::optional<long> reported;
    };
    // x is measured in the strip's content, not the window. Slots are 320 wide: 700 falls in slot
    // 2, which is advert 1, while 100 (slot 0) and 1300 (slot 4) fall on the copies.
    for (Case c : { Case { 100, std::nullopt }, Case { 330, 0 }, Case { 700, 1 }, Case { 1000, 2 },
             Case { 1300, std::nullopt } }) {
        recorder_->taps.clear();
        view_->handleImageTapAt({ c.x, 40 });
        if (c.reported)
            EXPECT_EQ(recorder_->taps, std::vector<long> { *c.reported }) << c.x;
        else
            EXPECT_TRUE(recorder_->taps.empty()) << c.x;
    }
    EXPECT_FALSE(view_->hasTimer());
    const double before = offset();
    advance(12);
    EXPECT_DOUBLE_EQ(offset(), before) << "no turning after a tap";
    // A finger tap in the strip goes the same way: the second advert is in view at slot 2.
    view_->updateAdvertisementView(adverts(3));
    // Turns once without waiting, from slot 1 to slot 2. The window point 160 then lies at 640 +
    // 160 = 800 in the content, which is advert 1.
    view_->runTimePage();
    recorder_->taps.clear();
    platform::ui::EventDispatcher::tap(window_, { 160, 45 });
    EXPECT_EQ(recorder_->taps, std::vector<long> { 1 });
}

TEST_F(AdvertiseViewTest, DraggingPastEitherEndLandsOnTheAdvertItCopies)
{
    view_->updateAdvertisementView(adverts(3));
    auto strip = view_->advertisementSV();
    // Back from the first advert: the copy of the last one, then the last one itself.
    strip->beginDrag();
    EXPECT_FALSE(view_->hasTimer()) << "a drag stops the turning";
    // A finger moving right lowers the offset, from 320 towards slot 0. Once the strip has settled
    // it stands on the real last advert, slot 3 at 960, which is page 2.
    strip->dragBy(300, 0);
    strip->endDrag({ 400, 0 });
    advance(2);
    EXPECT_TRUE(view_->hasTimer());
    EXPECT_DOUBLE_EQ(offset(), 960);
    EXPECT_EQ(view_->advertisementPC()->currentPage(), 2);
    // On from the last advert: the copy of the first, then the first.
    strip->beginDrag();
    // The other way: from 960 towards the copy in slot 4, ending on slot 1 at 320.
    strip->dragBy(-300, 0);
    strip->endDrag({ -400, 0 });
    advance(2);
    EXPECT_DOUBLE_EQ(offset(), 320);
    EXPECT_EQ(view_->advertisementPC()->currentPage(), 0);
}

// The floating box

class FloatingBoxTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        host_ = platform::ui::Window::create({ 0, 0, 320, 568 });
        // The box starts against the right edge, x from 240 to 320 and y from 284 to 364; the
        // numbers in the tests below start from there.
        box_ = KVFloatingBoxView::initWithFrame(
            { { 240, 284 }, { 80, 80 } }, host_, [this] { ++clicks_; }, [this] { ++closes_; });
        host_->addSubview(box_);
    }
    std::shared_ptr<platform::ui::Window> host_;
    std::shared_ptr<KVFloatingBoxView> box_;
    int clicks_ = 0;
    int closes_ = 0;
};

TEST_F(FloatingBoxTest, TheCloseButtonShowsOnlyForCloseableTwo)
{
    struct Case {
        const char* closeable;
        bool shown;
    };
    // The whole string has to be "2": "22" begins with it and still hides the button.
    for (Case c : { Case { "2", true }, Case { "1", false }, Case { "", false }, Case { "22", false } }) {
        KVHomeItemDTO item;
        item.closeable = c.closeable;
        box_->setItemDTO(item);
        EXPECT_EQ(!box_->closebtn()->isHidden(), c.shown) << c.closeable;
    }
    EXPECT_EQ(box_->closebtn()->frame(), (platform::gfx::Rect { { 60, 0 }, { 20, 20 } }));
    // The loop ended with "22" and a hidden button, so it is shown again before the tap.
    KVHomeItemDTO item;
    item.closeable = "2";
    box_->setItemDTO(item);
    // The button's frame is relative to the box: in the host it covers x 300 to 320 and y 284 to
    // 304, and this is its centre. The tap must not count as a click on the box too.
    platform::ui::EventDispatcher::tap(host_, { 310, 294 });
    EXPECT_EQ(closes_, 1);
    EXPECT_EQ(clicks_, 0);
    platform::ui::EventDispatcher::tap(host_, { 270, 330 });
    EXPECT_EQ(clicks_, 1);
    EXPECT_TRUE(box_->superview()) << "the box never removes itself";
}

TEST_F(FloatingBoxTest, DragsStayBetweenTheBarsAndTheBoxSticksToTheNearerEdge)
{
    // Upwards: stops with its top 64 below the host's top (the move that would pass it is refused).
    box_->dragBegan({ 280, 320 });
    // The finger moves up by 200, and the top goes from 284 to 84, still below the limit of 64.
    box_->dragChanged({ 280, 120 });
    EXPECT_DOUBLE_EQ(box_->frame().minY(), 84);
    box_->dragChanged({ 280, 90 });
    EXPECT_DOUBLE_EQ(box_->frame().minY(), 84) << "refused: 54 would pass the bar";
    // The refused move still becomes the point the next one is measured from: 90 to 110 is 20
    // down, so 84 becomes 104. Measured from 120 the top would be 74.
    box_->dragChanged({ 280, 110 });
    EXPECT_DOUBLE_EQ(box_->frame().minY(), 104) << "measured from the last point taken";
    // Diagonally into the tab-bar band: only the sideways part is taken.
    box_->dragBegan({ 280, 144 });
    // Sideways 240 - 80 = 160 is taken. Downwards 104 + 396 = 500 would put the bottom at 580,
    // past the host's 568, so the top stays at 104.
    box_->dragChanged({ 200, 540 });
    EXPECT_DOUBLE_EQ(box_->frame().minX(), 160);
    EXPECT_DOUBLE_EQ(box_->frame().minY(), 104);
    // Let go left of the middle: the left edge, in 0.2 s.
    box_->dragChanged({ 150, 144 });
    // From 200 to 150 the box moves 50 left, to x = 110. Its middle is then 150, just left of the
    // host's middle at 160.
    ASSERT_LT(box_->frame().midX(), 160);
    box_->dragEnded();
    // Read without advancing the clock: the frame holds its final value as soon as the drag ends,
    // while the slide is still to run.
    EXPECT_DOUBLE_EQ(box_->frame().minX(), 0);
    // Right of the middle: the right edge.
    box_->dragBegan({ 40, 144 });
    // 0 + 180 puts the middle at 220, right of 160, so the box goes to x = 240 with its right edge
    // at 320.
    box_->dragChanged({ 220, 144 });
    box_->dragEnded();
    EXPECT_DOUBLE_EQ(box_->frame().maxX(), 320);
    // Lets the last slide run out before the fixture is taken down.
    advance(0.2);
}

TEST_F(NoticeServiceTest, TheNoticeCellScrollsWithoutPauseOnceItHasAText)
{
    auto window = platform::ui::Window::create({ 0, 0, 320, 480 });
    auto cell = KVHomeNoticeTableViewCell::create(320);
    window->addSubview(cell);
    auto label = cell->noticeLabel();
    EXPECT_DOUBLE_EQ(label->pause(), 1);
    EXPECT_EQ(label->frame(), (platform::gfx::Rect { { 14, 0 }, { 264, 40 } }));
    EXPECT_DOUBLE_EQ(label->gap(), 150);
    cell->setNoticeString("普路摩钱包将于本周六凌晨进行系统升级，期间部分服务暂停使用，敬请谅解");
    // Setting a text takes the pause from 1 to 0, so the label is already moving within the one
    // second that follows.
    EXPECT_DOUBLE_EQ(label->pause(), 0);
    advance(1);
    EXPECT_GT(label->scrollOffset(), 20);
    // The close button answers only the page's own action.
    int closed = 0;
    cell->closeButton()->addAction(
        [&](platform::ui::Control&) { ++closed; }, platform::ui::ControlEventTouchUpInside);
    // The label ends at 14 + 264 = 278, so this point lies to its right, on the close button.
    platform::ui::EventDispatcher::tap(window, { 300, 20 });
    EXPECT_EQ(closed, 1);
}

} // namespace
