/*
 * Checks the rules behind real-name verification by calling them directly: status mapping, name
 * and number checks, request texts, reply records, card templates, row titles, the expiry wheel
 * and the area list. The fixture places a user record in the shared user centre, so a rule that
 * writes the user's flag can be read back through the test's own pointer. Settings changed by a
 * test are global too. The fixture resets the real-name ones afterwards, while the test that edits
 * the network addresses puts them back itself.
 */
#include "Platform/Foundation/Value.h"
#include "Platform/Testing/PlatformTest.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/QuickConfirm/BankInformation/Controller/BankInformationBackDTO.h"
#include "Src/QuickConfirm/BankInformation/Controller/BankInformationDTO.h"
#include "Src/QuickConfirm/BankInformation/Controller/BankInformationViewController.h"
#include "Src/QuickConfirm/BankInformation/Controller/QAVMonthYearPickerView.h"
#include "Src/QuickConfirm/BankInformation/Controller/QuickPaySigningServices.h"
#include "Src/RealName/Controller/IdentityInformationViewController.h"
#include "Src/RealName/Controller/RealNameHomePageViewController.h"
#include "Src/RealName/Model/IdentityInformationRqestBackDTO.h"
#include "Src/RealName/Model/IdentityInformationService.h"
#include "KVCommonLibs/KVShared/Picker/KVAreaList.h"
#include "Src/RealName/Model/RealNameHomePageService.h"
#include "Src/RealName/Model/RealNameSettings.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;

// The test and UserCenter share one UserInfoDTO, so whatever a rule writes through UserCenter is
// visible in user_ without asking for it again.
class RealNameRecordTest : public platform::testing::PlatformTest {
protected:
    // The base set-up runs first. The flag starts at 1, the value that status "00" maps to.
    void SetUp() override
    {
        PlatformTest::SetUp();
        user_ = std::make_shared<UserInfoDTO>();
        user_->setExport_User_IdentifyFlag(1);
        UserCenter::defaultCenter().setUserInfoDTO(user_);
    }
    void TearDown() override
    {
        // UserCenter outlives the test, so the record is taken out here; otherwise the next test
        // in the process would start with this user. The base tear-down comes last, mirroring
        // SetUp.
        UserCenter::defaultCenter().setUserInfoDTO(nullptr);
        RealNameSettings::reset();
        PlatformTest::TearDown();
    }
    std::shared_ptr<UserInfoDTO> user_;
};

// mapState has two results: the state it returns and the flag it writes to the current user. The
// flag follows authLevel alone (00 gives 1, 01 gives 2, 02 gives 3), while the state also depends
// on the certificate and pending-application members.
TEST_F(RealNameRecordTest, OneMappingGivesEachStatusItsStateAndFlag)
{
    struct Case {
        Value reply;
        // Empty when authLevel is missing or unknown, which is a different answer from state 0 for
        // "00".
        std::optional<int> state;
        int flag;
    };
    // The certificate marks differ by level: "-1" at level 01 leads to state 5, "0" at level 02 to
    // state 6. At level 02 a pending advanced application takes precedence, so "0" together with
    // isExistsAdvanced gives 3, not 6.
    const Case cases[] = {
        { Value::dictionary({ { "authLevel", "00" } }), 0, 1 },
        { Value::dictionary({ { "authLevel", "01" } }), 1, 2 },
        { Value::dictionary({ { "authLevel", "01" }, { "isExistsAdvanced", "1" } }), 3, 2 },
        // An expired certificate wins over a pending application, unless it is the unchecked kind.
        { Value::dictionary(
              { { "authLevel", "01" }, { "isCertValidityEnd", "-1" }, { "isExistsAdvanced", "1" } }),
            5, 2 },
        { Value::dictionary({ { "authLevel", "01" }, { "isCertValidityEnd", "-1" },
              { "isExistsUncheckRemainApply", "1" } }),
            3, 2 },
        { Value::dictionary({ { "authLevel", "02" } }), 2, 3 },
        { Value::dictionary({ { "authLevel", "02" }, { "isCertValidityEnd", "0" } }), 6, 3 },
        { Value::dictionary(
              { { "authLevel", "02" }, { "isCertValidityEnd", "0" }, { "isExistsAdvanced", "1" } }),
            3, 3 },
        { Value::dictionary({ { "authLevel", "03" } }), std::nullopt, 7 },
        { Value::dictionary(), std::nullopt, 7 },
    };
    for (const auto& c : cases) {
        // 7 is a marker that no known status produces. It is set again for each case, so a flag
        // left by the previous row cannot pass, and a reply with level "03" or no level must leave
        // the 7 untouched.
        user_->setExport_User_IdentifyFlag(7);
        EXPECT_EQ(RealNameHomePageService::mapState(c.reply), c.state) << c.reply.toJSON();
        EXPECT_EQ(user_->Export_User_IdentifyFlag(), c.flag) << c.reply.toJSON();
    }
}

