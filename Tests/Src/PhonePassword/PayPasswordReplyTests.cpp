#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Testing/PlatformTest.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/More/BoundPhone/ModifyBoundPhoneService.h"
#include "Src/More/Model/PaymentSettingsService.h"
#include "Src/PhonePassword/Controller/FindPayPasswordBySecurityController.h"
#include "Src/PhonePassword/Controller/FindPayPwdModeViewController.h"
#include "Src/PhonePassword/Controller/ResetPayPasswordSendMessageViewController.h"
#include "Src/PhonePassword/Controller/SetPhonePaymentPasswordViewController.h"
#include "Src/PhonePassword/Model/FindPayPasswordDTO.h"
#include "Src/PhonePassword/Model/FindPayPasswordService.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"
#include "Src/PhonePassword/Model/ResetPayPasswordService.h"
#include "Src/PhonePassword/Model/SimplePasswordService.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using platform::Value;

namespace {

Value replyOf(const std::string& json)
{
    auto parsed = Value::fromJSON(json);
    EXPECT_TRUE(parsed) << json;
    return parsed.value_or(Value());
}

class PayPasswordReplyTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        UserCenter::defaultCenter().reset();
        auto user = std::make_shared<UserInfoDTO>();
        user->setLogonId("13800138000");
        user->setQavAccoutNO("8800010000001234");
        user->setQavAccoutIdNo("110101199003072316");
        user->setIsBindMobile("13800138000");
        UserCenter::defaultCenter().setUserInfoDTO(user);
    }
    void TearDown() override
    {
        UserCenter::defaultCenter().reset();
        PlatformTest::TearDown();
    }
};

TEST_F(PayPasswordReplyTest, SixDigitRuleAndCheckRepliesAreJudgedByTheirOwnEnvelopes)
{
    struct RuleCase {
        const char* reply;
        bool ok;
        std::optional<std::string> message;
        std::optional<std::string> rule;
    };
    const RuleCase rules[] = {
        { R"({"responseCode":"0000","simplepwdReg":"^(\\d)\\1{5}$"})", true, std::nullopt,
            std::string("^(\\d)\\1{5}$") },
        { R"({"responseCode":"0000","simplepwdReg":"","responseMsg":"无规则"})", false, std::string("无规则"),
            std::nullopt },
        { R"({"responseCode":"0000","simplepwdReg":null})", false, std::nullopt, std::nullopt },
        { R"({"responseCode":"1001","simplepwdReg":"x","responseMsg":"忙"})", false, std::string("忙"),
            std::nullopt },
        { R"([1,2])", false, std::nullopt, std::nullopt },
    };
    for (const auto& c : rules) {
        int calls = 0;
        SimplePasswordService::judgeRule(replyOf(c.reply),
            [&](bool ok, const std::optional<std::string>& message, const std::optional<std::string>& rule) {
                ++calls;
                EXPECT_EQ(ok, c.ok) << c.reply;
                EXPECT_EQ(message, c.message) << c.reply;
                EXPECT_EQ(rule, c.rule) << c.reply;
            });
        EXPECT_EQ(calls, 1);
    }
    struct CheckCase {
        const char* reply;
        bool ok;
        std::optional<std::string> message;
    };
    const CheckCase checks[] = {
        { R"({"errorCode":"0000"})", true, std::nullopt },
        { R"({"errorCode":"0001","errorMessage":"X"})", false, std::string("X") },
        { R"({"errorCode":"0001"})", false, std::nullopt },
        { R"("text")", false, std::nullopt },
    };
    for (const auto& c : checks)
        SimplePasswordService::judgeCheck(
            replyOf(c.reply), [&](bool ok, const std::optional<std::string>& message) {
                EXPECT_EQ(ok, c.ok) << c.reply;
                EXPECT_EQ(message, c.message) << c.reply;
            });
    EXPECT_TRUE(SimplePasswordService::isUsableStatus(
        replyOf(R"({"responseCode":"0000","respMsg":{"status":"1"}})")));
    EXPECT_FALSE(SimplePasswordService::isUsableStatus(
        replyOf(R"({"responseCode":"0000","respMsg":{"status":"2"}})")));
}

