// The card form's three queries against a back end whose answers the test chooses: the success test
// of the card-BIN lookup, its refusal texts, a configuration without a notice and a fee of nothing.

#include "Tests/Src/Balance/MoneyTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"
#include "Src/Transfer/Model/KVTransferQueryServices.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;

struct QueryAnswers : KVTransferCardbinQueryDelegate,
                      KVTransferConfigQueryDelegate,
                      KVTransferFeeQueryDelegate {
    int answers = 0;
    bool result = false;
    std::optional<std::string> message;
    std::optional<std::string> fee;
    std::shared_ptr<KVTransferConfigDTO> config;
    std::string bankSeenAtAnswer;
    void transferCardbinQueryWithResult(bool ok, const std::optional<std::string>& code) override
    {
        ++answers, result = ok, message = code;
        bankSeenAtAnswer = KVTransferWriteInfoDTO::shareInstance().bankName;
    }
    void transferConfigQueryWithResult(bool ok, const std::shared_ptr<KVTransferConfigDTO>& dto,
        const std::optional<std::string>& code) override
    {
        ++answers, result = ok, config = dto, message = code;
    }
    void transferFeeQueryWithResult(
        bool ok, const std::optional<std::string>& value, const std::optional<std::string>& code) override
    {
        ++answers, result = ok, fee = value, message = code;
    }
};

class TransferQueryEdgeTest : public moneytest::MoneyAppTest {
protected:
    // The next reply of "transfer.do", whatever the service.
    void answerWith(Value reply)
    {
        auto* envelope = &apptest::appEnvelope();
        sandboxtest::overrideHandler(apptest::appServer(), sandbox::HostRole::BackEnd, "GET",
            "/ridozaze/transferService/transfer.do",
            [envelope, reply](
                const sandbox::SandboxRequest& request) { return envelope->encryptedReply(request, reply); });
    }
    std::shared_ptr<QueryAnswers> answers_ = std::make_shared<QueryAnswers>();
};

TEST_F(TransferQueryEdgeTest, TheCardBinLookupSucceedsOnTheTextTOnlyAndFillsTheFormFirst)
{
    launchSignedIn();
    auto& form = KVTransferWriteInfoDTO::shareInstance();
    form.initData();
    KVTransferCardbinQueryService service;
    service.delegate = answers_;
    const Value debit = Value::dictionary({ { "cardType", "T" }, { "bankName", "中国建设银行" },
        { "bankCode", "CCB" }, { "prdId", "P1" }, { "iconUrl", "https://icons.example/ccb.png" } });
    struct Case {
        Value reply;
        bool result;
        std::optional<std::string> message;
    };
    const Case cases[] = {
        { Value::dictionary({ { "is_success", 1 }, { "response", debit } }), false,
            std::string("服务器偷懒，没有检测出你的银行") },
        { Value::dictionary({ { "is_success", "F" }, { "error", "0004" }, { "desc", "别的" } }), false,
            std::string("请输入储蓄卡卡号") },
        { Value::dictionary({ { "is_success", "T" },
              { "response", Value::dictionary({ { "cardType", "C" }, { "errMsg", "信用卡" } }) } }),
            false, std::string("信用卡") },
        { Value::dictionary({ { "is_success", "T" }, { "response", debit } }), true, std::nullopt },
    };
    int expected = 0;
    for (const auto& c : cases) {
        answerWith(c.reply);
        service.transferCardbinQueryRequest("6217001234567890123");
        ASSERT_TRUE(runMainUntil([&] { return answers_->answers == expected + 1; }, 30));
        ++expected;
        EXPECT_EQ(answers_->result, c.result) << c.reply.toJSON();
        EXPECT_EQ(answers_->message, c.message) << c.reply.toJSON();
    }
    EXPECT_EQ(answers_->bankSeenAtAnswer, "中国建设银行") << "the form holds the bank before the answer";
    EXPECT_EQ(form.prdId, "P1");
    EXPECT_EQ(form.bankIconUrl, "https://icons.example/ccb.png");
}

TEST_F(TransferQueryEdgeTest, AConfigurationWithoutANoticeAndAFeeOfNothing)
{
    launchSignedIn();
    KVTransferConfigQueryService config;
    config.delegate = answers_;
    answerWith(Value::dictionary(
        { { "is_success", "T" }, { "response", Value::dictionary({ { "noticeTime", "2小时内" } }) } }));
    config.transferConfigQueryRequest("P1");
    ASSERT_TRUE(runMainUntil([&] { return answers_->answers == 1; }, 30));
    ASSERT_TRUE(answers_->result);
    ASSERT_TRUE(answers_->config);
    EXPECT_EQ(answers_->config->noticeTime, std::optional<std::string>("2小时内"));
    EXPECT_FALSE(answers_->config->everyAmountNotice) << "absent stays unset";

    KVTransferFeeQueryService fee;
    fee.delegate = answers_;
    answerWith(Value::dictionary(
        { { "is_success", "T" }, { "response", Value::dictionary({ { "transferFee", "0" } }) } }));
    fee.transferFeeQueryRequest("P1", "29");
    ASSERT_TRUE(runMainUntil([&] { return answers_->answers == 2; }, 30));
    EXPECT_TRUE(answers_->result);
    EXPECT_EQ(answers_->fee, std::optional<std::string>("0"));
    auto request = apptest::appServer().lastRequest(
        sandbox::HostRole::BackEnd, "/ridozaze/transferService/transfer.do");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("partner"), "KV_IPHONE") << "the fee query names the partner outside data too";
    EXPECT_EQ(apptest::appEnvelope().openData(*request).value_or(Value())["transferAmount"].string(), "29");

    answerWith(Value::dictionary({ { "is_success", "F" }, { "error", "0005" } }));
    config.transferConfigQueryRequest("P1");
    ASSERT_TRUE(runMainUntil([&] { return answers_->answers == 3; }, 30));
    EXPECT_FALSE(answers_->result);
    EXPECT_EQ(answers_->message, std::optional<std::string>("服务器回话：暂不支持你所转账的银行"));
}

} // namespace
