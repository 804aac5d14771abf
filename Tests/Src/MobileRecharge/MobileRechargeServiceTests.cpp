// The top-up operations against the sandbox over HTTPS, signed in as the demo user: what each request
// carries, how the replies are read into the records, and what the sandbox keeps.

#include "Tests/Src/Application/AppSandboxSupport.h"

#include "Sandbox/Backend/MobileRecharge/MobileRechargeRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/MobileRecharge/Model/PLMMobilQueryNumPriceInfoDTO.h"
#include "Src/MobileRecharge/Model/PLMMobileHistoryList.h"
#include "Src/MobileRecharge/Model/PLMMobileRechargeService.h"
#include "Src/MobileRecharge/Model/PLMParDTO.h"

namespace {

using platform::Value;
using sandbox::HostRole;
using sandbox::MobileRechargeRole;
using sandbox::PaymentCashier;

struct RechargeOutcome {
    int calls = 0;
    bool success = false;
    Value payload;
};

class MobileRechargeServiceTest : public apptest::AppSandboxTest {
protected:
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        auto& server = apptest::appServer();
        sandbox::PaymentServer::install(server);
        MobileRechargeRole::install(server, apptest::appEnvelope());
        ASSERT_TRUE(MobileRechargeRole::seedDemo(server.store(), demo().loginName));
        ASSERT_TRUE(launch());
        runMainUntilIdle();
        signInDemo();
    }
    static sandbox::LoginRole::Account demo() { return sandbox::LoginRole::demoAccount(); }
    static sandbox::SandboxStore& store() { return apptest::appServer().store(); }

    // The fields the last request to `path` carried, opened as the back end opens them.
    Value lastFields(const char* path, const std::string& service)
    {
        auto request = apptest::appServer().lastRequest(HostRole::BackEnd, path);
        EXPECT_TRUE(request) << path;
        if (!request)
            return {};
        EXPECT_TRUE(request->secure);
        EXPECT_EQ(request->method, "GET");
        EXPECT_EQ(request->queryFields.size(), 2u) << "exactly service and data";
        EXPECT_EQ(request->field("service"), service);
        return apptest::appEnvelope().openData(*request).value_or(Value());
    }
    std::shared_ptr<RechargeOutcome> price(const std::string& number, const std::string& type)
    {
        auto outcome = std::make_shared<RechargeOutcome>();
        PLMMobileRechargeService::mobilQueryNumPriceInfo(
            number, type, [outcome](bool ok, const Value& payload) {
                ++outcome->calls, outcome->success = ok, outcome->payload = payload;
            });
        EXPECT_TRUE(runMainUntil([&] { return outcome->calls == 1; }, 30));
        return outcome;
    }
    PLMMobilQueryNumPriceInfoDTO priced(const std::string& number, bool flow)
    {
        PLMMobilQueryNumPriceInfoDTO info;
        auto outcome = price(number, flow ? "3" : "0");
        EXPECT_TRUE(outcome->success) << outcome->payload.toJSON();
        info.isFlow = flow;
        info.encodeFromDictionary(outcome->payload);
        return info;
    }
    std::string accountNo() const { return UserCenter::defaultCenter().userInfoDTO()->qavAccoutNO(); }
};

