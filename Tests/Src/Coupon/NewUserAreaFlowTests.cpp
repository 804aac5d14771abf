// The new-user area as a user walks it: the home grid's "新人专区", the offer picture drawn full width,
// "一键领取" signed out (the login first, the claim after it), the server's message as a toast, a second
// claim refused, the coupons in "电子券"; the coming-soon view, the rules link and its hosts, and the
// registration gift's coupon request with its key from the settings.

#include "Tests/Src/Coupon/InviteTestSupport.h"

#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ScrollView.h"
#include "Sandbox/Backend/HomePage/HomePageRole.h"
#include "Src/Coupon/Model/KVNewUserAreaService.h"
#include "Src/Coupon/View/CouponTableView.h"
#include "Src/UIWebView/KVWebViewController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace {

using platform::Value;
using sandbox::InviteRole;

// The fixture makes sure the home grid carries the tile, then offers two helpers: openArea() walks
// in through it, pictureShown() looks at the picture on the page.
class NewUserAreaFlowTest : public invitetest::InviteAppTest {
protected:
    void SetUp() override
    {
        InviteAppTest::SetUp();
        // The demo grid's own tile, as a new user finds it, with the picture the server names.
        sandbox::HomePageRole::seed(apptest::appServer());
        // Read back by its function name, so a changed title fails here with a clear cause and not
        // later, when openArea() finds nothing to tap under that title.
        const auto tile = store().queryRow("SELECT app_function_name, app_pic_url FROM home_icons "
                                           "WHERE page = 'homepage' AND app_function = 'xrlq'");
        ASSERT_FALSE(tile.isNull());
        EXPECT_EQ(tile["app_function_name"].string(), "新人专区");
        EXPECT_FALSE(tile["app_pic_url"].string().empty()) << "the app has no built-in picture for it";
    }
    // Gives nullptr or a null page when a step fails, since a function with a return value cannot
    // use ASSERT; callers check the page before touching it. It returns once the offer has been
    // asked for, not once its picture has arrived.
    std::shared_ptr<KVNewUserAreaViewController> openArea()
    {
        launchApp();
        if (!tapHomeTile("新人专区"))
            return nullptr;
        std::shared_ptr<KVNewUserAreaViewController> page;
        EXPECT_TRUE(runMainUntil(
            [&] {
                return static_cast<bool>(page = std::dynamic_pointer_cast<KVNewUserAreaViewController>(
                                             homeNavigation()->topViewController()));
            },
            30));
        EXPECT_TRUE(runMainUntil([&] { return requestsTo(InviteRole::kOfferPath) >= 1; }, 30));
        settle(4);
        return page;
    }
    // The image view is tested first because it can be null, and a view without an image counts as
    // not shown.
    bool pictureShown(const std::shared_ptr<KVNewUserAreaViewController>& page)
    {
        return page->bgImageView() && page->bgImageView()->image();
    }
};

