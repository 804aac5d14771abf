// The payee card picker of the transfer to a bank card as a user opens it from the card form's card
// row: the user's own quick-pay savings cards from the sandbox's contracts (credit cards left out), a
// pick written into the form, which then asks the bank's configuration by the card's product without a
// card-BIN lookup.

#include "Tests/Src/CardManagement/CardTestSupport.h"

#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/TextField.h"
#include "Src/CardManagement/Module/KVQuickPayBankCardQueryService.h"
#include "Src/Transfer/Controller/KVTransferReceiveBankCardViewController.h"
#include "Src/Transfer/Controller/KVTransferWriteInfoViewController.h"
#include "Src/Transfer/Controller/TransferAccountsHomepageViewController.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::CardManagementRole;

class ReceiveBankCardFlowTest : public cardtest::CardAppTest {
protected:
    // A finished signing: the card is one of the account's quick-pay contracts.
    void signCard(const std::string& cardNo, const std::string& bin, const std::string& holder)
    {
        ASSERT_TRUE(store().execute("INSERT INTO card_signings VALUES(?,?,?,?,?,?,?,?,?,1)",
            { "auth-" + cardNo, demo().loginName, cardNo, bin, "sms-" + cardNo, "13612345678", holder,
                "11010519900101103X", Value(platform::Clock::current().now()) }));
    }
    std::shared_ptr<KVTransferWriteInfoViewController> openCardForm()
    {
        launchApp();
        EXPECT_TRUE(tapHomeTile("转账"));
        signInThroughLoginPage();
        navigation_ = homeNavigation();
        EXPECT_TRUE(runMainUntil(
            [&] { return topClass(navigation_) == TransferAccountsHomepageViewController::kClassName; }, 60))
            << driver().describeScreen();
        settle();
        EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.home.card")))
            << driver().describeScreen();
        return waitForTop<KVTransferWriteInfoViewController>();
    }
    std::size_t transferQueries(const std::string& service)
    {
        std::size_t count = 0;
        for (const auto& request :
            apptest::appServer().receivedRequests(sandbox::HostRole::BackEnd, CardManagementRole::kTransferPath))
            if (request.field("service") == service)
                ++count;
        return count;
    }
};

TEST_F(ReceiveBankCardFlowTest, AnOwnSavingsCardPickedFillsTheFormAndAsksItsConfiguration)
{
    signCard(CardManagementRole::demoDebitCardNo(), "621700", "王小明");
    signCard(CardManagementRole::demoCreditCardNo(), "622588", "王小明");
    auto form = openCardForm();
    ASSERT_TRUE(form) << driver().describeScreen();
    settle();
    ASSERT_TRUE(form->cardPickButton());
    EXPECT_FALSE(form->cardPickButton()->isHidden());
    ASSERT_TRUE(driver().tap(form->cardPickButton())) << driver().describeScreen();
    auto picker = waitForTop<KVTransferReceiveBankCardViewController>();
    ASSERT_TRUE(picker) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil(
        [&] {
            settleOnce();
            return !picker->ownCards().empty();
        },
        30))
        << driver().describeScreen();
    settle();
    EXPECT_EQ(picker->title(), "收款银行卡");
    const Value asked = lastServiceFields(CardManagementRole::kContractPath, "quickpay_bankCard_query");
    EXPECT_EQ(asked["accountNo"].string(), demo().accountNo);
    EXPECT_EQ(asked["isHide"].string(), "0");
    ASSERT_EQ(picker->ownCards().size(), 1u) << "the credit card is no payee card";
    const auto& own = *picker->ownCards().front();
    EXPECT_EQ(own.cardNumberStr, CardManagementRole::demoDebitCardNo());
    EXPECT_EQ(own.prdId, "P0105");
    EXPECT_EQ(own.bankIconUrl, KVTransferReceiveBankCardViewController::bankIconURLOfAbbreviation("CCB"));
    EXPECT_TRUE(platform::Text::hasSuffix(own.bankIconUrl, "/image/SDKClientBankIcon/80px/CCB.png"))
        << own.bankIconUrl;
    EXPECT_TRUE(picker->emptyNote()->isHidden());
    auto cell = picker->tableView()->cellForRowAtIndexPath(platform::ui::IndexPath(0, 1));
    ASSERT_TRUE(cell) << driver().describeScreen();
    EXPECT_EQ(cell->textLabel()->text(), "中国建设银行  尾号0123");
    EXPECT_EQ(cell->detailTextLabel()->text(), "王小明");
    ASSERT_TRUE(driver().saveScreenshot(outputPath("receive-bank-card.png")));

    const auto cardbinBefore = transferQueries("transfer_cardbin_query");
    ASSERT_TRUE(driver().selectRow(picker->tableView(), platform::ui::IndexPath(0, 1)));
    auto back = waitForTop<KVTransferWriteInfoViewController>();
    ASSERT_EQ(back, form) << driver().describeScreen();
    const auto& shared = KVTransferWriteInfoDTO::shareInstance();
    EXPECT_EQ(shared.cardNumberStr, CardManagementRole::demoDebitCardNo());
    EXPECT_EQ(shared.userName, "王小明");
    EXPECT_EQ(shared.bankCode, "CCB");
    EXPECT_EQ(shared.prdId, "P0105");
    EXPECT_TRUE(shared.canSelectBank);
    EXPECT_EQ(form->cardField()->text(), "6217 0012 3456 7890 123");
    EXPECT_EQ(form->nameField()->text(), "王小明");
    EXPECT_EQ(form->bankNameLabel()->text(), "中国建设银行");
    ASSERT_TRUE(runMainUntil(
        [&] {
            settleOnce();
            return form->noticeRowShown();
        },
        30))
        << driver().describeScreen();
    EXPECT_EQ(form->noticeTimeLabel()->text(), "预计2小时内到账");
    EXPECT_EQ(lastServiceFields(CardManagementRole::kTransferPath, "transfer_config_query")["prdId"].string(),
        "P0105");
    EXPECT_EQ(transferQueries("transfer_cardbin_query"), cardbinBefore) << "the product was known";
    ASSERT_TRUE(driver().saveScreenshot(outputPath("card-form-picked.png")));
}

TEST_F(ReceiveBankCardFlowTest, WithoutCardsThePickerSaysSoAndTheFormKeepsItsFields)
{
    auto form = openCardForm();
    ASSERT_TRUE(form) << driver().describeScreen();
    settle();
    ASSERT_TRUE(driver().tap(form->cardPickButton())) << driver().describeScreen();
    auto picker = waitForTop<KVTransferReceiveBankCardViewController>();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(runMainUntil(
        [&] {
            settleOnce();
            return !picker->emptyNote()->isHidden();
        },
        30))
        << driver().describeScreen();
    EXPECT_TRUE(picker->ownCards().empty());
    EXPECT_TRUE(driver().findByText(KVTransferReceiveBankCardViewController::kEmptyNote));
    EXPECT_EQ(picker->tableView()->numberOfRowsInSection(1), 0);
    navigation_->popViewControllerAnimated(false);
    runMainUntilIdle();
    EXPECT_EQ(form->cardField()->text(), "");
    EXPECT_EQ(KVTransferWriteInfoDTO::shareInstance().cardNumberStr, "");
}

} // namespace
