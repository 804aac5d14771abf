// The withdrawal page's other roads against the sandbox: the complex password, the limit of the
// real-name level with and without a senior application under review, a card without quick pay, the
// card list (greyed cards, a failed load, a reload after a card was added) and the lock after too many
// wrong passwords.

#include "Tests/Src/Balance/MoneyTestSupport.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeView.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Sandbox/Backend/PayPassword/PayPasswordRole.h"
#include "Platform/UI/AlertView.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextField.h"
#include "Src/Balance/Controller/KVTakeCashViewController.h"
#include "Src/Balance/Controller/MyWithdrawCashCardViewController.h"
#include "Src/Balance/View/KVTakeCashRootView.h"
#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::BalanceTransferRole;

// The cases push the withdrawal page straight onto the home navigation, enter an amount and then
// compare three things: what the page shows, what the sandbox received and what its store holds.
// Card list, limit, pre-check and submission share one request path, so the helpers and tests
// either pick requests by their service field or count them from a known starting point. Changes
// to the store that the page must meet on loading are made before openPage.
class WithdrawalCasesTest : public moneytest::MoneyAppTest {
protected:
    std::shared_ptr<KVTakeCashViewController> openPage()
    {
        launchApp();
        signInDemo();
        settle();
        auto page = KVTakeCashViewController::create();
        // The page is pushed without the balance page beneath it, so these cases depend neither on
        // that page nor on its balance row.
        homeNavigation()->pushViewController(page, false);
        // The root view is null until the page has loaded, and the other helpers dereference it.
        // Waiting here is what makes them usable.
        EXPECT_TRUE(runMainUntil([&] { return page->rootView() != nullptr; }, 60))
            << driver().describeScreen() << requestsTo(BalanceTransferRole::kQuickPayPath);
        settle();
        return page;
    }
    // Enters an amount in yuan and presses the withdrawal button; "10" leaves as 1000 fen. The
    // keypad is closed with "完成" before the button is tapped. A failed ASSERT in here leaves the
    // helper, not the test that called it.
    void withdraw(const std::shared_ptr<KVTakeCashViewController>& page, const std::string& amount)
    {
        ASSERT_TRUE(driver().tap(page->rootView()->moneyTextField())) << driver().describeScreen();
        runMainUntilIdle();
        ASSERT_TRUE(driver().typeText(amount));
        ASSERT_TRUE(driver().tapText("完成"));
        runMainUntilIdle();
        ASSERT_TRUE(driver().tap(page->rootView()->takeCashBtn())) << driver().describeScreen();
        settle(2);
    }
    // Counts submissions that arrived, whether the sandbox accepted or refused them. The path
    // alone would also count the card lists, limits and pre-checks.
    std::size_t submissions() const
    {
        std::size_t n = 0;
        for (const auto& request : apptest::appServer().receivedRequests(
                 sandbox::HostRole::BackEnd, BalanceTransferRole::kQuickPayPath))
            n += request.field("service") == "quickpayWithdrawSubmit";
        return n;
    }
    // A finger on the row that shows the text.
    bool tapRowShowing(const std::string& text)
    {
        // The text belongs to a label inside the row, so the search climbs through the superviews
        // until it meets the cell. If the text isn't shown, or has no such cell above it, the
        // answer is false and nothing is tapped.
        for (auto view = driver().findByText(text); view; view = view->superview())
            if (std::dynamic_pointer_cast<MyWithdrawCashCardCell>(view))
                return driver().tap(view);
        return false;
    }
    std::string bbAlertText()
    {
        std::string text;
        for (const auto& view : driver().visibleViews())
            if (auto alert = std::dynamic_pointer_cast<BBAlertView>(view); alert && alert->hasBodyTextLabel())
                text = alert->bodyTextLabel()->text();
        return text;
    }
};

