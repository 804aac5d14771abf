// The bill order through the finance operation, signed in against the sandbox over HTTPS: what the
// "key=value" members carry, the order the payment information page hands to the cashier (paying it
// settles the bill), its refusals, and a payment switch that is off.

#include "Tests/Src/CreditCardRepayment/RepaymentTestSupport.h"

#include "Platform/UI/Button.h"

#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/WaterEletGas/Controller/PaymentInformationViewController.h"
#include "Src/WaterEletGas/Model/LifePayServiceDTO.h"
#include "Src/WaterEletGas/Model/WaterElectricityGasService.h"

namespace {

using platform::Value;
using sandbox::HostRole;
using sandbox::LifePayRole;
using sandbox::PaymentCashier;
using sandbox::SwitchesRole;

struct FinanceOrderOutcome : WaterElectricityGasServiceDelegate {
    int calls = 0;
    bool result = false;
    std::optional<std::string> message;
    std::optional<std::string> orderInfo;
    void getPaySdkInfoCompleteWithRequest(
        bool r, const std::optional<std::string>& m, const std::optional<std::string>& o) override
    {
        ++calls, result = r, message = m, orderInfo = o;
    }
};

class LifePayFinanceOrderTest : public repaytest::RepaymentAppTest {
protected:
    void start()
    {
        launchApp();
        signInDemo();
    }
    // The water bill of the demo data as the bill query leaves it.
    static std::shared_ptr<LifePayServiceDTO> queriedWaterBill()
    {
        auto record = std::make_shared<LifePayServiceDTO>();
        record->typeCode = "01";
        record->modeCode = "4";
        record->model = "M01";
        record->chargeAccount = "1234567890";
        record->customerName = "张三丰";
        record->payAmount = "4560";
        record->accountTerm = "202612";
        return record;
    }
    std::shared_ptr<PaymentInformationViewController> pushPaymentPage(
        const std::shared_ptr<LifePayServiceDTO>& record)
    {
        auto page = PaymentInformationViewController::create();
        page->setPayDataSource(record);
        page->setPayServiceType(0);
        home()->pushViewController(page, false);
        runMainUntilIdle();
        return page;
    }
};

TEST_F(LifePayFinanceOrderTest, TheFinanceOrderSendsItsPairsAndThePageHandsItToTheCashier)
{
    start();
    auto record = queriedWaterBill();
    auto page = pushPaymentPage(record);
    auto service = WaterElectricityGasService::create();
    service->delegate = page;
    service->beginPaySdkInfo(record);
    const auto orders = [&] { return LifePayRole::orders(store(), demo().loginName); };
    ASSERT_TRUE(runMainUntil([&] { return !orders().empty(); }, 30));
    EXPECT_NE(service->payServiceDTO(), record) << "the record handed in does not become the service's";

    auto request = apptest::appServer().lastRequest(HostRole::BackEnd, LifePayRole::kFinanceOrderPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_TRUE(request->secure);
    EXPECT_EQ(request->queryFields.size(), 2u);
    EXPECT_EQ(request->field("service"), "charge_create_order_and_pay");
    const Value sent = apptest::appEnvelope().openData(*request).value_or(Value());
    EXPECT_EQ(sent["partner"].string(), "PLM_IOS");
    EXPECT_EQ(sent["account_no"].string(), UserCenter::defaultCenter().userInfoDTO()->qavAccoutNO());
    EXPECT_FALSE(sent["account_no"].string().empty());
    EXPECT_EQ(sent["terminal_id"].string(), "12");
    EXPECT_EQ(sent["model_id"].string(), "M01");
    EXPECT_EQ(sent["charge_account"].string(), "1234567890");
    EXPECT_EQ(sent["customer_name"].string(), "张三丰");
    EXPECT_EQ(sent["account_term"].string(), "202612");
    EXPECT_EQ(sent["pay_amount"].string(), "4560");
    EXPECT_TRUE(sent.contains("begin_date") && sent.contains("end_date") && sent.contains("contract_no"));

    const std::string payOrderId = orders()[0]["pay_order_id"].string();
    payInCashier([&] { return PaymentCashier::orderStatus(store(), payOrderId) == "paid"; });
    EXPECT_EQ(page->orderInfo(), orders()[0]["order_text"].string());
    EXPECT_EQ(LifePayRole::bills(store(), "NJSW")[0]["settled"].integerValue(), 1) << "the bill settled";
    EXPECT_EQ(LifePayRole::savedAccounts(store(), demo().loginName).size(), 1u) << "the account kept";
}

TEST_F(LifePayFinanceOrderTest, AWrongAmountOrAnUnknownBillIsARefusalWithoutMessage)
{
    start();
    auto outcome = std::make_shared<FinanceOrderOutcome>();
    auto service = WaterElectricityGasService::create();
    service->delegate = outcome;

    auto record = queriedWaterBill();
    record->payAmount = "100";
    service->beginPaySdkInfo(record);
    ASSERT_TRUE(runMainUntil([&] { return outcome->calls == 1; }, 30));
    EXPECT_FALSE(outcome->result);
    EXPECT_EQ(outcome->message, std::nullopt) << "a refusal reports no message";
    EXPECT_EQ(outcome->orderInfo, std::nullopt);

    record = queriedWaterBill();
    record->chargeAccount = "5555555555";
    service->beginPaySdkInfo(record);
    ASSERT_TRUE(runMainUntil([&] { return outcome->calls == 2; }, 30));
    EXPECT_FALSE(outcome->result);
    EXPECT_TRUE(LifePayRole::orders(store(), demo().loginName).empty());

    service->beginPaySdkInfo(queriedWaterBill());
    ASSERT_TRUE(runMainUntil([&] { return outcome->calls == 3; }, 30));
    EXPECT_TRUE(outcome->result);
    EXPECT_EQ(LifePayRole::orders(store(), demo().loginName).size(), 1u);
}

TEST_F(LifePayFinanceOrderTest, WithThePaymentSwitchOffTheOrderIsMadeButTheCashierStaysShut)
{
    ASSERT_TRUE(SwitchesRole::setModule(apptest::appServer(), "paySDK", "close", "支付系统维护中"));
    start();
    auto record = queriedWaterBill();
    auto page = pushPaymentPage(record);
    auto service = WaterElectricityGasService::create();
    service->delegate = page;
    service->beginPaySdkInfo(record);
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("支付系统维护中") != nullptr; }, 30))
        << driver().describeScreen();
    const auto tip = driver().findByText("支付系统维护中");
    EXPECT_GE(tip->convertRectToView(tip->bounds(), page->view().get()).minY(),
        page->view()->bounds().size.height / 2 - 1)
        << "the tip's top at half the page's height";
    advance(2);
    runMainUntilIdle();
    EXPECT_FALSE(driver().findByText("普路摩收银台"));
    const auto orders = LifePayRole::orders(store(), demo().loginName);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(PaymentCashier::orderStatus(store(), orders[0]["pay_order_id"].string()), "unpaid");
    EXPECT_EQ(home()->topViewController(), page);
}

} // namespace
