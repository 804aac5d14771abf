// The transfer to a bank card as a user fills it: the home grid's "转账", the sign-in, the transfer
// home's "转账到银行卡", the card number looked up by its BIN in the sandbox, the bank's configuration
// with its arrival notice, the name check, the amount's fee, and the confirmation page pushed once.

#include "Tests/Src/Transfer/TransferHomeAppTest.h"

#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextField.h"
#include "Sandbox/Backend/CardManagement/CardManagementRole.h"
#include "Src/Transfer/Controller/KVTransferWriteInfoViewController.h"
#include "Src/Transfer/Controller/TransferAccountsHomepageViewController.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::CardManagementRole;

// Adds the sandbox's card role to the transfer home set-up. The tests act on the page's own fields
// and labels and read the queries it sent through transferQueries.
class TransferToCardFlowTest : public transfertest::TransferHomeAppTest {
protected:
    // The card number, configuration and fee queries go to the card role's path, so the role is
    // installed and its demo data seeded on top of the base set-up, before a page is opened.
    void SetUp() override
    {
        MoneyAppTest::SetUp();
        CardManagementRole::install(apptest::appServer(), apptest::appEnvelope());
        ASSERT_TRUE(CardManagementRole::seedDemo(store()));
    }
    std::shared_ptr<KVTransferWriteInfoViewController> openCardForm()
    {
        reachTransferHome();
        EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.home.card")))
            << driver().describeScreen();
        settle();
        // Null when another page is on top, so the caller must check it.
        return std::dynamic_pointer_cast<KVTransferWriteInfoViewController>(
            homeNavigation()->topViewController());
    }
    // Several services share one path and are told apart by the "service" field, which is readable
    // without opening the sealed data. The result follows the order of the received requests, so
    // back() is the latest. A request that cannot be opened still counts, as an empty value.
    std::vector<Value> transferQueries(const std::string& service)
    {
        std::vector<Value> fields;
        for (const auto& request : apptest::appServer().receivedRequests(
                 sandbox::HostRole::BackEnd, CardManagementRole::kTransferPath))
            if (request.field("service") == service)
                fields.push_back(apptest::appEnvelope().openData(request).value_or(Value()));
        return fields;
    }
    // Takes the field object and not an identifier. As with other helpers, a failed ASSERT returns
    // from here but does not stop the calling test.
    void typeInto(const std::shared_ptr<platform::ui::TextField>& field, const std::string& text)
    {
        ASSERT_TRUE(driver().tap(field)) << driver().describeScreen();
        runMainUntilIdle();
        ASSERT_TRUE(driver().typeText(text));
        runMainUntilIdle();
    }
};