TEST_F(MobileRechargeServiceTest, ThePriceQueryCarriesItsFieldsAndEachSegmentPreselectsByItsRule)
{
    auto info = priced("138 0013 8000", false);
    const Value sent = lastFields(MobileRechargeRole::kPriceQueryPath, "mobile_query_num_price_info");
    EXPECT_EQ(sent["partner"].string(), "QAV_IPHONE");
    EXPECT_FALSE(accountNo().empty());
    EXPECT_EQ(sent["member_id"].string(), accountNo());
    EXPECT_EQ(sent["mobileNum"].string(), "13800138000") << "blanks removed";
    EXPECT_EQ(sent["businessType"].string(), "0");
    EXPECT_EQ(sent.size(), 4u);
    EXPECT_EQ(info.provinceName, "江苏");
    EXPECT_EQ(info.ispName, "移动");
    EXPECT_EQ(info.remark(), "我的号码") << "the history's remark of the number";

    struct Case {
        const char* number;
        bool flow;
        int expected;
        const char* face; // of the chosen offer
        std::size_t offers;
    };
    const Case cases[] = {
        { "13800138000", false, 4, "10000", 8 },
        { "18600001234", false, 0, "1000", 8 }, // its 10000 is out of stock
        { "13800138000", true, 1, "100", 5 }, { "13900001234", true, -2, "", 0 }, // no data business
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.number) + (c.flow ? " data" : " credit"));
        auto record = priced(c.number, c.flow);
        const auto& list = c.flow ? record.goodsListFlow() : record.goodsListBill();
        ASSERT_EQ(list.size(), c.offers);
        const int chosen = record.getSelectedItem();
        EXPECT_EQ(chosen, c.expected);
        if (chosen >= 0) {
            EXPECT_EQ(list[static_cast<std::size_t>(chosen)]->facePrice, c.face);
        }
        EXPECT_EQ(
            lastFields(MobileRechargeRole::kPriceQueryPath, "mobile_query_num_price_info")["businessType"]
                .string(),
            c.flow ? "3" : "0");
    }
    auto unicom = priced("18600001234", false);
    EXPECT_FALSE(unicom.goodsListBill()[4]->isHaveGoods) << "no prices: out of stock";

    auto refused = price("12345", "0");
    EXPECT_FALSE(refused->success);
    EXPECT_EQ(refused->payload.string(), "请输入正确的手机号码") << "the reply's error";
    auto unknown = price("15000000000", "0");
    EXPECT_FALSE(unknown->success);
    EXPECT_EQ(unknown->payload.string(), "暂不支持该号码充值");
}