TEST_F(NewUserAreaFlowTest, SignedOutTheClaimFollowsTheLoginAndTheCouponsShowInTheList)
{
    auto page = openArea();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "新人福利");
    EXPECT_EQ(page->pageTitle(), KVNewUserAreaViewController::kPageName);
    const auto request = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, InviteRole::kOfferPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->field("service"), "giveCouponsList");
    EXPECT_EQ(request->field("data"), "") << "the picture query sends the service only";
    // The picture is loaded separately after the offer reply, so it needs its own wait before any
    // size is measured.
    ASSERT_TRUE(runMainUntil([&] { return pictureShown(page); }, 30));
    settle(2);
    // 750 x 1400 drawn 320 wide keeps its proportions and scrolls under the bar.
    EXPECT_DOUBLE_EQ(page->bgImageView()->frame().size.width, 320);
    // 320 / 750 * 1400 is about 597.33. The 320.0 matters: with integers 320 / 750 would be 0.
    EXPECT_NEAR(page->bgImageView()->frame().size.height, 320.0 / 750 * 1400, 0.01);
    EXPECT_NEAR(page->myScrollView()->contentSize().height, 320.0 / 750 * 1400, 0.01);
    // The offer poster (gradient, coins, set texts), not a picture of one or two flat colours.
    const auto poster = page->bgImageView()->image();
    std::set<std::uint32_t> colours;
    // Samples every second pixel in both directions, reading four bytes as one number. Rows are
    // stepped by bytesPerRow because a row may be padded beyond width * 4.
    for (int y = 0; y < poster->pixelHeight(); y += 2)
        for (int x = 0; x < poster->pixelWidth(); x += 2)
            colours.insert(*reinterpret_cast<const std::uint32_t*>(
                poster->pixelBytes() + static_cast<std::size_t>(y) * poster->bytesPerRow() + x * 4));
    EXPECT_GT(colours.size(), 200u);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("new-user-area.png")));

    // The tap is recorded at once although nobody is signed in; the claim itself has to wait for
    // the login and then go on its own.
    ASSERT_TRUE(driver().tapText("一键领取"));
    EXPECT_EQ(clicks_, std::vector<std::string> { "880000" }) << "recorded signed out too";
    signInThroughLoginPage();
    ASSERT_TRUE(waitForText(InviteRole::kClaimMessage)) << driver().describeScreen();
    ASSERT_TRUE(driver().saveScreenshot(outputPath("new-user-area-claimed.png")));
    EXPECT_EQ(requestsTo(InviteRole::kClaimPath), 1u) << "the claim went without a second tap";
    const auto claim = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, InviteRole::kClaimPath);
    ASSERT_TRUE(claim);
    EXPECT_EQ(claim->field("service"), "putCouponsList");
    const auto data = Value::fromJSON(claim->field("data"));
    ASSERT_TRUE(data && data->isDictionary()) << "plain JSON, not encrypted";
    // Three keys and no more; deviceId is checked for presence alone, as its value is not fixed by
    // the test.
    EXPECT_EQ(data->size(), 3u);
    EXPECT_EQ((*data)["terminalId"].string(), "32");
    EXPECT_EQ((*data)["terminalChildId"].string(), "334");
    EXPECT_FALSE((*data)["deviceId"].string().empty());
    EXPECT_TRUE(InviteRole::hasClaimedWelcome(store(), demo().loginName));

    settle(6);
    ASSERT_TRUE(driver().tapText("一键领取"));
    ASSERT_TRUE(waitForText(InviteRole::kClaimedMessage)) << "a second claim is refused with the message";
    EXPECT_EQ(clicks_, (std::vector<std::string> { "880000", "880000" }));
    // A claim that went through twice would give 2 + 2 + 2 = 6 here.
    EXPECT_EQ(sandbox::CouponRole::coupons(store(), demo().loginName, "unused").size(), 4u)
        << "the two welcome coupons beside the demo user's two, once";

    homeNavigation()->popToRootViewControllerAnimated(false);
    settle(2);
    ASSERT_TRUE(minetab::openTab(driver()));
    ASSERT_TRUE(minetab::tapCoupons(driver()));
    std::shared_ptr<CouponViewController> coupons;
    ASSERT_TRUE(runMainUntil(
        [&] {
            return static_cast<bool>(coupons
                = std::dynamic_pointer_cast<CouponViewController>(selectedNavigation()->topViewController()));
        },
        30));
    ASSERT_TRUE(waitForText("新人福利立减券")) << driver().describeScreen();
}

