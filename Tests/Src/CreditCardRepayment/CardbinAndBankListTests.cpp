// The card-BIN match and the bank list: how their replies are read and grouped, and both operations
// against the sandbox over HTTPS, signed in.

#include "Tests/Src/CreditCardRepayment/RepaymentTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "Platform/UI/Button.h"

#include "Src/CreditCardRepayment/Model/KVCCRBankListDTO.h"
#include "Src/CreditCardRepayment/Model/KVCCRBankListService.h"
#include "Src/CreditCardRepayment/Model/KVCCRCardbinService.h"
#include "Src/CreditCardRepayment/Model/KVCCRRequest.h"

namespace {

using platform::Value;
using sandbox::CreditRepaymentRole;
using sandbox::HostRole;

Value cardbinBank(const char* name, const char* head, const char* hot)
{
    return Value::dictionary({ { "bankName", name }, { "bankCode", name }, { "productId", "P" },
        { "bankHeadChar", head }, { "isHot", hot } });
}

// The group list as "name name|name|..." with the hot group first.
std::string cardbinGroupsText(const std::vector<KVCCRBankGroup>& groups)
{
    std::string text;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (g)
            text += "|";
        for (std::size_t i = 0; i < groups[g].size(); ++i)
            text += (i ? " " : "") + groups[g][i]->bankName;
    }
    return text;
}

TEST(CardbinRecordTest, AMatchReadsTheFirstSavedCardAndAnyOtherAnswerTheBinInfo)
{
    const Value bin = Value::dictionary(
        { { "bankName", "建设银行" }, { "bankCode", "CCB" }, { "cardType", "2" }, { "productId", "P_CCB" } });
    const Value savedA = Value::dictionary({ { "cardNo", "4367420011112222" }, { "remindDay", "8" },
        { "cardHolderName", "王小明" }, { "remindId", "R1" }, { "bankName", "招商银行" },
        { "productId", "P_CMB" }, { "bankCode", "CMB" }, { "iconUrl", "https://x/cmb.png" } });
    const Value savedB = Value::dictionary({ { "cardNo", "9" }, { "bankName", "其他" } });

    auto match = KVCCRCardbinService::parseCardbinResponse(Value::dictionary({ { "isMatch", "T" },
        { "matchProducts", Value::array({ savedA, savedB }) }, { "cardBinInfo", bin } }));
    ASSERT_TRUE(match);
    EXPECT_TRUE(match->matched());
    EXPECT_EQ(match->bankName, "招商银行");
    EXPECT_EQ(match->cardNo, "4367420011112222");
    EXPECT_EQ(match->remindId, "R1");
    EXPECT_EQ(match->cardHolderName, "王小明");
    EXPECT_EQ(match->cardType, "") << "a match does not read the card type, even beside BIN info";

    for (const char* isMatch : { "F", "t", "" }) {
        Value response = Value::dictionary({ { "cardBinInfo", bin } });
        if (*isMatch)
            response.set("isMatch", isMatch);
        auto dto = KVCCRCardbinService::parseCardbinResponse(response);
        ASSERT_TRUE(dto) << isMatch;
        EXPECT_FALSE(dto->matched()) << isMatch;
        EXPECT_EQ(dto->bankName, "建设银行") << isMatch;
        EXPECT_EQ(dto->cardType, "2") << isMatch;
        EXPECT_EQ(dto->iconUrl, std::nullopt) << "a missing icon stays absent";
        EXPECT_EQ(dto->cardNo, "") << "the add page sets the number itself";
        EXPECT_EQ(dto->remindDay, "");
        EXPECT_EQ(dto->remindId, "");
    }

    // No saved card to read from a match, or no BIN info otherwise: the reply cannot be used.
    for (const Value& response : { Value::dictionary({ { "isMatch", "T" } }),
             Value::dictionary({ { "isMatch", "T" }, { "matchProducts", Value::array() } }),
             Value::dictionary({ { "isMatch", "F" } }), Value("T") })
        EXPECT_FALSE(KVCCRCardbinService::parseCardbinResponse(response)) << response.toJSON();
}

