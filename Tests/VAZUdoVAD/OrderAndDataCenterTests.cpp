// The order description's three forms and the data centre's derived values and pay-mode rules.
#include "Platform/Device/Device.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/Screen.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Device/WQDeviceInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMOrderInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMQavAccountUserInfoList.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMSecurity.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Order/WQOutOrder.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using platform::Value;

// Checks the JSON text a WQOutOrder produces and the values, pay-mode choices and screen offsets
// that WQDataCenter derives from a cashier model. An order passes its client key and
// account-through mark on to the data centre, while the data centre tests load a model built from
// a literal record and then read or change it through the centre. Both fixtures work on the one
// shared WQDataCenter, so they reset it before and after each test; otherwise one test's model or
// key would show up in the next. The last two tests need no fixture, because they build models or
// look up device names directly.
std::vector<std::string> wqKeysOf(const Value& dictionary)
{
    return dictionary.dictionaryItems().keys();
}

class OrderDescriptionTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        WQDataCenter::sharedInstance().resetForTesting();
    }
    void TearDown() override
    {
        WQDataCenter::sharedInstance().resetForTesting();
        PlatformTest::TearDown();
    }

    // Optional arguments keep "not given" apart from "given but empty". Without a pay order id the
    // setter is never called, while an empty app id still reaches the request as an empty string,
    // a difference the 1.x cases depend on.
    static KVMPayRequest request(std::optional<std::string> appId, std::string orderString,
        std::optional<std::string> payOrderId = std::nullopt, long orderType = 0)
    {
        KVMPayRequest r;
        r.setMerchantAppId(std::move(appId));
        r.setOrderString(std::move(orderString));
        if (payOrderId)
            r.setPayOrderId(*payOrderId);
        r.setOrderType(orderType);
        return r;
    }
};

TEST_F(OrderDescriptionTest, The20FormCarriesExactlyItsKeys)
{
    // A non-empty app id such as A0001 selects the 2.0 form. The order string and the pay order id
    // are both present so that the check on authInfo can tell which of them wins.
    WQOutOrder order(request("A0001", "signed", "P1"));
    auto description = Value::fromJSON(order.description());
    ASSERT_TRUE(description);
    // Keys are compared as an ordered list and the expected order is not alphabetical, so moving a
    // key in the description fails here even if its value stays the same.
    EXPECT_EQ(wqKeysOf(*description),
        (std::vector<std::string> { "deviceInfo", "clientKey", "platformType", "authInfo", "platformInfo" }));
    EXPECT_EQ(wqKeysOf((*description)["deviceInfo"]),
        (std::vector<std::string> { "deviceName", "deviceSysVersion", "deviceId" }));
    EXPECT_EQ((*description)["deviceInfo"]["deviceId"], Value(WQDeviceInfo::deviceID()));
    EXPECT_EQ((*description)["platformType"], Value("00"));
    EXPECT_EQ(
        (*description)["authInfo"], Value::dictionary({ { "merchantOrderIds", Value::array({ "P1" }) } }))
        << "only the pay order id when both are given";
    // Keys are matched letter for letter, sdkVersoin included, and an additional or absent entry
    // would make the dictionaries unequal.
    EXPECT_EQ((*description)["platformInfo"],
        Value::dictionary({ { "appId", "A0001" }, { "sdkVersoin", "2.4.1" }, { "builderVersion", "1007" } }));
    // With no pay order id the order string itself goes under orderInfo. If that is empty too,
    // authInfo is still present but is an empty dictionary.
    EXPECT_EQ((*Value::fromJSON(WQOutOrder(request("A0001", "signed")).description()))["authInfo"],
        Value::dictionary({ { "orderInfo", "signed" } }));
    EXPECT_EQ(
        (*Value::fromJSON(WQOutOrder(request("A0001", "")).description()))["authInfo"], Value::dictionary());
}

