// The user's bank cards as a user walks them against the sandbox: the home page's "银行卡", the card
// faces, a quick-pay card's detail, "管理", "删除银行卡", a wrong and then the right six digits, "删除成功"
// and the list without the card; a withdrawal-only card removed after the confirmation; the complex
// password alert; an account without cards and a failed list; and a withdrawal card added from the
// fund redemption, which the withdrawal page's card list then shows.

#include "Tests/Src/Application/MineTabRoads.h"
#include "Tests/Src/CardManagement/CardTestSupport.h"

#include "KVCommonLibs/KVShared/Passcode/KVPasscodeField.h"
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeView.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextField.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Sandbox/Backend/HomePage/HomePageRole.h"
#include "Src/Balance/Controller/MyWithdrawCashCardViewController.h"
#include "Src/CardManagement/Controller/CardDetailViewController.h"
#include "Src/CardManagement/Controller/KVNewBankManageRootViewController.h"
#include "Src/CardManagement/Controller/OpenFastInputCardNumberFromDrawCardViewController.h"
#include "Src/CardManagement/Controller/OpenFastSuccessViewController.h"
#include "Src/CardManagement/Controller/OpenWithdrawCardViewController.h"
#include "Src/CardManagement/Controller/OpenWithdrawCommitBindViewController.h"
#include "Src/CardManagement/View/CardManageTableViewCell.h"
#include "Src/CardManagement/View/KVOCRNewGuideView.h"
#include "Src/CardManagement/View/OpenWithdrawInputNumView.h"
#include "Src/CardManagement/View/PasswordAlertView.h"
#include "Src/CreditCardRepayment/Controller/KVCCRViewController.h"
#include "Src/CreditCardRepayment/Model/KVMyCreditCardQueryDTO.h"
#include "Src/Fund/FundDetail/Controller/FundRedempionRootViewController.h"
#include "Src/Fund/Controller/KVFundHomeViewController.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::BankCardRole;

// Helpers for walking the card pages, on top of the sandbox that SetUp installs and seeds.
// openCardList sets navigation_, which waitForTop reads, so it comes before openDetail. The
// helpers that return pointers use EXPECT and give back null on failure, because ASSERT cannot
// return a value; callers therefore check the pointer first.
class MyBankCardsFlowTest : public cardtest::CardAppTest {
protected:
    // Home, "银行卡", the sign-in, the list loaded with `cards` faces.
    std::shared_ptr<KVNewBankManageRootViewController> openCardList(std::size_t cards)
    {
        // The size is fixed before launch because the layout checks are derived from it: with a
        // height of 667 the table's bottom edge is expected at 667 - 44 = 623.
        platform::ui::Screen::mainScreen().setBoundsSize({ 375, 667 });
        launchApp();
        navigation_ = homeNavigation();
        // The tap is made while signed out, so the login page comes in between and the card list
        // follows the sign-in.
        EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("home.bankCard")))
            << driver().describeScreen();
        signInThroughLoginPage();
        auto page = waitForTop<KVNewBankManageRootViewController>(60);
        EXPECT_TRUE(page) << driver().describeScreen();
        if (!page)
            return nullptr;
        // Both conditions are needed: the count alone could match before the answer has come,
        // which matters most when zero cards are expected. A timeout records a failure but still
        // returns the page, so the caller's later checks run too.
        EXPECT_TRUE(
            runMainUntil([&] { return page->isNetWorkOK() && page->allCardArray().size() == cards; }, 30))
            << page->allCardArray().size();
        settle();
        return page;
    }
    std::shared_ptr<CardManageTableViewCell> faceOf(const std::string& bankName)
    {
        // The search covers the views on screen, so a face further down needs a swipe first. Where
        // two cards share a bank name, the first one found is returned. Null means no such face is
        // showing, which the removal test uses as its proof that the card has gone.
        for (const auto& view : driver().visibleViews())
            if (auto cell = std::dynamic_pointer_cast<CardManageTableViewCell>(view);
                cell && cell->bankNameLabel()->text() == bankName)
                return cell;
        return nullptr;
    }
    std::shared_ptr<CardDetailViewController> openDetail(const std::string& bankName)
    {
        auto face = faceOf(bankName);
        EXPECT_TRUE(face) << driver().describeScreen();
        if (!face)
            return nullptr;
        EXPECT_TRUE(driver().tap(face)) << "the face's labels take no finger; the row does";
        auto detail = waitForTop<CardDetailViewController>();
        EXPECT_TRUE(detail) << driver().describeScreen();
        // The wait above ends as soon as the page is on top; the extra settling lets its content
        // arrive before labels are read.
        settle(2);
        return detail;
    }
    void chooseRemoval()
    {
        // ASSERT leaves this helper and not the test that called it. After a failure here the test
        // goes on to its own wait for the password view or alert.
        ASSERT_TRUE(driver().tapText("管理")) << driver().describeScreen();
        settle(2);
        ASSERT_TRUE(driver().tapText("删除银行卡")) << driver().describeScreen();
        settle(2);
    }
    std::vector<std::string> sandboxCards()
    {
        // The keys are read from the sandbox's store and not from the page, so they show what the
        // back end still holds. Each joins the two ids with a slash: a card with both reads like
        // "WC0001/QA6688", and one with a single id keeps the slash with one side empty.
        std::vector<std::string> keys;
        for (const auto& card : BankCardRole::cardList(store(), demo().loginName))
            keys.push_back(card["cardId"].string() + "/" + card["quickAuthId"].string());
        return keys;
    }
    static bool holds(const std::vector<std::string>& keys, const std::string& part)
    {
        // A substring match lets a caller look a card up by either id without knowing the other.
        for (const auto& key : keys)
            if (key.find(part) != std::string::npos)
                return true;
        return false;
    }
};

