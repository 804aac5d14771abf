// The campus card's recharge road against the sandbox over HTTPS, signed in as the demo user: the
// cities and schools, the application, the order and its payment, what each request carries and
// what the sandbox keeps.

#include "Tests/Src/Application/AppSandboxSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Net/URL.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/CampusCard/CampusCardRole.h"
#include "Sandbox/Backend/RealName/RealNameRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Src/CampusCard/CampusCardServices.h"
#include "Src/CampusCard/Model/CampusCardRecords.h"
#include "Src/CreditCardRepayment/Model/KVCCRReplyDTOs.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/Order/Model/KVBillDetailDTO.h"
#include "Src/Order/Model/KVBillDetailInfoDTO.h"
#include "Src/Order/Model/KVBillDetailRepayService.h"
#include "Src/Order/Model/KVBillDetailService.h"

namespace {

using platform::Value;
using sandbox::CampusCardRole;
using sandbox::HostRole;

// The fixture is itself the delegate of the six services it tests. Each callback raises its own
// counter and stores what it was given. A test sends a request, runs the main loop until the
// counter reaches the expected number, and then reads the stored fields.
class CampusCardServiceTest : public apptest::AppSandboxTest,
                              public CampusCardAreaAndSchoolServiceDelegate,
                              public CampusCardRechargeServiceDelegate,
                              public CampusCardRePayServiceDelegate,
                              public CampusCardServiceDelegate,
                              public CampusCardOrderDetailServiceDelegate,
                              public CampusCardOrderListServiceDelegate {
protected:
    // The roles and the demo data are in place before the app launches and signs in, so that
    // requests made from launch on find their handlers. Level "01" lets the demo user place
    // orders; with "00" an order is refused, as one of the tests shows.
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        auto& server = apptest::appServer();
        sandbox::PaymentServer::install(server);
        CampusCardRole::install(server, apptest::appEnvelope());
        ASSERT_TRUE(CampusCardRole::seedDemo(server.store()));
        // Held in a member so that the role outlives SetUp and is still there while the test body
        // runs.
        realName_ = std::make_unique<sandbox::RealNameRole>(server, apptest::appEnvelope());
        realName_->install();
        ASSERT_TRUE(sandbox::RealNameRole::setLevel(server.store(), demo().loginName, "01"));
        ASSERT_TRUE(launch());
        runMainUntilIdle();
        signInDemo();
    }
    static sandbox::LoginRole::Account demo() { return sandbox::LoginRole::demoAccount(); }
    static sandbox::SandboxStore& store() { return apptest::appServer().store(); }
    // Reads the signed-in user at the time of the call, so it is meant for use after signInDemo.
    std::string accountNo() const { return UserCenter::defaultCenter().userInfoDTO()->qavAccoutNO(); }

    // The plain text of the last request to `path`, decrypted (and decoded when the text was encoded).
    std::string lastText(const char* path, bool encoded)
    {
        auto request = apptest::appServer().lastRequest(HostRole::BackEnd, path);
        EXPECT_TRUE(request) << path;
        // EXPECT_TRUE records the failure but does not stop, so this return keeps the code below
        // from reading an empty result.
        if (!request)
            return {};
        EXPECT_TRUE(request->secure);
        const auto plain = sandbox::BackendEnvelope::decrypt(
            request->field("data"), apptest::appEnvelope().envelopeKey(*request));
        EXPECT_TRUE(plain);
        if (!plain)
            return {};
        if (encoded) {
            // Checked before decoding: a bare separator here would mean that the values were
            // encoded one by one and not the text as a whole.
            EXPECT_EQ(plain->find('&'), std::string::npos) << "the whole text is percent-encoded";
            return platform::net::URL::percentDecode(*plain);
        }
        return *plain;
    }

    // Both callbacks raise calls, so a value of 1 means one answer of either kind. ok tells which
    // one came; code and message are filled on refusal, reply on success.
    struct Applied {
        int calls = 0;
        bool ok = false;
        long code = 0;
        std::string message;
        Value reply;
    };
    // Sends one application and waits for its answer. The card number goes in twice, as card and
    // as student number. The amount is given in yuan and leaves in fen: "100" becomes
    // rechargeAmount=10000.
    std::shared_ptr<Applied> apply(const std::string& card, const std::string& name,
        const std::string& school, const std::string& yuan, const std::string& mobile = "")
    {
        // Shared with both callbacks, so an answer that arrives after the wait has given up still
        // writes to live memory.
        auto out = std::make_shared<Applied>();
        ApplicationForASingleService::beginApplicationForASingleRequestWith(
            card, card, name, school, yuan, "40", accountNo(), mobile, "0101", "2",
            [out](const Value& reply) { ++out->calls, out->ok = true, out->reply = reply; },
            [out](long code, const std::string& message) {
                ++out->calls, out->code = code, out->message = message;
            });
        // The wait is for exactly one answer; two answers in one step would miss the condition and
        // show up as a failed wait.
        EXPECT_TRUE(runMainUntil([&] { return out->calls == 1; }, 30));
        return out;
    }

