// The bill service's two asset totals, which share one road: each asks its own operation with its own
// trade code and hands its own figure to its own answer, and both fail the same way.

#include "Tests/Src/Assets/AssetsTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "Src/Bill/Model/MyAssetService.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::AssetsRole;

// A delegate that records both answers, a table with one row per total, and a helper that runs a
// row let the same checks cover both operations. The table's member pointers name the call to
// start, the answer it must fill and the one it must leave alone. The success test also looks at
// the request the sandbox received, while the failure test replaces the sandbox's handler, first
// with a refusal and then with a server error.
class BillTotalAnswers : public MyAssetServiceDelegate {
public:
    struct Answer {
        int count = 0;
        bool success = false;
        std::optional<std::string> error;
        std::optional<std::string> figure;
    };
    bool answersLicaiTotalAsset() const override { return true; }
    bool answersPersonalTotalAsset() const override { return true; }
    void getLicaiTotalAssetResponse(bool success, const std::optional<std::string>& error,
        const std::optional<std::string>& figure) override
    {
        // The values are overwritten but the count carries on, so a second answer shows up as 2
        // even if it says the same as the first.
        licai = { licai.count + 1, success, error, figure };
    }
    void getPersonalTotalAssetResponse(bool success, const std::optional<std::string>& error,
        const std::optional<std::string>& figure) override
    {
        personal = { personal.count + 1, success, error, figure };
    }
    Answer licai;
    Answer personal;
};

struct BillTotalCase {
    const char* name;
    void (MyAssetService::*begin)();
    const char* path;
    const char* service;
    BillTotalAnswers::Answer BillTotalAnswers::*answer;
    // The other total's answer, which must stay untouched while this one is asked.
    BillTotalAnswers::Answer BillTotalAnswers::*other;
    // Written in fen: "100000" is the 1,000.00 in the pay fund, and "1438850" is 12,888.50 +
    // 1,000.00 + 500.00 = 14,388.50.
    const char* figure; // what the sandbox's demo member holds
};

const BillTotalCase kBillTotalCases[] = {
    { "licai", &MyAssetService::beginGetLicaiTotalAsset, AssetsRole::kLicaiTotalPath,
        "bill_licai_total_asset_query", &BillTotalAnswers::licai, &BillTotalAnswers::personal, "100000" },
    { "personal", &MyAssetService::beginGetPersonalTotalAsset, AssetsRole::kPersonalTotalPath,
        "bill_personal_total_asset_query", &BillTotalAnswers::personal, &BillTotalAnswers::licai, "1438850" },
};

class BillTotalsTest : public assetstest::AssetsAppTest {
protected:
    // Asks the case's total and waits for its one answer.
    BillTotalAnswers::Answer ask(const BillTotalCase& c)
    {
        // A new service and a new recorder for each call, so the counts start at zero even when a
        // case is asked twice.
        auto service = MyAssetService::create();
        auto answers = std::make_shared<BillTotalAnswers>();
        service->setDelegate(answers);
        ((*service).*c.begin)();
        EXPECT_TRUE(runMainUntil([&] { return ((*answers).*c.answer).count > 0; }, 30)) << c.name;
        // The wait above ends at the first answer; this extra time lets a repeated or misdirected
        // one arrive before the counts are checked.
        settle(2);
        EXPECT_EQ(((*answers).*c.answer).count, 1) << c.name;
        EXPECT_EQ(((*answers).*c.other).count, 0) << c.name;
        return (*answers).*c.answer;
    }
};

TEST_F(BillTotalsTest, EachTotalAsksItsOwnOperationAndAnswersItsOwnFigure)
{
    launchSignedIn();
    for (const auto& c : kBillTotalCases) {
        const auto answer = ask(c);
        EXPECT_TRUE(answer.success) << c.name;
        EXPECT_EQ(answer.error, std::nullopt) << c.name;
        // A missing figure turns into "?", which fails as a mismatch with the case's name.
        EXPECT_EQ(answer.figure.value_or("?"), c.figure) << c.name;
        // The sandbox refuses a wrong trade code, so the figure also proves the fields were right.
        auto request = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, c.path);
        ASSERT_TRUE(request) << c.name;
        EXPECT_EQ(request->method, "GET") << c.name;
        EXPECT_EQ(request->field("service"), c.service) << c.name;
    }
}

TEST_F(BillTotalsTest, ARefusedOrFailedTotalAnswersFailureWithTheMessageAndNoFigure)
{
    launchSignedIn();
    for (const auto& c : kBillTotalCases) {
        // The handler is replaced for this path alone, and after the launch and sign-in are done.
        sandboxtest::overrideHandler(apptest::appServer(), sandbox::HostRole::BackEnd, "GET", c.path,
            [](const sandbox::SandboxRequest&) {
                return sandbox::SandboxReply::json(
                    Value::dictionary({ { "status", "F" }, { "errorMsg", "总资产查询失败" } }));
            });
        const auto refused = ask(c);
        EXPECT_FALSE(refused.success) << c.name;
        EXPECT_EQ(refused.error.value_or("?"), "总资产查询失败") << c.name;
        EXPECT_EQ(refused.figure, std::nullopt) << c.name;

        // The second override takes over from the refusal on the same path.
        sandboxtest::overrideHandler(apptest::appServer(), sandbox::HostRole::BackEnd, "GET", c.path,
            [](const sandbox::SandboxRequest&) {
                return sandbox::SandboxReply::json(Value::dictionary({ { "errorMsg", "x" } }), 500);
            });
        const auto failed = ask(c);
        EXPECT_FALSE(failed.success) << c.name;
        // Any message will do here, whereas the refusal above must pass on the server's own words.
        EXPECT_TRUE(failed.error.has_value()) << c.name;
        EXPECT_EQ(failed.figure, std::nullopt) << c.name;
    }
}

} // namespace