TEST_F(MobileRechargeServiceTest, AnOrderIsAPaymentServerOrderAndItsPaymentCreditsTheNumberAndTheHistory)
{
    auto info = priced("18600001234", false);
    info.facePrice = "5000";
    auto outcome = std::make_shared<RechargeOutcome>();
    PLMMobileRechargeService::mobileRechargeCreateOrder(info, "0", [outcome](bool ok, const Value& payload) {
        ++outcome->calls, outcome->success = ok, outcome->payload = payload;
    });
    ASSERT_TRUE(runMainUntil([&] { return outcome->calls == 1; }, 30));
    ASSERT_TRUE(outcome->success) << outcome->payload.toJSON();
    const Value sent = lastFields(MobileRechargeRole::kCreateOrderPath, "mobile_newcreate_order_and_pay");
    EXPECT_EQ(sent["version"].string(), "1002");
    EXPECT_EQ(sent["amount"].string(), "5000");
    EXPECT_EQ(sent["ispType"].string(), "2");
    EXPECT_EQ(sent["provinceId"].string(), "11");
    EXPECT_EQ(sent["provinceName"].string(), "%E5%8C%97%E4%BA%AC")
        << "each value percent-encoded in the pairs";
    EXPECT_FALSE(sent["terminal_id"].string().empty());
    EXPECT_EQ(sent["member_id"].string(), accountNo());
    EXPECT_EQ(sent.size(), 10u);

    const auto orders = MobileRechargeRole::orders(store(), demo().loginName);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(outcome->payload["Order_no"].string(), orders[0]["order_no"].string());
    EXPECT_EQ(outcome->payload["orderInfo"].string(), orders[0]["order_text"].string());
    EXPECT_EQ(orders[0]["price_fen"].integerValue(), 4980) << "the promotion price";
    EXPECT_EQ(orders[0]["status"].string(), "00");
    const std::string payOrderId = orders[0]["pay_order_id"].string();
    EXPECT_FALSE(PaymentCashier::orderStatus(store(), payOrderId).empty())
        << "in the payment server's orders";
    EXPECT_TRUE(MobileRechargeRole::number(store(), "18600001234").isNull());

    ASSERT_TRUE(MobileRechargeRole::settleOrder(store(), payOrderId));
    EXPECT_EQ(MobileRechargeRole::number(store(), "18600001234")["credit_fen"].integerValue(), 5000);
    EXPECT_EQ(MobileRechargeRole::orders(store(), demo().loginName)[0]["status"].string(), "01");
    const auto history = MobileRechargeRole::history(store(), demo().loginName);
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0]["mobile_no"].string(), "18600001234");
    // Settling twice adds nothing.
    ASSERT_TRUE(MobileRechargeRole::settleOrder(store(), payOrderId));
    EXPECT_EQ(MobileRechargeRole::number(store(), "18600001234")["credit_fen"].integerValue(), 5000);

    // A data pack: national "1" by megabytes, refused for an out-of-stock face value.
    struct Case {
        const char* number;
        const char* type;
        const char* amount;
        bool flow;
        bool ok;
    };
    const Case cases[] = {
        { "13800138000", "1", "100", true, true },
        { "13800138000", "2", "1024", true, false }, // no provincial price
        { "13900001234", "1", "100", true, false }, // no data business
        { "18600001234", "0", "10000", false, false }, // out of stock
        { "18600001234", "5", "1000", false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " " + c.type + " " + c.amount);
        auto record = priced(c.number, c.flow);
        record.facePrice = c.amount;
        auto order = std::make_shared<RechargeOutcome>();
        PLMMobileRechargeService::mobileRechargeCreateOrder(
            record, c.type, [order](bool ok, const Value& payload) {
                ++order->calls, order->success = ok, order->payload = payload;
            });
        ASSERT_TRUE(runMainUntil([&] { return order->calls == 1; }, 30));
        EXPECT_EQ(order->success, c.ok) << order->payload.toJSON();
        if (!c.ok) {
            EXPECT_TRUE(order->payload.isString() && !order->payload.string().empty());
        }
    }
    EXPECT_EQ(MobileRechargeRole::orders(store(), demo().loginName).size(), 2u);
}

TEST_F(MobileRechargeServiceTest, TheHistoryIsReadAndAnEntryIsRemovedOnlyFromTheSessionsOwnAccount)
{
    ASSERT_TRUE(MobileRechargeRole::addHistory(store(), "someone", "H9999", "13800138222", "别人"));
    auto outcome = std::make_shared<RechargeOutcome>();
    PLMMobileRechargeService::mobileHistoryListWithResult([outcome](bool ok, const Value& payload) {
        ++outcome->calls, outcome->success = ok, outcome->payload = payload;
    });
    ASSERT_TRUE(runMainUntil([&] { return outcome->calls == 1; }, 30));
    ASSERT_TRUE(outcome->success);
    const Value sent = lastFields(MobileRechargeRole::kPriceQueryPath, "query_mobile_history_info");
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent["member_id"].string(), accountNo());
    PLMMobileHistoryList history;
    history.encodeFromDictionary(outcome->payload);
    EXPECT_EQ(history.mobileList, (std::vector<std::string> { "13800138000", "13800138111" }));
    EXPECT_EQ(history.remarkList, (std::vector<std::string> { "我的号码", "妈妈" }));
    EXPECT_EQ(history.historyId, (std::vector<std::string> { "H0001", "H0002" }));

    struct Removal {
        std::string id;
        bool ok;
        std::string message;
    };
    const Removal removals[]
        = { { "H0002", true, "" }, { "H0002", false, "记录不存在" }, { "H9999", false, "记录不存在" } };
    for (const auto& r : removals) {
        SCOPED_TRACE(r.id);
        int calls = 0;
        bool succeeded = false;
        std::string message;
        PLMMobileRechargeService::begindeletePhoneHistoryAccountRequest(
            r.id, [&](bool flag) { ++calls, succeeded = flag; },
            [&](bool flag, const std::string& text) { ++calls, succeeded = flag, message = text; });
        ASSERT_TRUE(runMainUntil([&] { return calls == 1; }, 30));
        EXPECT_EQ(succeeded, r.ok);
        EXPECT_EQ(message, r.message);
        auto request
            = apptest::appServer().lastRequest(HostRole::BackEnd, MobileRechargeRole::kRemoveHistoryPath);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->queryFields.size(), 2u);
        EXPECT_EQ(request->field("data"), "{\"historyId\":\"" + r.id + "\"}") << "plain JSON, nothing else";
    }
    EXPECT_EQ(MobileRechargeRole::history(store(), demo().loginName).size(), 1u);
    EXPECT_EQ(MobileRechargeRole::history(store(), "someone").size(), 1u);
}