    void campusCardAreaAndSchoolWithResult(bool result, const std::optional<std::string>& errorMsg,
        const std::vector<CampusCardCityGroup>& cityList) override
    {
        // The counter and the fields are set in the same callback, so once a test sees the new
        // count the fields belong to that answer. A missing message is stored as an empty string,
        // here and in the callbacks below, so the two cannot be told apart afterwards.
        ++areaCalls_;
        areaOk_ = result;
        areaMessage_ = errorMsg.value_or("");
        groups_ = cityList;
    }
    void campusCardRechargeWithResult(bool result, const std::optional<std::string>& errorCode,
        const std::optional<std::string>& errorMsg, const std::optional<std::string>& orderInfoStr) override
    {
        ++orderCalls_;
        orderOk_ = result;
        // The code is kept as text because refusals of an order can carry letters, such as
        // "P0502".
        orderCode_ = errorCode.value_or("");
        orderMessage_ = errorMsg.value_or("");
        orderInfo_ = orderInfoStr.value_or("");
    }
    void campusCardRePayWithResult(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<std::string>& orderInfoStr) override
    {
        ++repayCalls_;
        repayOk_ = result;
        repayMessage_ = errorMsg.value_or("");
        repayInfo_ = orderInfoStr.value_or("");
    }
    void netWorkCallBackWidthResult(bool result, const std::optional<std::string>& errorMsg,
        const Value& responseObject, int cmdCode) override
    {
        ++netCalls_;
        netOk_ = result;
        netMessage_ = errorMsg.value_or("");
        netPayload_ = responseObject;
        // The history and the balance query answer through this one callback, and the command code
        // is what tells them apart.
        netCode_ = cmdCode;
    }
    void campusCardOrderDetailWithResult(bool result, const std::optional<std::string>& errorMsg,
        const std::shared_ptr<KVBillDetailDTO>& orderDetailDTO) override
    {
        ++detailCalls_;
        detailOk_ = result;
        detailMessage_ = errorMsg.value_or("");
        // Stored even when it is null, so a refusal clears the bill left by an earlier answer.
        detail_ = orderDetailDTO;
    }
    void campusCardOrderListWithResult(
        bool result, const Value& backDto, const std::optional<std::string>& message) override
    {
        ++listCalls_;
        listOk_ = result;
        // The reply is kept as it came; the list test feeds it to a record itself, to see how
        // pages add up.
        listReply_ = backDto;
        listMessage_ = message.value_or("");
    }
    // Applies and orders a recharge of the card; the outer order number.
    std::string makeOrder(
        const std::string& card, const std::string& name, const std::string& school, const std::string& yuan)
    {
        // An order needs an application first, since the application's answer supplies the serial
        // and the provider's order number. A refusal is recorded here, but the helper carries on.
        auto applied = apply(card, name, school, yuan);
        EXPECT_TRUE(applied->ok) << applied->message;
        CampusCardInforDTO record;
        record.schoolId = school;
        record.cardId = card;
        record.name = name;
        record.cardAmount = yuan;
        const Value& data = applied->reply["responseData"];
        // These four values go back in the order request just as the application returned them;
        // the card, the name and the amount come from the caller.
        record.applySerial = campusCardText(data, "applySerial");
        record.providerOrderId = campusCardText(data, "providerOrderId");
        record.discountAmount = campusCardText(data, "discountAmount");
        record.promotionId = campusCardText(data, "promotionId");
        auto keep = self();
        CampusCardRechargeService service;
        service.setDelegate(std::static_pointer_cast<CampusCardRechargeServiceDelegate>(keep));
        // Counting from the current value lets one test make several orders: the second call waits
        // for 2 and not for an answer that has already come.
        const int before = orderCalls_;
        service.beginSendRequestWithInforDTO(record);
        EXPECT_TRUE(runMainUntil([&] { return orderCalls_ == before + 1; }, 30));
        EXPECT_TRUE(orderOk_) << orderMessage_;
        // The store lists the orders oldest first, so the last one is the order just made. With
        // none stored the result is empty, and callers check for that before using the number.
        const auto orders = CampusCardRole::orders(store(), demo().loginName);
        return orders.empty() ? std::string() : orders.back()["out_order_no"].string();
    }
    // The services take their delegate as a shared pointer, but the test framework owns the
    // fixture. The empty deleter keeps the last pointer from destroying it. For the same reason
    // the pointer does not keep the fixture alive, so it must not be used after the test ends.
    std::shared_ptr<CampusCardServiceTest> self()
    {
        return std::shared_ptr<CampusCardServiceTest>(this, [](CampusCardServiceTest*) {});
    }

