// The rules of adding a quick-pay card that need no screen: the card-number input rule, the card
// check's request, the sign-requirement record, the real-name answers, the SMS and contract requests,
// the SMS tip and the holder-name rule.

#include "Src/CardManagement/Controller/OpenFastInputCardNumberViewController.h"
#include "Src/CardManagement/Controller/OpenFastValideCodeViewController.h"
#include "Src/CardManagement/Controller/OpenFastWithCardInfoViewController.h"
#include "Src/CardManagement/Module/CardSignRequireInfoBackDTO.h"
#include "Src/CardManagement/Module/OpenFastCheckCardNumService.h"
#include "Src/CardManagement/Module/OpenFastCommitContractDTO.h"
#include "Src/CardManagement/Module/OpenFastCommitContractService.h"
#include "Src/CardManagement/Module/OpenFastSendMessageDTO.h"
#include "Src/CardManagement/Module/OpenFastSendMessageService.h"
#include "Src/CardManagement/View/OpenFastCardInfoView.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;

// Calls the rules behind adding a quick-pay card directly, as static functions or on plain
// records, so no app launch, sandbox or network takes part. The request builders turn forms into
// the exact fields or text to send, the record and answer readers turn replies into values or a
// refusal, and the text rules decide what a user may type and sees masked. The cases share no
// state and can run in any order. Null-like input recurs throughout and mostly reads as empty
// text.
TEST(CardNumberRule, NextNeedsFourteenDigitsAndTheFieldTakesNineteen)
{
    struct Case {
        const char* text;
        bool next;
        bool allowed;
    };
    // Spaces are not counted. The rows have 13, 14, 19 and 20 digits: 14 is the first count that
    // enables the next step, 19 the last that the field accepts. With 20 digits the next step is
    // still enabled, but the input itself is refused.
    const Case cases[] = {
        { "6217 0012 3456 7", false, true },
        { "6217 0012 3456 78", true, true },
        { "6217 0012 3456 7890 123", true, true },
        { "6217 0012 3456 7890 1234", true, false },
        { "", false, true },
    };
    for (const auto& c : cases) {
        const auto rule = OpenFastInputCardNumberViewController::cardNumberRule(c.text);
        EXPECT_EQ(rule.nextEnabled, c.next) << c.text;
        EXPECT_EQ(rule.allowed, c.allowed) << c.text;
    }
}

TEST(CardCheckRequest, OnlyAWithdrawalSendsTheBusinessType)
{
    const std::pair<std::optional<std::string>, bool> cases[]
        = { { std::nullopt, false }, { std::string("quickpay"), false }, { std::string("withdraw"), true } };
    for (const auto& [type, sent] : cases) {
        const Value fields
            = OpenFastCheckCardNumService::checkRequestFields("88001", "6217001234567890123", type);
        // For other types the key is left out altogether, not sent empty. Its spelling is the one
        // that goes on the wire.
        EXPECT_EQ(fields.contains("bussinessType"), sent) << type.value_or("none");
        if (sent) {
            EXPECT_EQ(fields["bussinessType"].string(), "withdraw");
        }
        EXPECT_EQ(fields["cardNo"].string(), "6217001234567890123");
        EXPECT_EQ(fields["accountNo"].string(), "88001");
    }
}

