// The Mine tab's services against the sandbox over HTTPS: what each request carries, that nothing
// leaves the phone signed out, the layout variant's stored choice, and the bill service's totals.

#include "Tests/Src/Assets/AssetsTestSupport.h"

#include "Src/Assets/Model/AnalysisAssetDTO.h"
#include "Src/Assets/Model/AnalysisShouYiDTO.h"
#include "Src/Assets/Model/AssetsDTO.h"
#include "Src/Bill/Model/MyAssetService.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::AssetsRole;

// Collects what the callbacks of one request report. Successes and failures are counted and not
// just flagged, so a request that answers twice can be noticed.
struct Outcome {
    int successes = 0;
    int failures = 0;
    // True when a callback ran before the begin function returned.
    bool answeredAtOnce = false;
    Value reply;
    // Stays empty when a failure comes without a code, which the signed-out test relies on.
    std::optional<std::string> code;
    std::optional<std::string> message;
    bool done() const { return successes + failures > 0; }
};

class AssetsServiceTest : public assetstest::AssetsAppTest {
protected:
    using Begin = void (*)(AssetsService::Success, AssetsService::Failure);

    // Runs one service call to its end. The callbacks share ownership of the outcome, so a late
    // answer still has somewhere to write after this method has returned.
    std::shared_ptr<Outcome> call(Begin begin)
    {
        auto outcome = std::make_shared<Outcome>();
        begin(
            [outcome](const Value& reply) {
                outcome->successes++;
                outcome->reply = reply;
            },
            [outcome](const std::optional<std::string>& code, const std::optional<std::string>& message) {
                outcome->failures++;
                outcome->code = code;
                outcome->message = message;
            });
        // Must be read before the main loop runs; afterwards an answer that came later could not
        // be told from an immediate one.
        outcome->answeredAtOnce = outcome->done();
        EXPECT_TRUE(runMainUntil([outcome] { return outcome->done(); }, 30));
        // Lets the loop run a little longer after the first answer, so that a second callback
        // would show up in the counts.
        settle(2);
        return outcome;
    }
    // Fits the overview request to the Begin signature: it takes a text argument ahead of the
    // callbacks, which the other four calls lack.
    static void overview(AssetsService::Success success, AssetsService::Failure failure)
    {
        AssetsService::beginAssetsServiceHttpRequest("", std::move(success), std::move(failure));
    }
    // Sums the requests received on the paths of the five services, so a single zero covers them
    // all.
    std::size_t assetsRequests() const
    {
        std::size_t count = 0;
        for (const char* path : { AssetsRole::kOverviewPath, AssetsRole::kPolicyPath,
                 AssetsRole::kVariantPath, AssetsRole::kPersonAssetsPath, AssetsRole::kIncomePath })
            count += requestsTo(path);
        return count;
    }
};

// Each of the five calls must fail exactly once, without a code, and not from inside the begin
// call, so a caller can finish its own setup before the failure reaches it. The request count is
// checked after the loop and covers all five calls.
TEST_F(AssetsServiceTest, SignedOutNothingIsSentAndEachAsksFailsOnceLater)
{
    ASSERT_TRUE(launch());
    runMainUntilIdle();
    const Begin calls[] = { &AssetsServiceTest::overview, &AssetsService::beginBXServiceHttpRequest,
        &AssetsService::beginSwitchHeepRequest, &AssetsService::beginAnalysisOfAssetsHttpRequest,
        &AssetsService::beginAnalysisOfIncomeHttpRequest };
    for (auto begin : calls) {
        auto outcome = call(begin);
        EXPECT_FALSE(outcome->answeredAtOnce);
        EXPECT_EQ(outcome->successes, 0);
        EXPECT_EQ(outcome->failures, 1);
        EXPECT_FALSE(outcome->code);
    }
    EXPECT_EQ(assetsRequests(), 0u);
    // The variant's failure stores the list layout.
    EXPECT_EQ(AssetsService::storedChoice(), "A");
}