TEST_F(OrderDescriptionTest, The1xFormAndTheAccountThroughMark)
{
    struct Case {
        std::optional<std::string> appId;
        std::string orderString;
        std::optional<std::string> payOrderId;
        long orderType;
        Value authInfo;
        std::string appIdSent;
        bool accountThrough;
    };
    // A missing app id is sent as 120001, but an empty one stays empty. Order type 1 becomes "01",
    // while 2, 0 and -1 all become "00". A JSON object with members replaces authInfo altogether,
    // loses its null members and gets no orderType, and only this case turns the mark on. An empty
    // object or an array is treated as plain order text, and a pay order id of "null" counts as
    // not given.
    const std::vector<Case> cases = {
        { std::nullopt, "signed", std::nullopt, 1,
            Value::dictionary({ { "orderInfo", "signed" }, { "orderType", "01" } }), "120001", false },
        { "", "signed", "P1", 2, Value::dictionary({ { "payOrderId", "P1" }, { "orderType", "00" } }), "",
            false },
        { std::nullopt, R"({"token":"t","n":null})", std::nullopt, 0, Value::dictionary({ { "token", "t" } }),
            "120001", true },
        { std::nullopt, "{}", std::nullopt, -1,
            Value::dictionary({ { "orderInfo", "{}" }, { "orderType", "00" } }), "120001", false },
        { std::nullopt, "[1]", "null", 0,
            Value::dictionary({ { "orderInfo", "[1]" }, { "orderType", "00" } }), "120001", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orderString);
        // The mark starts as the opposite of the expected result, so each case proves that the
        // order writes it, both to true and to false. Starting from a fixed value would let a
        // description that never touches the mark pass some cases.
        WQDataCenter::sharedInstance().setIsAccountThrough(!c.accountThrough);
        WQOutOrder order(request(c.appId, c.orderString, c.payOrderId, c.orderType));
        auto description = Value::fromJSON(order.description());
        ASSERT_TRUE(description);
        EXPECT_EQ(wqKeysOf(*description),
            (std::vector<std::string> {
                "deviceInfo", "clientKey", "platformType", "authInfo", "platformInfo" }));
        EXPECT_EQ((*description)["authInfo"], c.authInfo);
        // Unlike the 2.0 form, platformInfo has no builderVersion here, and the version text is
        // 1.5.1 instead of 2.4.1.
        EXPECT_EQ((*description)["platformInfo"],
            Value::dictionary({ { "appId", c.appIdSent }, { "sdkVersoin", "1.5.1" } }));
        EXPECT_EQ(WQDataCenter::sharedInstance().isAccountThrough(), c.accountThrough);
    }
    // The V1 form is the 1.x form whatever the app id.
    WQOutOrder order(request("A0001", "signed"));
    // This request would give the 2.0 form through description(). The V1 call changes the form but
    // keeps the app id, so A0001 is sent rather than 120001, and the default order type 0 becomes
    // "00".
    auto v1 = Value::fromJSON(order.descriptionForSDKV1());
    EXPECT_EQ((*v1)["platformInfo"], Value::dictionary({ { "appId", "A0001" }, { "sdkVersoin", "1.5.1" } }));
    EXPECT_EQ((*v1)["authInfo"], Value::dictionary({ { "orderInfo", "signed" }, { "orderType", "00" } }));
}

TEST_F(OrderDescriptionTest, EachOrderHasAFreshKeyOfEightDistinctLettersAndDigitsHeldByTheDataCentre)
{
    WQOutOrder first(request("A0001", "signed"));
    // Kept as a copy, because the data centre's key is replaced when the second order is made and
    // the old value is still needed for the comparison.
    const std::string key = first.clientKey();
    EXPECT_EQ(key.size(), 8u);
    // A set drops repeats, so its size equals the key's length of 8 only when no character occurs
    // twice.
    EXPECT_EQ(std::set<char>(key.begin(), key.end()).size(), 8u);
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    EXPECT_TRUE(std::all_of(
        key.begin(), key.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }));
    EXPECT_EQ((*Value::fromJSON(first.description()))["clientKey"], Value(key));
    EXPECT_EQ(WQDataCenter::sharedInstance().clientKey(), key);
    WQOutOrder second(request("A0001", "signed"));
    EXPECT_NE(second.clientKey(), key);
    // The data centre holds one key at a time, that of the latest order. Anything encrypted or
    // decrypted with the centre's key therefore belongs to the second order from here on.
    EXPECT_EQ(WQDataCenter::sharedInstance().clientKey(), second.clientKey());
}

