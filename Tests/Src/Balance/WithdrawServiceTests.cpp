// The withdrawal service's purse operations against the sandbox: the limits by the user's real-name
// state, the amount check against the level's limit and the buy-out withdrawal with the six digits'
// MD5 in its data.

#include "Tests/Src/Balance/MoneyTestSupport.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+MD5.h"
#include "Src/Balance/Model/WithdrawCashService.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::BalanceTransferRole;

// The three callbacks write the same ok and message and differ in the counter they raise. A test
// therefore waits for its counter to reach the expected number before it reads the result. A later
// reply of another kind would overwrite the values of an earlier one.
struct WithdrawServiceProbe : WithdrawCashServiceDelegate {
    int limits = 0, checks = 0, withdrawals = 0;
    bool ok = false;
    std::optional<std::string> message;
    std::shared_ptr<WithdrawLimitDTO> limit;
    void getMobileLimitInfoWithRequest(bool result, const std::optional<std::string>& text,
        const std::shared_ptr<WithdrawLimitDTO>& record) override
    {
        ++limits, ok = result, message = text, limit = record;
    }
    void getQavWithdrawLimitInfoWithRequest(bool result, const std::optional<std::string>& text) override
    {
        ++checks, ok = result, message = text;
    }
    void getMobileWithdrawInfoRequest(
        bool result, const std::optional<std::string>& text, const std::string&, const std::string&) override
    {
        ++withdrawals, ok = result, message = text;
    }
};

class WithdrawServiceTest : public moneytest::MoneyAppTest {
protected:
    void SetUp() override
    {
        // The base set-up and the signed-in launch come before the delegate is connected, so a
        // test body starts with a signed-in user and zeroed counters.
        MoneyAppTest::SetUp();
        launchSignedIn();
        probe_ = std::make_shared<WithdrawServiceProbe>();
        service_.delegate = probe_;
    }
    std::shared_ptr<WithdrawServiceProbe> probe_;
    WithdrawCashService service_;
};

TEST_F(WithdrawServiceTest, ThePurseLimitsGoAsPlainParametersWithTheAuthFlagOfTheUser)
{
    // The demo user's level, advanced.
    ASSERT_TRUE(BalanceTransferRole::setWithdrawLimit(store(), "2", 300000));
    // The limit is already in the store here, so the reply can carry it: 300000 fen comes back as
    // the text "300000".
    service_.beginGetMobileLimitInfoRequest();
    ASSERT_TRUE(runMainUntil([&] { return probe_->limits == 1; }, 30));
    ASSERT_TRUE(probe_->ok) << probe_->message.value_or("");
    EXPECT_EQ(probe_->limit->transactionLimit, "300000");
    auto request
        = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, BalanceTransferRole::kPursePath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("service"), "mobile_limit");
    EXPECT_EQ(request->field("partner"), "QAV_FTIS");
    EXPECT_EQ(request->field("accountNo"), demo().accountNo);
    EXPECT_FALSE(request->field("authFlag").empty());
    EXPECT_TRUE(request->field("data").empty()) << "the purse takes no data";
}

TEST_F(WithdrawServiceTest, TheAmountCheckAnswersByTheLevelsLimit)
{
    ASSERT_TRUE(BalanceTransferRole::setWithdrawLimit(store(), "2", 300000));
    WithdrawCashDTO card;
    card.bankCode = "BOC";
    struct Case {
        const char* fen;
        bool ok;
    };
    // The counter's target grows with the cases. Waiting for a fixed 1 would let the second case
    // read the first reply.
    int n = 0;
    // The pair sits on both sides of the limit of 300000 fen: the exact limit passes, and one fen
    // more is refused.
    for (const Case& c : { Case { "300000", true }, Case { "300001", false } }) {
        card.withdrawAmount = c.fen;
        service_.beginGetQavWithdrawLimitInfoRequest(card);
        ++n;
        ASSERT_TRUE(runMainUntil([&] { return probe_->checks == n; }, 30));
        EXPECT_EQ(probe_->ok, c.ok) << c.fen;
    }
    // The probe keeps the last reply, so this text belongs to the refused 300001. Changing the
    // order of the cases would break this check.
    EXPECT_EQ(probe_->message.value_or(""), "提现金额超过单笔限额");
    auto request
        = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, BalanceTransferRole::kPursePath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("withdrawType"), "01");
    EXPECT_EQ(request->field("transferType"), "03");
}

TEST_F(WithdrawServiceTest, TheBuyOutWithdrawalSendsTheDigitsMD5AndLowersTheBalance)
{
    const long long before = sandboxBalance(demo().loginName);
    WithdrawCashDTO card;
    card.cardId = "WC0001";
    card.withdrawAmount = "2500";
    card.password = "111111";
    service_.beginMobileWithdrawInfoRequest(card);
    // A refusal is counted as well, so the wait ends on any reply and ok tells the two outcomes
    // apart.
    ASSERT_TRUE(runMainUntil([&] { return probe_->withdrawals == 1; }, 30));
    EXPECT_FALSE(probe_->ok) << "wrong digits";
    EXPECT_FALSE(card.password.has_value()) << "the password left the record";
    const std::string data = lastDataText(BalanceTransferRole::kBuyoutPath);
    EXPECT_NE(data.find("&password=" + md5HexDigest("111111") + "&"), std::string::npos) << data;
    EXPECT_EQ(data.find("111111&"), std::string::npos) << "never the digits themselves";
    EXPECT_NE(data.find("&terminal=12"), std::string::npos);
    // The service cleared the password in the caller's own record during the first call, so the
    // second try has to set it again.
    card.password = demo().simplePayPassword;
    service_.beginMobileWithdrawInfoRequest(card);
    ASSERT_TRUE(runMainUntil([&] { return probe_->withdrawals == 2; }, 30));
    EXPECT_TRUE(probe_->ok) << probe_->message.value_or("");
    // The starting balance was read before both tries. A difference of exactly 2500 fen shows that
    // the refused try took nothing and the accepted one was charged once.
    EXPECT_EQ(sandboxBalance(demo().loginName), before - 2500);
}

} // namespace