// Follows the overview from the posted fields through the reply to the record. The demo member's
// licaiAsset block is refused inside a successful reply, so success of the whole does not imply
// success of each block.
TEST_F(AssetsServiceTest, TheOverviewCarriesTheSessionsMemberAndAnswersItsBlocks)
{
    launchSignedIn();
    auto outcome = call(&AssetsServiceTest::overview);
    ASSERT_EQ(outcome->successes, 1) << outcome->message.value_or("");
    EXPECT_EQ(outcome->reply["responseCode"].string(), "0000");
    const Value& data = outcome->reply["responseData"];
    EXPECT_EQ(data["accountBalance"]["useAmt"].string(), "1288850");
    EXPECT_EQ(data["totalAsset"]["assetTotal"].string(), "1438850");
    EXPECT_EQ(data["licaiAsset"]["responseCode"].string(), "0001");

    const Value fields = lastPostFields(AssetsRole::kOverviewPath, "queryUserAccount");
    EXPECT_EQ(fields["channelId"].string(), "00");
    EXPECT_EQ(fields["userName"].string(), demo().loginName);
    EXPECT_FALSE(fields["custNo"].string().empty());
    // The three fields checked above must be the whole request; one added later would fail here
    // even if the server ignored it.
    EXPECT_EQ(fields.size(), 3u) << fields.description();

    AssetsDTO record;
    record.getResponseData(data);
    // The reply's figures are in fen and the record's in yuan: 1438850 becomes "14388.50".
    EXPECT_EQ(record.totalAsset_assetTotal, "14388.50");
    EXPECT_EQ(record.accountBalance_useAmt, "12888.50");
    EXPECT_EQ(record.myAssert_totleAssert, "500.00");
}

// Reads the count for a member with two policies, then removes them and asks again within the same
// session.
TEST_F(AssetsServiceTest, ThePolicyCountAndItsRefusal)
{
    launchSignedIn();
    auto outcome = call(&AssetsService::beginBXServiceHttpRequest);
    ASSERT_EQ(outcome->successes, 1);
    EXPECT_EQ(outcome->reply["responseData"]["insuranceCount"].string(), "2");
    auto request = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, AssetsRole::kPolicyPath);
    // Stops the test when no such request arrived, because the next line dereferences it.
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("service"), "query_Policy_Count");

    // A member without policies: none on the insurance page and no figure kept.
    ASSERT_TRUE(store().execute("DELETE FROM assets_figures WHERE key = 'policy.count'", {}));
    // Both tables have to be cleared: the kept figure and the member's policy rows.
    ASSERT_TRUE(store().execute("DELETE FROM asset_policies WHERE alias = ?", { demo().loginName }));
    outcome = call(&AssetsService::beginBXServiceHttpRequest);
    // Either a success or a failure is accepted, as long as there is exactly one answer. A failure
    // is handed to the record as a null value, and both ways must end at the slogan.
    EXPECT_EQ(outcome->successes + outcome->failures, 1);
    AssetsDTO record;
    record.getResponseBaoXinData(outcome->successes ? outcome->reply["responseData"] : Value());
    EXPECT_EQ(record.insuranceCount, AssetsDTO::kInsuranceSlogan);
}

// The stored choice goes out as project, and the answer then decides what is stored. The last two
// cases differ by what was there before: after an unknown answer "X", a stored "C" stays, while an
// empty choice becomes "A".
TEST_F(AssetsServiceTest, TheVariantSendsTheStoredChoiceAndStoresTheAnswer)
{
    launchSignedIn();
    struct Case {
        const char* stored;
        const char* server;
        bool sendsProject;
        const char* after;
    };
    const Case cases[] = {
        { "", "B", true, "B" },
        { "A", "B", true, "B" },
        { "B", "A", true, "A" },
        // Another stored text sends no project; an answer other than A or B keeps a stored choice.
        { "C", "X", false, "C" },
        { "", "X", true, "A" },
    };
    for (const auto& c : cases) {
        // The stored choice and the server's variant are both set anew for each case, because the
        // call before has overwritten the choice.
        AssetsService::storeChoice(c.stored);
        ASSERT_TRUE(AssetsRole::setVariant(store(), c.server));
        auto outcome = call(&AssetsService::beginSwitchHeepRequest);
        EXPECT_EQ(outcome->successes, 1) << c.stored;
        const Value fields = lastPostFields(AssetsRole::kVariantPath, "query_Assets_ABTest");
        // An empty choice is still sent, as an empty project text, so the test checks that the
        // field is present and not merely what it holds.
        EXPECT_EQ(fields["project"].isString(), c.sendsProject) << c.stored;
        if (c.sendsProject) {
            EXPECT_EQ(fields["project"].string(), c.stored);
        } else {
            EXPECT_FALSE(fields.contains("project")) << c.stored;
        }
        EXPECT_EQ(AssetsService::storedChoice(), c.after) << c.stored << " → " << c.server;
    }
}