TEST_F(NewUserAreaFlowTest, NoPictureGivesTheComingSoonViewAndOnlyAllowedRulesOpen)
{
    struct Case {
        const char* picture;
        const char* rules;
        bool comingSoon;
        bool rulesOpen;
    };
    const std::string staticBase = apptest::appServer().baseURL(sandbox::HostRole::StaticResources, true);
    // The picture decides the view, the rules address decides the tap. The text null and a picture
    // on a foreign host both give the coming-soon view; a foreign rules host or a javascript
    // address leaves the offer and its button in place but opens nothing.
    const Case cases[] = {
        { "null", InviteRole::kOfferRulesPage, true, false },
        { InviteRole::kOfferPicture, InviteRole::kOfferRulesPage, false, true },
        { InviteRole::kOfferPicture, "https://rules.elsewhere.example/new.html", false, false },
        { InviteRole::kOfferPicture, "javascript:alert(1)", false, false },
        { "https://pictures.elsewhere.example/offer.png", "", true, false },
    };
    launchApp();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " " + c.rules);
        ASSERT_TRUE(InviteRole::setOffer(store(), c.picture, c.rules));
        // The count grows from round to round, so each wait compares with the number taken just
        // before its page was made.
        const auto asked = requestsTo(InviteRole::kOfferPath);
        auto page = KVNewUserAreaViewController::create();
        homeNavigation()->pushViewController(page, false);
        ASSERT_TRUE(runMainUntil([&] { return requestsTo(InviteRole::kOfferPath) > asked; }, 30));
        settle(4);
        EXPECT_EQ(page->showsComingSoon(), c.comingSoon);
        // The flag and the text on the screen are checked apart, so a page that reports one view
        // and draws another fails.
        EXPECT_EQ(
            static_cast<bool>(driver().findByText(KVNewUserAreaViewController::kComingSoon)), c.comingSoon);
        // The button depends on the view alone: with a refused rules address it is still there,
        // and the refusal shows when it is tapped.
        EXPECT_EQ(static_cast<bool>(page->ruleBtn()), !c.comingSoon)
            << "no rule button on the coming-soon view";
        if (c.comingSoon && std::string(c.picture) == "null") {
            ASSERT_TRUE(driver().saveScreenshot(outputPath("new-user-area-coming-soon.png")));
        }
        if (!c.comingSoon) {
            ASSERT_TRUE(page->ruleBtn());
            ASSERT_TRUE(driver().tap(page->ruleBtn())) << driver().describeScreen();
        }
        settle(2);
        // Null unless a web page is on top, which after a refused address means the area page
        // stayed where it was.
        auto web = std::dynamic_pointer_cast<KVWebViewController>(homeNavigation()->topViewController());
        EXPECT_EQ(static_cast<bool>(web), c.rulesOpen);
        EXPECT_EQ(web ? web->webUrlStr() : "<no web page>",
            c.rulesOpen ? staticBase + InviteRole::kOfferRulesPage : "<no web page>");
        homeNavigation()->popToRootViewControllerAnimated(false);
        settle(1);
    }
}

TEST_F(NewUserAreaFlowTest, AnOversizedOrBrokenPictureLeavesTheOfferViewWithoutOne)
{
    // The sandbox's offer picture is a few kilobytes: a limit below its size stands for a picture
    // beyond the cap, without sending megabytes.
    struct Case {
        const char* name;
        const char* path;
        std::int64_t limit; // 0: the page's own
        bool shown;
    };
    // The 512 bytes lie below the picture's size, so the first two rows load the same file and
    // differ by the limit alone. The third serves a page in the picture's place: the download ends
    // well and decoding is what fails.
    const Case cases[] = {
        { "within the cap", InviteRole::kOfferPicture, 0, true },
        { "beyond the cap", InviteRole::kOfferPicture, 512, false },
        { "not a picture", InviteRole::kOfferRulesPage, 0, false },
    };
    launchApp();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit belongs to the class, not to a page, so it is set before the page that should
        // obey it is made.
        KVNewUserAreaViewController::setPictureByteLimit(c.limit);
        ASSERT_TRUE(InviteRole::setOffer(store(), c.path, InviteRole::kOfferRulesPage));
        // The same path is asked for in the first two rounds; without the earlier count the second
        // wait would end at once on the first round's request.
        const auto asked
            = apptest::appServer().receivedRequests(sandbox::HostRole::StaticResources, c.path).size();
        auto page = KVNewUserAreaViewController::create();
        homeNavigation()->pushViewController(page, false);
        ASSERT_TRUE(runMainUntil(
            [&] {
                return apptest::appServer()
                           .receivedRequests(sandbox::HostRole::StaticResources, c.path)
                           .size()
                    > asked;
            },
            30));
        // The wait above ends when the server has the request. Transfer and decoding still follow,
        // and a check that no picture shows would pass too early without this.
        settle(6);
        EXPECT_FALSE(page->showsComingSoon());
        EXPECT_TRUE(page->getCouponsBtn()) << "the offer view with its claim button";
        EXPECT_EQ(pictureShown(page), c.shown);
        homeNavigation()->popToRootViewControllerAnimated(false);
        settle(1);
    }
    KVNewUserAreaViewController::setPictureByteLimit(0);
}