// The messages are compared exactly, punctuation included. One character and Latin letters give
// the text with "！", whereas the name of 17 characters gives the one without it.
TEST_F(RealNameRecordTest, TheNameRuleAndTheNextButtonRule)
{
    EXPECT_EQ(IdentityInformationViewController::checkName(""), "请输入姓名！");
    EXPECT_EQ(IdentityInformationViewController::checkName("李"), "请输入正确的姓名！");
    EXPECT_EQ(IdentityInformationViewController::checkName("李晓华"), "Success");
    // The middle dot that joins the parts of some names is accepted between Chinese characters.
    EXPECT_EQ(IdentityInformationViewController::checkName("阿依古丽·买买提"), "Success");
    EXPECT_EQ(IdentityInformationViewController::checkName("Tom"), "请输入正确的姓名！");
    EXPECT_EQ(IdentityInformationViewController::checkName("一二三四五六七八九十一二三四五六七"),
        "请输入正确的姓名");
    EXPECT_EQ(IdentityInformationViewController::validateidNO("110105198805123454"), "Success");
    // A capital X may stand in the eighteenth place; the 15-digit form two lines on is refused by
    // this check.
    EXPECT_EQ(IdentityInformationViewController::validateidNO("11010519880512345X"), "Success");
    EXPECT_EQ(IdentityInformationViewController::validateidNO("110105880512345"), "请输入正确的身份证！");
    EXPECT_EQ(IdentityInformationViewController::validateidNO(""), "请输入身份证！");

    using Page = IdentityInformationViewController;
    // With the first argument true, the four middle texts may stay empty. The number may contain
    // its display spaces: 20 characters here, 18 of them digits. One digit fewer, or a false last
    // argument, turns the button off.
    EXPECT_TRUE(Page::nextEnabled(true, "李晓华", "110105 19880512 3454", "", "", "", "", true));
    EXPECT_FALSE(Page::nextEnabled(true, "李晓华", "110105 19880512 345", "", "", "", "", true));
    EXPECT_FALSE(Page::nextEnabled(true, "李晓华", "110105 19880512 3454", "", "", "", "", false));
    // With the first argument false the middle texts count as well, and a 15-digit number is
    // enough for the button even though validateidNO refuses it. The two cases after this each
    // spoil one value: "abc12" is one character short of the accepted "abc123", and then the
    // second address text is empty.
    EXPECT_TRUE(
        Page::nextEnabled(false, "李晓华", "110105880512345", "北京", "长安街1号", "abc123", "职员", true));
    EXPECT_FALSE(
        Page::nextEnabled(false, "李晓华", "110105880512345", "北京", "长安街1号", "abc12", "职员", true));
    EXPECT_FALSE(Page::nextEnabled(false, "李晓华", "110105880512345", "北京", "", "abc123", "职员", true));
}

// The text is joined with "&" and "=" and the values are not escaped, so a value holding either
// character would read as an extra member. Such input gives no text at all, while an empty account
// number is allowed and leaves "accountNo=" bare.
TEST_F(RealNameRecordTest, TheIdentityTextCarriesOnlyPlainValues)
{
    EXPECT_EQ(IdentityInformationService::identityText("88001", "110105198805123454", "李晓华"),
        "accountNo=88001&idNo=110105198805123454&name=李晓华&idType=131000000010");
    EXPECT_EQ(IdentityInformationService::identityText("", "1", "a"),
        "accountNo=&idNo=1&name=a&idType=131000000010");
    EXPECT_FALSE(IdentityInformationService::identityText("88001", "1101", "李&idNo=2"));
    EXPECT_FALSE(IdentityInformationService::identityText("88001", "1101=2", "李晓华"));
}