TEST_F(PayPasswordReplyTest, RecoveryEntryChoosesTheFirstPageBySecurityType)
{
    enum class First { None, Sms, Question, Mode };
    struct Case {
        const char* respMsg;
        First first;
        long long mode;
        bool question;
    };
    const Case cases[] = {
        { R"({"securityType":"0","assetsStatus":"true"})", First::Sms, 0, false },
        { R"({"securityType":"0","assetsStatus":"TRUE"})", First::None, 0, false },
        { R"({"securityType":"0","assetsStatus":"false"})", First::None, 0, false },
        { R"({"securityType":"0"})", First::None, 0, false },
        { R"({"securityType":"1","securityQuestionNo":"Q1","securityQuestion":"你的出生地？"})",
            First::Question, 1, true },
        { R"({"securityType":"2","securityQuestionNo":"Q1"})", First::Sms, 2, false },
        { R"({"securityType":"3","securityQuestionNo":"Q1","securityQuestion":"你的出生地？"})", First::Mode,
            0, true },
        { R"({"securityType":"4"})", First::None, 0, false },
        { R"({"securityType":"null"})", First::None, 0, false },
        { R"({})", First::None, 0, false },
    };
    for (const auto& c : cases) {
        const Value reply = replyOf(
            std::string(R"({"success":"true","errorMessage":"不可找回","respMsg":)") + c.respMsg + "}");
        int calls = 0;
        FindPayPasswordService::judgeFindMode(1, reply,
            [&](bool ok, std::shared_ptr<platform::ui::ViewController> page,
                std::optional<FindPayPasswordDTO> record, const std::optional<std::string>& message) {
                ++calls;
                EXPECT_EQ(ok, c.first != First::None) << c.respMsg;
                if (c.first == First::None) {
                    EXPECT_EQ(page, nullptr);
                    EXPECT_FALSE(record);
                    EXPECT_EQ(message, std::optional<std::string>("不可找回")) << c.respMsg;
                    return;
                }
                ASSERT_TRUE(record);
                EXPECT_EQ(record->findPwdType, 1);
                EXPECT_EQ(record->findPwdMode, c.mode) << c.respMsg;
                EXPECT_EQ(record->securityQuestion.empty(), !c.question) << c.respMsg;
                EXPECT_EQ(record->errorMessage, "不可找回");
                EXPECT_EQ(c.first == First::Sms,
                    std::dynamic_pointer_cast<ResetPayPasswordSendMessageViewController>(page) != nullptr);
                EXPECT_EQ(c.first == First::Question,
                    std::dynamic_pointer_cast<FindPayPasswordBySecurityController>(page) != nullptr);
                EXPECT_EQ(c.first == First::Mode,
                    std::dynamic_pointer_cast<FindPayPwdModeViewController>(page) != nullptr);
            });
        EXPECT_EQ(calls, 1);
    }
    FindPayPasswordService::judgeFindMode(2, replyOf(R"({"success":"false","errorMessage":"null"})"),
        [](bool ok, auto page, auto record, const std::optional<std::string>& message) {
            EXPECT_FALSE(ok);
            EXPECT_FALSE(page);
            EXPECT_FALSE(record);
            EXPECT_EQ(message, std::nullopt) << "a null-like message is left for the caller's fallback";
        });
}

TEST_F(PayPasswordReplyTest, QuestionRepliesGiveTheRemainingCountOrTheFallback)
{
    struct Case {
        const char* reply;
        bool ok;
        std::optional<std::string> message;
    };
    const Case cases[] = {
        { R"({"success":"true"})", true, std::nullopt },
        { R"({"success":"false","errorCode":"3103","respMsg":{"remainCount":"2"}})", false,
            std::string("回答错误，还有2次机会") },
        { R"({"success":"false","errorCode":"3103","errorMessage":"答错了"})", false, std::string("答错了") },
        { R"({"success":"false","errorCode":"3103"})", false, std::string(PayPasswordRequest::kServerBusy) },
        { R"({"success":"false","errorCode":"3104","errorMessage":"x"})", false,
            std::string("当前问题已经答错五次，明日零点后重试或通过PC端找回支付密码") },
        { R"({"success":"false","errorCode":"9999","errorMessage":"别的"})", false, std::string("别的") },
    };
    for (const auto& c : cases) {
        auto [ok, message] = FindPayPasswordService::judgeQuestion(replyOf(c.reply));
        EXPECT_EQ(ok, c.ok) << c.reply;
        EXPECT_EQ(message, c.message) << c.reply;
    }
}