// The card list rests under the navigation bar with its rows below it; when the function notice bar
// comes, the list slides down under it in 0.8 s, and back up when the bar is closed.
TEST_F(MyBankCardsFlowTest, TheListSlidesDownForTheNoticeBarAndBackWhenItCloses)
{
    // The notice is placed on the server before the app starts, so it is already there when the
    // card page opens.
    ASSERT_TRUE(
        sandbox::HomePageRole::setNotice(apptest::appServer(), "bankCard", "银行卡公告", "银行卡维护通知"));
    // The expected count comes from the store, so this test does not depend on how many demo cards
    // are seeded.
    auto page = openCardList(BankCardRole::cardList(store(), demo().loginName).size());
    ASSERT_TRUE(page);
    auto table = page->cardTable();
    ASSERT_TRUE(
        runMainUntil([&] { return driver().findByAccessibilityId("functionNotice.bar") != nullptr; }, 30))
        << driver().describeScreen();
    // The bar is found as soon as it exists, while the list may still be moving. One second
    // outlasts the 0.8 s slide, so the frame is read at rest.
    advance(1);
    runMainUntilIdle();
    const double height = platform::ui::Screen::mainScreen().bounds().size.height;
    EXPECT_EQ(table->frame().minY(), 30) << "the list makes room for the bar";
    // The bottom edge stays at 623 in both states and just the top moves: the table is 593 high
    // with the bar (623 - 30) and 623 high without it.
    EXPECT_EQ(table->frame().maxY(), height - 44);
    EXPECT_EQ(table->contentInset().top, 64) << "its rows start below the navigation bar";
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("functionNotice.close")));
    // The slide back needs the same full second before the frame is read again.
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(table->frame().minY(), 0) << "back up once the bar is closed";
    EXPECT_EQ(table->frame().maxY(), height - 44);
}

