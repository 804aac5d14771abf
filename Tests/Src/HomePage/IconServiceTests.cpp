/*
 * Sends icon requests for the different page types to the sandbox server and checks both the
 * answer given to the caller and the shared holders it changes. A request returns at once, so each
 * test issues its calls, lets settle() deliver the answers, and only then reads the results. The
 * all-apps answer also refills KVAppItemDataSource and prunes the recorded corners in
 * KVItemCornerDTOManager. Both are shared instances, so the order of requests within a test
 * matters.
 */
#include "Tests/Src/HomePage/HomePageTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "Src/HomePage/Model/KVFuctionItemDAO.h"
#include "Src/HomePage/Model/KVHomeIconImageService.h"
#include "Src/HomePage/Model/KVHomeItemDTO.h"

#include <set>

namespace {

using platform::Value;
using sandbox::HomePageRole;
using sandbox::HostRole;

class IconServiceTest : public hometest::HomePageTest {
protected:
    // Successes and failures are counted rather than flagged, so a callback that ran twice, or
    // both callbacks running, would show in the checks.
    struct Answer {
        int successes = 0;
        int failures = 0;
        KVHomeIconImageService::Result result;
        std::optional<std::string> code;
        std::string message;
    };
    // Returns before the answer has arrived: the fields keep their defaults until settle() has
    // run. Both callbacks share ownership of the Answer, so it outlives this call whichever of
    // them is used.
    std::shared_ptr<Answer> ask(const std::string& page)
    {
        auto answer = std::make_shared<Answer>();
        KVHomeIconImageService::sendGetHomeIconImageRequsetWithIconType(
            page,
            [answer](const KVHomeIconImageService::Result& result) {
                answer->successes++;
                answer->result = result;
            },
            [answer](const std::optional<std::string>& code, const std::string& message) {
                answer->failures++;
                answer->code = code;
                answer->message = message;
            });
        return answer;
    }
};

TEST_F(IconServiceTest, EachPageGetsItsDecodedConfigurationOnTheMainThread)
{
    auto home = ask("homepage");
    auto life = ask("lifepage");
    auto apps = ask("apppage");
    auto other = ask("minepage");
    settle();
    for (const auto& answer : { home, life, apps, other }) {
        EXPECT_EQ(answer->successes, 1);
        EXPECT_EQ(answer->failures, 0);
    }
    ASSERT_TRUE(home->result.home && home->result.home->homepageIcons);
    EXPECT_EQ(home->result.home->homepageIcons->size(), 9u); // the corner is the floating box's
    EXPECT_TRUE(home->result.home->topUI);
    ASSERT_TRUE(life->result.lifeItems);
    EXPECT_EQ(life->result.lifeItems->size(), 9u);
    ASSERT_TRUE(apps->result.appGroups);
    ASSERT_EQ(apps->result.appGroups->size(), 2u);
    EXPECT_EQ((*apps->result.appGroups)[0].icons.size(), 7u);
    // A page type without a configuration of its own still succeeds, with all three result members
    // unset.
    EXPECT_FALSE(other->result.home || other->result.lifeItems || other->result.appGroups);
    // The all-apps answer replaced the holder; the routes find "转账" there with its corner picture.
    auto transfer = KVAppItemDataSource::shareInstance().itemForCode("zz");
    ASSERT_TRUE(transfer);
    EXPECT_EQ(transfer->cornerImageUrlStr, HomePageRole::imageURL(hometest::homeServer(), "corner_new"));
    // Four requests in flight at once: they arrive in any order.
    std::multiset<std::string> sent;
    for (const auto& request :
        hometest::homeServer().receivedRequests(HostRole::BackEnd, HomePageRole::kAppIconPath)) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.field("service"), "getAppIconByType");
        sent.insert(request.field("data"));
    }
    // A multiset ignores the order of arrival but still counts, so a request sent twice or left
    // out would fail here.
    EXPECT_EQ(sent,
        (std::multiset<std::string> { R"({"iconType":"homepage"})", R"({"iconType":"lifepage"})",
            R"({"iconType":"apppage"})", R"({"iconType":"minepage"})" }));
}