    std::unique_ptr<sandbox::RealNameRole> realName_;
    int areaCalls_ = 0;
    bool areaOk_ = false;
    std::string areaMessage_;
    std::vector<CampusCardCityGroup> groups_;
    int orderCalls_ = 0;
    bool orderOk_ = false;
    std::string orderCode_;
    std::string orderMessage_;
    std::string orderInfo_;
    int detailCalls_ = 0;
    bool detailOk_ = false;
    std::string detailMessage_;
    std::shared_ptr<KVBillDetailDTO> detail_;
    int listCalls_ = 0;
    bool listOk_ = false;
    Value listReply_;
    std::string listMessage_;
    int netCalls_ = 0;
    bool netOk_ = false;
    std::string netMessage_;
    Value netPayload_;
    // Stays at -1 until a callback stores the command code of its answer.
    int netCode_ = -1;
    int repayCalls_ = 0;
    bool repayOk_ = false;
    std::string repayMessage_;
    std::string repayInfo_;
};

TEST_F(CampusCardServiceTest, CitiesComeGroupedByInitialWithTheirSchools)
{
    auto keep = self();
    CampusCardAreaAndSchoolService service;
    service.setDelegate(std::static_pointer_cast<CampusCardAreaAndSchoolServiceDelegate>(keep));
    // The argument is a marker: the request checked below carries the customer number of the
    // signed-in user in its place.
    service.beginSendRequestWithMemberId("ignored");
    ASSERT_TRUE(runMainUntil([&] { return areaCalls_ == 1; }, 30));
    ASSERT_TRUE(areaOk_) << areaMessage_;
    EXPECT_EQ(lastText(CampusCardRole::kAreaPath, false),
        "userNo=" + UserCenter::defaultCenter().userInfoDTO()->custNum().value_or(""))
        << "the customer number";
    // Stops the test on a wrong count, because the lines below index the groups directly. The
    // groups come in the order of their letters.
    ASSERT_EQ(groups_.size(), 3u);
    EXPECT_EQ(groups_[0].letter, "B");
    EXPECT_EQ(groups_[1].letter, "N");
    EXPECT_EQ(groups_[2].letter, "S");
    const auto& nanjing = groups_[1].cities.at(0);
    EXPECT_EQ(nanjing->cityName, "南京市");
    ASSERT_EQ(nanjing->schoolList.size(), 2u);
    EXPECT_EQ(nanjing->schoolList[0]->schoolName, "南京大学");
    EXPECT_EQ(nanjing->schoolList[0]->isCardNo, "1");
    EXPECT_EQ(nanjing->schoolList[0]->schoolCode, "NJU");
    EXPECT_TRUE(platform::Text::hasPrefix(nanjing->schoolList[0]->schoolLogoUrl, "https://"));
    // A city without schools still gets its place in the list, with an empty school list.
    EXPECT_TRUE(groups_[2].cities.at(0)->schoolList.empty());

    // The grouping keeps the reply order inside a letter: B, A, B give A then B with both B cities.
    std::vector<std::shared_ptr<CampusCardCityDTO>> cities;
    for (const char* letterName : { "B1", "A1", "B2" }) {
        auto city = std::make_shared<CampusCardCityDTO>();
        // The letter is the first character of the name, so "B1" and "B2" share a group while the
        // digit shows which of them came first.
        city->cFirstLetter = std::string(1, letterName[0]);
        city->cityName = letterName;
        cities.push_back(city);
    }
    const auto grouped = campusCardGroupCities(cities);
    ASSERT_EQ(grouped.size(), 2u);
    EXPECT_EQ(grouped[0].letter, "A");
    ASSERT_EQ(grouped[1].cities.size(), 2u);
    EXPECT_EQ(grouped[1].cities[0]->cityName, "B1");
    EXPECT_EQ(grouped[1].cities[1]->cityName, "B2");
}