TEST_F(MyBankCardsFlowTest, AQuickPayCardGoesAfterAWrongAndThenTheRightSixDigits)
{
    auto list = openCardList(6);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), "我的银行卡");
    // The list query carries no fields of its own. The helper also checks that the request was a
    // secure GET.
    EXPECT_EQ(lastQuickPayFields("bankCardListQuery"), Value::dictionary());
    auto table = list->cardTable();
    // The cards are in section 0 and the add-card row has a section to itself after them.
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->numberOfRowsInSection(0), 6);
    EXPECT_EQ(table->numberOfRowsInSection(1), 1);
    // Index paths are written row first, then section. { 0, 1 } is therefore the add-card row and
    // not the second card, which is why its height differs.
    EXPECT_EQ(table->rectForRowAtIndexPath({ 0, 0 }).size.height, 122);
    EXPECT_EQ(table->rectForRowAtIndexPath({ 0, 1 }).size.height, 63);
    auto icbc = faceOf("中国工商银行");
    ASSERT_TRUE(icbc);
    // The type follows from which ids a card has, as the removal requests in these tests show: 1
    // has a withdrawal id alone, 2 has a quick-pay id alone, and 0 has both.
    EXPECT_EQ(icbc->cardType(), 1);
    EXPECT_FALSE(icbc->fastPayBtn()->isHidden()) << "a withdrawal card without quick pay offers it";
    EXPECT_EQ(icbc->cardNumLabel()->text(), "＊＊＊＊  ＊＊＊＊  ＊＊＊＊  3445");
    auto boc = faceOf("中国银行");
    ASSERT_TRUE(boc);
    EXPECT_EQ(boc->cardType(), 0);
    // A card that already has quick pay shows the picture in place of the button that offers it.
    EXPECT_TRUE(boc->fastPayBtn()->isHidden());
    EXPECT_FALSE(boc->fastPayImageView()->isHidden());
    ASSERT_TRUE(list->encryptionTextButton()) << "the insurance link shows with cards";
    EXPECT_EQ(list->encryptionTextButton()->currentTitle(), BankCardRole::kInsuranceText);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("bank-cards.png")));

    auto detail = openDetail("中国建设银行");
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->title(), "银行卡信息");
    EXPECT_EQ(detail->cardType(), 2);
    EXPECT_TRUE(driver().findByText("持卡人"));
    EXPECT_TRUE(driver().findByText(demo().name));
    EXPECT_TRUE(driver().findByText("5566"));
    EXPECT_TRUE(driver().findByText("单笔限额"));
    EXPECT_TRUE(driver().findByText("200000")) << "the day limit as sent";
    EXPECT_FALSE(detail->showsNameNotice()) << "the holder is the account's";
    // This card already has quick pay and is no credit card, so neither button is made. The
    // withdrawal-only and credit card tests check the opposite cases.
    EXPECT_FALSE(detail->openFastPayBtn());
    EXPECT_FALSE(detail->creditCardPayBtn());
    ASSERT_TRUE(driver().saveScreenshot(outputPath("bank-card-detail.png")));

    chooseRemoval();
    // The demo account has its six-digit password switched on, so the removal leads to the digits
    // view. It comes up some time after the tap, hence the wait.
    ASSERT_TRUE(runMainUntil([&] { return detail->simplepwdView() != nullptr; }, 30))
        << driver().describeScreen();
    settle(2);
    EXPECT_TRUE(detail->isSimplePwdReachable());
    EXPECT_TRUE(driver().findByText("请输入6位支付密码")) << driver().describeScreen();
    // No field is tapped first and no button afterwards: the digits view already takes the keys,
    // and the sixth digit sends the request.
    ASSERT_TRUE(driver().typeText("123456"));
    ASSERT_TRUE(
        runMainUntil([&] { return driver().findByText("支付密码错误，您还可以输入4次") != nullptr; }, 30))
        << driver().describeScreen();
    // Clearing matters for the next attempt. The view stays open, and digits left in it would be
    // joined by the ones typed below.
    EXPECT_EQ(detail->simplepwdView()->pcodeFeild()->passcode(), "") << "the wrong digits are cleared";
    EXPECT_TRUE(holds(sandboxCards(), BankCardRole::kDemoSavingsAuthId));
    ASSERT_TRUE(driver().saveScreenshot(outputPath("bank-card-wrong-digits.png")));

    ASSERT_TRUE(driver().typeText(demo().simplePayPassword));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("删除成功") != nullptr; }, 30))
        << driver().describeScreen();
    // A card with quick pay alone is named by quickAuthId, and cardId is sent as an empty string,
    // not left out. The whole dictionary is compared, so an additional field would fail as well.
    EXPECT_EQ(lastQuickPayFields("bankCardCancelBind"),
        Value::dictionary({ { "cardId", "" }, { "quickAuthId", BankCardRole::kDemoSavingsAuthId } }));
    EXPECT_FALSE(holds(sandboxCards(), BankCardRole::kDemoSavingsAuthId));
    // Comparing the pointers shows that the detail went back to the existing list page and did not
    // open a new one. That same page then has to reload to go from six cards to five.
    EXPECT_EQ(waitForTop<KVNewBankManageRootViewController>(), list) << "back on the list a second later";
    ASSERT_TRUE(runMainUntil([&] { return list->allCardArray().size() == 5; }, 30));
    settle();
    EXPECT_FALSE(faceOf("中国建设银行")) << "the list appears again without the card";
}