TEST_F(IconServiceTest, AnotherCodeFailsWithItAndTheMessageAndAMissingListEmptiesTheHolder)
{
    auto& server = hometest::homeServer();
    // Fills the holder first, so that finding it empty later proves the second answer cleared it.
    ask("apppage");
    settle();
    ASSERT_TRUE(KVAppItemDataSource::shareInstance().itemForCode("zz"));
    sandboxtest::overrideHandler(
        server, HostRole::BackEnd, "GET", HomePageRole::kAppIconPath, [](const sandbox::SandboxRequest&) {
            return sandbox::SandboxReply::json(Value::dictionary({ { "responseCode", "0000" } }));
        });
    auto empty = ask("apppage");
    auto life = ask("lifepage");
    auto home = ask("homepage");
    settle();
    EXPECT_EQ(empty->successes, 1);
    // A missing list leaves the optional unset instead of giving an empty list, while the shared
    // holder does become an empty array.
    EXPECT_FALSE(empty->result.appGroups);
    EXPECT_TRUE(KVAppItemDataSource::shareInstance().itemDataArray()->empty());
    EXPECT_FALSE(life->result.lifeItems);
    // The home result itself is still made from a reply without a list; just its icons are unset.
    ASSERT_TRUE(home->result.home);
    EXPECT_FALSE(home->result.home->homepageIcons);

    sandboxtest::overrideHandler(
        server, HostRole::BackEnd, "GET", HomePageRole::kAppIconPath, [](const sandbox::SandboxRequest&) {
            return sandbox::SandboxReply::json(
                Value::dictionary({ { "responseCode", "2001" }, { "responseMsg", "暂无配置" } }));
        });
    // A code other than "0000" takes the failure path, and the server's code and text reach the
    // caller unchanged.
    auto refused = ask("apppage");
    settle();
    EXPECT_EQ(refused->successes, 0);
    EXPECT_EQ(refused->failures, 1);
    EXPECT_EQ(refused->code, "2001");
    EXPECT_EQ(refused->message, "暂无配置");
    goOffline();
    auto offline = ask("apppage");
    settle();
    EXPECT_EQ(offline->failures, 1);
    // With no reply there is no server code to pass on, so the code is unset, but the caller still
    // gets a text to show.
    EXPECT_FALSE(offline->code);
    EXPECT_FALSE(offline->message.empty());
}

TEST_F(IconServiceTest, ItemsWithoutACornerAreForgottenBeforeThePageHearsTheAnswer)
{
    auto& corners = KVItemCornerDTOManager::shareInstance();
    const std::string seen = HomePageRole::imageURL(hometest::homeServer(), "corner_new");
    // Both codes start as recorded with the same picture, so the difference afterwards comes from
    // the answer alone.
    corners.insertDataWithFunctionCode("zz", seen);
    corners.insertDataWithFunctionCode("sjcz", seen);
    bool forgottenAtAnswer = false;
    KVHomeIconImageService::sendGetHomeIconImageRequsetWithIconType(
        "apppage",
        [&](const KVHomeIconImageService::Result&) {
            // Asking inside the callback is what proves the order: a removal done after the
            // callback would leave this false. The captured locals are still alive because
            // settle() runs before the test returns.
            forgottenAtAnswer = !corners.queryDataWithFunctionCode("sjcz", seen);
        },
        nullptr);
    settle();
    EXPECT_TRUE(forgottenAtAnswer) << "\"手机充值\" has no corner picture";
    // Looks the code up without a picture address in the DAO behind the manager, so the removal
    // must have reached both.
    EXPECT_FALSE(corners.fuctionItemDAO().queryDataWithFunctionCode("sjcz"));
    EXPECT_TRUE(corners.queryDataWithFunctionCode("zz", seen)) << "\"转账\" keeps its corner";
    // A new picture for the code makes the mark show again.
    ASSERT_TRUE(HomePageRole::setSignUrl(hometest::homeServer(), "apppage", "zz",
        HomePageRole::imageURL(hometest::homeServer(), "corner_hot")));
    ask("apppage");
    settle();
    auto transfer = KVAppItemDataSource::shareInstance().itemForCode("zz");
    ASSERT_TRUE(transfer);
    // The pair is matched by code and address together: "zz" is recorded with corner_new, the item
    // now carries corner_hot, so the query finds nothing.
    EXPECT_FALSE(corners.queryDataWithFunctionCode("zz", transfer->cornerImageUrlStr));
}

} // namespace