TEST_F(CampusCardServiceTest, TheApplicationAndTheOrderCarryTheirPairsAndPayingRaisesTheCardsUnsettledAmount)
{
    auto applied = apply("2026001", "张三", "S1001", "100");
    ASSERT_TRUE(applied->ok) << applied->message;
    // The text is compared as a whole, so the order of the pairs counts as well as their values.
    // The mobile number was left out of the call, yet its pair is still sent with nothing after
    // the equals sign.
    EXPECT_EQ(lastText(CampusCardRole::kApplyPath, true),
        "cardNo=2026001&studentNo=2026001&studentName=张三&schoolId=S1001&rechargeAmount=10000&rechargeType="
        "40&userNo="
            + accountNo() + "&mobileNo=&channel=0101&clientVersion=2");
    EXPECT_EQ(
        apptest::appServer().lastRequest(HostRole::BackEnd, CampusCardRole::kApplyPath)->method, "POST");
    const Value& data = applied->reply["responseData"];
    CampusCardInforDTO record;
    record.schoolId = "S1001";
    record.schoolCode = "NJU";
    record.cardId = "2026001";
    record.name = "张三";
    record.cardAmount = "100";
    record.mobileNo = "13800138000";
    // The order must name the application it belongs to, so its serial, provider number, discount
    // and promotion are copied from the answer.
    record.applySerial = data["applySerial"].string();
    record.providerOrderId = data["providerOrderId"].string();
    record.discountAmount = data["discountAmount"].string();
    record.promotionId = data["promotionId"].string();
    // The discount is in fen, unlike cardAmount, which is in yuan. For 100 yuan it takes off 1
    // yuan, leaving 10000 - 100 = 9900 fen to pay.
    EXPECT_EQ(record.discountAmount, "100");

    auto keep = self();
    CampusCardRechargeService service;
    service.setDelegate(std::static_pointer_cast<CampusCardRechargeServiceDelegate>(keep));
    service.beginSendRequestWithInforDTO(record);
    ASSERT_TRUE(runMainUntil([&] { return orderCalls_ == 1; }, 30));
    ASSERT_TRUE(orderOk_) << orderCode_ << " " << orderMessage_;
    // cardAmount is converted to fen on the way out, "100" to 10000, while discountAmount is sent
    // unchanged. The one cardId fills both cardNo and studentNo.
    EXPECT_EQ(lastText(CampusCardRole::kCreateOrderPath, true),
        "applySerial=" + record.applySerial + "&providerOrderId=" + record.providerOrderId
            + "&cardNo=2026001&studentNo=2026001&studentName=张三&schoolId=S1001&rechargeAmount=10000&userNo="
            + accountNo() + "&mobileNo=13800138000&schoolCode=NJU&channel=0101&promotionId="
            + record.promotionId + "&discountAmount=100&rechargeType=40&terminalId=12&clientVersion=2");
    const auto orders = CampusCardRole::orders(store(), demo().loginName);
    ASSERT_EQ(orders.size(), 1u);
    // "00" is the state of an order that is not yet paid.
    EXPECT_EQ(orders[0]["status"].string(), "00");
    EXPECT_FALSE(orderInfo_.empty());
    // A status that is not empty shows that the cashier knows the payment, so creating the order
    // registered it there too.
    EXPECT_EQ(
        sandbox::PaymentCashier::orderStatus(store(), orders[0]["pay_order_id"].string()).empty(), false);

    // Unpaid, the order can be paid again with its own order string; the text goes in plain pairs.
    CampusCardRePayService repay;
    repay.setDelegate(std::static_pointer_cast<CampusCardRePayServiceDelegate>(keep));
    repay.beginSendRequestWithOrderId(orders[0]["out_order_no"].string());
    ASSERT_TRUE(runMainUntil([&] { return repayCalls_ == 1; }, 30));
    ASSERT_TRUE(repayOk_) << repayMessage_;
    // Paying again hands back the string of the first attempt, so both attempts lead to the same
    // payment.
    EXPECT_EQ(repayInfo_, orderInfo_);
    EXPECT_EQ(lastText(CampusCardRole::kRepayPath, false),
        "userNo=" + accountNo() + "&orderNo=" + orders[0]["out_order_no"].string() + "&terminalId=12");

    // Settles the order straight in the store, with no payment run through the cashier. It is
    // found by the payment's number, not by the outer order number that the app uses.
    ASSERT_TRUE(CampusCardRole::settleOrder(store(), orders[0]["pay_order_id"].string()));
    // The card gains the full recharge of 10000 fen, not the 9900 that were paid after the
    // discount.
    EXPECT_EQ(CampusCardRole::card(store(), "S1001", "2026001")["unsettled_fen"].integerValue(), 10000);
    // The paid card is now among the user's card accounts, and its balance can be asked.
    CampusCardNetWorkService network;
    network.setDelegate(std::static_pointer_cast<CampusCardServiceDelegate>(keep));
    network.queryHistoryCardInfoWithParams({ { "userNo", accountNo() } });
    ASSERT_TRUE(runMainUntil([&] { return netCalls_ == 1; }, 30));
    ASSERT_TRUE(netOk_) << netMessage_;
    EXPECT_EQ(netCode_, CampusCardNetWorkService::kHistoryCard);
    // The history answers with an array and the balance query further down with a single object,
    // so the shape is checked before the first item is taken.
    ASSERT_TRUE(netPayload_.isArray());
    ASSERT_EQ(netPayload_.size(), 1u);
    auto account = KVBaseModel::initWithDataDic<CampusCardUserInfoModel>(netPayload_.arrayItems()[0]);
    EXPECT_EQ(account->campusCardNO.string(), "2026001");
    EXPECT_EQ(account->campusName.string(), "南京大学");
    EXPECT_EQ(account->waitReceiveMoney.integerValue(), 10000) << "a number stays a number";
    EXPECT_EQ(account->blanceMoney.integerValue(), 1250);
    EXPECT_EQ(lastText(CampusCardRole::kHistoryPath, true), "userNo=" + accountNo());
    // Differs from the query after it in the name alone, so the refusal can be put down to the
    // name.
    network.queryBalanceInfoWithParams({ { "cardNo", "2026001" }, { "studentNo", "2026001" },
        { "userNo", accountNo() }, { "studentName", "李四" }, { "schoolId", "S1001" } });
    ASSERT_TRUE(runMainUntil([&] { return netCalls_ == 2; }, 30));
    EXPECT_FALSE(netOk_);
    EXPECT_EQ(netCode_, CampusCardNetWorkService::kSchoolBalance);
    EXPECT_EQ(netMessage_, "姓名与卡号不符");
    network.queryBalanceInfoWithParams({ { "cardNo", "2026001" }, { "studentNo", "2026001" },
        { "userNo", accountNo() }, { "studentName", "张三" }, { "schoolId", "S1001" } });
    // netCalls_ is not reset between the three queries, so each wait names the running total.
    ASSERT_TRUE(runMainUntil([&] { return netCalls_ == 3; }, 30));
    ASSERT_TRUE(netOk_) << netMessage_;
    EXPECT_EQ(
        KVBaseModel::initWithDataDic<CampusCardUserInfoModel>(netPayload_)->blanceMoney.integerValue(), 1250);
    // Paid, or unknown: the refusal's text comes from "error".
    for (const std::string& number : { orders[0]["out_order_no"].string(), std::string("CONOSUCH") }) {
        // Set back before each request, so that the wait cannot be met by the answer of the round
        // before.
        repayCalls_ = 0;
        repay.beginSendRequestWithOrderId(number);
        ASSERT_TRUE(runMainUntil([&] { return repayCalls_ == 1; }, 30));
        EXPECT_FALSE(repayOk_);
        EXPECT_EQ(repayMessage_, number == "CONOSUCH" ? "订单不存在" : "订单已支付");
    }
    EXPECT_EQ(CampusCardRole::history(store(), demo().loginName).size(), 1u);
    // Settling a second time still reports success but adds nothing: the card stays at 10000 and
    // does not go to 20000.
    ASSERT_TRUE(CampusCardRole::settleOrder(store(), orders[0]["pay_order_id"].string()));
    EXPECT_EQ(CampusCardRole::card(store(), "S1001", "2026001")["unsettled_fen"].integerValue(), 10000)
        << "once";

    // The application is spent; a second order of it is refused.
    orderCalls_ = 0;
    // The record is sent again unchanged, so its serial is the one the first order has used up.
    service.beginSendRequestWithInforDTO(record);
    ASSERT_TRUE(runMainUntil([&] { return orderCalls_ == 1; }, 30));
    EXPECT_FALSE(orderOk_);
    EXPECT_EQ(orderCode_, "9201");
}

