// The payee's cases on the transfer-to-account page against the sandbox's demo accounts: a mobile
// bound to two accounts, an unverified personal payee, an unverified enterprise, the own and a frozen
// account, the payer's limits that lead to the real-name home, a cancelled cashier, stale answers.

#include "Tests/Src/Balance/MoneyTestSupport.h"
#include "Tests/Src/Transfer/CardTransferAppTest.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Sandbox/Backend/RealName/RealNameRole.h"
#include "Platform/Device/AddressBook.h"
#include "Platform/Foundation/Clock.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/MobileRecharge/Controller/PLMPhoneAddressBookViewController.h"
#include "Src/RealName/Controller/RealNameHomePageViewController.h"
#include "Src/Transfer/Controller/KVTransferHistoryContactViewController.h"
#include "Src/UIWebView/KVWebViewController.h"
#include "Src/Transfer/Controller/KVTransferToAccountWriteInfoViewController.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"
#include "KVCommonLibs/KVShared/TableCell/KVTransferCustomCell.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::BalanceTransferRole;

// With the card transfer role, which answers the history contacts' query.
class TransferPayeeCasesTest : public cardtransfertest::CardTransferAppTest {
protected:
    // Signed in by the service; a fresh transfer on the home tab's stack.
    void openPage()
    {
        launchApp();
        signInDemo();
        settle();
        auto& form = KVTransferAccountWriteInfoDTO::shareInstance();
        form.initData();
        page_ = KVTransferToAccountWriteInfoViewController::create();
        homeNavigation()->pushViewController(page_, false);
        settle();
    }
    void typeInto(const std::shared_ptr<KVTransferCustomCell>& cell, const std::string& text)
    {
        ASSERT_TRUE(cell);
        ASSERT_TRUE(driver().tap(cell->detailTextField())) << driver().describeScreen();
        runMainUntilIdle();
        ASSERT_TRUE(driver().typeText(text));
        runMainUntilIdle();
    }
    // The payee typed and the field left for the amount: the lookup and what follows it.
    void lookUp(const std::string& name)
    {
        const std::size_t before = requestsTo(BalanceTransferRole::kLookupPath);
        typeInto(page_->inputAccountCell(), name);
        ASSERT_TRUE(driver().tap(page_->inputAmountCell()->detailTextField()));
        ASSERT_TRUE(runMainUntil([&] { return requestsTo(BalanceTransferRole::kLookupPath) > before; }, 30));
        settle();
    }
    std::string frontAlertText()
    {
        std::string text;
        for (const auto& view : driver().visibleViews())
            if (auto alert = std::dynamic_pointer_cast<BBAlertView>(view); alert && alert->hasBodyTextLabel())
                text = alert->bodyTextLabel()->text();
        return text;
    }
    void submitAmount(const std::string& amount)
    {
        typeInto(page_->inputAmountCell(), amount);
        ASSERT_TRUE(driver().tapText("完成"));
        settle(2);
        ASSERT_TRUE(driver().tap(page_->transferBtn())) << driver().describeScreen();
        settle(2);
    }
    std::shared_ptr<KVTransferToAccountWriteInfoViewController> page_;
};

TEST_F(TransferPayeeCasesTest, AMobileBoundToTwoAccountsAsksWhichOneWithMaskedNamesAndAccounts)
{
    openPage();
    lookUp(BalanceTransferRole::sharedMobileAccount().alias);
    EXPECT_EQ(lastDataText(BalanceTransferRole::kLookupPath), "emailOrBindMobile=13812345678");
    const auto sheets = platform::ui::ActionSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u) << driver().describeScreen();
    EXPECT_EQ(sheets[0]->title(), "该手机号绑定多个普路摩账户,请选择");
    std::vector<std::string> titles;
    for (long i = 0; i < sheets[0]->numberOfButtons(); ++i)
        titles.push_back(sheets[0]->buttonTitleAtIndex(i));
    EXPECT_EQ(
        titles, (std::vector<std::string> { "*三 (138******78)", "*三 (zh***n@plumora.example)", "取消" }));
    EXPECT_FALSE(page_->isCheckAccountSuccess()) << "nothing is confirmed before the choice";
    ASSERT_TRUE(driver().tapText("*三 (zh***n@plumora.example)"));
    settle();
    EXPECT_TRUE(page_->isCheckAccountSuccess());
    const auto& form = KVTransferAccountWriteInfoDTO::shareInstance();
    EXPECT_EQ(form.contactNo, BalanceTransferRole::sharedMobileEmailAccount().accountNo);
    EXPECT_EQ(form.accountName, BalanceTransferRole::sharedMobileEmailAccount().alias)
        << "the chosen record's account name replaces the typed mobile";
    EXPECT_EQ(page_->inputAccountCell()->detailTextField()->text(),
        BalanceTransferRole::sharedMobileEmailAccount().alias);
}

