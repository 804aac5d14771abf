// The fund services against the sandbox over HTTPS, with a signed-in session: the replies each one
// turns into exactly one answer, including the back end's odd ones (injected for a path).

#include "Tests/Src/Fund/FundTestSupport.h"

#include "Src/Fund/Import/Model/FundBenefitsTimeService.h"
#include "Src/Fund/Import/Model/FundPurchaseDTO.h"
#include "Src/Fund/Import/Model/FundPurchaseService.h"
#include "Src/Fund/Model/FundAccountServices.h"
#include "Src/Fund/Model/FundHomeDTO.h"
#include "Src/Fund/Model/FundHomeService.h"
#include "Src/Fund/Model/FundRequest.h"
#include "Src/Fund/Model/OpenAccoutDTO.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::FundRole;

// What one delegate call reported. The message stays unset when the service gave none, which is
// different from an empty text.
struct Answer {
    bool result = false;
    std::optional<std::string> message;
};

// Gathers the callbacks of five services into one list, so that a test can count the answers
// whichever service it drives. A service that answered twice would show as an extra entry.
class Listener : public QueryOpenAccountServiceDelegate,
                 public OpenAccountServiceDelegate,
                 public FundAccountQueryDelegate,
                 public FundBenefitsTimeDelegate,
                 public FundHomeServiceDelegate {
public:
    std::vector<Answer> answers;
    // Holds the value of the latest benefits-time answer and is unset again when that answer has
    // no date.
    std::optional<std::string> date;
    // Replaced at each home answer; an answer without details leaves it empty.
    std::vector<std::shared_ptr<FundHomeDTO>> records;
    void getQueryOpenAccoutCompletionWithResult(
        bool result, const std::optional<std::string>& errorMsg, QueryOpenAccountService&) override
    {
        answers.push_back({ result, errorMsg });
    }
    void getOpenAccoutCompletionWithResult(
        bool result, const std::optional<std::string>& errorMsg, OpenAccountService&) override
    {
        answers.push_back({ result, errorMsg });
    }
    // The two further values are not kept; the tests look only at the result and the message.
    void requestFundTotalAccountCompleted(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<std::string>&, const std::optional<std::string>&) override
    {
        answers.push_back({ result, errorMsg });
    }
    void requestBenefitsTimeCompleted(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<std::string>& time) override
    {
        answers.push_back({ result, errorMsg });
        date = time;
    }
    void getFundHomeRequestInfo(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<std::vector<std::shared_ptr<FundHomeDTO>>>& details) override
    {
        answers.push_back({ result, errorMsg });
        records = details.value_or(std::vector<std::shared_ptr<FundHomeDTO>>());
    }
};

class FundServicesTest : public fundtest::FundAppTest {
protected:
    void SetUp() override
    {
        FundAppTest::SetUp();
        // An ASSERT that fails in the base SetUp returns only from that function, so without this
        // check the launch would run on a broken setup.
        if (HasFatalFailure())
            return;
        launchSignedIn();
        // A new listener for each test starts the answer count at zero.
        listener = std::make_shared<Listener>();
    }
    // The purse path answers this reply until the test ends.
    void answerPurse(Value reply)
    {
        // The reply is captured by value because the handler runs after this function has
        // returned. The account query, the total and the benefits time all use this path, so a
        // later call changes what the next service gets.
        apptest::overridePath(sandbox::HostRole::BackEnd, "GET", FundRole::kPursePath,
            [reply](const sandbox::SandboxRequest&) { return sandbox::SandboxReply::json(reply); });
    }
    // Waits for at least this many answers in total, then settles so that a surplus one can still
    // arrive. The tests compare the exact count afterwards, which is how a double answer is
    // caught.
    void waitAnswers(std::size_t count)
    {
        ASSERT_TRUE(runMainUntil([&] { return listener->answers.size() >= count; }, 30));
        settle(2);
    }
    std::shared_ptr<Listener> listener;
};

TEST_F(FundServicesTest, TheHomeQueryAnswersBothProductsWithTheDemoHolding)
{
    auto service = FundHomeService::create();
    service->setDelegate(listener);
    service->beginGetFundHomeRequest("");
    waitAnswers(1);
    ASSERT_EQ(listener->answers.size(), 1u);
    ASSERT_EQ(listener->records.size(), 2u);
    EXPECT_TRUE(listener->records[0]->isFundOpen());
    // In fen, so 1000 yuan.
    EXPECT_EQ(listener->records[0]->holdingFundAmount(), "100000");
    EXPECT_EQ(listener->records[0]->flag(), "0") << "the pay fund";
    EXPECT_FALSE(listener->records[1]->isFundOpen());
    // Position 0 means the text starts with these pairs; the account number that follows is left
    // open.
    EXPECT_EQ(lastDataText(FundRole::kHomePath).find("partner=QAV-MOBILE&accountNo="), 0u);
}

TEST_F(FundServicesTest, AFailedBackEndIsOneAnswerAndLeavesTheAccountFlag)
{
    // Set to true first, so that a service wrongly clearing the flag on a failure would be
    // noticed.
    UserCenter::defaultCenter().userInfoDTO()->setIsOpenAccount(true);
    // The two fields contradict each other on purpose: "FAIL" in Status has to win over "T" in
    // isSuccess.
    answerPurse(Value::dictionary({ { "isSuccess", "T" }, { "Status", "FAIL" } }));
    auto service = QueryOpenAccountService::create();
    service->setDelegate(listener);
    service->beginQueryOpenAccountWithCompanyId("1");
    waitAnswers(1);
    ASSERT_EQ(listener->answers.size(), 1u);
    EXPECT_FALSE(listener->answers[0].result);
    EXPECT_EQ(listener->answers[0].message.value_or(""), FundRequest::kServerBusy);
    EXPECT_TRUE(UserCenter::defaultCenter().userInfoDTO()->isOpenAccount());
}