TEST_F(CampusCardServiceTest, RefusalsComeWithTheirCodesAndUnsafeValuesSendNothing)
{
    struct Case {
        std::string card;
        std::string name;
        std::string school;
        std::string yuan;
        long code;
        std::string message;
    };
    // Each case changes one thing from a valid application: the name, the card, the school, or the
    // amount, where 501 is one yuan above the limit.
    for (const Case& c : { Case { "2026001", "李四", "S1001", "100", 9104, "姓名与卡号不符" },
             Case { "9999999", "张三", "S1001", "100", 9103, "未查询到该一卡通账户" },
             Case { "2026001", "张三", "S9999", "100", 9101, "学校不存在" },
             Case { "2026001", "张三", "S1001", "501", 9105, "只能充值1-500元的整数" } }) {
        SCOPED_TRACE(c.card + " " + c.name + " " + c.yuan);
        auto refused = apply(c.card, c.name, c.school, c.yuan);
        EXPECT_FALSE(refused->ok);
        EXPECT_EQ(refused->code, c.code);
        EXPECT_EQ(refused->message, c.message);
    }
    // A value that would add a pair of its own never leaves the device.
    apptest::appServer().clearLog();
    // Each name holds one character that has a meaning in the pair text or in its encoding, or a
    // line break. Put in as it is, the first would end studentName and start a second userNo pair.
    for (const std::string& name : { std::string("张三&userNo=1"), std::string("张=三"), std::string("张%41"),
             std::string("张#"), std::string("张\n三") }) {
        auto refused = apply("2026001", name, "S1001", "100");
        EXPECT_FALSE(refused->ok);
        EXPECT_EQ(refused->message, CampusCardPairs::kRefusedMessage);
    }
    // The log was emptied before the loop, so the applications of the cases above do not count
    // here.
    EXPECT_TRUE(apptest::appServer().receivedRequests(HostRole::BackEnd, CampusCardRole::kApplyPath).empty());
    std::string refusedField;
    // One refused value voids the whole text, even though cardNo was accepted before it, and the
    // name of the refused field is handed back.
    EXPECT_FALSE(CampusCardPairs().add("cardNo", "1").add("studentName", "a&b").text(&refusedField));
    EXPECT_EQ(refusedField, "studentName");
    // Chinese characters, spaces and hyphens pass unchanged, and an empty value keeps its pair.
    EXPECT_EQ(CampusCardPairs().add("a", "张三 2026-01").add("b", "").text(),
        std::optional<std::string>("a=张三 2026-01&b="));

    // An account without real-name verification may apply but not order.
    ASSERT_TRUE(sandbox::RealNameRole::setLevel(store(), demo().loginName, "00"));
    // Card and name fit the school here, so the level is left as the reason for the refusal that
    // follows.
    auto applied = apply("A2026", "李四", "S1002", "20");
    ASSERT_TRUE(applied->ok) << applied->message;
    CampusCardInforDTO record;
    record.schoolId = "S1002";
    record.cardId = "A2026";
    record.name = "李四";
    record.cardAmount = "20";
    record.applySerial = applied->reply["responseData"]["applySerial"].string();
    record.providerOrderId = applied->reply["responseData"]["providerOrderId"].string();
    auto keep = self();
    CampusCardRechargeService service;
    service.setDelegate(std::static_pointer_cast<CampusCardRechargeServiceDelegate>(keep));
    service.beginSendRequestWithInforDTO(record);
    ASSERT_TRUE(runMainUntil([&] { return orderCalls_ == 1; }, 30));
    EXPECT_FALSE(orderOk_);
    EXPECT_EQ(orderCode_, "P0502");
    // The refusal comes before anything is stored, so no half-made order is left behind.
    EXPECT_TRUE(CampusCardRole::orders(store(), demo().loginName).empty());

    // Over the card's day limit: "P0601".
    ASSERT_TRUE(sandbox::RealNameRole::setLevel(store(), demo().loginName, "01"));
    // Puts an order of 950 yuan for the same card and school at the current time. The 100 yuan
    // ordered next would bring the day to 1050. The values are given by position, so they must
    // follow the column order of the table.
    ASSERT_TRUE(store().execute(
        "INSERT INTO campus_orders VALUES('COPAID','CPAID','x',?, 'A2026','S1002',95000,0,'','03',?)",
        { demo().loginName, platform::Clock::current().now() }));
    orderCalls_ = 0;
    applied = apply("A2026", "李四", "S1002", "100");
    ASSERT_TRUE(applied->ok);
    // The record is reused: card, school and name stay, while the amount and the four values of
    // the new application replace the old ones. Leaving the old serial in would order against the
    // earlier application.
    record.cardAmount = "100";
    record.applySerial = applied->reply["responseData"]["applySerial"].string();
    record.providerOrderId = applied->reply["responseData"]["providerOrderId"].string();
    record.discountAmount = applied->reply["responseData"]["discountAmount"].string();
    record.promotionId = applied->reply["responseData"]["promotionId"].string();
    service.beginSendRequestWithInforDTO(record);
    ASSERT_TRUE(runMainUntil([&] { return orderCalls_ == 1; }, 30));
    EXPECT_FALSE(orderOk_);
    EXPECT_EQ(orderCode_, "P0601");
}