TEST_F(RealNameRecordTest, TheStaticBaseFollowsTheEnvironmentsStaticHostUnlessSet)
{
    const long environment = KVNetworkSettings::environment();
    // The address table belongs to the whole process, so the current entry is kept for restoring
    // at the end.
    const KVServerAddresses saved = KVNetworkSettings::addressesOfEnvironment(environment);
    KVServerAddresses addresses = saved;
    // The host ends in a slash and the expected result has just one before "qavClientApp", so the
    // join must not double it.
    addresses.staticBaseURL = "https://127.0.0.1:4431/";
    KVNetworkSettings::setAddressesOfEnvironment(environment, addresses);
    EXPECT_EQ(RealNameSettings::staticResourceBaseURL(), "https://127.0.0.1:4431/qavClientApp");
    // An explicit base wins over the environment's host and loses its trailing slash. After reset
    // the host applies again.
    RealNameSettings::setStaticResourceBaseURL("https://static.example/qavClientApp/");
    EXPECT_EQ(RealNameSettings::staticResourceBaseURL(), "https://static.example/qavClientApp");
    RealNameSettings::reset();
    EXPECT_EQ(RealNameSettings::staticResourceBaseURL(), "https://127.0.0.1:4431/qavClientApp");
    // The fixture does not put this entry back. The checks above are EXPECT, not ASSERT, so a
    // failed one still lets the test reach this line.
    KVNetworkSettings::setAddressesOfEnvironment(environment, saved);
}

TEST_F(RealNameRecordTest, TheIdentityReplyRecordDecidesItsStatusAndIcon)
{
    RealNameSettings::setStaticResourceBaseURL("https://static.example/qavClientApp");
    // Both marks are set here, and idNoAuthStatus wins over isStockAuth: the status is "1", not
    // "2", and the bankName in the reply is ignored.
    auto both = IdentityInformationRqestBackDTO::dtoFromDic(
        Value::dictionary({ { "idNoAuthStatus", "1" }, { "isStockAuth", "1" }, { "nameIsIdentical", "0" },
            { "relatedRealAuthAble", "1" }, { "bankName", "招商银行" } }));
    EXPECT_EQ(both->businessStatus, "1");
    EXPECT_EQ(both->nameisIdentical, "0");
    EXPECT_EQ(both->realAuthAble, "1");
    EXPECT_EQ(both->bankName, "") << "the card fields stay unset when the identity is verified elsewhere";
    EXPECT_EQ(both->bankIconURL, "schoolPicture.png");

    struct Icon {
        const char* abbr;
        const char* url;
    };
    // A trailing "Quick" is dropped before the file name is built, so "CMBQuick" becomes CMB.png
    // while "ICBC" is used unchanged. An empty abbreviation, or one with path or query characters,
    // gets the local picture instead of a URL, even when it ends in "Quick".
    const Icon icons[] = {
        { "CMBQuick", "https://static.example/qavClientApp/image/SDKClientBankIcon/80px/CMB.png" },
        { "ICBC", "https://static.example/qavClientApp/image/SDKClientBankIcon/80px/ICBC.png" },
        { "", "schoolPicture.png" },
        { "../../etc/passwdQuick", "schoolPicture.png" },
        { "CMB?x=1", "schoolPicture.png" },
    };
    for (const auto& icon : icons) {
        auto card = IdentityInformationRqestBackDTO::dtoFromDic(
            Value::dictionary({ { "isStockAuth", "1" }, { "bankAbbr", icon.abbr } }));
        EXPECT_EQ(card->businessStatus, "2");
        EXPECT_EQ(card->bankIconURL, icon.url) << icon.abbr;
    }
    // With neither mark in the reply the status is "3", whatever else the reply holds.
    auto fresh = IdentityInformationRqestBackDTO::dtoFromDic(Value::dictionary({ { "whatever", "x" } }));
    EXPECT_EQ(fresh->businessStatus, "3");
}