TEST_F(TransferPayeeCasesTest, AnUnverifiedPersonalPayeeNeedsTheMobileAndTheOrderCarriesIt)
{
    openPage();
    const auto payee = BalanceTransferRole::unverifiedAccount();
    lookUp(payee.alias);
    EXPECT_EQ(lastDataText(BalanceTransferRole::kCompanyPath), "qavCustNo=" + payee.accountNo);
    EXPECT_EQ(frontAlertText(), "收款人还未实名认证，到账后，我们将短信通知他补全信息并完成收款");
    ASSERT_TRUE(driver().tapText("确定"));
    settle();
    EXPECT_TRUE(page_->isCheckAccountSuccess());
    EXPECT_TRUE(page_->isNameRowShown());
    ASSERT_TRUE(page_->isPhoneRowShown());
    typeInto(page_->inputAmountCell(), "1");
    ASSERT_TRUE(driver().tapText("完成"));
    settle(2);
    EXPECT_FALSE(page_->transferBtn()->isEnabled()) << "no mobile yet";
    typeInto(page_->inputPhoneNumCell(), "13700001111");
    EXPECT_EQ(page_->inputPhoneNumCell()->detailTextField()->text(), "137 0000 1111");
    EXPECT_TRUE(page_->transferBtn()->isEnabled());
    ASSERT_TRUE(driver().tapText("完成"));
    settle(2);
    ASSERT_TRUE(driver().tap(page_->transferBtn()));
    ASSERT_TRUE(runMainUntil([&] { return requestsTo(BalanceTransferRole::kCreateOrderPath) == 1; }, 30))
        << driver().describeScreen();
    const std::string order = lastDataText(BalanceTransferRole::kCreateOrderPath);
    EXPECT_NE(order.find("mobileNo=13700001111"), std::string::npos) << order;
    EXPECT_NE(order.find("payeePhoneNo=13700001111"), std::string::npos) << order;
    EXPECT_NE(order.find("transferAmount=100"), std::string::npos) << order;
}

TEST_F(TransferPayeeCasesTest, RefusedPayeesStayUnconfirmedWithTheirTexts)
{
    struct Case {
        std::string name;
        std::string text;
    };
    const Case cases[] = {
        { BalanceTransferRole::enterpriseAccount().alias,
            "您输入的账号是未实名认证的企业账号，暂不支持转账到该账户" },
        { BalanceTransferRole::frozenAccount().alias, "对方账户已冻结，不能对其转账" },
        { demo().loginName, "收款人账户与付款人账户不能相同" },
        { "13600000000", "该收款账户不是普路摩会员，可使用转账到卡服务给对方银行卡转账" },
    };
    openPage();
    for (const auto& c : cases) {
        page_->inputAccountCell()->detailTextField()->setText("");
        lookUp(c.name);
        EXPECT_EQ(frontAlertText(), c.text) << c.name;
        EXPECT_FALSE(page_->isCheckAccountSuccess()) << c.name;
        EXPECT_FALSE(page_->isNameRowShown()) << c.name;
        ASSERT_TRUE(driver().tapText(c.name == "13600000000" ? "取消" : "确定")) << driver().describeScreen();
        settle();
    }
    EXPECT_EQ(requestsTo(BalanceTransferRole::kCreateOrderPath), 0u);
}