TEST_F(CampusCardServiceTest, TheZoneSwitchesUpdateTheBuiltInItemsAndOtherServicesKeepTheSwitchList)
{
    // Of the two switches set here, studentActivity matches a built-in item and somethingElse does
    // not. The latter adds no item, so the list checked below still has two.
    ASSERT_TRUE(CampusCardRole::setZoneSwitch(store(), "studentActivity", "close", "活动暂停"));
    ASSERT_TRUE(CampusCardRole::setZoneSwitch(store(), "somethingElse", "close", "x"));
    std::shared_ptr<CampusAreaItemDataSource> items;
    int calls = 0;
    // The callbacks hold references to the locals, so the test waits for the answer before it goes
    // on.
    CampusAreaIconImageService::sendGetCampusAreaIconImageRequsetWithSuccess(
        [&](const std::shared_ptr<CampusAreaItemDataSource>& got) { ++calls, items = got; },
        [&](const std::optional<std::string>&, const std::string&) { ++calls; });
    ASSERT_TRUE(runMainUntil([&] { return calls == 1; }, 30));
    // Both callbacks raise calls, but the failure one leaves items null, so this is the check that
    // the request succeeded.
    ASSERT_TRUE(items);
    auto request = apptest::appServer().lastRequest(HostRole::BackEnd, CampusCardRole::kSwitchPath);
    ASSERT_TRUE(request);
    // These fields are read straight from the request, with no envelope to open.
    EXPECT_EQ(request->field("terminalType"), "00");
    EXPECT_EQ(request->field("platformType"), "00");
    EXPECT_TRUE(request->field("data").empty()) << "plain parameters";
    ASSERT_EQ(items->itemDefaultDataArray.size(), 2u);
    EXPECT_EQ(items->itemDefaultDataArray[0]->appFunctionCode, "xyykt");
    EXPECT_EQ(items->itemDefaultDataArray[0]->moduleStatus.value_or(""), "open");
    EXPECT_EQ(items->itemDefaultDataArray[1]->moduleStatus.value_or(""), "close");
    EXPECT_EQ(items->itemDefaultDataArray[1]->moduleDesc.value_or(""), "活动暂停");

    // "isSuccess" "T" is enough without "errorCode" "0000"; a refusal passes code and message.
    struct Case {
        Value reply;
        bool ok;
    };
    // In the first case isSuccess "T" outweighs the code "0001"; in the second both speak for a
    // refusal.
    const Case cases[] = {
        { Value::dictionary(
              { { "errorCode", "0001" }, { "isSuccess", "T" }, { "data", Value::dictionary() } }),
            true },
        { Value::dictionary({ { "errorCode", "0002" }, { "isSuccess", "F" }, { "errorMessage", "关闭" } }),
            false },
    };
    for (const auto& c : cases) {
        // The zone's switches are their own service on the shared switch path.
        sandboxtest::overrideHandler(
            apptest::appServer(), HostRole::BackEnd, "GET", CampusCardRole::kSwitchPath,
            [reply = c.reply](const sandbox::SandboxRequest&) { return sandbox::SandboxReply::json(reply); },
            "getappPicView");
        int answers = 0;
        bool ok = false;
        std::string code;
        std::string message;
        CampusAreaIconImageService::sendGetCampusAreaIconImageRequsetWithSuccess(
            [&](const std::shared_ptr<CampusAreaItemDataSource>&) { ++answers, ok = true; },
            [&](const std::optional<std::string>& failedCode, const std::string& text) {
                ++answers, code = failedCode.value_or(""), message = text;
            });
        // A failure would also end this wait; ok, set in the success callback alone, then tells
        // the two apart.
        ASSERT_TRUE(runMainUntil([&] { return answers == 1; }, 30));
        EXPECT_EQ(ok, c.ok);
        if (!c.ok) {
            EXPECT_EQ(code, "0002");
            EXPECT_EQ(message, "关闭");
        }
    }
}