// The presence of a key in viewInfo selects a row; its value may be empty. The first case lists
// the phone first, yet the expiry row leads, so the order comes from the template and not from the
// reply. The check-code row closes each list, even when there is no viewInfo.
TEST_F(RealNameRecordTest, TheCardTemplateComesFromViewInfoInItsFixedOrder)
{
    struct Case {
        Value viewInfo;
        std::vector<std::string> rows;
        // The expected isNOPhone, which is "1" when viewInfo has cellPhone and "0" when it does
        // not.
        const char* noPhone;
    };
    const Case cases[] = {
        { Value::dictionary({ { "cellPhone", "" }, { "CVV2", "" }, { "expirationYear", "" } }),
            { "有 效 期:", "C C V 2:", "手 机 号:", "校 验 码:" }, "1" },
        { Value::dictionary({ { "CVV2", "" } }), { "C C V 2:", "校 验 码:" }, "0" },
        { Value(), { "校 验 码:" }, "0" },
    };
    for (const auto& c : cases) {
        Value reply = Value::dictionary({ { "bankNameAbbr", "ICBC" }, { "bankName", "工商银行" } });
        // A null case leaves the key out entirely, so the record is also tried on a reply without
        // viewInfo.
        if (!c.viewInfo.isNull())
            reply.set("viewInfo", c.viewInfo);
        auto card = BankInformationDTO::dtoFromDic(reply);
        EXPECT_EQ(card->templateArray, c.rows) << reply.toJSON();
        EXPECT_EQ(card->isNOPhone, c.noPhone);
        // The title is taken from bankNameAbbr and not from bankName, though both are in the
        // reply.
        EXPECT_EQ(card->bankTitle, "ICBC");
    }
    EXPECT_EQ(BankInformationViewController::cardTitle("工商银行", "1"), "工商银行-储蓄卡");
    EXPECT_EQ(BankInformationViewController::cardTitle("招商银行", "2"), "招商银行-信用卡");
    // Only "1" among these kinds gives the debit title; an empty kind falls to the credit title,
    // just as "2" does.
    EXPECT_EQ(BankInformationViewController::cardTitle("招商银行", ""), "招商银行-信用卡");
}

TEST_F(RealNameRecordTest, TheSigningRequestsCarryTheirMembers)
{
    BankInformationDTO card;
    card.bankCardNo = "6258091234567890";
    card.userName = "李晓华";
    card.idNo = "110105198805123454";
    card.cellPhone = "13933334444";
    card.expirationMonth = "06";
    card.expirationYear = "20";
    card.cardType = "2";
    const Value send = QuickPayBankCard::signSendJSON(card);
    const std::vector<std::string> keys
        = { "cardNo", "payChannelCode", "rcsCode", "payTypeCode", "providerCode", "cardType",
              "cardHolderName", "certType", "certNo", "cvv", "mobileNo", "expYear", "expMonth", "currency" };
    // Comparing the key lists as vectors pins the order of the members as well as their names.
    EXPECT_EQ(send.dictionaryItems().keys(), keys);
    EXPECT_EQ(send["certType"].string(), "01");
    EXPECT_EQ(send["currency"].string(), "CNY");
    EXPECT_EQ(send["cvv"].string(), "") << "no CVV2: an empty text";
    EXPECT_EQ(send["expMonth"].string(), "06");
    EXPECT_EQ(send["expYear"].string(), "20");

    BankInformationBackDTO reply;
    reply.encodeFromDictionary(Value::dictionary({ { "quickAuthId", "QA1" }, { "smsSessionId", "S1" } }));
    // The reply supplies the two session values, while the code typed by the user is set on the
    // same record; signSubmitJSON needs all three.
    reply.phoneValidateCode = "123456";
    const Value submit = QuickPayBankCard::signSubmitJSON(reply);
    EXPECT_EQ(submit["quickAuthId"].string(), "QA1");
    EXPECT_EQ(submit["smsSessionId"].string(), "S1");
    EXPECT_EQ(submit["phoneCode"].string(), "123456");
    EXPECT_EQ(submit["isRealAuth"].string(), "False");
    EXPECT_EQ(submit["platFormCode"].string(), "00");
    // The member name ends in a space. The next check makes sure that no second member without the
    // space is sent.
    EXPECT_EQ(submit["terminal "].string(), "12");
    EXPECT_FALSE(submit.contains("terminal"));
    card.cvv2 = "123";
    // Month and year were filled at the top of the test and cvv2 just above, so the check proves
    // that clearSecrets empties three fields that held values.
    card.clearSecrets();
    EXPECT_TRUE(card.cvv2.empty() && card.expirationMonth.empty() && card.expirationYear.empty());
}