std::shared_ptr<WQMCashierInitModel> wqModel(Value record)
{
    return std::make_shared<WQMCashierInitModel>(record);
}

// Builds one pay-mode record. The final amount is text, as the model reads it, and
// supportInstallments takes a Value so that a null can mean "leave the key out", which is
// different from an explicit false.
Value wqMode(const char* name, bool usable, bool checked = false, const char* payTypeCode = "BALANCE",
    Value supportInstallments = Value(), const char* finalPayAmount = "100")
{
    Value mode = Value::dictionary({ { "name", name }, { "isUsable", usable }, { "isChecked", checked },
        { "payTypeCode", payTypeCode }, { "finalPayAmount", finalPayAmount } });
    if (!supportInstallments.isNull())
        mode.set("supportInstallments", supportInstallments);
    return mode;
}

class DataCenterTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        center().resetForTesting();
    }
    // Besides the data centre, the screen size and the device idiom are shared state that the
    // offset test changes, so they go back to their defaults here before the base class tears
    // down.
    void TearDown() override
    {
        center().resetForTesting();
        platform::ui::Screen::mainScreen().reset();
        platform::device::Device::current().setUserInterfaceIdiom(
            platform::device::UserInterfaceIdiom::Phone);
        PlatformTest::TearDown();
    }
    WQDataCenter& center() { return WQDataCenter::sharedInstance(); }
    // Reads the names from the model the centre currently holds, so it shows any reordering done
    // in place. A mode without a name appears as an empty string.
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (auto& mode : center().cashierInitModel()->payModeStamp())
            out.push_back(mode->name().value_or(""));
        return out;
    }
};

TEST_F(DataCenterTest, GroupingPutsUsableModesFirstInTheirOrder)
{
    center().setCashierInitModel(wqModel(Value::dictionary({ { "payModeStamp",
        Value::array({ wqMode("A", false), wqMode("B", true), wqMode("C", false), wqMode("D", true) }) } })));
    // The grouping is stable: usable B and D move ahead of A and C, and neither pair changes its
    // inner order.
    center().groupPaymodeByAvailable();
    EXPECT_EQ(names(), (std::vector<std::string> { "B", "D", "A", "C" }));
}

// The three amounts differ so that the returned number identifies the mode. A is skipped as
// unusable, B gives 250 and becomes checked, and C stays unchecked although it is usable too.
TEST_F(DataCenterTest, TheDefaultModeIsTheFirstUsableOneAndGivesItsAmount)
{
    center().setCashierInitModel(wqModel(Value::dictionary({ { "payModeStamp",
        Value::array(
            { wqMode("A", false, false, "X", Value(), "1"), wqMode("B", true, false, "X", Value(), "250"),
                wqMode("C", true, false, "X", Value(), "3") }) } })));
    EXPECT_EQ(center().filterDefaultAndUsablePaymode(), 250);
    auto& modes = center().cashierInitModel()->payModeStamp();
    EXPECT_FALSE(modes[0]->isChecked());
    EXPECT_TRUE(modes[1]->isChecked());
    EXPECT_FALSE(modes[2]->isChecked());
    center().setCashierInitModel(
        wqModel(Value::dictionary({ { "payModeStamp", Value::array({ wqMode("A", false) }) } })));
    // With no usable mode the result is 0 and nothing gets checked, so 0 here means that no
    // default was found.
    EXPECT_EQ(center().filterDefaultAndUsablePaymode(), 0);
    EXPECT_FALSE(center().cashierInitModel()->payModeStamp()[0]->isChecked());
}