TEST_F(CampusCardServiceTest, OrdersComeByPageAndAnOrdersDetailIsItsBill)
{
    auto keep = self();
    CampusCardOrderListService list;
    list.setDelegate(std::static_pointer_cast<CampusCardOrderListServiceDelegate>(keep));
    // The page size comes first and the page number second, as the request text below shows.
    list.beginSendRequestWithCurrentpage(25, 1);
    ASSERT_TRUE(runMainUntil([&] { return listCalls_ == 1; }, 30));
    EXPECT_TRUE(listOk_) << "no orders yet is \"0001\", still a success";
    EXPECT_EQ(lastText(CampusCardRole::kOrderListPath, false),
        "pageSize=25&pageNo=1&userNo=" + accountNo() + "&recentDays=90");

    const std::string first = makeOrder("2026001", "张三", "S1001", "100");
    // Moves the clock on between the two orders, so that the second has the later time and "newest
    // first" has one clear answer.
    advance(1);
    const std::string second = makeOrder("A2026", "李四", "S1002", "20");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // The first order made is at the front of the store's list, so this settles the first and
    // leaves the second unpaid.
    ASSERT_TRUE(CampusCardRole::settleOrder(
        store(), CampusCardRole::orders(store(), demo().loginName).front()["pay_order_id"].string()));

    // One record takes both answers. Reading the second page adds its order to the list but
    // replaces the page number, which is why currentPage ends as "2".
    CampusCardOrderListDTO pages;
    for (long page : { 1L, 2L }) {
        list.beginSendRequestWithCurrentpage(1, page);
        // The empty list asked for above already counted 1, so page 1 waits for 2 and page 2 for
        // 3.
        ASSERT_TRUE(runMainUntil([&] { return listCalls_ == 1 + static_cast<int>(page); }, 30));
        ASSERT_TRUE(listOk_) << listMessage_;
        pages.encodeFromDictionary(listReply_);
    }
    // Two orders at one to a page make two pages.
    EXPECT_EQ(pages.totalPage, "2");
    EXPECT_EQ(pages.currentPage, "2");
    ASSERT_EQ(pages.oderList.size(), 2u) << "the pages are appended";
    EXPECT_EQ(pages.oderList[0]->orderNo, second) << "the newest first";
    EXPECT_EQ(pages.oderList[1]->orderNo, first);
    EXPECT_EQ(pages.oderList[1]->oderStatus, CampusCardRole::kSettled);
    // 100 yuan less the discount of 1 yuan: 10000 - 100 = 9900 fen.
    EXPECT_EQ(pages.oderList[1]->orderPayAmount, "9900");

    CampusCardOrderDetailService detail;
    detail.setDelegate(std::static_pointer_cast<CampusCardOrderDetailServiceDelegate>(keep));
    struct Case {
        std::string orderNo;
        bool ok;
        long bottomType;
        std::string amount;
    };
    // The unpaid order has bottomType 3 and its full 20 yuan; the settled one has 0 and the 99
    // yuan left after the discount. The unknown number comes last, after two bills have been
    // stored.
    for (const Case& c : { Case { second, true, 3, "-20.00" }, Case { first, true, 0, "-99.00" },
             Case { "CONOSUCH", false, 0, "" } }) {
        SCOPED_TRACE(c.orderNo);
        const int before = detailCalls_;
        detail.beginSendRequestWithOrderId(c.orderNo);
        ASSERT_TRUE(runMainUntil([&] { return detailCalls_ == before + 1; }, 30));
        EXPECT_EQ(detailOk_, c.ok);
        if (!c.ok) {
            EXPECT_EQ(detailMessage_, "订单不存在") << "a refusal's text under error";
            // The case before stored a bill, so this also shows that the refusal passed a null
            // one.
            EXPECT_FALSE(detail_);
            continue;
        }
        ASSERT_TRUE(detail_);
        EXPECT_EQ(detail_->bottomType, c.bottomType);
        EXPECT_EQ(detail_->amountText, c.amount);
    }
}