TEST(CardbinRecordTest, BankFieldsEmptyTheirNullLikeTextsExceptTheHotMarkAndIcon)
{
    KVCCRBankInfoDTO bank;
    bank.encodeFromDictionary(Value::dictionary({ { "bankName", "(null)" }, { "bankCode", "null" },
        { "productId", Value() }, { "isHot", "null" }, { "bankHeadChar", "Z" } }));
    EXPECT_EQ(bank.bankName, "");
    EXPECT_EQ(bank.bankCode, "");
    EXPECT_EQ(bank.productId, "");
    EXPECT_EQ(bank.bankHeadChar, "Z");
    EXPECT_EQ(bank.isHot, "null") << "the hot mark is kept as it came";
    EXPECT_EQ(bank.iconUrl, std::nullopt);

    KVCCRBankListDTO group;
    group.encodeFromDictionary(Value::dictionary({ { "bank",
        Value::dictionary({ { "firstLetter", "Z" },
            { "letterBanks",
                Value::array({ Value::dictionary({ { "letterBank",
                    Value::array({ cardbinBank("招商银行", "Z", "T"),
                        cardbinBank("中国银行", "Z", "F") }) } }) }) } }) } }));
    EXPECT_EQ(group.firstLetter, "Z");
    ASSERT_EQ(group.bankArr.size(), 2u);
    EXPECT_EQ(group.bankArr[1]->bankName, "中国银行");
}

TEST(CardbinRecordTest, BanksGroupHotFirstThenRunsOfOneHeadLetterInReplyOrder)
{
    struct Case {
        const char* what;
        std::vector<Value> products;
        const char* groups;
    };
    const Case cases[] = {
        { "no hot bank still leads with an empty hot group",
            { cardbinBank("a1", "A", "F"), cardbinBank("b1", "B", "F") }, "|a1|b1" },
        { "a letter that comes back starts a group of its own",
            { cardbinBank("a1", "A", "F"), cardbinBank("a2", "A", "F"), cardbinBank("b1", "B", "F"),
                cardbinBank("a3", "A", "F") },
            "|a1 a2|b1|a3" },
        { "a hot bank is in the hot group and in its letter group; only T is hot",
            { cardbinBank("g1", "G", "T"), cardbinBank("g2", "G", "t"), cardbinBank("z1", "Z", "1"),
                cardbinBank("z2", "Zh", "T"), cardbinBank("y1", "Y", "Y") },
            "g1 z2|g1 g2|z1 z2|y1" },
        { "letters compare exactly", { cardbinBank("a1", "A", "F"), cardbinBank("a2", "a", "F") }, "|a1|a2" },
        { "the first UTF-16 unit groups", { cardbinBank("z1", "招", "F"), cardbinBank("z2", "招商", "F") },
            "|z1 z2" },
        { "a bank without a head letter joins no letter group",
            { cardbinBank("a1", "A", "F"), cardbinBank("x", "", "T"), cardbinBank("a2", "A", "F") },
            "x|a1 a2" },
        { "no products", {}, "" },
    };
    for (const auto& c : cases) {
        Value products = Value::array();
        for (const auto& p : c.products)
            products.append(p);
        const auto groups
            = KVCCRBankListService::parseBankListInfoList(Value::dictionary({ { "products", products } }));
        ASSERT_FALSE(groups.empty()) << c.what;
        EXPECT_EQ(cardbinGroupsText(groups), c.groups) << c.what;
    }
}

struct CardbinOutcome : KVCCRCardbinServiceDelegate, KVCCRBankListServiceDelegate {
    int calls = 0;
    bool result = false;
    std::optional<std::string> message;
    std::shared_ptr<KVCCRCardbinDTO> dto;
    std::optional<std::vector<KVCCRBankGroup>> groups;
    void repaymentCardbinWithResult(
        bool r, const std::optional<std::string>& m, const std::shared_ptr<KVCCRCardbinDTO>& d) override
    {
        ++calls, result = r, message = m, dto = d;
    }
    void repaymentBankListInfoWithResult(bool r, const std::optional<std::string>& m,
        const std::optional<std::vector<KVCCRBankGroup>>& g) override
    {
        ++calls, result = r, message = m, groups = g;
    }
};

class CardbinServicesTest : public repaytest::RepaymentAppTest {
protected:
    void SetUp() override
    {
        RepaymentAppTest::SetUp();
        launchApp();
        signInDemo();
    }
    Value sentFields(const std::string& path)
    {
        auto request = apptest::appServer().lastRequest(
            HostRole::BackEnd, std::string(CreditRepaymentRole::kBasePath) + path);
        EXPECT_TRUE(request) << path;
        if (!request)
            return {};
        EXPECT_EQ(request->queryFields.size(), 2u) << "exactly service and data";
        EXPECT_TRUE(request->secure);
        EXPECT_EQ(request->method, "GET");
        return apptest::appEnvelope().openData(*request).value_or(Value());
    }
    void answerWith(const std::string& path, Value reply)
    {
        sandboxtest::overrideHandler(apptest::appServer(), HostRole::BackEnd, "GET",
            std::string(CreditRepaymentRole::kBasePath) + path,
            [reply](const sandbox::SandboxRequest& request) {
                return apptest::appEnvelope().encryptedReply(request, reply);
            });
    }
};