TEST_F(WithdrawalCasesTest, WithoutTheSixDigitPasswordTheComplexOneIsAskedAndSentAsTyped)
{
    // With this flag at 0 the page asks through an alert with a text field. It is changed before
    // the page is opened so that the whole visit runs with it.
    ASSERT_TRUE(store().execute(
        "UPDATE payment_accounts SET open_phone_pwd = 0 WHERE alias = ?", { demo().loginName }));
    auto page = openPage();
    // Taken before the amount is entered, as the reference for the final check of 1000 fen.
    const long long before = sandboxBalance(demo().loginName);
    withdraw(page, "10");
    ASSERT_TRUE(runMainUntil([&] { return page->alertview() != nullptr; }, 30)) << driver().describeScreen();
    settle(2);
    EXPECT_TRUE(driver().findByText("请输入支付密码确认身份")) << driver().describeScreen();
    EXPECT_FALSE(page->simplepwdView()) << "no six-digit sheet";
    // The first "确定" is pressed with nothing typed. The page has to answer with its own prompt and
    // send nothing, which the count of zero submissions confirms.
    ASSERT_TRUE(driver().tapText("确定"));
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText("请输入支付密码!")) << "an empty field keeps the alert";
    EXPECT_EQ(submissions(), 0u);
    settle(6);
    ASSERT_TRUE(driver().tap(page->passwordTextField())) << driver().describeScreen();
    ASSERT_TRUE(driver().typeText(demo().payPassword));
    ASSERT_TRUE(driver().tapText("确定"));
    // The wait is for the request's arrival, so the field and the sent data are both examined
    // after the request has been built.
    ASSERT_TRUE(runMainUntil([&] { return submissions() == 1; }, 30));
    EXPECT_EQ(page->passwordTextField()->text(), "") << "the field is wiped once the request is built";
    const Value sent = Value::fromJSON(lastDataText(BalanceTransferRole::kQuickPayPath)).value_or(Value());
    // Type "01" goes with the password as it was typed. The six-digit sheet sends "00" with an MD5
    // instead, so the two fields must change together.
    EXPECT_EQ(sent["passwordType"], Value("01"));
    EXPECT_EQ(sent["password"], Value(demo().payPassword));
    // 10 yuan is 1000 fen. The balance is polled because the submission is counted on arrival,
    // which need not be the moment the store changes.
    ASSERT_TRUE(runMainUntil([&] { return sandboxBalance(demo().loginName) == before - 1000; }, 30));
}

TEST_F(WithdrawalCasesTest, TheComplexPasswordAlertsForgetStartsTheComplexRecovery)
{
    ASSERT_TRUE(store().execute(
        "UPDATE payment_accounts SET open_phone_pwd = 0 WHERE alias = ?", { demo().loginName }));
    auto page = openPage();
    withdraw(page, "10");
    ASSERT_TRUE(runMainUntil([&] { return page->alertview() != nullptr; }, 30));
    settle(2);
    // The count is taken just before the tap, so a query made earlier in the visit can't satisfy
    // the wait for asked + 1.
    const std::size_t asked = requestsTo("/ridozaze/paymentPwd/querySecurityType.do");
    ASSERT_TRUE(driver().tapText("忘记密码?")) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil(
        [&] { return requestsTo("/ridozaze/paymentPwd/querySecurityType.do") == asked + 1; }, 30));
    settle(4);
    EXPECT_FALSE(driver().findByText("请输入支付密码确认身份")) << "the alert closed first";
    EXPECT_EQ(submissions(), 0u);
}

TEST_F(WithdrawalCasesTest, PastTheLevelsLimitTheSheetSaysAnApplicationIsUnderReviewOrOffersTheSeniorFlow)
{
    // A primary-verified member, who has the senior level still to reach.
    ASSERT_TRUE(moneytest::moneyRealNameRole().setLevel(store(), demo().loginName, "01"));
    // The limit of 5000 fen is 50 yuan, and the 100.5 entered below is 10050 fen. That is over the
    // limit, whatever the balance would allow.
    ASSERT_TRUE(BalanceTransferRole::setWithdrawLimit(store(), "1", 5000));
    ASSERT_TRUE(BalanceTransferRole::setSeniorApplication(store(), demo().loginName, true));
    auto page = openPage();
    withdraw(page, "100.5");
    // The page lets an amount over the level's limit go as far as the password sheet. In this case
    // the refusal comes with the submission, not with the amount check.
    ASSERT_TRUE(runMainUntil([&] { return page->simplepwdView() != nullptr; }, 30));
    settle(2);
    ASSERT_TRUE(driver().typeText(demo().simplePayPassword));
    // The refused submission counts too. It is the first of two, and the next wait relies on that.
    ASSERT_TRUE(runMainUntil([&] { return submissions() == 1; }, 30));
    settle(2);
    EXPECT_TRUE(driver().findByText("提现金额已超额，完善的身份信息正在审核中")) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("请输入6位支付密码")) << "the sheet stays";

    ASSERT_TRUE(BalanceTransferRole::setSeniorApplication(store(), demo().loginName, false));
    // The digits go into the sheet left open by the first refusal. The amount is unchanged, so the
    // different answer comes from the application flag that was just cleared.
    ASSERT_TRUE(driver().typeText(demo().simplePayPassword));
    ASSERT_TRUE(runMainUntil([&] { return submissions() == 2; }, 30));
    settle(2);
    EXPECT_TRUE(driver().findByText("去高级实名")) << driver().describeScreen();
    EXPECT_FALSE(driver().findByText("请输入6位支付密码")) << "the sheet closed";
    ASSERT_TRUE(driver().tapText("去高级实名"));
    settle(2);
    EXPECT_NE(driver().describeScreen().find("Page SeniorRealNameViewController"), std::string::npos)
        << driver().describeScreen();
    // Two submissions reached the sandbox and both were refused, so no withdrawal may be recorded.
    EXPECT_EQ(BalanceTransferRole::withdrawals(store(), demo().loginName).size(), 0u);
}