TEST_F(MyBankCardsFlowTest, AWithdrawalOnlyCardGoesAfterTheConfirmationWithoutAPassword)
{
    auto list = openCardList(6);
    ASSERT_TRUE(list);
    auto detail = openDetail("中国工商银行");
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->openFastPayBtn()) << "a withdrawal-only card offers quick pay";
    EXPECT_EQ(detail->numberOfSectionsInTableView(*detail->groupTableView()), 2) << "no limits";
    // The status queries are counted before the removal and again once the confirmation shows. An
    // equal count proves that this removal asked nothing about the password, whatever was sent
    // earlier.
    const auto statusQueries = apptest::appServer()
                                   .receivedRequests(sandbox::HostRole::BackEnd,
                                       "/ridozaze/paymentSimplepwd/querySimplepwdStatus.do")
                                   .size();
    chooseRemoval();
    ASSERT_TRUE(runMainUntil([&] { return detail->passwordView()->isShown(); }, 10));
    // The same alert view serves two purposes: type 1 is the plain confirmation, and type 0, seen
    // in the complex password test, has the password field.
    EXPECT_EQ(detail->passwordView()->type(), 1u);
    EXPECT_TRUE(driver().findByText("确认解除此银行卡的绑定？")) << driver().describeScreen();
    EXPECT_EQ(apptest::appServer()
                  .receivedRequests(
                      sandbox::HostRole::BackEnd, "/ridozaze/paymentSimplepwd/querySimplepwdStatus.do")
                  .size(),
        statusQueries)
        << "no password is asked for";
    ASSERT_TRUE(driver().saveScreenshot(outputPath("bank-card-confirm-unbind.png")));
    ASSERT_TRUE(driver().tapText("确 定"));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("删除成功") != nullptr; }, 30))
        << driver().describeScreen();
    // The mirror image of the quick-pay case: the withdrawal id is filled in and quickAuthId is
    // the empty string.
    EXPECT_EQ(lastQuickPayFields("bankCardCancelBind"),
        Value::dictionary({ { "cardId", "WC0002" }, { "quickAuthId", "" } }));
    EXPECT_EQ(waitForTop<KVNewBankManageRootViewController>(), list);
    ASSERT_TRUE(runMainUntil([&] { return list->allCardArray().size() == 5; }, 30));
    // The withdrawal card list no longer has it either.
    EXPECT_TRUE(store().queryRow("SELECT * FROM withdraw_cards WHERE card_id = 'WC0002'").isNull());
}