TEST_F(MobileRechargeServiceTest, AnUnpaidOrderIsPaidAgainWithItsOwnOrderStringOnlyOnce)
{
    auto info = priced("18600001234", false);
    info.facePrice = "2000";
    auto created = std::make_shared<RechargeOutcome>();
    PLMMobileRechargeService::mobileRechargeCreateOrder(info, "0", [created](bool ok, const Value& payload) {
        ++created->calls, created->success = ok, created->payload = payload;
    });
    ASSERT_TRUE(runMainUntil([&] { return created->calls == 1; }, 30));
    ASSERT_TRUE(created->success) << created->payload.toJSON();
    const std::string orderNo = created->payload["Order_no"].string();
    // Another account's unpaid order is not the caller's to pay.
    ASSERT_TRUE(
        store().execute("INSERT INTO mobile_orders VALUES('MRFOREIGN','someone','PX','mobile-order:x',"
                        "'13800138222','0','1000',1000,'00',0)"));

    auto repay = [&](const std::string& number) {
        auto outcome = std::make_shared<RechargeOutcome>();
        PLMMobileRechargeService::mobileRechareRepay(number, [outcome](bool ok, const Value& payload) {
            ++outcome->calls, outcome->success = ok, outcome->payload = payload;
        });
        EXPECT_TRUE(runMainUntil([&] { return outcome->calls == 1; }, 30));
        return outcome;
    };
    auto again = repay(orderNo);
    ASSERT_TRUE(again->success) << again->payload.toJSON();
    EXPECT_EQ(again->payload.string(), created->payload["orderInfo"].string()) << "the same order to pay";
    const Value sent = lastFields(MobileRechargeRole::kCreateOrderPath, "mobile_order_repay");
    EXPECT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent["partner"].string(), "QAV_IPHONE");
    EXPECT_EQ(sent["member_id"].string(), accountNo());
    EXPECT_EQ(sent["cust_no"].string(), UserCenter::defaultCenter().userInfoDTO()->custNum().value_or(""));
    EXPECT_FALSE(sent["cust_no"].string().empty());
    EXPECT_EQ(sent["pay_type"].string(), "virtual_sdk2");
    EXPECT_EQ(sent["order_no"].string(), orderNo);

    struct Refusal {
        std::string orderNo;
        std::string message;
    };
    for (const auto& r : { Refusal { "MRFOREIGN", "订单不存在" }, Refusal { "", "订单不存在" },
             Refusal { "MRNOSUCH", "订单不存在" } }) {
        SCOPED_TRACE(r.orderNo);
        auto refused = repay(r.orderNo);
        EXPECT_FALSE(refused->success);
        EXPECT_EQ(refused->payload.string(), r.message);
    }
    // Once paid there is nothing left to pay.
    ASSERT_TRUE(MobileRechargeRole::settleOrder(
        store(), MobileRechargeRole::orders(store(), demo().loginName)[0]["pay_order_id"].string()));
    auto paid = repay(orderNo);
    EXPECT_FALSE(paid->success);
    EXPECT_EQ(paid->payload.string(), "订单已支付");
}

} // namespace