TEST_F(TransferToCardFlowTest, ACardFormWithBankNoticeAndFeeReachesTheConfirmationOnce)
{
    auto page = openCardForm();
    ASSERT_TRUE(page) << driver().describeScreen();
    // A reference to the shared form the page writes to; it is read here while the page fills it
    // and again after the confirmation page has been pushed.
    auto& form = KVTransferWriteInfoDTO::shareInstance();

    // A credit card is refused by its BIN and the field emptied.
    typeInto(page->cardField(), CardManagementRole::demoCreditCardNo());
    ASSERT_TRUE(driver().tapText("完成"));
    ASSERT_TRUE(waitForText("请输入储蓄卡卡号")) << driver().describeScreen();
    // Because the refused number is gone, the next one is typed into an empty field.
    EXPECT_EQ(page->cardField()->text(), "");
    settle(8);

    // Sixteen digits are enough for the form: its own check turns down thirteen and accepts
    // fourteen.
    const std::string number = CardManagementRole::demoDebitCardNo().substr(0, 16);
    typeInto(page->cardField(), number);
    ASSERT_TRUE(driver().tapText("完成"));
    // The notice row comes at the end of a chain: the number's query gives the bank and prdId,
    // prdId goes into the configuration query, and its answer fills the notice. Once the row
    // shows, both queries can be checked.
    ASSERT_TRUE(runMainUntil([&] { return page->noticeRowShown(); }, 30)) << driver().describeScreen();
    const auto bins = transferQueries("transfer_cardbin_query");
    ASSERT_FALSE(bins.empty());
    EXPECT_EQ(bins.back()["cardNo"].string(), number) << "the digits only";
    EXPECT_EQ(bins.back()["partner"].string(), "KV_IPHONE");
    EXPECT_EQ(page->bankNameLabel()->text(), "中国建设银行");
    EXPECT_EQ(form.prdId, CardManagementRole::demoDebitBin().prdId);
    const auto configs = transferQueries("transfer_config_query");
    ASSERT_FALSE(configs.empty());
    EXPECT_EQ(configs.back()["prdId"].string(), form.prdId);
    EXPECT_EQ(page->noticeTimeLabel()->text(), "预计2小时内到账");
    // The configuration also sets the limit shown as the amount field's placeholder.
    EXPECT_EQ(page->amountField()->placeholder(), "单笔限额5万元");

    // A name of Latin letters is refused on "下一步" and nothing is sent.
    typeInto(page->nameField(), "abcde");
    // Leaving the name field does not refuse the Latin letters, and the fee is still fetched. The
    // name is judged when "下一步" is tapped.
    ASSERT_TRUE(driver().pressReturn());
    typeInto(page->amountField(), "0.29");
    ASSERT_TRUE(driver().tapText("完成"));
    // The total can only be shown once the fee has been answered, so this row marks the end of the
    // fee query.
    ASSERT_TRUE(runMainUntil([&] { return page->payAmountRowShown(); }, 30)) << driver().describeScreen();
    const auto fees = transferQueries("transfer_fee_query");
    ASSERT_FALSE(fees.empty());
    // The fee query sends a plain count of fen, "29", without the leading zero that the risk check
    // and the account order keep.
    EXPECT_EQ(fees.back()["transferAmount"].string(), "29");
    EXPECT_EQ(page->serviceChargesLabel()->text(), "含手续费2.00元");
    // The fee comes on top: 0.29 + 2.00 = 2.29. The amount field itself keeps the 0.29 the user
    // typed.
    EXPECT_EQ(page->payAmountLabel()->text(), "2.29");
    EXPECT_EQ(page->amountField()->text(), "0.29");
    // Counted just before the tap, so that any fee query caused by the refused "下一步" would show as
    // a difference.
    const auto feesBefore = transferQueries("transfer_fee_query").size();
    ASSERT_TRUE(driver().tap(page->nextBtn()));
    EXPECT_TRUE(waitForText("姓名只能是2—16个汉字或”·“")) << driver().describeScreen();
    EXPECT_EQ(transferQueries("transfer_fee_query").size(), feesBefore);
    EXPECT_EQ(topClass(homeNavigation()), KVTransferWriteInfoViewController::kClassName);
    settle(8);

    ASSERT_TRUE(driver().tap(page->nameField()));
    runMainUntilIdle();
    // The test empties the name itself before typing the new one, so that no refused letters are
    // left in front of it.
    page->nameField()->setText(std::string());
    ASSERT_TRUE(driver().typeText("李小红"));
    ASSERT_TRUE(driver().pressReturn());
    settle(2);
    ASSERT_TRUE(driver().tap(page->nextBtn())) << driver().describeScreen();
    settle(4);
    EXPECT_EQ(topClass(homeNavigation()), "KVTransferConfirmViewController");
    // Counts over the whole stack. Looking at the top page alone would not reveal a confirmation
    // pushed twice.
    std::size_t confirmations = 0;
    for (const auto& controller : homeNavigation()->viewControllers())
        if (KVPageClassRegistry::classNameOf(*controller) == "KVTransferConfirmViewController")
            ++confirmations;
    EXPECT_EQ(confirmations, 1u);
    // The form holds the values the confirmation page starts from: the number without separators,
    // the corrected name, and the amount without the fee.
    EXPECT_EQ(form.cardNumberStr, number);
    EXPECT_EQ(form.userName, "李小红");
    EXPECT_EQ(form.amount, "0.29");
    // The fee is kept in yuan, and it has replaced the -1 that stands for an unknown fee.
    EXPECT_DOUBLE_EQ(form.servicecharges, 2.0);
}

} // namespace