TEST_F(MyBankCardsFlowTest, WithoutTheSixDigitPasswordTheComplexOneIsAskedAndAWrongOneToldOnThePage)
{
    // The six-digit password switched off: the complex password alert.
    ASSERT_TRUE(store().execute(
        "UPDATE payment_accounts SET open_phone_pwd = 0 WHERE alias = ?", { demo().loginName }));
    auto list = openCardList(6);
    ASSERT_TRUE(list);
    auto detail = openDetail("中国银行");
    ASSERT_TRUE(detail);
    chooseRemoval();
    auto alert = detail->passwordView();
    ASSERT_TRUE(runMainUntil([&] { return alert->isShown(); }, 30)) << driver().describeScreen();
    EXPECT_FALSE(detail->isSimplePwdReachable());
    EXPECT_EQ(alert->type(), 0u);
    EXPECT_TRUE(driver().findByText("请输入支付密码验证身份"));
    EXPECT_TRUE(driver().findByText("(解绑后可重新绑定)"));
    EXPECT_FALSE(alert->unbindButton()->isEnabled());
    ASSERT_TRUE(driver().tap(alert->textField1()));
    ASSERT_TRUE(driver().typeText("Wrong"));
    EXPECT_FALSE(alert->unbindButton()->isEnabled()) << "five characters";
    // Typing adds to what is there, so the field now holds "Wrongpwd1", nine characters. With five
    // refused and nine accepted, the test places the minimum length between six and nine without
    // fixing it.
    ASSERT_TRUE(driver().typeText("pwd1"));
    EXPECT_TRUE(alert->unbindButton()->isEnabled());
    ASSERT_TRUE(driver().saveScreenshot(outputPath("bank-card-password-alert.png")));
    ASSERT_TRUE(driver().tap(alert->unbindButton()));
    // Checked straight after the tap with no waiting, so the password is gone from the field
    // before the server has answered.
    EXPECT_EQ(alert->textField1()->text(), "") << "the field is wiped once the request is built";
    ASSERT_TRUE(
        runMainUntil([&] { return driver().findByText("支付密码错误，您还可以输入4次") != nullptr; }, 30))
        << driver().describeScreen();
    // Unlike the six-digit view, this alert closes on a wrong password and the message appears on
    // the page. A second attempt therefore has to start again from the menu.
    EXPECT_FALSE(alert->isShown());
    EXPECT_TRUE(holds(sandboxCards(), "QA6688"));

    chooseRemoval();
    // The pointer taken before the first attempt is still good here, because the page shows the
    // same alert again.
    ASSERT_TRUE(runMainUntil([&] { return alert->isShown(); }, 30));
    ASSERT_TRUE(driver().tap(alert->textField1()));
    ASSERT_TRUE(driver().typeText(demo().payPassword));
    ASSERT_TRUE(driver().tap(alert->unbindButton()));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("删除成功") != nullptr; }, 30))
        << driver().describeScreen();
    // This card serves both withdrawal and quick pay, so both ids go out in one request.
    EXPECT_EQ(lastQuickPayFields("bankCardCancelBind"),
        Value::dictionary({ { "cardId", "WC0001" }, { "quickAuthId", "QA6688" } }));
    EXPECT_EQ(waitForTop<KVNewBankManageRootViewController>(), list);
    EXPECT_FALSE(holds(sandboxCards(), "QA6688"));
}