TEST_F(WithdrawalCasesTest, ACardWithoutQuickPayIsOfferedTheOpeningInsteadOfAWithdrawal)
{
    auto page = openPage();
    // The card list's card that could open quick pay.
    for (const auto& card : page->bankCardList())
        if (WithdrawCashDTO::text(card->cardId) == "WC0002")
            page->setTargetCardID(std::string("WC0002"));
    // Choosing the target doesn't change the page's card by itself. This call loads the cards and
    // the limit again, and the wait follows the record until it carries the new card.
    page->getBindCard();
    ASSERT_TRUE(
        runMainUntil([&] { return WithdrawCashDTO::text(page->withdrawDto()->cardId) == "WC0002"; }, 30));
    settle();
    withdraw(page, "10");
    // The offer is a system alert, so it is looked up among the visible alerts and not in the
    // page's own views. Exactly one must be up, because the checks below read the last.
    ASSERT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1u) << driver().describeScreen();
    auto alert = platform::ui::AlertView::visibleAlerts().back();
    EXPECT_EQ(alert->message(), "此卡暂没开通快捷支付，不支持提现");
    EXPECT_EQ(alert->buttonTitleAtIndex(alert->cancelButtonIndex()), "取消");
    EXPECT_EQ(alert->buttonTitleAtIndex(alert->firstOtherButtonIndex()), "去开通");
    ASSERT_TRUE(driver().tapAlertButton("取消"));
    // Opening the page costs a card list and a limit, and reloading for WC0002 costs the same
    // again: 2 + 2 = 4. A pre-check would be the fifth request.
    EXPECT_EQ(requestsTo(BalanceTransferRole::kQuickPayPath), 4u)
        << "two card lists and two limits, no pre-check";
    settle();
    // The type is set to "1" beforehand so that the "0" expected at the end has to come from the
    // tap on "去开通" and can't be a leftover.
    Config::currentConfig().setFastCardType(std::string("1"));
    ASSERT_TRUE(driver().tap(page->rootView()->takeCashBtn()));
    settle();
    ASSERT_TRUE(driver().tapAlertButton("去开通"));
    settle();
    EXPECT_EQ(KVPageClassRegistry::classNameOf(*homeNavigation()->topViewController()),
        "OpenFastInputCardNumberFromDrawCardViewController");
    EXPECT_EQ(Config::currentConfig().fastCardType(), "0") << "quick pay on a card the user already has";
}

TEST_F(WithdrawalCasesTest, TheCardListGreysUnavailableCardsAndHandsBackAnAvailableOne)
{
    auto page = openPage();
    ASSERT_TRUE(driver().tap(page->rootView()->addCardBtn())) << driver().describeScreen();
    settle();
    auto list
        = std::dynamic_pointer_cast<MyWithdrawCashCardViewController>(homeNavigation()->topViewController());
    ASSERT_TRUE(list) << driver().describeScreen();
    // The list page makes its own load after it is pushed, so its rows are awaited before one is
    // tapped.
    ASSERT_TRUE(runMainUntil([&] { return list->bindCardList().size() == 3; }, 30));
    settle();
    EXPECT_TRUE(driver().findByText("到账银行卡"));
    EXPECT_TRUE(driver().findByText("储蓄卡  尾号 7766"));
    // The refused card: greyed and not a choice.
    ASSERT_TRUE(tapRowShowing("中国农业银行"));
    settle();
    EXPECT_EQ(homeNavigation()->topViewController(), list) << "an unavailable card is no choice";
    // Its quick-pay button shows only on the card that can open it.
    std::vector<std::string> offered;
    for (const auto& view : driver().visibleViews())
        if (auto cell = std::dynamic_pointer_cast<MyWithdrawCashCardCell>(view);
            cell && !cell->fastPayBtn()->isHidden())
            offered.push_back(WithdrawCashDTO::text(cell->withdrawDto()->cardId));
    // The whole vector is compared, so a button missing on WC0002 fails the test, and so does one
    // showing on another visible card.
    EXPECT_EQ(offered, std::vector<std::string> { "WC0002" });
    ASSERT_TRUE(tapRowShowing("中国工商银行"));
    settle();
    EXPECT_EQ(homeNavigation()->topViewController(), page);
    // The choice has to reach both the page's record, which the next request is built from, and
    // the label the user reads.
    EXPECT_EQ(WithdrawCashDTO::text(page->withdrawDto()->cardId), "WC0002");
    EXPECT_EQ(page->rootView()->bankNameLabel()->text(), "中国工商银行");
}