// isShowCashierDesk() is more than a query, since it can uncheck a mode in the model. The desk
// shows only with an activated account and a mode that is still checked afterwards.
TEST_F(DataCenterTest, ShowingTheDeskClearsAnUnsupportedInstalmentCheckEvenWhenNotActivated)
{
    const Value activated = Value::array({ Value::dictionary({ { "isActivate", "1" } }) });
    struct Case {
        const char* name;
        Value account;
        Value modes;
        bool shows;
        bool stillChecked;
    };
    // The instalment pair without support ends unchecked with or without an activated account, so
    // the clearing must not depend on the activation result. The lower-case code keeps its check
    // despite support being false, because only the exact text QAV_CREDITPAYMENT counts as
    // instalment.
    const std::vector<Case> cases = {
        { "activated, checked balance", activated, Value::array({ wqMode("A", true, true) }), true, true },
        { "not activated", Value(), Value::array({ wqMode("A", true, true) }), false, true },
        { "instalment without support", activated,
            Value::array({ wqMode("A", true, true, "QAV_CREDITPAYMENT", false) }), false, false },
        { "instalment without support, not activated", Value(),
            Value::array({ wqMode("A", true, true, "QAV_CREDITPAYMENT", false) }), false, false },
        { "instalment with support", activated,
            Value::array({ wqMode("A", true, true, "QAV_CREDITPAYMENT", true) }), true, true },
        { "another letter case is no instalment", activated,
            Value::array({ wqMode("A", true, true, "qav_creditpayment", false) }), true, true },
        { "nothing checked", activated, Value::array({ wqMode("A", true, false) }), false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Value record = Value::dictionary({ { "payModeStamp", c.modes } });
        // For the cases without activation the account list is left out of the record entirely
        // instead of being stored as null.
        if (!c.account.isNull())
            record.set("qavAccountUserInfoList", c.account);
        center().setCashierInitModel(wqModel(record));
        EXPECT_EQ(center().isShowCashierDesk(), c.shows);
        // Read after the call above on purpose, since that call is what may have removed the
        // check.
        EXPECT_EQ(center().cashierInitModel()->payModeStamp()[0]->isChecked(), c.stillChecked);
    }
}

TEST_F(DataCenterTest, SmallPaymentsWithoutPasswordUpToTheJotAmount)
{
    auto model = wqModel(Value::dictionary({ { "security",
        Value::dictionary(
            { { "isOpenJotPay", "1" }, { "jotAmount", "20000" }, { "isReqPaymentPwd", "1" } }) } }));
    center().setCashierInitModel(model);
    // The limit is inclusive: 20000 needs no password, 20001 does. The answer is also written into
    // the model, so the security flag that began as "1" turns false and the view scheme becomes 2;
    // the larger amount then brings scheme 1 back.
    EXPECT_FALSE(center().checkIsReqPaymentPwd(20000));
    EXPECT_FALSE(model->security()->isReqPaymentPwd());
    EXPECT_EQ(model->currentViewScheme(), 2);
    EXPECT_TRUE(center().checkIsReqPaymentPwd(20001));
    EXPECT_EQ(model->currentViewScheme(), 1);
    // Once small payments are switched off the limit no longer applies, and even an amount of 1
    // asks for the password.
    model->security()->setIsOpenJotPay(false);
    EXPECT_TRUE(center().checkIsReqPaymentPwd(1));
}

TEST_F(DataCenterTest, TheSimplePasswordOfferNeedsAllFourConditions)
{
    // Each model after the first differs from the accepted one in a single field, so a false
    // answer points to exactly one condition.
    auto make = [](bool firstSimple, bool reqPwd, const char* aliasType) {
        return wqModel(Value::dictionary(
            { { "security",
                  Value::dictionary({ { "isFirstSimplePwd", firstSimple }, { "isReqPaymentPwd", reqPwd } }) },
                { "qavAccountUserInfoList",
                    Value::array({ Value::dictionary({ { "aliasType", aliasType } }) }) } }));
    };
    center().setCashierInitModel(make(false, true, "1"));
    EXPECT_TRUE(center().isNeedShowRegistiView());
    center().setIsFirstQuikpay(true);
    EXPECT_FALSE(center().isNeedShowRegistiView());
    // The flag lives in the data centre, not in the model, so loading a new model would not clear
    // it. Left on, it would make the remaining refusals pass for the wrong reason.
    center().setIsFirstQuikpay(false);
    center().setCashierInitModel(make(true, true, "1"));
    EXPECT_FALSE(center().isNeedShowRegistiView());
    center().setCashierInitModel(make(false, false, "1"));
    EXPECT_FALSE(center().isNeedShowRegistiView()) << "scheme 2";
    center().setCashierInitModel(make(false, true, "3"));
    EXPECT_FALSE(center().isNeedShowRegistiView()) << "a visitor";
    EXPECT_TRUE(center().userInfo_isVisitorAccount());
}

TEST_F(DataCenterTest, DerivedTextsNormaliseNullMarkersAndNumbers)
{
    // With no model loaded the getters must still answer, with an empty text, an empty list, false
    // or a null pointer.
    EXPECT_EQ(center().orderInfo_payOrderId(), "");
    EXPECT_TRUE(center().orderInfo_merchantOrderIds().empty());
    EXPECT_FALSE(center().userInfo_isActivate());
    EXPECT_EQ(center().searchInstallPayModeStamp(), nullptr);
    // The number 123 is read as the text "123", while a real null and the texts "(null)" and
    // "null" all become an empty string.
    center().setCashierInitModel(wqModel(Value::dictionary({ { "orderInfo",
        Value::dictionary({ { "payOrderId", 123 }, { "totalFee", Value() }, { "tradeOrderId", "(null)" },
            { "orderType", "null" }, { "merchantOrderIds", Value::array({ "M1" }) } }) } })));
    EXPECT_EQ(center().orderInfo_payOrderId(), "123");
    EXPECT_EQ(center().orderInfo_totalFee(), "");
    EXPECT_EQ(center().orderInfo_tradeOrderId(), "");
    EXPECT_EQ(center().orderInfo_orderType(), "");
    EXPECT_EQ(center().orderInfo_merchantOrderIds(), std::vector<Value> { Value("M1") });
    // An update carrying no usable id must leave the stored one alone, so a reply without an order
    // id cannot wipe 123. Only a real value such as P9 replaces it.
    for (Value ignored : { Value(), Value("null"), Value("(null)"), Value("") }) {
        center().updatePayOrderIdWith(ignored);
        EXPECT_EQ(center().orderInfo_payOrderId(), "123") << ignored.description();
    }
    center().updatePayOrderIdWith(Value("P9"));
    EXPECT_EQ(center().orderInfo_payOrderId(), "P9");
    EXPECT_EQ(center().signQuickPay_retainPhoneNum(), "");
}

TEST_F(DataCenterTest, TheDeskOffsetByScreenHeightSchemeAndIdiom)
{
    struct Case {
        double width;
        double height;
        bool pad;
        Value security;
        long offset;
    };
    // The two password flags select the scheme: both give 0, the payment password alone gives 1,
    // and neither gives 2.
    const Value scheme0 = Value::dictionary({ { "isReqPaymentPwd", true }, { "isOpenPhonePwd", true } });
    const Value scheme1 = Value::dictionary({ { "isReqPaymentPwd", true } });
    const Value scheme2 = Value::dictionary();
    // The offset follows height and idiom as well as scheme. On the 667 high phone scheme 0 gives
    // 142, on the 480 high one 35. A pad under the same scheme gives 100 at height 768 and 320 at
    // height 1024, so turning it changes the result.
    const std::vector<Case> cases = {
        { 375, 667, false, scheme0, 142 },
        { 375, 667, false, scheme1, 122 },
        { 375, 667, false, scheme2, 162 },
        { 320, 480, false, scheme0, 35 },
        { 320, 480, false, scheme1, 24 },
        { 320, 480, false, scheme2, 68 },
        { 1024, 768, true, scheme0, 100 },
        { 1024, 768, true, scheme1, 70 },
        { 1024, 768, true, scheme2, 212 },
        { 768, 1024, true, scheme0, 320 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " " + c.security.toJSON());
        platform::ui::Screen::mainScreen().setBoundsSize({ c.width, c.height });
        platform::device::Device::current().setUserInterfaceIdiom(
            c.pad ? platform::device::UserInterfaceIdiom::Pad : platform::device::UserInterfaceIdiom::Phone);
        center().setCashierInitModel(wqModel(Value::dictionary({ { "security", c.security } })));
        EXPECT_EQ(center().cashierDeskOffSetTop(), c.offset);
    }
}

TEST_F(DataCenterTest, TheEndOfAnOrderKeepsOnlyTheKeyTheMarkTheIndexAndThePage)
{
    center().setClientKey("K1234567");
    center().setIsAccountThrough(true);
    center().setSelectIndex(2);
    center().setPayMoney(std::string("100"));
    center().setCacheCashierType(3);
    center().setCashierInitModel(wqModel(Value::dictionary()));
    // Ending an order is a partial reset, unlike resetForTesting(). The client key, the
    // account-through mark and the selected index survive, while the amount goes back to no value,
    // the cached cashier type to 0 and the model to null.
    center().clearOrder();
    EXPECT_EQ(center().clientKey(), "K1234567");
    EXPECT_TRUE(center().isAccountThrough());
    EXPECT_EQ(center().selectIndex(), 2);
    EXPECT_EQ(center().payMoney(), std::nullopt);
    EXPECT_EQ(center().cacheCashierType(), 0);
    EXPECT_EQ(center().cashierInitModel(), nullptr);
}

TEST(WQMCashierInitModelTest, ReadingRulesOfTheCashierData)
{
    WQMCashierInitModel empty(Value::dictionary());
    EXPECT_TRUE(empty.payModeStamp().empty());
    EXPECT_EQ(empty.qavAccountUserInfo(), nullptr);
    // A record without security data falls into scheme 2, the one that also applies when no
    // password flag is set.
    EXPECT_EQ(empty.currentViewScheme(), 2);
    WQMCashierInitModel model(
        Value::dictionary({ { "qavAccountUserInfoList",
                                Value::array({ Value::dictionary({ { "aliasType", 3 } }),
                                    Value::dictionary({ { "aliasType", "3" } }) }) },
            { "security",
                Value::dictionary({ { "isFaceFreePwd", "true" }, { "isReqPaymentPwd", "1" } }) } }));
    // The single-account getter gives the first list entry, whose alias type is the number 3 and
    // therefore reads as 0. The second entry holds the text "3" and reads as 3.
    EXPECT_EQ(model.qavAccountUserInfo()->aliasType(), 0) << "a number is not read";
    EXPECT_EQ(model.qavAccountUserInfoList()[1]->aliasType(), 3);
    // The face flag takes precedence: the payment password flag is set as well and would give
    // scheme 1 by itself.
    EXPECT_EQ(model.currentViewScheme(), 3);
}

TEST(WQDeviceInfoTableTest, DisplayNamesOfModelIdentifiers)
{
    // An identifier that is not in the table, here iPhone9,1, comes back unchanged instead of as
    // an empty name.
    const std::vector<std::pair<std::string, std::string>> cases = { { "iPhone7,1", "iPhone 6 Plus" },
        { "iPhone7,2", "iPhone 6" }, { "iPad2,4", "iPad 2" }, { "iPad4,9", "iPad Mini 3" },
        { "x86_64", "Simulator" }, { "iPod7,1", "iPod Touch 6th Gen" }, { "iPhone9,1", "iPhone9,1" } };
    for (const auto& [identifier, name] : cases)
        EXPECT_EQ(WQDeviceInfo::platformString(identifier), name);
}

} // namespace