TEST_F(PayPasswordReplyTest, ResetFieldsFollowTheRouteAndEscapeThePasswordAndTheAnswer)
{
    auto fieldsOf = [](const std::string& password, const std::optional<FindPayPasswordDTO>& record) {
        // The pairs are joined unescaped, so split them as the back end does.
        Value fields = Value::dictionary();
        const std::string text = FindPayPasswordService::resetFieldText(password, record);
        std::size_t start = 0;
        while (start < text.size()) {
            auto end = text.find('&', start);
            auto piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            auto equals = piece.find('=');
            fields.set(piece.substr(0, equals), piece.substr(equals + 1));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        return fields;
    };
    FindPayPasswordDTO record;
    record.findPwdType = 2;
    record.quickCardNumber = "6217856100012346688";
    record.securityQuestionNo = "Q1";
    record.securityAnswer = "北京&海淀";
    struct Case {
        long long mode;
        long long type;
        bool card;
        bool question;
    };
    for (const Case c :
        { Case { 0, 2, false, false }, Case { 1, 2, false, true }, Case { 2, 1, true, false } }) {
        record.findPwdMode = c.mode;
        record.findPwdType = c.type;
        const Value fields = fieldsOf("abc1&=", record);
        EXPECT_EQ(fields["paymentPwd"].string(), "abc1%26%3D");
        EXPECT_EQ(fields["uuid"].string(), "null") << "no SMS validation in this session";
        EXPECT_EQ(fields["idNo"].string(), "110101199003072316");
        EXPECT_EQ(fields["userAlias"].string(), "13800138000");
        EXPECT_EQ(fields["channelId"].string(), "03");
        EXPECT_EQ(fields.contains("typeCode"), c.type == 1);
        EXPECT_EQ(fields.contains("bankCardNo"), c.card) << c.mode;
        EXPECT_EQ(fields.contains("securityQuestionNo"), c.question) << c.mode;
        if (c.question) {
            EXPECT_EQ(
                URLDecoding(fields["securityAnswer"].string()), std::optional<std::string>("北京&海淀"));
        }
    }
    UserCenter::defaultCenter().setUuid(std::string("RK1"));
    const Value plain = fieldsOf("e10adc3949ba59abbe56e057f20f883e", std::nullopt);
    EXPECT_EQ(plain["uuid"].string(), "RK1");
    EXPECT_FALSE(plain.contains("typeCode"));

    struct ResetCase {
        const char* reply;
        bool ok;
        std::optional<std::string> message;
    };
    const ResetCase resets[] = {
        { R"({"success":"false","errorCode":"3003","errorMessage":"whatever"})", false,
            std::string("支付密码不能与登录密码一致") },
        { R"({"success":"false","errorCode":"3001","errorMessage":"失效"})", false, std::string("失效") },
        { R"({"success":"true"})", true, std::nullopt },
    };
    for (const auto& c : resets)
        FindPayPasswordService::judgeReset(
            replyOf(c.reply), [&](bool ok, const std::optional<std::string>& message) {
                EXPECT_EQ(ok, c.ok) << c.reply;
                EXPECT_EQ(message, c.message) << c.reply;
            });
    EXPECT_FALSE(UserCenter::defaultCenter().uuid()) << "the key is spent once the reset went through";
}

TEST_F(PayPasswordReplyTest, SmsRepliesOfTheResetAndTheBoundPhoneChange)
{
    struct Case {
        const char* reply;
        bool ok;
        std::string message;
    };
    const Case sends[] = {
        { R"({"is_success":"T"})", true, "" },
        { R"({"is_success":"F","errorCode":"01001","errorMsg":"x"})", false,
            ResetPayPasswordService::kDailyLimitText },
        { R"({"is_success":"F","errorCode":"01002","errorMsg":"别的"})", false, "别的" },
        { R"({"is_success":"F"})", false, PayPasswordRequest::kServerBusy },
    };
    for (const auto& c : sends) {
        std::string message;
        bool ok = false;
        ResetPayPasswordService::judgeSend(
            replyOf(c.reply), [&](bool, const Value&) { ok = true; },
            [&](const std::string&, const std::string& text) { message = text; });
        EXPECT_EQ(ok, c.ok) << c.reply;
        EXPECT_EQ(message, c.message) << c.reply;
    }
    const Case checks[] = {
        { R"({"is_success":"T","randomKey":"RK1"})", true, "" },
        { R"({"is_success":"F","errorCode":"1103"})", false, ResetPayPasswordService::kTooManyWrongText },
        { R"({"is_success":"F"})", false, ResetPayPasswordService::kWrongCodeText },
        { R"({"errorMsg":"系统维护"})", false, "系统维护" },
        { R"({})", false, PayPasswordRequest::kServerBusy },
    };
    for (const auto& c : checks) {
        std::string message;
        bool ok = false;
        ResetPayPasswordService::judgeCheck(
            replyOf(c.reply), [&](bool, const Value&) { ok = true; },
            [&](const std::string&, const std::string& text) { message = text; });
        EXPECT_EQ(ok, c.ok) << c.reply;
        EXPECT_EQ(message, c.message) << c.reply;
    }
    EXPECT_EQ(UserCenter::defaultCenter().uuid(), std::optional<std::string>("RK1"));
    ResetPayPasswordService::judgeCheck(replyOf(R"({"is_success":"T"})"), nullptr, nullptr);
    EXPECT_FALSE(UserCenter::defaultCenter().uuid()) << "a reply without a key leaves none";

    for (const auto& [code, shaped] : std::vector<std::pair<std::string, bool>> { { "123", false },
             { "1234", true }, { "abcdEF7890", true }, { "12345678901", false }, { "12 34", false },
             { "12&34", false }, { "1,2,3", true } })
        EXPECT_EQ(ResetPayPasswordService::isCodeShaped(code), shaped) << code;

    std::string failure;
    ModifyBoundPhoneService::judgeCode(replyOf(R"({"errorCode":"1103","errorMsg":"x"})"), nullptr,
        [&](const std::string&, const std::string& text) { failure = text; });
    EXPECT_EQ(failure, ModifyBoundPhoneService::kTooManyWrongText);
    const std::string text = ModifyBoundPhoneService::validationText("123456", "13800138000", "FTIS-M-007");
    EXPECT_EQ(text.rfind("mobileNo=13800138000&smsCode=123456&sceneid=FTIS-M-007&deviceId=", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 8), "&cipher=");
}

TEST_F(PayPasswordReplyTest, BoundPhoneRepliesAreJudgedByTheirTables)
{
    struct Case {
        const char* reply;
        bool ok;
        std::string message;
    };
    const Case limits[] = {
        { R"({"responseCode":"0000"})", true, "" },
        { R"({"responseCode":"0000","isExceedLimit":true,"responseMsg":"已达上限"})", false, "已达上限" },
        { R"({"responseCode":"1001","responseMsg":"忙"})", false, "忙" },
    };
    for (const auto& c : limits) {
        bool ok = false;
        std::string message;
        ModifyBoundPhoneService::judgeLimit(
            replyOf(c.reply), [&](const Value&) { ok = true; },
            [&](long, const std::string& text) { message = text; });
        EXPECT_EQ(ok, c.ok) << c.reply;
        EXPECT_EQ(message, c.message) << c.reply;
    }
    const Case aliases[] = {
        { R"({"success":"true","isExist":"0"})", true, "" },
        { R"({"success":"true","isExist":"1"})", false, ModifyBoundPhoneService::kPhoneTakenText },
        { R"({"success":"false","isExist":"0","errorMsg":"自己的话"})", false,
            ModifyBoundPhoneService::kServerErrorText },
        { R"({"success":"true","isExist":"2"})", false, ModifyBoundPhoneService::kServerErrorText },
    };
    for (const auto& c : aliases) {
        bool ok = false;
        std::string message;
        ModifyBoundPhoneService::judgeAlias(
            replyOf(c.reply), [&](const Value&) { ok = true; },
            [&](long, const std::string& text) { message = text; });
        EXPECT_EQ(ok, c.ok) << c.reply;
        EXPECT_EQ(message, c.message) << c.reply;
    }
}

TEST_F(PayPasswordReplyTest, PaymentSettingsSendWhatTheSwitchSaysAndTurnFenIntoYuan)
{
    const Value types = Value::array({ Value::dictionary({ { "rcrCode", "QAV_BALANCE" } }) });
    const Value off = PaymentSettingsService::payTypesObject(types, "01", "pwd", "1");
    EXPECT_EQ(off, Value::dictionary({ { "isAvailable", "01" } }));
    const Value on = PaymentSettingsService::payTypesObject(types, "00", "", "");
    EXPECT_EQ(on["payTypeInfo"], types);
    EXPECT_TRUE(on.contains("password"));
    EXPECT_TRUE(on.contains("isSimplepwd"));
    EXPECT_EQ(on["isAvailable"].string(), "00");

    EXPECT_EQ(PaymentSettingsService::faceToFaceSettingText("20", "ab&c=1%", "10"),
        "flag=bzo&simplePwdFlag=20&password=ab%26c%3D1%25&faceToFacePay=10");
    EXPECT_EQ(PaymentSettingsService::faceToFaceSettingText("10", "e10adc3949ba59abbe56e057f20f883e", "20"),
        "flag=bzo&simplePwdFlag=10&password=e10adc3949ba59abbe56e057f20f883e&faceToFacePay=20")
        << "MD5 and letters-and-digits passwords are unchanged by the escape";
    for (const auto& [reply, success] : std::vector<std::pair<std::string, bool>> {
             { R"({"success":"1"})", true }, { R"({"success":1})", true }, { R"({"success":true})", true },
             { R"({"success":"null"})", false }, { R"({})", false } })
        EXPECT_EQ(PaymentSettingsService::isSuccessReply(replyOf(reply)), success) << reply;

    auto record = SmallPayService::statusRecord(replyOf(
        R"({"responseCode":"0000","status":"1","amount":"19999","graduates":[20000,50000,80000,100000]})"));
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)["amount"].string(), "199");
    EXPECT_TRUE((*record)["open"].boolValue());
    EXPECT_EQ(
        (*record)["graduates"], Value::array({ Value("200"), Value("500"), Value("800"), Value("1000") }));
    EXPECT_FALSE(SmallPayService::statusRecord(replyOf(R"({"responseCode":"0000","amount":"100"})")));
    EXPECT_EQ(SmallPayService::settingObject(Value::dictionary({ { "status", "1" }, { "passwordType", "00" },
                  { "password", "123456" }, { "amount", "50000" } }))["password"]
                  .string(),
        "e10adc3949ba59abbe56e057f20f883e");
    const Value closing
        = SmallPayService::settingObject(Value::dictionary({ { "status", "0" }, { "amount", "0" } }));
    EXPECT_EQ(closing,
        Value::dictionary(
            { { "status", "0" }, { "passwordType", "" }, { "password", "" }, { "amount", "0" } }));
}