TEST_F(WithdrawalCasesTest, AFailedListShowsTheReloadCoverAndAnAddedCardReloadsThePage)
{
    auto page = openPage();
    // The number of requests so far, to prove below that the fourth card came by a new load.
    const std::size_t loads = requestsTo(BalanceTransferRole::kQuickPayPath);
    sandbox::BalanceTransferRole::WithdrawCard added;
    added.cardId = "WC0009";
    added.cardNo = "6214830100998877";
    added.bankCode = "CMB";
    added.bankName = "招商银行";
    added.quickAuthId = "QA8877";
    ASSERT_TRUE(BalanceTransferRole::addWithdrawCard(store(), demo().loginName, added));
    // The store changes without the page knowing. The notification, posted here by hand, makes the
    // page load again, and 3 cards become 4.
    platform::NotificationCenter::defaultCenter().post(KVTakeCashViewController::kAddCardSucceeded);
    ASSERT_TRUE(runMainUntil([&] { return page->bankCardList().size() == 4; }, 30));
    EXPECT_GT(requestsTo(BalanceTransferRole::kQuickPayPath), loads);

    sandbox::SandboxServer::Fault fault;
    fault.kind = sandbox::SandboxServer::Fault::Kind::NonJSONBody;
    auto list = MyWithdrawCashCardViewController::create();
    // The fault is in place before the push, so the list's load receives a body that isn't JSON
    // and the page shows its error cover.
    apptest::appServer().setFault(sandbox::HostRole::BackEnd, BalanceTransferRole::kQuickPayPath, fault);
    homeNavigation()->pushViewController(list, false);
    ASSERT_TRUE(runMainUntil([&] { return list->isErrorShown(); }, 30)) << driver().describeScreen();
    settle(8);
    EXPECT_TRUE(driver().findByText("重新加载"));
    // The fault is removed before the tap so that the reload gets a proper answer.
    apptest::appServer().clearFaults();
    ASSERT_TRUE(driver().tapText("重新加载"));
    ASSERT_TRUE(runMainUntil([&] { return !list->isErrorShown(); }, 30));
    // The reload reads the store as it is now: the three cards of the demo user and the one added
    // above.
    EXPECT_EQ(list->bindCardList().size(), 4u);
}

TEST_F(WithdrawalCasesTest, SixDigitsHandedOnAgainWhileTheWithdrawalIsInFlightWithdrawOnce)
{
    auto page = openPage();
    const long long before = sandboxBalance(demo().loginName);
    withdraw(page, "10");
    ASSERT_TRUE(runMainUntil([&] { return page->simplepwdView() != nullptr; }, 30));
    settle(2);
    // The sheet completes twice in one turn (a second tap on its last key), before any reply: the
    // driver's typing would wait for the reply after each key.
    page->simplePasscodeDidEndInput(demo().simplePayPassword);
    // The second call comes with no turn of the main loop between the two, so the page must
    // already know that a withdrawal is running. Waiting for the reply to learn this would be too
    // late.
    page->simplePasscodeDidEndInput(demo().simplePayPassword);
    ASSERT_TRUE(runMainUntil([&] { return sandboxBalance(demo().loginName) == before - 1000; }, 30));
    // The balance can fall after the first submission while a second is still on its way. This
    // extra time lets a duplicate arrive before the counts are read.
    settle(4);
    EXPECT_EQ(submissions(), 1u);
    EXPECT_EQ(BalanceTransferRole::withdrawals(store(), demo().loginName).size(), 1u);
    EXPECT_EQ(sandboxBalance(demo().loginName), before - 1000);
}