TEST_F(MyBankCardsFlowTest, TheOtherHoldersCardWarnsAndTheCreditCardOffersRepayment)
{
    auto list = openCardList(6);
    ASSERT_TRUE(list);
    auto other = openDetail("中国银行");
    ASSERT_TRUE(other);
    // Two "中国银行" faces: the first is the account holder's own withdrawal card.
    EXPECT_FALSE(other->showsNameNotice());
    // The detail is popped without animation, and the list is settled before the swipe so that the
    // swipe lands on the list.
    navigation_->popViewControllerAnimated(false);
    settle();
    driver().swipeScreen(platform::testing::SwipeDirection::Up);
    settle(2);
    // faceOf would return the first face with this bank name, which is the holder's own card. The
    // search therefore goes by the digits at the end of the card number.
    std::shared_ptr<CardManageTableViewCell> face;
    for (const auto& view : driver().visibleViews())
        if (auto cell = std::dynamic_pointer_cast<CardManageTableViewCell>(view);
            cell && cell->cardNumLabel()->text().find("9911") != std::string::npos)
            face = cell;
    ASSERT_TRUE(face) << driver().describeScreen();
    ASSERT_TRUE(driver().tap(face));
    auto detail = waitForTop<CardDetailViewController>();
    ASSERT_TRUE(detail);
    settle(2);
    EXPECT_TRUE(detail->showsNameNotice());
    EXPECT_TRUE(driver().findByText("王晓明"));
    ASSERT_TRUE(driver().saveScreenshot(outputPath("bank-card-other-holder.png")));
    navigation_->popViewControllerAnimated(false);
    settle();
    // No further swipe is made: the list was scrolled before the last detail was opened, so the
    // credit card's face, which lies below the first screen, is already in view.
    auto credit = openDetail("招商银行");
    ASSERT_TRUE(credit);
    ASSERT_TRUE(credit->creditCardPayBtn()) << "a credit card with a repayment product";
    EXPECT_TRUE(driver().findByText("信用卡"));
}

// The detail makes the repayment form by its class name, which the app registers with the repayment
// pages at launch: the form comes up on the card of the detail.
TEST_F(MyBankCardsFlowTest, TheCreditCardsRepaymentOpensTheFormOnThatCard)
{
    auto list = openCardList(6);
    ASSERT_TRUE(list);
    // The credit card's face is below the first screen.
    driver().swipeScreen(platform::testing::SwipeDirection::Up);
    settle(2);
    auto credit = openDetail("招商银行");
    ASSERT_TRUE(credit);
    ASSERT_TRUE(credit->creditCardPayBtn());
    ASSERT_TRUE(driver().tap(credit->creditCardPayBtn()));
    auto form = waitForTop<KVCCRViewController>();
    ASSERT_TRUE(form) << driver().describeScreen();
    const auto& card = form->repaymentDTO();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->bankName, "招商银行");
    // The check looks for the digits inside the number and so does not depend on how the rest of
    // it is written or masked.
    EXPECT_NE(card->cardNo.find("7890"), std::string::npos) << card->cardNo;
    EXPECT_FALSE(card->productId.empty()) << "the product the repayment runs on";
}

