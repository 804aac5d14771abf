#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQMBankBinVerityModel.h"

#include <gtest/gtest.h>

using platform::Value;

namespace {

TEST(CardBinModelTest, FlagsAndIdsReadAsTheServerMeansThem)
{
    struct Case {
        const char* name;
        Value readOnly;
        Value bankRescId;
        bool expectedReadOnly;
        long long expectedId;
    };
    const std::vector<Case> cases = {
        { "text true, text id", Value("true"), Value("102"), true, 102 },
        { "text false", Value("false"), Value(7), false, 7 },
        { "text zero", Value("0"), Value("12ab"), false, 12 },
        { "text YES with blanks", Value("  YES"), Value(), true, 0 },
        { "boolean", Value(true), Value(3.0), true, 3 },
        { "number", Value(2), Value("x"), true, 0 },
        { "missing", Value(), Value(), false, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Value reply = Value::dictionary();
        if (!c.readOnly.isNull())
            reply.set("readOnly", c.readOnly);
        if (!c.bankRescId.isNull())
            reply.set("bankRescId", c.bankRescId);
        const WQMBankBinVerityModel model(reply);
        EXPECT_EQ(model.readOnly(), c.expectedReadOnly);
        EXPECT_EQ(model.bankRescId(), c.expectedId);
        const Value written = model.toDictionary();
        EXPECT_EQ(written["bankRescId"], Value(c.expectedId)) << "always written";
        EXPECT_EQ(written["readOnly"], Value(c.expectedReadOnly)) << "always written";
    }
}

TEST(CardBinModelTest, OnlyValuesOfTheRightKindAreTaken)
{
    const WQMBankBinVerityModel model(Value::dictionary({ { "bankName", "工商银行" },
        { "bankNameAbbr", "ICBC" }, { "cardType", "01" }, { "cardTypeCn", "储蓄卡" },
        { "bankIconUrl", "https://bank.example/icbc.png" }, { "payChannelCode", "C" }, { "payTypeCode", "T" },
        { "providerCode", "P" }, { "rcsCode", "R" }, { "finalPayAmount", "990" },
        { "dealInfo", Value::array() }, { "bankCardTips", 5 }, { "promotion", "none" },
        { "bankPropertyInfoList", Value::dictionary({ { "elementKey", "CVV2" } }) } }));
    EXPECT_EQ(model.bankName(), std::optional<std::string>("工商银行"));
    EXPECT_EQ(model.payChannelCode(), std::optional<std::string>("C"));
    EXPECT_EQ(model.finalPayAmount(), std::optional<std::string>("990"));
    EXPECT_FALSE(model.dealInfo()) << "an array is no agreement";
    EXPECT_FALSE(model.bankCardTips()) << "a number is no tip";
    EXPECT_FALSE(model.promotion()) << "a text is no promotion";
    EXPECT_FALSE(model.bankPropertyInfoList()) << "an object is no list";
    const Value written = model.toDictionary();
    EXPECT_EQ(written["bankNameAbbr"], Value("ICBC"));
    for (const char* absent : { "payChannelCode", "payTypeCode", "providerCode", "rcsCode", "bankCardTips",
             "dealInfo", "bankCardNum", "cardTailNum", "finalPayAmount", "bankPropertyInfoList" })
        EXPECT_FALSE(written.contains(absent)) << absent;

    const WQMBankBinVerityModel withDeal(Value::dictionary(
        { { "dealInfo",
              Value::dictionary(
                  { { "dealName", "快捷协议" }, { "dealURL", "https://bank.example/deal.htm" } }) },
            { "bankCardTips", "仅支持储蓄卡" } }));
    ASSERT_TRUE(withDeal.dealInfo());
    EXPECT_EQ(withDeal.dealInfo()->dealName(), std::optional<std::string>("快捷协议"));
    EXPECT_EQ(withDeal.bankCardTips(), std::optional<std::string>("仅支持储蓄卡"));
}

TEST(CardBinModelTest, TheInputsKeepTheirOrderAndANullDefaultIsEmpty)
{
    const WQMBankBinVerityModel model(Value::dictionary({ { "bankPropertyInfoList",
        Value::array({ Value::dictionary({ { "elementKey", "fullName" }, { "defultVale", Value() },
                           { "elementKind", "1" } }),
            Value::dictionary({ { "elementKey", "phoneValidateCode" }, { "validateRule", "^\\d{6}$" } }),
            Value::dictionary(
                { { "elementKey", "credentialsNo" }, { "defultVale", "1101**********1234" } }) }) } }));
    ASSERT_TRUE(model.bankPropertyInfoList());
    const auto& inputs = *model.bankPropertyInfoList();
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_EQ(inputs[0]->elementKey(), std::optional<std::string>("fullName"));
    EXPECT_EQ(inputs[0]->defultVale(), std::optional<std::string>("")) << "a null default is the empty text";
    EXPECT_FALSE(inputs[1]->defultVale()) << "no key, no default";
    EXPECT_EQ(inputs[1]->validateRule(), std::optional<std::string>("^\\d{6}$"));
    EXPECT_EQ(inputs[2]->elementKey(), std::optional<std::string>("credentialsNo"));
    const Value written = model.toDictionary();
    ASSERT_TRUE(written["bankPropertyInfoList"].isArray());
    EXPECT_EQ(written["bankPropertyInfoList"][0],
        Value::dictionary({ { "defultVale", "" }, { "elementKey", "fullName" }, { "elementKind", "1" } }));
    EXPECT_EQ(written["bankPropertyInfoList"][1],
        Value::dictionary({ { "elementKey", "phoneValidateCode" }, { "validateRule", "^\\d{6}$" } }));
}

TEST(CardBinModelTest, TheCardTailNeedsMoreThanFourCharacters)
{
    struct Case {
        const char* number;
        std::optional<std::string> tail;
    };
    for (const Case& c : { Case { "6222", std::nullopt }, Case { "62220", std::string("2220") },
             Case { "6222021234567890", std::string("7890") } }) {
        SCOPED_TRACE(c.number);
        WQMBankBinVerityModel model(Value::dictionary());
        model.setCardNumber(c.number);
        EXPECT_EQ(model.bankCardNum(), std::optional<std::string>(c.number));
        EXPECT_EQ(model.cardTailNum(), c.tail);
    }
}

} // namespace