// The demo member's total is the sum of the rows with figures: 12888.50 + 1000.00 + 500.00 =
// 14388.50. Period and fund show dashes, so five rows give three colours.
TEST_F(AssetsServiceTest, TheAnalysesFillTheirRecords)
{
    launchSignedIn();
    auto assets = call(&AssetsService::beginAnalysisOfAssetsHttpRequest);
    ASSERT_EQ(assets->successes, 1);
    AnalysisAssetDTO distribution;
    distribution.getResponseAnalysisOfAssetsData(assets->reply["responseData"]);
    EXPECT_EQ(distribution.analysisTotalAsset, "14388.50");
    EXPECT_EQ(distribution.analysisAssetNames,
        (std::vector<std::string> { "普路摩余额", "澄苑", "定期理财", "基金", "众筹" }));
    EXPECT_EQ(distribution.analysistAssetAllValues,
        (std::vector<std::string> { "12888.50", "1000.00", "----", "----", "500.00" }));
    EXPECT_EQ(distribution.analysistAssetAllColor.size(), 3u);

    auto income = call(&AssetsService::beginAnalysisOfIncomeHttpRequest);
    ASSERT_EQ(income->successes, 1);
    AnalysisShouYiDTO incomes;
    incomes.getResponseAnalysisOfShouYiData(income->reply["responseData"]);
    EXPECT_EQ(incomes.income_sumIncome, "100.00");
    const Value fields = lastPostFields(AssetsRole::kIncomePath, "query_Income_Analysis");
    EXPECT_EQ(fields["channelId"].string(), "00");
    EXPECT_FALSE(fields["custNo"].string().empty());
}

// Receives the three bill answers and keeps each one for the test to inspect. Every callback
// raises the shared counter after storing its result, so a test that waits on the counter finds
// the results in place.
class BillTotals : public MyAssetServiceDelegate {
public:
    bool answersLicaiTotalAsset() const override { return true; }
    bool answersPersonalTotalAsset() const override { return true; }
    bool answersQueryVirtualCoin() const override { return true; }
    void getLicaiTotalAssetResponse(bool success, const std::optional<std::string>& error,
        const std::optional<std::string>& asset) override
    {
        licai = { success, error, asset };
        answers++;
    }
    void getPersonalTotalAssetResponse(bool success, const std::optional<std::string>& error,
        const std::optional<std::string>& asset) override
    {
        personal = { success, error, asset };
        answers++;
    }
    void getQueryVirtualCoinResponse(
        bool success, const std::optional<std::string>& error, const Value& show, const Value&) override
    {
        // Folds the outcome into one text: a success that still carries an error counts as
        // "failed", like a plain failure.
        coinShown = success && !error ? show.description() : "failed";
        answers++;
    }
    // The optional figure keeps a missing amount apart from an empty one.
    struct Answer {
        bool success = false;
        std::optional<std::string> error;
        std::optional<std::string> figure;
    };
    Answer licai;
    Answer personal;
    std::string coinShown;
    int answers = 0;
};

// Three requests run at once and may answer in any sequence; the test waits for the count of three
// and does not depend on which comes first.
TEST_F(AssetsServiceTest, TheBillTotalsReachTheDelegate)
{
    launchSignedIn();
    auto service = MyAssetService::create();
    auto delegate = std::make_shared<BillTotals>();
    service->setDelegate(delegate);
    service->beginGetLicaiTotalAsset();
    service->beginGetPersonalTotalAsset();
    service->beginGetQueryVirtualCoin();
    ASSERT_TRUE(runMainUntil([&] { return delegate->answers == 3; }, 30)) << delegate->answers;
    EXPECT_TRUE(delegate->licai.success);
    // The delegate gets the raw fen text, 100000 and not "1000.00". The "?" makes a missing figure
    // fail the comparison with a readable value.
    EXPECT_EQ(delegate->licai.figure.value_or("?"), "100000");
    EXPECT_TRUE(delegate->personal.success);
    // The same 1438850 fen as the overview's total, though it is fetched from another path.
    EXPECT_EQ(delegate->personal.figure.value_or("?"), "1438850");
    EXPECT_NE(delegate->coinShown, "failed");
    auto request
        = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, AssetsRole::kPersonalTotalPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->field("service"), "bill_personal_total_asset_query");

    // A delegate that is gone hears nothing and nothing breaks.
    std::weak_ptr<BillTotals> gone = delegate;
    // Drops the test's own reference before the next request starts. The weak pointer can expire
    // only if the service holds no owning reference, so whoever sets a delegate must keep it
    // alive.
    delegate.reset();
    service->beginGetLicaiTotalAsset();
    // Gives the answer time to arrive while there is no delegate to take it.
    settle(4);
    EXPECT_TRUE(gone.expired());
}

} // namespace