TEST_F(WithdrawalCasesTest, WrongPasswordsPastTheSecurityCountLockAndForgettingStartsTheSixDigitRecovery)
{
    // With two tries allowed, the first wrong entry leaves 2 - 1 = 1 and the second locks the
    // account. The two expected texts follow that order.
    apptest::appLoginRole().payPasswordRole().setMaxPayTries(2);
    auto page = openPage();
    withdraw(page, "10");
    ASSERT_TRUE(runMainUntil([&] { return page->simplepwdView() != nullptr; }, 30));
    settle(2);
    const char* shown[]
        = { "支付密码错误，您还可以输入1次", "支付密码输入错误次数过多，已被锁定，请找回密码或明日重试" };
    for (std::size_t i = 0; i < 2; ++i) {
        // Typing again needs no tap on the sheet, because it stays open and takes new digits after
        // a refusal.
        ASSERT_TRUE(driver().typeText("111111"));
        // The expected count grows with the loop, so the second round can't go on with the first
        // round's reply.
        ASSERT_TRUE(runMainUntil([&] { return submissions() == i + 1; }, 30));
        settle(2);
        EXPECT_TRUE(driver().findByText(shown[i])) << driver().describeScreen();
    }
    EXPECT_TRUE(sandbox::PaymentCashier::isLocked(store(), demo().loginName));
    ASSERT_TRUE(driver().typeText(demo().simplePayPassword));
    // The locked account is still submitted to the sandbox as a third request. The lock is
    // enforced there and not by the page holding the digits back.
    ASSERT_TRUE(runMainUntil([&] { return submissions() == 3; }, 30));
    settle(2);
    EXPECT_TRUE(driver().findByText(shown[1])) << "locked: even the right digits are refused";
    EXPECT_TRUE(BalanceTransferRole::withdrawals(store(), demo().loginName).empty());

    const std::size_t asked = requestsTo("/ridozaze/paymentPwd/querySecurityType.do");
    settle(6);
    // The sheet's "忘记密码?" (under the keypad's window here) tells the page.
    ASSERT_TRUE(page->simplepwdView()->findPwdButton());
    // The page's handler is called directly with the sheet's own button, so the test covers what
    // the page does after the press and not the touch.
    page->findPwdBtnClicked(*page->simplepwdView()->findPwdButton());
    ASSERT_TRUE(runMainUntil(
        [&] { return requestsTo("/ridozaze/paymentPwd/querySecurityType.do") == asked + 1; }, 30));
    settle(4);
    EXPECT_FALSE(driver().findByText("请输入6位支付密码")) << "the sheet went before the recovery";
    // The role belongs to the app's shared server, so the smaller number of tries is put back for
    // the tests that follow.
    apptest::appLoginRole().payPasswordRole().setMaxPayTries(sandbox::PaymentCashier::kMaxPayTries);
}

TEST_F(WithdrawalCasesTest, TheCardListsAddCardPageIsRecordedByTheNameOfTheAddCardPage)
{
    auto page = openPage();
    ASSERT_TRUE(driver().tap(page->rootView()->addCardBtn())) << driver().describeScreen();
    settle();
    auto list
        = std::dynamic_pointer_cast<MyWithdrawCashCardViewController>(homeNavigation()->topViewController());
    ASSERT_TRUE(list) << driver().describeScreen();
    // The add button is used after the cards have arrived, so the page is tapped in its loaded
    // state.
    ASSERT_TRUE(runMainUntil([&] { return list->bindCardList().size() == 3; }, 30));
    settle();
    ASSERT_TRUE(driver().tap(list->addButton())) << driver().describeScreen();
    settle();
    auto top = homeNavigation()->topViewController();
    ASSERT_TRUE(top);
    EXPECT_EQ(KVPageClassRegistry::classNameOf(*top), "OpenFastInputCardNumberViewController");
    // The name the page hands the monitoring when it has appeared: the add-card page's own, whatever
    // name the withdrawal pages gave it.
    auto common = std::dynamic_pointer_cast<CommonViewController>(top);
    ASSERT_TRUE(common);
    // Being on top of the navigation isn't enough here. The title is read after the view has a
    // window and the transition has settled.
    ASSERT_TRUE(runMainUntil([&] { return common->view()->window() != nullptr; }, 10));
    settle();
    EXPECT_EQ(common->pageTitle(), "开通快捷-开通快捷1-银行卡");
}

} // namespace