TEST_F(PayPasswordReplyTest, TooSimpleDigitsFollowTheRuleTheIdNumberAndTheBoundMobile)
{
    const std::optional<std::string> rule = std::string("^(\\d)\\1{5}$");
    struct Case {
        const char* digits;
        std::optional<std::string> rule;
        bool refused;
    };
    const Case cases[] = {
        { "111111", rule, true },
        { "380013", rule, true }, // inside the bound mobile 13800138000
        { "199003", rule, true }, // inside the ID number
        { "258147", rule, false },
        { "199003", std::nullopt, false }, // without a rule anything goes
        { "111111", std::string(), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SetPhonePaymentPasswordViewController::isTooSimple(
                      c.digits, c.rule, "110101199003072316", "13800138000"),
            c.refused)
            << c.digits;
}

TEST_F(PayPasswordReplyTest, TheRecordIsReadOnlyInsideAFlowController)
{
    FindPayPasswordDTO fresh;
    EXPECT_EQ(fresh.findPwdMode, 0);
    EXPECT_EQ(fresh.securityType, 0);
    EXPECT_FALSE(FindPayPasswordDTO::inFlow(nullptr));
    FindPayPasswordDTO record;
    record.findPwdType = 1;
    record.assetsStatus = true;
    record.securityAnswer = "答案";
    EXPECT_EQ(FindPayPasswordDTO::fromValue(record.toValue()).toValue(), record.toValue());
    EXPECT_TRUE(PayPasswordRequest::verifyPassword("abc1&="));
    for (const char* refused : { "abcdef", "123456", "abc12", "&&&&&&&", "abcdefghij1234567890x" })
        EXPECT_FALSE(PayPasswordRequest::verifyPassword(refused)) << refused;
}

} // namespace