TEST_F(TransferPayeeCasesTest, PastThePayersSingleLimitTheRefusalOffersTheRealNameHome)
{
    // A primary-verified payer, who has a level above it to reach.
    ASSERT_TRUE(sandbox::RealNameRole::setLevel(store(), demo().loginName, "01"));
    ASSERT_TRUE(BalanceTransferRole::setTransferLimits(store(), "1", 100, 5000000, 20000000));
    openPage();
    lookUp(BalanceTransferRole::secondDemoAccount().alias);
    ASSERT_TRUE(page_->isCheckAccountSuccess());
    submitAmount("5");
    ASSERT_TRUE(runMainUntil([&] { return !platform::ui::AlertView::visibleAlerts().empty(); }, 30))
        << driver().describeScreen();
    auto alert = platform::ui::AlertView::visibleAlerts().back();
    EXPECT_EQ(alert->buttonTitleAtIndex(alert->cancelButtonIndex()), "取消");
    EXPECT_EQ(alert->buttonTitleAtIndex(alert->firstOtherButtonIndex()), "去实名认证");
    EXPECT_EQ(requestsTo(BalanceTransferRole::kCreateOrderPath), 0u) << "a refused check makes no order";
    // A primary level whose certificate ended, with a remaining application under review: type 3.
    ASSERT_TRUE(sandbox::RealNameRole::setLevel(store(), demo().loginName, "01", "-1", "", "1"));
    ASSERT_TRUE(driver().tapAlertButton("去实名认证"));
    std::shared_ptr<RealNameHomePageViewController> home;
    ASSERT_TRUE(runMainUntil(
        [&] {
            home = std::dynamic_pointer_cast<RealNameHomePageViewController>(
                homeNavigation()->topViewController());
            return home != nullptr;
        },
        30))
        << driver().describeScreen();
    EXPECT_EQ(home->realNameType(), 3);
    EXPECT_EQ(home->idNo(), demo().idNo);
}

TEST_F(TransferPayeeCasesTest, AnAnswerForANameTheFieldNoLongerHoldsConfirmsNothing)
{
    openPage();
    // Two lookups in flight: only the later one's answer counts, and only while the field holds it.
    page_->inputAccountCell()->detailTextField()->setText(BalanceTransferRole::secondDemoAccount().alias);
    page_->getAccountInfoRequest(BalanceTransferRole::secondDemoAccount().alias);
    page_->inputAccountCell()->detailTextField()->setText(BalanceTransferRole::frozenAccount().alias);
    page_->getAccountInfoRequest(BalanceTransferRole::frozenAccount().alias);
    page_->inputAccountCell()->detailTextField()->setText("13900009999");
    ASSERT_TRUE(runMainUntil([&] { return requestsTo(BalanceTransferRole::kLookupPath) == 2; }, 30));
    settle();
    EXPECT_FALSE(page_->isCheckAccountSuccess());
    EXPECT_EQ(frontAlertText(), "") << "neither answer shows anything";
    EXPECT_TRUE(KVTransferAccountWriteInfoDTO::shareInstance().contactNo.empty());
}

TEST_F(TransferPayeeCasesTest, APickedRecentPayeeIsLookedUpAndConfirmed)
{
    // An earlier paid transfer to the second demo account makes it a recent payee.
    const auto second = BalanceTransferRole::secondDemoAccount();
    const double now = platform::Clock::current().now();
    ASSERT_TRUE(store().execute(
        "INSERT INTO transfer_orders VALUES('TO-EARLIER','PT-EARLIER',?,?,100,'','','paid',?,?)",
        { demo().loginName, second.alias, now, now }));
    openPage();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.contacts")))
        << driver().describeScreen();
    settle();
    auto picker = std::dynamic_pointer_cast<KVTransferHistoryContactViewController>(
        homeNavigation()->topViewController());
    ASSERT_TRUE(picker) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([&] { return picker->contacts().size() == 1; }, 30))
        << driver().describeScreen();
    EXPECT_EQ(lastDataText(sandbox::CardTransferRole::kContactQueryPath), "userNo=" + demo().accountNo);
    EXPECT_EQ(lastFields(sandbox::CardTransferRole::kContactQueryPath, "contantQuery")["userNo"].string(),
        demo().accountNo);
    settle();
    EXPECT_FALSE(driver().findByText("暂无历史联系人"));
    const std::size_t before = requestsTo(BalanceTransferRole::kLookupPath);
    ASSERT_TRUE(driver().findByText("*小红"));
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.contact.0")))
        << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([&] { return requestsTo(BalanceTransferRole::kLookupPath) == before + 1; }, 30));
    settle();
    EXPECT_EQ(homeNavigation()->topViewController(), page_);
    EXPECT_EQ(page_->inputAccountCell()->detailTextField()->text(), second.alias);
    EXPECT_EQ(lastDataText(BalanceTransferRole::kLookupPath), "emailOrBindMobile=" + second.alias);
    EXPECT_TRUE(page_->isCheckAccountSuccess());
    EXPECT_EQ(KVTransferAccountWriteInfoDTO::shareInstance().contactNo, second.accountNo);
}