TEST(CardSignRequireRecord, ReadsNumbersAsTextAndKeepsOnlyDictionaries)
{
    CardSignRequireInfoBackDTO record;
    record.encodeFromDictionary(Value::dictionary({ { "activity", Value(1LL) }, { "authFlag", Value(false) },
        { "bankName", "(null)" }, { "cardType", "2" }, { "dealInfo", "https://bank.example/deal" },
        { "viewInfo",
            Value::dictionary(
                { { "CVV2", "1" }, { "cellPhone", "(null)" }, { "expirationYear", Value() } }) } }));
    // Numbers and booleans become text, 1 as "1" and false as "0", so later comparisons can all be
    // made on strings.
    EXPECT_EQ(record.activity, "1");
    EXPECT_EQ(record.authFlag, "0");
    EXPECT_EQ(record.bankName, "");
    EXPECT_FALSE(record.bankProtocolDict) << "a text is no agreement dictionary";
    // dealInfo came as plain text here, and the address is read only from a dictionary, so the
    // result is empty and not that text.
    EXPECT_EQ(record.dealURL(), "");
    // Only the field marked "1" is asked for; the text "(null)" and a null value both count as not
    // asked.
    EXPECT_TRUE(record.templateAsks("CVV2"));
    EXPECT_FALSE(record.templateAsks("cellPhone"));
    EXPECT_FALSE(record.templateAsks("expirationYear"));

    CardSignRequireInfoBackDTO bare;
    bare.encodeFromDictionary(
        Value::dictionary({ { "dealInfo", Value::dictionary({ { "dealURL", "https://b/d" } }) } }));
    // Without viewInfo the template is an empty dictionary and not null, so it can be searched
    // without a check beforehand.
    EXPECT_TRUE(bare.contractTemplate.isDictionary());
    EXPECT_EQ(bare.contractTemplate.dictionaryItems().size(), 0u);
    EXPECT_EQ(bare.activity, "");
    EXPECT_EQ(bare.dealURL(), "https://b/d");
}

