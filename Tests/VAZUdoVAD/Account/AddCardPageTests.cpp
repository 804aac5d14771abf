#include "Tests/VAZUdoVAD/Cashier/CashierTestSupport.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQQuickPaymentSignController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQMBankBinVerityModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAddBankCardController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Sandbox/PaymentServer/PaymentCards.h"

#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

#include <gtest/gtest.h>

using platform::Value;
using sandbox::PaymentCards;
using sandbox::PaymentServer;

namespace {

class AddCardPageTest : public cashiertest::CashierSandboxTest {
protected:
    std::shared_ptr<platform::ui::NavigationController> openCardAdding(const std::string& id, long long fen)
    {
        openDemoOrder(id, fen);
        return showInPlaceOfCashier(WQAddBankCardController::create());
    }

    void typeNumber(const std::string& digits)
    {
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("WQAddBankCard.number")));
        ASSERT_TRUE(driver().typeText(digits));
        runMainUntilIdle();
        ASSERT_TRUE(driver().tapText("下一步"));
        ASSERT_TRUE(runMainUntil(
            [&] { return !PaymentServer::receivedTexts(store(), PaymentCards::kCardBinPath).empty(); }));
        runMainUntilIdle();
        driver().advance(0.5);
    }
};

TEST_F(AddCardPageTest, ACheckedCardGoesToTheSigningFormWithItsResultAndTheAmountToPay)
{
    auto nav = openCardAdding("AC1", 1234);
    EXPECT_TRUE(driver().findByText("添加新卡"));
    typeNumber("6217001234567890");
    auto form = std::dynamic_pointer_cast<WQQuickPaymentSignController>(nav->topViewController());
    ASSERT_TRUE(form) << driver().describeScreen();
    const Value sent
        = Value::fromJSON(PaymentServer::receivedTexts(store(), PaymentCards::kCardBinPath).back())
              .value_or(Value());
    EXPECT_EQ(sent["cardNo"], Value("6217001234567890")) << "no blanks";
    EXPECT_EQ(sent["payOrderId"], Value("AC1"));
    ASSERT_TRUE(form->bankBinVerityInfoDto());
    EXPECT_EQ(form->bankBinVerityInfoDto()->bankName(), std::optional<std::string>("中国建设银行"));
    EXPECT_EQ(form->bankBinVerityInfoDto()->cardTailNum(), std::optional<std::string>("7890"));
    EXPECT_EQ(WQDataCenter::sharedInstance().payMoney(), std::optional<std::string>("1234"))
        << "the check's amount";
    EXPECT_EQ(form->headerLabel()->text(), "中国建设银行储蓄卡 ( 尾号7890 ) \n支付:12.34元");
    form->backAction();
    driver().advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<WQAddBankCardController>(nav->topViewController()))
        << "back to the card";
}

TEST_F(AddCardPageTest, ARefusedCardIsAToastAndTheNumberStays)
{
    auto nav = openCardAdding("AC2", 500);
    typeNumber("9999888877776666");
    auto adding = std::dynamic_pointer_cast<WQAddBankCardController>(nav->topViewController());
    ASSERT_TRUE(adding);
    EXPECT_TRUE(driver().findByText("暂不支持该银行卡，请更换其他银行卡"));
    EXPECT_EQ(adding->bankCardInputItemView()->text(), "9999 8888 7777 6666");
}

} // namespace