TEST_F(TransferPayeeCasesTest, WithoutEarlierTransfersThePickerSaysSo)
{
    openPage();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.contacts")));
    settle();
    ASSERT_TRUE(
        runMainUntil([&] { return requestsTo(sandbox::CardTransferRole::kContactQueryPath) == 1; }, 30));
    settle();
    EXPECT_TRUE(driver().findByText("暂无历史联系人")) << driver().describeScreen();
}

TEST_F(TransferPayeeCasesTest, TheUnverifiedPayeesMobileComesFromTheAddressBookAfterTheFirstUseNotice)
{
    platform::device::AddressBook::reset();
    platform::device::AddressBook::setPeople({ { "五", "赵", { "+86 137-0000-1111" } } });
    Config::currentConfig().setIsFirstSelectAddressBook(true);
    openPage();
    lookUp(BalanceTransferRole::unverifiedAccount().alias);
    ASSERT_TRUE(driver().tapText("确定"));
    settle();
    ASSERT_TRUE(page_->isPhoneRowShown());
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.addressBook")))
        << driver().describeScreen();
    runMainUntilIdle();
    EXPECT_EQ(frontAlertText(), "此操作将启用本地通讯录功能,请问您是否确认操作");
    ASSERT_TRUE(driver().tapText("确定"));
    settle();
    EXPECT_FALSE(Config::currentConfig().isFirstSelectAddressBook()) << "asked once";
    auto picker
        = std::dynamic_pointer_cast<PLMPhoneAddressBookViewController>(homeNavigation()->topViewController());
    ASSERT_TRUE(picker) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil(
        [&] { return picker->mobileInfoArr().size() == 1 && picker->mobileInfoArr()[0].records.size() == 1; },
        30));
    settle();
    // The picker pops itself inside the tap; the page shows what was picked.
    ASSERT_TRUE(driver().tapText("赵五")) << driver().describeScreen();
    settle();
    EXPECT_EQ(homeNavigation()->topViewController(), page_);
    EXPECT_EQ(page_->inputPhoneNumCell()->detailTextField()->text(), "137 0000 1111");
    EXPECT_EQ(KVTransferAccountWriteInfoDTO::shareInstance().phoneNum, "13700001111");
    platform::device::AddressBook::reset();
}

TEST_F(TransferPayeeCasesTest, TheWebContainersTransferUnitStartsANewTypedTransfer)
{
    launchApp();
    signInDemo();
    settle();
    // A scan left a fixed payee in the shared form.
    auto& form = KVTransferAccountWriteInfoDTO::shareInstance();
    form.initData();
    form.editable = false;
    form.accountName = BalanceTransferRole::frozenAccount().alias;
    auto web = KVWebViewController::initWithUrl(
        apptest::appServer().baseURL(sandbox::HostRole::ContentHost, true) + "/h5/demo/index.html");
    homeNavigation()->pushViewController(web, false);
    settle();
    web->openUnit("TransferAccounts.Plumora", "");
    settle();
    auto page = std::dynamic_pointer_cast<KVTransferToAccountWriteInfoViewController>(
        homeNavigation()->topViewController());
    ASSERT_TRUE(page) << driver().describeScreen();
    EXPECT_TRUE(form.editable);
    EXPECT_TRUE(form.accountName.empty());
    EXPECT_TRUE(page->inputAccountCell()->detailTextField()->isEnabled()) << "the payee is typed";
    EXPECT_EQ(requestsTo(BalanceTransferRole::kLookupPath), 0u) << "no lookup of the old payee";
}

} // namespace