// Names are cut by characters, not bytes: eight stay whole, and a ninth is replaced by "***". The
// action depends on state and flag together, so state 3 offers the advanced step at flag 2 but a
// certificate update at flag 3.
TEST_F(RealNameRecordTest, TheHomeRowsShowMaskedNamesAndTheirStatesActions)
{
    EXPECT_EQ(RealNameHomePageViewController::shownName("一二三四五六七八"), "一二三四五六七八");
    EXPECT_EQ(RealNameHomePageViewController::shownName("一二三四五六七八九"), "一二三四五六七八***");
    EXPECT_EQ(RealNameHomePageViewController::actionTitle(0, 1), "去初级实名认证");
    EXPECT_EQ(RealNameHomePageViewController::actionTitle(3, 2), "去高级实名认证");
    EXPECT_EQ(RealNameHomePageViewController::actionTitle(3, 3), "更新证件");
    EXPECT_EQ(RealNameHomePageViewController::actionTitle(5, 2), "去高级实名认证");
    EXPECT_EQ(RealNameHomePageViewController::actionTitle(6, 3), "更新证件");
}

TEST_F(RealNameRecordTest, TheExpiryWheelSpansASettingAndStaysInsideItsLists)
{
    // Both ends are included, so a span of 2 gives three years and the span of 20 below gives 21.
    EXPECT_EQ(
        QAVMonthYearPickerView::yearsFrom(2026, 2), (std::vector<std::string> { "2026", "2027", "2028" }));
    // The span is set before the wheel is built, because its list of years is made from it.
    RealNameSettings::setExpiryYearSpan(20);
    auto wheel = QAVMonthYearPickerView::initWithDate("", true);
    ASSERT_EQ(wheel->years().size(), 21u);
    // Indexes count from zero: month row 5 reads "06", and year row 4 is the fifth year in the
    // list.
    EXPECT_EQ(wheel->monthIndex(), 5);
    EXPECT_EQ(wheel->yearIndex(), 4);
    EXPECT_EQ(wheel->month(), "06");
    EXPECT_EQ(wheel->year(), wheel->years()[4]);
    wheel->selectRow(99, 1);
    EXPECT_EQ(wheel->yearIndex(), 4) << "a row outside the list is not taken";
    RealNameSettings::setExpiryYearSpan(1);
    auto shortWheel = QAVMonthYearPickerView::initWithDate("", false);
    EXPECT_EQ(shortWheel->years().size(), 2u);
    // The usual start row 4 does not exist in a list of two, so it is lowered to 1.
    EXPECT_EQ(shortWheel->yearIndex(), 1) << "the start row is the last one of a short list";
}

} // namespace

namespace {

// The sample has one province with two cities, the second without districts, and one province
// without cities. Counts and names outside the lists give 0 or an empty text, and choice gives a
// result only when province, city and district all exist.
TEST(RealNameAreaListTest, ReadsAreBoundsCheckedAndAShortListGivesNoChoice)
{
    const auto list = KVAreaList::fromJSON(
        R"({"citylist":[{"p":"广东省","c":[{"n":"深圳市","a":[{"s":"南山区"}]},{"n":"珠海市"}]},{"p":"台湾省"}]})");
    ASSERT_EQ(list.provinceCount(), 2);
    EXPECT_EQ(list.cityCount(0), 2);
    EXPECT_EQ(list.cityCount(1), 0);
    EXPECT_EQ(list.districtCount(0, 1), 0);
    EXPECT_EQ(list.cityName(1, 0), "");
    EXPECT_EQ(list.districtName(0, 0, 5), "");
    auto full = list.choice(0, 0, 0);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->province + full->city + full->district, "广东省深圳市南山区");
    EXPECT_FALSE(list.choice(0, 1, 0)) << "a city without districts";
    EXPECT_FALSE(list.choice(1, 0, 0)) << "a province without cities";
    // Text that is not JSON yields an empty list and no exception, so callers can rely on the
    // count alone.
    EXPECT_EQ(KVAreaList::fromJSON("not json").provinceCount(), 0);
    EXPECT_FALSE(KVAreaList::fromJSON("{}").choice(0, 0, 0));
    EXPECT_GT(KVAreaList::shared().provinceCount(), 0) << "the bundle's list";
}

} // namespace