TEST_F(FundServicesTest, TheAccountQueryCountsAnExistingAccountAndNamesRefusalsByCode)
{
    // The first reply is marked "F" but says through isAccountExit "0" that the account is there,
    // which counts as success without a message. "06" has its own text, and a refusal without a
    // code gets the busy text.
    const std::pair<Value, Answer> cases[] = {
        { Value::dictionary({ { "isSuccess", "F" }, { "isAccountExit", "0" } }), { true, std::nullopt } },
        { Value::dictionary({ { "isSuccess", "F" }, { "returnCode", "06" } }),
            { false, std::string("请您先进行实名认证，然后进行开户购买澄苑") } },
        { Value::dictionary({ { "isSuccess", "F" } }), { false, std::string(FundRequest::kServerBusy) } },
    };
    // The listener keeps its answers over the rounds, so the expected total grows by one each
    // time.
    std::size_t count = 0;
    for (const auto& [reply, expected] : cases) {
        answerPurse(reply);
        auto service = QueryOpenAccountService::create();
        service->setDelegate(listener);
        service->beginQueryOpenAccountWithCompanyId("2");
        waitAnswers(++count);
        ASSERT_EQ(listener->answers.size(), count);
        EXPECT_EQ(listener->answers.back().result, expected.result) << reply.toJSON();
        EXPECT_EQ(listener->answers.back().message, expected.message) << reply.toJSON();
        // A real refusal does clear the account flag: the first round sets it and the second takes
        // it away. This differs from the failed back end above, which leaves it alone.
        EXPECT_EQ(UserCenter::defaultCenter().userInfoDTO()->isOpenAccount(), expected.result);
    }
}

TEST_F(FundServicesTest, AnOpeningCountsOnlyItsOwnReplysCode)
{
    // Below the primary real-name level the back end refuses with "06".
    ASSERT_TRUE(
        store().execute("UPDATE payment_accounts SET real_name = '0' WHERE alias = ?", { demo().loginName }));
    auto service = OpenAccountService::create();
    service->setDelegate(listener);
    service->beginOpenAccountRequestWithCode("2");
    waitAnswers(1);
    EXPECT_EQ(service->returnCode(), "06");
    EXPECT_FALSE(listener->answers[0].result);
    ASSERT_TRUE(
        store().execute("UPDATE payment_accounts SET real_name = '1' WHERE alias = ?", { demo().loginName }));
    // The same service object is used again on purpose; a new one could not reveal a return code
    // left over from the refusal.
    service->beginOpenAccountRequestWithCode("2");
    waitAnswers(2);
    EXPECT_TRUE(listener->answers[1].result);
    EXPECT_EQ(service->returnCode(), "00") << "this reply's code, not the last refusal's";
    // Reads the store as well, so the success is more than a matter of the reply.
    EXPECT_TRUE(FundRole::isOpen(store(), demo().loginName, "2"));
}

TEST_F(FundServicesTest, SilentRepliesStillAnswer)
{
    answerPurse(Value::dictionary({ { "isSuccess", "T" }, { "balanceFundAmount", "" } }));
    auto total = FundAccountQueryService::create();
    total->setDelegate(listener);
    total->beginQueryFundTotalAccount();
    waitAnswers(1);
    EXPECT_FALSE(listener->answers[0].result) << "an empty total is no success";

    // Replaces the reply set above; the next service asks on the same path.
    answerPurse(Value::dictionary({ { "isSuccess", "T" }, { "expectDateStr", "" } }));
    auto time = FundBenefitsTimeService::create();
    time->setDelegate(listener);
    time->sendQueryBenefitsTimeRequestWithProductId("1");
    waitAnswers(2);
    // Unlike the empty total, an empty date still counts as success, and the caller has to cope
    // with having no date.
    EXPECT_TRUE(listener->answers[1].result);
    EXPECT_FALSE(listener->date) << "no date";

    // Without an account number nothing goes out, and the caller hears the refusal.
    const std::string account = UserCenter::defaultCenter().userInfoDTO()->qavAccoutNO();
    // The user center is shared by the whole process, so the number is saved beforehand and put
    // back at the end.
    UserCenter::defaultCenter().userInfoDTO()->setQavAccoutNO("");
    auto purchase = FundPurchaseService::create();
    // Optional, so that a callback that never came can be told from one that reported false.
    std::optional<bool> ordered;
    purchase->sendFundPurchaseRequest(std::make_shared<FundPurchaseDTO>(FundPurchaseDTO { "1", "1", "100" }),
        [&](bool ok, const auto&, const auto&, const auto&) { ordered = ok; });
    ASSERT_TRUE(runMainUntil([&] { return ordered.has_value(); }, 10));
    EXPECT_FALSE(*ordered);
    // No order request was recorded, so the refusal came from the app itself.
    EXPECT_FALSE(lastRequest(FundRole::kCreateOrderPath));
    UserCenter::defaultCenter().userInfoDTO()->setQavAccoutNO(account);
}

} // namespace