TEST_F(MyBankCardsFlowTest, AnEmptyListShowsTheAddRowAndAFailureTheCoverUntilAReload)
{
    // The list is put together from withdrawal cards and payment cards, so both tables must be
    // emptied to reach zero.
    ASSERT_TRUE(store().execute("DELETE FROM withdraw_cards WHERE alias = ?", { demo().loginName }));
    ASSERT_TRUE(store().execute("DELETE FROM payment_cards WHERE alias = ?", { demo().loginName }));
    auto list = openCardList(0);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->cardAmountZeroFlag());
    auto table = list->cardTable();
    // With no cards their section is dropped and the add-card row moves up to section 0. Code that
    // looks for that row should take the last section, as tapAddCardRow does, and not a fixed
    // number.
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(table->numberOfRowsInSection(0), 1);
    EXPECT_TRUE(table->tableHeaderView()) << "the empty picture";
    EXPECT_TRUE(driver().findByText(KVNewBankManageRootViewController::kSupportedBanksText))
        << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("添加银行卡"));
    EXPECT_FALSE(list->encryptionTextButton()) << "no insurance link without cards";
    ASSERT_TRUE(driver().saveScreenshot(outputPath("bank-cards-empty.png")));

    // A failure covers the page; "重新加载" after the back end is back removes the cover.
    sandbox::SandboxServer::Fault fault;
    fault.kind = sandbox::SandboxServer::Fault::Kind::DropConnection;
    // The fault is used up by one request, so the reload below succeeds without clearing it. It is
    // set after the first load, which would otherwise have consumed it.
    fault.times = 1;
    apptest::appServer().setFault(sandbox::HostRole::BackEnd, BankCardRole::kQuickPayPath, fault);
    list->fetchCardList();
    ASSERT_TRUE(runMainUntil([&] { return list->tempErrorView() != nullptr; }, 30));
    settle();
    EXPECT_TRUE(driver().findByText(KVNewBankManageRootViewController::kErrorText))
        << driver().describeScreen();
    // Behind the cover the table has no sections at all, so even the add-card row is gone until a
    // load succeeds.
    EXPECT_EQ(table->numberOfSections(), 0);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("bank-cards-error.png")));
    ASSERT_TRUE(driver().tapText("重新加载"));
    // The cover going away is not enough; the list must also have loaded before its buttons are
    // used.
    ASSERT_TRUE(runMainUntil([&] { return list->tempErrorView() == nullptr && list->isNetWorkOK(); }, 30));
    ASSERT_TRUE(driver().tap(list->moreBanksButton()));
    EXPECT_TRUE(runMainUntil([&] { return topClass(navigation_) == "OpenFastBankListViewController"; }, 30));
}