TEST_F(NewUserAreaFlowTest, TheRegistrationGiftSendsItsFixedParametersOnlyWithAKey)
{
    launchSignedIn();
    struct Outcome {
        int calls = 0;
        long code = 0;
        std::string message;
        Value reply;
    };
    // Sends one gift request for the member and waits for its answer; the settle afterwards gives
    // a second callback time to be counted.
    auto send = [&](const std::optional<std::string>& member) {
        auto outcome = std::make_shared<Outcome>();
        RegisterCouponService::beginLiCaiCouponRequestWith(
            member,
            [outcome](const Value& reply) {
                ++outcome->calls;
                outcome->reply = reply;
            },
            [outcome](long code, const std::string& message) {
                ++outcome->calls;
                outcome->code = code;
                outcome->message = message;
            });
        EXPECT_TRUE(runMainUntil([&] { return outcome->calls > 0; }, 30));
        settle(1);
        EXPECT_EQ(outcome->calls, 1);
        return *outcome;
    };
    // Without the setting nothing leaves the app.
    auto outcome = send(demo().loginName);
    // Setup reset the service and no key has been set yet, so the failure is the service's own and
    // the server must have seen no request.
    EXPECT_EQ(outcome.code, RegisterCouponService::kNotSentCode);
    EXPECT_EQ(requestsTo(InviteRole::kGiftPath), 0u);

    RegisterCouponService::setActivitySecretKey(InviteRole::kTestActivitySecretKey);
    outcome = send(demo().loginName);
    EXPECT_EQ(outcome.reply["responseCode"].string(), "0000");
    auto request = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, InviteRole::kGiftPath);
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->secure);
    EXPECT_EQ(request->method, "GET");
    // Twelve pairs, with deviceId as the thirteenth field; together with the count of 13 below, an
    // added field fails as surely as a lost one. The key names are sent exactly as spelled here.
    const std::pair<const char*, std::string> expected[] = { { "caller", "12" }, { "bonusTrigerId", "28" },
        { "couponAmount", "10.00" }, { "operateType", "2" }, { "activityId", "201601200000491174" },
        { "terminalId", "32" }, { "terminalChildId", "334" }, { "moblieLimit", "1" }, { "storeId", "10052" },
        { "activitySecretKey", InviteRole::kTestActivitySecretKey }, { "memberId", demo().loginName },
        { "service", "givePreLcCouponse" } };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(request->field(key), value) << key;
    EXPECT_FALSE(request->field("deviceId").empty());
    EXPECT_EQ(request->queryFields.size(), 13u);

    // A second gift is refused with its code as a number; a missing member goes as the empty text.
    outcome = send(demo().loginName);
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.message, "红包已领取");
    outcome = send(std::nullopt);
    request = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, InviteRole::kGiftPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("memberId"), "");
    // field() gives empty text for a field that was not sent too, so contains() is what shows
    // memberId went out.
    EXPECT_TRUE(request->queryFields.contains("memberId"));
    EXPECT_EQ(outcome.code, 7);

    // A wrong key is refused by the server.
    RegisterCouponService::setActivitySecretKey("WRONGKEY0000000000000000");
    outcome = send(demo().loginName);
    // This member already has the gift, which earlier answered 1; getting 6 shows the key is
    // judged before that.
    EXPECT_EQ(outcome.code, 6);
}

} // namespace