// The bills ask a campus card order (bill mode 6) through the hooks the app installs at launch: its
// detail is the campus card's own, and paying it again hands the order's own order string.
TEST_F(CampusCardServiceTest, TheBillsAskACampusCardOrderThroughTheHooksInstalledAtLaunch)
{
    const std::string orderNo = makeOrder("A2026", "李四", "S1002", "20");
    ASSERT_FALSE(orderNo.empty());
    // Copied now, so that the later comparison does not depend on what orderInfo_ holds by then.
    const std::string ordered = orderInfo_;
    ASSERT_FALSE(ordered.empty());
    // Fills in nothing but the order number, so the number and the bill mode are all that the
    // hooks have to go on.
    auto bill = [](const std::string& number) {
        auto info = std::make_shared<KVBillDetailInfoDTO>();
        info->orderNo = number;
        return info;
    };

    struct DetailCase {
        std::string orderNo;
        std::string amount; // empty: refused with the message
        std::string message;
    };
    for (const DetailCase& c :
        { DetailCase { orderNo, "-20.00", "" }, DetailCase { "CONOSUCH", "", "订单不存在" } }) {
        SCOPED_TRACE(c.orderNo);
        // Fresh for every case, since the callbacks below write to these locals by reference.
        int answers = 0;
        std::shared_ptr<KVBillDetailDTO> detail;
        std::string message;
        auto service = KVBillDetailService::create();
        service->getBillDetailInfoWithBillType(
            6, bill(c.orderNo),
            [&](const std::shared_ptr<KVBillDetailDTO>& found) { ++answers, detail = found; },
            [&](const std::optional<std::string>&, const std::string& text) { ++answers, message = text; });
        // Waits for a first answer, then lets the main loop run dry and counts. A service that
        // called both callbacks, or one of them twice, would be caught by the count of exactly
        // one.
        ASSERT_TRUE(runMainUntil([&] { return answers > 0; }, 30));
        runMainUntilIdle();
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(message, c.message);
        if (c.amount.empty()) {
            EXPECT_FALSE(detail);
            continue;
        }
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->amountText, c.amount);
        EXPECT_EQ(detail->bottomType, 3) << "unpaid";
        // Reached for the order that was found; it shows that the request went to the campus
        // card's own detail path.
        EXPECT_EQ(lastText(CampusCardRole::kOrderDetailPath, false), "orderNo=" + c.orderNo);
    }

    struct ReissueCase {
        std::string orderNo;
        std::string orderInfo; // empty: refused with the message
        std::string message;
    };
    for (const ReissueCase& c :
        { ReissueCase { orderNo, ordered, "" }, ReissueCase { "CONOSUCH", "", "订单不存在" } }) {
        SCOPED_TRACE(c.orderNo);
        int answers = 0;
        Value info;
        std::string message;
        auto service = KVBillDetailRepayService::create();
        service->sendRepayReauestWithBillType(
            6, bill(c.orderNo), [&](const Value& issued) { ++answers, info = issued; },
            [&](const std::string&, const std::string& text) { ++answers, message = text; });
        ASSERT_TRUE(runMainUntil([&] { return answers > 0; }, 30));
        runMainUntilIdle();
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(message, c.message);
        // After a refusal info is still the default value and holds no text under this key, so the
        // comparison is with an empty string.
        EXPECT_EQ(info["orderInfo"].isString() ? info["orderInfo"].string() : std::string(), c.orderInfo);
        // Checked for both cases: the unknown number is sent too, and the refusal is the server's
        // answer to it.
        EXPECT_EQ(lastText(CampusCardRole::kRepayPath, false),
            "userNo=" + accountNo() + "&orderNo=" + c.orderNo + "&terminalId=12");
    }
}

} // namespace