TEST(RealNameAnswer, FourOutcomes)
{
    struct Case {
        Value reply;
        std::optional<std::string> refusal;
    };
    // No value means the check passed. Status "0" passes even with an errorInfo beside it, while
    // an empty errorInfo without a status is still a refusal, only one without words. A phone
    // number as alias is masked, 13900001111 to 139******11, but "walker" is shown whole. With
    // status "1" and no further detail the general busy message is used.
    const Case cases[] = {
        { Value::dictionary({ { "idNoAuthStatus", "0" }, { "errorInfo", "ignored" } }), std::nullopt },
        { Value::dictionary({ { "errorInfo", "身份信息校验不通过" } }), std::string("身份信息校验不通过") },
        { Value::dictionary({ { "errorInfo", "" } }), std::string("") },
        { Value::dictionary({ { "idNoAuthStatus", "1" }, { "relatedRealAuthAble", "0" } }),
            std::string(OpenFastSendMessageService::kThreeAccounts) },
        { Value::dictionary({ { "idNoAuthStatus", "1" }, { "relatedRealAuthAble", "1" },
              { "mainAuthUserAlias", "13900001111" } }),
            std::string("您的身份信息已被139******"
                        "11账户使用，暂时无法开通快捷支付卡并实名，您可进入账户的个人信息界面先进行实名认证，"
                        "然后再开通快捷") },
        { Value::dictionary({ { "idNoAuthStatus", "1" }, { "mainAuthUserAlias", "walker" } }),
            std::string("您的身份信息已被walker账户使用，暂时无法开通快捷支付卡并实名，您可进入账户的个人信息"
                        "界面先进行实名认证，然后再开通快捷") },
        { Value::dictionary({ { "idNoAuthStatus", "1" } }), std::string("抱歉，服务器忙，请稍后重试。") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenFastSendMessageService::relativeVerifyRefusal(c.reply), c.refusal) << c.reply.toJSON();
}

TEST(RealNameRequest, KeepsThePairsApart)
{
    // The separators & and = are taken out of the name, so it cannot open a new pair or end its
    // own.
    EXPECT_EQ(OpenFastSendMessageService::relativeVerifyText("88001", "李&小=红", "11010519900101123X"),
        "accountNo=88001&name=李小红&idType=131000000010&idNo=11010519900101123X");
    // An id number with separators gives no text at all. It is not trimmed like the name, since
    // what remained would be a different number.
    EXPECT_FALSE(OpenFastSendMessageService::relativeVerifyText("88001", "李小红", "110105&x=1"));
    // Null-like values leave the key in place with nothing after it, so the request keeps its four
    // pairs.
    EXPECT_EQ(OpenFastSendMessageService::relativeVerifyText("(null)", "null", "1"),
        "accountNo=&name=&idType=131000000010&idNo=1");
}

TEST(SmsRequest, FourteenMembersWithFixedCertTypeAndCurrency)
{
    OpenFastSendMessageDTO form;
    form.cardNO = "6225881234567890";
    // Set to another value on purpose: the builder ignores it and sends "01", as checked below.
    form.certType = "02";
    form.validYear = "28";
    form.validMonth = "07";
    const Value unset = OpenFastSendMessageService::sendMessageFields(form);
    // Unset members are counted too: each goes out under its key as empty text, as cvv does here.
    EXPECT_EQ(unset.dictionaryItems().size(), 14u);
    EXPECT_EQ(unset["certType"].string(), "01");
    EXPECT_EQ(unset["currency"].string(), "CNY");
    EXPECT_EQ(unset["cvv"].string(), "");
    EXPECT_EQ(unset["expYear"].string(), "28");
    EXPECT_EQ(unset["expMonth"].string(), "07");
    form.cvv2 = "123";
    EXPECT_EQ(OpenFastSendMessageService::sendMessageFields(form)["cvv"].string(), "123");
}

TEST(ContractRequest, EightMembersWithThePlatformAndTerminal)
{
    OpenFastCommitContractDTO form;
    form.phoneCode = "123456";
    form.authPK = "QA1";
    form.isRealCert = "0";
    const Value fields = OpenFastCommitContractService::commitFields(form);
    EXPECT_EQ(fields.dictionaryItems().size(), 8u);
    // The form was given no session id, yet the key is present, because the request keeps its
    // eight members however much is filled in.
    EXPECT_EQ(fields["smsSessionId"].string(), "") << "unset";
    EXPECT_EQ(fields["platFormCode"].string(), "00");
    EXPECT_EQ(fields["terminal"].string(), "12");
    // The form's isRealCert travels under the name isRealAuth.
    EXPECT_EQ(fields["isRealAuth"].string(), "0");
    // Only the presence of the device fields is checked, since their values depend on where the
    // test runs.
    EXPECT_TRUE(fields.contains("deviceId"));
    EXPECT_TRUE(fields.contains("DeviceSysVersion"));
}

TEST(SmsTip, MasksOnlyElevenCharacters)
{
    // Three leading and two trailing digits stay and six stars stand for the rest, 3 + 6 + 2 = 11.
    // A text of any other length, such as "12345", is shown as it is.
    EXPECT_EQ(
        OpenFastValideCodeViewController::tipText("13812345678"), "已向手机号138******78发送短信验证码");
    EXPECT_EQ(OpenFastValideCodeViewController::tipText(""), "请输入银行预留手机号收到的短信验证码");
    EXPECT_EQ(OpenFastValideCodeViewController::tipText("(null)"), "请输入银行预留手机号收到的短信验证码");
    EXPECT_EQ(OpenFastValideCodeViewController::tipText("12345"), "已向手机号12345发送短信验证码");
}

TEST(HolderRules, NameAndMaskedPrefills)
{
    // The bullet between name parts is accepted but the similar middle dot is not, and one
    // character alone is too short. A leading star has to pass, because maskedName() fills the
    // field with exactly such a name.
    const std::pair<const char*, bool> names[] = { { "李小红", true }, { "阿依•古丽", true },
        { "阿依·古丽", false }, { "Li Hong", false }, { "李", false }, { "  ", false }, { "*小明", true } };
    for (const auto& [name, ok] : names)
        EXPECT_EQ(OpenFastWithCardInfoViewController::validateChineseName(name), ok) << name;
    EXPECT_EQ(OpenFastCardInfoView::maskedName("王小明"), "*小明");
    EXPECT_EQ(OpenFastCardInfoView::maskedName("王"), "*");
    // The spaces are dropped first, which leaves 18 digits; the first and last stay around 16
    // stars.
    EXPECT_EQ(OpenFastCardInfoView::maskedIdNo("1101 0119 9003 0723 16"), "1****************6");
    EXPECT_EQ(OpenFastCardInfoView::maskedIdNo("110101900307231"), "") << "15 digits leave it empty";
}

} // namespace