TEST_F(MyBankCardsFlowTest, AWithdrawalCardAddedFromTheFundRedemptionIsListedForWithdrawals)
{
    // SetUp installs the fund service but seeds no fund data, so a test that uses the fund pages
    // adds its own.
    ASSERT_TRUE(sandbox::FundRole::seedDemo(store(), demo().loginName));
    // Starting without withdrawal cards makes the fund's card tile lead to adding one, and lets
    // the end of the test expect a list of exactly one.
    ASSERT_TRUE(store().execute("DELETE FROM withdraw_cards WHERE alias = ?", { demo().loginName }));
    std::size_t notices = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        "Add_WithdrawBankSuccess", nullptr, [&](const platform::Notification&) { ++notices; });
    launchApp();
    ASSERT_TRUE(tapHomeTile("澄苑")) << driver().describeScreen();
    signInThroughLoginPage();
    // waitForTop and topClass look at navigation_, so it is pointed at the stack in front once the
    // sign-in is over.
    navigation_ = selectedNavigation();
    ASSERT_TRUE(
        runMainUntil([&] { return topClass(navigation_) == KVFundHomeViewController::kClassName; }, 60));
    settle();
    ASSERT_TRUE(driver().tapText("转出")) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil(
        [&] { return topClass(navigation_) == FundRedempionRootViewController::kClassName; }, 60));
    settle(4);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("fundCard.card"))) << driver().describeScreen();
    auto numberPage = waitForTop<OpenWithdrawCardViewController>();
    ASSERT_TRUE(numberPage) << driver().describeScreen();
    settle();
    EXPECT_EQ(numberPage->title(), "添加提现卡");
    ASSERT_TRUE(numberPage->ocrnewGuideView()) << "the guide on the first visit";
    // The guide is closed before the form is touched, and closing it stores "NO" under the
    // first-visit key.
    ASSERT_TRUE(driver().tap(numberPage->ocrnewGuideView()->button()));
    EXPECT_EQ(
        platform::UserDefaults::standard().stringForKey(OpenWithdrawCardViewController::kFirstKey), "NO");
    auto form = numberPage->withdrawInputView();
    EXPECT_EQ(form->nameLabel()->text(), "姓名: " + demo().name);
    EXPECT_EQ(form->tipLabel()->text(), "请确认此银行卡开户名为“" + demo().name + "” 否则会提现失败");
    ASSERT_TRUE(driver().tap(form->cardNumField()));
    const std::string number = "6222305566778899";
    // The first 13 digits, "6222305566778", leave the button disabled; the remaining "899" makes
    // 16 and enables it.
    ASSERT_TRUE(driver().typeText(number.substr(0, 13)));
    EXPECT_FALSE(form->nextButton()->isEnabled()) << "13 digits";
    ASSERT_TRUE(driver().typeText(number.substr(13)));
    EXPECT_TRUE(form->nextButton()->isEnabled());
    // The spaces are for display. The query checked on the next page carries the same number
    // without them.
    EXPECT_EQ(form->cardNumField()->text(), "6222 3055 6677 8899");
    ASSERT_TRUE(driver().saveScreenshot(outputPath("withdraw-card-number.png")));
    ASSERT_TRUE(driver().tap(form->nextButton()));

    auto confirm = waitForTop<OpenWithdrawCommitBindViewController>();
    ASSERT_TRUE(confirm) << driver().describeScreen();
    settle(2);
    EXPECT_EQ(
        lastDataText(BankCardRole::kWithdrawBinPath), "accountNo=" + demo().accountNo + "&cardNo=" + number);
    // The user typed a number and nothing else, so the bank and card type shown here had to be
    // looked up from it.
    EXPECT_EQ(confirm->cardBankNaleLabel()->text(), "中国工商银行-储蓄卡");
    EXPECT_TRUE(driver().findByText("银行卡号: " + number)) << driver().describeScreen();
    ASSERT_TRUE(driver().saveScreenshot(outputPath("withdraw-card-confirm.png")));
    ASSERT_TRUE(driver().tap(confirm->confirmButton()));
    auto success = waitForTop<OpenFastSuccessViewController>();
    ASSERT_TRUE(success) << driver().describeScreen();
    settle(2);
    EXPECT_EQ(success->type(), 1);
    EXPECT_TRUE(driver().findByText("添加提现卡成功"));
    // Exactly one notification is expected for one added card, so a second post would fail the
    // test too.
    EXPECT_EQ(notices, 1u);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("withdraw-card-added.png")));
    // The row is looked up by account and by the number without spaces, and a single match also
    // rules out a double insert.
    EXPECT_EQ(store()
                  .query("SELECT * FROM withdraw_cards WHERE alias = ? AND card_no = ?",
                      { demo().loginName, number })
                  .size(),
        1u);

    // The withdrawal page's card list now holds the card from the sandbox.
    navigation_->popToRootViewControllerAnimated(false);
    settle();
    ASSERT_TRUE(minetab::openTab(driver()));
    ASSERT_TRUE(minetab::tapBalanceRow(driver())) << driver().describeScreen();
    // Another tab has its own navigation stack. Without picking it up here, the waits below would
    // keep watching the one just left.
    navigation_ = selectedNavigation();
    ASSERT_TRUE(
        runMainUntil([&] { return topClass(navigation_) == KVBanlanceViewController::kClassName; }, 60));
    settle();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("balance.takeCash")))
        << driver().describeScreen();
    auto withdrawal = waitForTop<KVTakeCashViewController>();
    ASSERT_TRUE(withdrawal) << driver().describeScreen();
    // The withdrawal page can be on top before its root view exists, and the next tap goes through
    // that view.
    ASSERT_TRUE(runMainUntil([&] { return withdrawal->rootView() != nullptr; }, 60))
        << driver().describeScreen();
    settle();
    ASSERT_TRUE(driver().tap(withdrawal->rootView()->addCardBtn())) << driver().describeScreen();
    auto cards = waitForTop<MyWithdrawCashCardViewController>();
    ASSERT_TRUE(cards);
    // Because the account's withdrawal cards were deleted at the start, the one entry has to be
    // the card added through the fund page.
    ASSERT_TRUE(runMainUntil([&] { return cards->bindCardList().size() == 1; }, 30));
    EXPECT_EQ(WithdrawCashDTO::text(cards->bindCardList()[0]->cardNo), number);
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

} // namespace