TEST_F(CardbinServicesTest, ASavedNumberMatchesItsCardAnotherCreditCardItsBankAndADebitCardIsRefused)
{
    auto outcome = std::make_shared<CardbinOutcome>();
    KVCCRCardbinService service;
    service.delegate = outcome;

    service.repaymentCardbinRequest("6225750012345678");
    ASSERT_TRUE(runMainUntil([&] { return outcome->calls == 1; }, 30));
    ASSERT_TRUE(outcome->result) << outcome->message.value_or("");
    EXPECT_TRUE(outcome->dto->matched());
    EXPECT_EQ(outcome->dto->remindId, "R0001");
    EXPECT_EQ(outcome->dto->bankCode, "CMB");
    EXPECT_EQ(outcome->dto->cardHolderName, "王小明");
    const Value sent = sentFields("myCreditMatchAndCardBin.do");
    EXPECT_EQ(sent["partner"].string(), "KV_IPHONE");
    EXPECT_EQ(sent["cardNo"].string(), "6225750012345678");
    EXPECT_EQ(sent["accountNo"].string(), KVCCRRequest::accountNo());
    EXPECT_FALSE(KVCCRRequest::accountNo().empty());

    service.repaymentCardbinRequest("4367420099990000");
    ASSERT_TRUE(runMainUntil([&] { return outcome->calls == 2; }, 30));
    ASSERT_TRUE(outcome->result) << outcome->message.value_or("");
    EXPECT_FALSE(outcome->dto->matched());
    EXPECT_EQ(outcome->dto->bankName, "建设银行");
    EXPECT_EQ(outcome->dto->productId, "P_CCB");
    EXPECT_EQ(outcome->dto->remindId, "");

    service.repaymentCardbinRequest("6212260000000000");
    ASSERT_TRUE(runMainUntil([&] { return outcome->calls == 3; }, 30));
    EXPECT_FALSE(outcome->result);
    EXPECT_EQ(outcome->message, "请输入信用卡卡号");
    EXPECT_FALSE(outcome->dto);

    // A match without its saved card is a refusal with the fallback text.
    answerWith("myCreditMatchAndCardBin.do",
        Value::dictionary(
            { { "is_success", "T" }, { "response", Value::dictionary({ { "isMatch", "T" } }) } }));
    service.repaymentCardbinRequest("6225750012345678");
    ASSERT_TRUE(runMainUntil([&] { return outcome->calls == 4; }, 30));
    EXPECT_FALSE(outcome->result);
    EXPECT_EQ(outcome->message, KVCCRRequest::kFallbackMessage);
}

TEST_F(CardbinServicesTest, TheBankListComesGroupedAndABadListIsARefusal)
{
    auto outcome = std::make_shared<CardbinOutcome>();
    KVCCRBankListService service;
    service.delegate = outcome;
    service.repaymentBankListInfoRequest();
    ASSERT_TRUE(runMainUntil([&] { return outcome->calls == 1; }, 30));
    ASSERT_TRUE(outcome->result) << outcome->message.value_or("");
    ASSERT_TRUE(outcome->groups);
    EXPECT_EQ(cardbinGroupsText(*outcome->groups),
        "工商银行 招商银行|工商银行|建设银行|农业银行|招商银行 中国银行");
    const Value sent = sentFields("queryAllProduct.do");
    EXPECT_EQ(sent.toJSON(), Value::dictionary({ { "partner", "KV_IPHONE" } }).toJSON())
        << "the partner alone";

    struct Case {
        Value reply;
        const char* message;
    };
    const Case cases[] = {
        { Value::dictionary({ { "is_success", "T" }, { "response", Value::array() } }),
            KVCCRRequest::kFallbackMessage },
        { Value::dictionary({ { "is_success", "T" }, { "response", Value::dictionary() } }),
            KVCCRRequest::kFallbackMessage },
        { Value::dictionary({ { "is_success", "F" }, { "desc", "系统维护" } }), "系统维护" },
        { Value::dictionary({ { "is_success", "F" }, { "desc", Value() } }), KVCCRRequest::kFallbackMessage },
    };
    int calls = 1;
    for (const auto& c : cases) {
        answerWith("queryAllProduct.do", c.reply);
        service.repaymentBankListInfoRequest();
        ASSERT_TRUE(runMainUntil([&] { return outcome->calls == calls + 1; }, 30)) << c.reply.toJSON();
        ++calls;
        EXPECT_FALSE(outcome->result) << c.reply.toJSON();
        EXPECT_EQ(outcome->message, c.message) << c.reply.toJSON();
        EXPECT_FALSE(outcome->groups);
    }
}

} // namespace
