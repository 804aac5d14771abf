// The transfer rules without a server: the amount field's typing and display, the masks, the shared
// form's resets, the lookup records, the limit texts of a refused code transfer and the order data.

#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/Transfer/Controller/KVTransferToAccountWriteInfoViewController.h"
#include "Src/Transfer/Model/KVTransferAccountInfoService.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"
#include "Src/Transfer/Model/KVTransferCreateOrderService.h"
#include "Src/Transfer/Model/KVTransferRiskControlService.h"

#include "Platform/Foundation/Text.h"

#include <gtest/gtest.h>

namespace {

using platform::Range;
using platform::Value;
using Page = KVTransferToAccountWriteInfoViewController;

// Feeds the keys one by one, as a keyboard would, and asks amountEditAllowed before each is added.
// A refused key is dropped and typing goes on, so "12a3" ends as "123" instead of stopping at the
// letter.
std::string transferRulesTyped(const std::string& keys)
{
    std::string text;
    for (char key : keys) {
        const std::string replacement(1, key);
        // The range { end of the text, 0 } stands for an insertion at the end that replaces
        // nothing.
        if (Page::amountEditAllowed(text, { platform::Text::length(text), 0 }, replacement))
            text += replacement;
    }
    return text;
}

TEST(TransferRules, TheAmountTakesSixDigitsOnePointAndTwoDecimals)
{
    struct Case {
        const char* keys;
        const char* kept;
    };
    // In "123456.789" the point may follow the sixth digit, 7 and 8 become the two decimals and 9
    // is refused. In "1.2.3" the second point is dropped, so 3 still fits as the second decimal
    // and the result is "1.23". A lone point is kept while typing.
    const Case cases[] = { { "1234567", "123456" }, { "123456.789", "123456.78" }, { ".", "." },
        { "1.2.3", "1.23" }, { "12a3", "123" }, { "0.5", "0.5" } };
    for (const auto& c : cases)
        EXPECT_EQ(transferRulesTyped(c.keys), c.kept) << c.keys;
    // The old text is empty and so has no point, which lets three decimals through here. The
    // display below cuts the same text to "1.23".
    EXPECT_TRUE(Page::amountEditAllowed("", { 0, 0 }, "1.234"))
        << "a paste is counted only once a point was there";
}

TEST(TransferRules, TheAmountShowsTwoDecimalsWithSeparatorsAndTheFenKeepsItsLeadingZero)
{
    // The display copes with whatever typing may leave: a missing decimal is padded, a lone point
    // becomes "0.00" and a third decimal is dropped. Empty text stays empty and is not turned into
    // a zero amount.
    EXPECT_EQ(Page::formattedAmount("0.5"), "0.50");
    EXPECT_EQ(Page::formattedAmount("."), "0.00");
    EXPECT_EQ(Page::formattedAmount("1.234"), "1.23");
    EXPECT_EQ(Page::formattedAmount("1234567.5"), "1,234,567.50");
    EXPECT_EQ(Page::formattedAmount(""), "");
    auto& form = KVTransferAccountWriteInfoDTO::shareInstance();
    // The form is one object shared by the whole process, so values left by an earlier test must
    // be cleared first.
    form.initData();
    // fenText is text, not a number: it takes the point out of "0.05" and keeps "005". Code that
    // compares or sends it must expect the leading zeros.
    for (const auto& [yuan, fen] : { std::pair { "0.50", "050" }, { "0.05", "005" }, { "8.50", "850" } }) {
        form.amount = yuan;
        EXPECT_EQ(form.fenText(), fen) << yuan;
    }
}

TEST(TransferRules, NamesAndAccountsAreMaskedForTheSheet)
{
    // The last character of a two-character name stays readable. An empty name and the literal
    // word "null" both show as "--".
    EXPECT_EQ(Page::maskedName("张三"), "*三");
    EXPECT_EQ(Page::maskedName(""), "--");
    EXPECT_EQ(Page::maskedName("null"), "--");
    KVTransferContacInfoDTO phone;
    phone.userName = "张三";
    phone.userAlias = "13812345678";
    // An eleven-digit number keeps its first three and last two digits, with six stars between
    // them.
    EXPECT_EQ(Page::sheetTitle(phone), "*三 (138******78)");
    KVTransferContacInfoDTO mail;
    mail.userAlias = "zhangsan@plumora.example";
    // A mail address keeps the first two letters and the last one before the @, and the whole
    // domain. The stars are three although five letters are hidden, so the mask does not tell the
    // length. The name was never set and shows as "--".
    EXPECT_EQ(Page::sheetTitle(mail), "-- (zh***n@plumora.example)");
}

TEST(TransferRules, TheFormStartsVerifiedAndAResetKeepsWhatTheUserTyped)
{
    auto& form = KVTransferAccountWriteInfoDTO::shareInstance();
    form.initData();
    EXPECT_TRUE(form.editable);
    EXPECT_TRUE(form.isAuth) << "an unlooked-up payee asks for no mobile";
    EXPECT_TRUE(form.isfreeze);
    EXPECT_EQ(form.defultRemarks, "转账");
    form.accountName = "13812345678", form.userName = "张三", form.contactNo = "88", form.phoneNum = "137";
    // Each value differs from what initData gives, so the checks after the reset can tell a
    // cleared field from one left alone.
    form.amount = "1.00", form.remarks = "饭钱", form.isAuth = false, form.editable = false;
    // The reset concerns the payee alone: the four payee texts are emptied and isAuth goes back to
    // true, while amount, remarks and editable keep their values.
    form.resetAccountInfo();
    EXPECT_TRUE(
        form.accountName.empty() && form.userName.empty() && form.contactNo.empty() && form.phoneNum.empty());
    EXPECT_TRUE(form.isAuth);
    EXPECT_EQ(form.amount, "1.00");
    EXPECT_EQ(form.remarks, "饭钱");
    EXPECT_FALSE(form.editable);
    EXPECT_EQ(&form, &KVTransferAccountWriteInfoDTO::shareInstance());
    auto& card = KVTransferWriteInfoDTO::shareInstance();
    // A real fee is stored first, so the -1 below must come from initData. Code that shows or adds
    // the fee has to treat -1 as "not known yet".
    card.servicecharges = 3;
    card.initData();
    EXPECT_EQ(card.servicecharges, -1) << "unknown fee, not a free one";
}

TEST(TransferRules, LookupRecordsReadTheFlagsStrictly)
{
    // The first record carries both flags as text, the second leaves out both flags and the name.
    // Together they separate a flag that says no from a flag that is absent.
    const auto records
        = KVTransferAccountInfoService::parseTransferConfig(Value::dictionary({ { "userInfoList",
            Value::array({ Value::dictionary({ { "userAlias", "a@b.cn" }, { "userNo", "1" },
                               { "userName", "甲" }, { "authFlag", "4" }, { "freezeStatus", "0" } }),
                Value::dictionary({ { "userAlias", "13800000000" }, { "userNo", "2" } }) }) } }));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_FALSE(records[0]->isAuth);
    EXPECT_FALSE(records[0]->isfreeze);
    EXPECT_TRUE(records[1]->isAuth) << "a missing flag counts as verified";
    EXPECT_TRUE(records[1]->isfreeze) << "a missing freeze state counts as frozen";
    // A reply without the list gives no records and is not an error.
    EXPECT_TRUE(KVTransferAccountInfoService::parseTransferConfig(Value::dictionary()).empty());
}

TEST(TransferRules, ARefusedCodeTransferNamesWhatIsLeft)
{
    struct Case {
        Value reply;
        const char* text;
    };
    // Amounts arrive as text in fen and what is left is limit minus used: 500000 - 123456 =
    // 376544, shown as 3765.44元. Nothing left, or more used than allowed (300 of 100), gives the
    // "limit reached" text. The code picks the side and the period; the last reply has none and
    // gets the receiver's monthly text, with 10000 - 2500 = 7500 fen, or 75.00元.
    const Case cases[] = {
        { Value::dictionary({ { "overLimitCode", "P0601" }, { "payerLimitAmount", "500000" },
              { "payerUsedAmount", "123456" } }),
            "您本次最多可转账3765.44元" },
        { Value::dictionary({ { "overLimitCode", "P0601" }, { "payerLimitAmount", "500000" },
              { "payerUsedAmount", "500000" } }),
            "您今日付款限额已达到上限" },
        { Value::dictionary(
              { { "overLimitCode", "P0702" }, { "payerLimitAmount", "100" }, { "payerUsedAmount", "100" } }),
            "您本月付款限额已达到上限" },
        { Value::dictionary({ { "overLimitCode", "R0601" }, { "receiverLimitAmount", "100" },
              { "receiverUsedAmount", "300" } }),
            "收款方本月收款额度已达到上限" },
        { Value::dictionary({ { "receiverLimitAmount", "10000" }, { "receiverUsedAmount", "2500" } }),
            "收款方本月最多还可收款75.00元" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KVTransferRiskControlService::getErrorMessage(c.reply), c.text) << c.reply.toJSON();
}

TEST(TransferRules, TheOrderDataRefusesCodesThatWouldAddPairsAndStripsThemFromFreeText)
{
    // The payer's part of the order comes from the user held by UserCenter, so one must be set
    // before the order data is asked for.
    auto user = std::make_shared<UserInfoDTO>();
    user->setQavAccoutNO("8800010000001234");
    user->setLogonId("13800138000");
    user->setUserName("王小明");
    UserCenter::defaultCenter().setUserInfoDTO(user);
    auto& form = KVTransferAccountWriteInfoDTO::shareInstance();
    form.initData();
    form.contactNo = "8800010000002001";
    form.accountName = "13900001111";
    form.userName = "李&小=红";
    form.amount = "12.30";
    // Left as it is, this remark would add a second payerUserNo pair to the order.
    form.remarks = "午饭&payerUserNo=1";
    auto data = KVTransferCreateOrderService::accountOrderData();
    ASSERT_TRUE(data);
    // The text is compared whole, so the order of the pairs counts too. An empty payeePhoneNo is
    // still sent, "12.30" becomes 1230, and & and = are gone from the name and the remark. There
    // is no mobileNo pair because initData left isAuth true.
    EXPECT_EQ(*data,
        "name=王小明&payerUserNo=8800010000001234&payerUserName=13800138000&channel=11&payeeUserNo="
        "8800010000002001"
        "&payeeUserName=13900001111&payeeName=李小红&payeePhoneNo=&transferAmount=1230&transferType=02&"
        "orderFlag=2"
        "&paymentMessage=午饭payerUserNo1");
    // An unverified payee adds the mobileNo pair, filled from phoneNum.
    form.isAuth = false;
    form.phoneNum = "13700001111";
    EXPECT_NE(
        KVTransferCreateOrderService::accountOrderData()->find("&mobileNo=13700001111&"), std::string::npos);
    // An account code is refused and not stripped: without its & and = it would be a different
    // code.
    form.contactNo = "1&payerUserNo=2";
    EXPECT_FALSE(KVTransferCreateOrderService::accountOrderData()) << "a code with a pair in it is refused";
    // The good code is put back so that the next refusal can only come from the amount. Taking the
    // point out of "1,000.00" still leaves a comma.
    form.contactNo = "8800010000002001";
    form.amount = "1,000.00";
    EXPECT_FALSE(KVTransferCreateOrderService::accountOrderData()) << "digits only once the point is gone";
    // The user and the form outlive this test, so both are cleared for the next one.
    UserCenter::defaultCenter().setUserInfoDTO(nullptr);
    form.initData();
}

} // namespace
