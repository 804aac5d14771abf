// Opening quick pay on a withdrawal card the user already holds, as a user walks it: the withdrawal
// page's card list, the card's "开通快捷支付", the known card shown read-only, the card check, the
// reserved phone, the bank's SMS code read from the sandbox, "添加成功" and back on the card list, where
// the sandbox now lists the same withdrawal card with quick pay open.

#include "Tests/Src/CardManagement/CardTestSupport.h"

#include "KVCommonLibs/KVShared/ImageView/EGOImageViewEx.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/WebView/WebView.h"
#include "Src/Balance/Controller/MyWithdrawCashCardViewController.h"
#include "Src/Global/Model/WithdrawCashDTO.h"
#include "Src/CardManagement/Controller/BankAgreementServiceViewController.h"
#include "Src/CardManagement/Controller/CardManagementPages.h"
#include "Src/CardManagement/Controller/OpenFastInputCardNumberFromDrawCardViewController.h"
#include "Src/CardManagement/Controller/OpenFastSuccessViewController.h"
#include "Src/CardManagement/Controller/OpenFastValideCodeViewController.h"
#include "Src/CardManagement/Controller/OpenFastWithCardInfoFromDrawCardViewController.h"
#include "Src/CardManagement/Module/CardSignRequireInfoBackDTO.h"
#include "Src/CardManagement/Module/OpenFastSendMessageBackDTO.h"
#include "Src/CardManagement/Module/OpenFastSendMessageDTO.h"
#include "Src/CardManagement/View/CardFieldIntroViews.h"
#include "Src/CardManagement/View/OpenFastInputNumFromDrawCardView.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "PlumoraCommonLibs/Config/Config.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::CardManagementRole;

// The number of card WC0002 as the store keeps it: 19 digits, no blanks. Requests and rows are
// compared with this form. The pages show it in groups, "6222 0202 0011 2233 445", so label checks
// spell that form out instead.
constexpr const char* kWithdrawCardNo = "6222020200112233445";

// Both tests enter through openOnWithdrawCard(), which also fills list_. What a page shows is read
// through the driver and the controllers, what the back end holds through withdrawCard(), so a
// test can compare the two sides of one card.
class QuickPayOnWithdrawCardFlowTest : public cardtest::CardAppTest {
protected:
    // The withdrawal page, its card list, and the quick-pay button of the card that can open it.
    std::shared_ptr<OpenFastInputCardNumberFromDrawCardViewController> openOnWithdrawCard()
    {
        // GoogleTest's ASSERT macros need a function returning void, so this helper pairs each
        // EXPECT with an early return of null, and the callers assert on the result.
        auto withdrawal = openWithdrawal();
        EXPECT_TRUE(withdrawal);
        if (!withdrawal)
            return nullptr;
        EXPECT_TRUE(driver().tap(withdrawal->rootView()->addCardBtn())) << driver().describeScreen();
        list_ = waitForTop<MyWithdrawCashCardViewController>();
        EXPECT_TRUE(list_) << driver().describeScreen();
        if (!list_)
            return nullptr;
        // The page can be on top before its cards have arrived, so the wait is for the three
        // records and not just for the page. cellOf() finds nothing until the cells are on screen,
        // hence the settle() that follows.
        EXPECT_TRUE(runMainUntil([&] { return list_->bindCardList().size() == 3; }, 30));
        settle();
        auto cell = cellOf("WC0002");
        // The button is hidden on a card whose quick pay is already open, as the end of the first
        // test shows. A hidden button is recorded as a failure here, but only a missing cell ends
        // the helper.
        EXPECT_TRUE(cell && !cell->fastPayBtn()->isHidden()) << driver().describeScreen();
        if (!cell)
            return nullptr;
        EXPECT_TRUE(driver().tap(cell->fastPayBtn()));
        return waitForTop<OpenFastInputCardNumberFromDrawCardViewController>();
    }
    // Looks the card up by its id among the views on screen, so the order of the list does not
    // matter. A cell that has no record yet is passed over, and null means that no visible cell
    // carries the id. After a reload the tests call it again instead of keeping an earlier cell.
    std::shared_ptr<MyWithdrawCashCardCell> cellOf(const std::string& cardId)
    {
        for (const auto& view : driver().visibleViews())
            if (auto cell = std::dynamic_pointer_cast<MyWithdrawCashCardCell>(view);
                cell && cell->withdrawDto() && WithdrawCashDTO::text(cell->withdrawDto()->cardId) == cardId)
                return cell;
        return nullptr;
    }
    Value withdrawCard(const std::string& cardId)
    {
        // Reads the sandbox's own row, past the app and its pages, so a check on it shows what was
        // stored and not what a page believes.
        return store().queryRow("SELECT * FROM withdraw_cards WHERE card_id = ?", { cardId });
    }
    // The list page met on the way in, kept so that the end of the flow can be checked to return
    // to this very object and not to a second list.
    std::shared_ptr<MyWithdrawCashCardViewController> list_;
};

// One continuous walk: each step needs the page, the typed phone or the keypad state left by the
// step before, so steps cannot be reordered or dropped on their own. Requests are read only once
// the page that follows them is on top.
TEST_F(QuickPayOnWithdrawCardFlowTest, OpensQuickPayOnTheHeldCardAndTheSandboxListsItOpen)
{
    // A 4.7-inch phone, whose keypad leaves the agreement link in sight.
    platform::ui::Screen::mainScreen().setBoundsSize({ 375, 667 });
    // The card has to start without an authorisation id. With one, its quick-pay button would be
    // hidden, and finding an id in the row at the end would prove nothing.
    ASSERT_TRUE(withdrawCard("WC0002")["quick_auth_id"].string().empty());
    // Counting the posts, instead of setting a flag, lets the check on the success page tell one
    // notice from two.
    std::size_t notices = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        "Add_WithdrawBankSuccess", nullptr, [&](const platform::Notification&) { ++notices; });
    auto numberPage = openOnWithdrawCard();
    ASSERT_TRUE(numberPage) << driver().describeScreen();
    settle();
    EXPECT_EQ(numberPage->title(), "开通快捷支付");
    EXPECT_EQ(numberPage->pageTitle(), "开通快捷-开通快捷1-银行卡") << "the opener's name is replaced";
    EXPECT_EQ(numberPage->businessType().value_or(""), "quickpay");
    EXPECT_EQ(Config::currentConfig().fastCardType(), "0");
    auto view = numberPage->openFastView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->bankNameLabel()->text(), "中国工商银行");
    EXPECT_EQ(view->bankCardTypeLabel()->text(), "储蓄卡");
    EXPECT_EQ(view->nameTextLabel()->text(), demo().name);
    EXPECT_EQ(view->cardTextLabel()->text(), "6222 0202 0011 2233 445");
    // Next is enabled at once because the record brings both a holder name and a number; the
    // second test covers records that lack one of them.
    EXPECT_TRUE(view->nextButton()->isEnabled());
    EXPECT_FALSE(driver().findByAccessibilityId("openfast.cardNo")) << "nothing to type here";
    ASSERT_TRUE(driver().saveScreenshot(outputPath("draw-card-number.png")));
    ASSERT_TRUE(driver().tap(view->nextButton()));

    auto infoPage = waitForTop<OpenFastWithCardInfoFromDrawCardViewController>();
    ASSERT_TRUE(infoPage) << driver().describeScreen();
    // The fields come from the last request sent for this service, so they are read after the next
    // page has appeared and before another check could replace them. The absence check below
    // passes for any key that is not sent, so the key's spelling matters.
    const Value check = lastQuickPayFields("quickpayCheckCardBin");
    EXPECT_EQ(check["cardNo"].string(), kWithdrawCardNo) << "the shown number without blanks";
    EXPECT_FALSE(check.contains("bussinessType")) << "only a withdrawal card's check carries it";
    // The page keeps the number as shown, blanks included, while the request and the card
    // information hold bare digits. The blanks are therefore dropped on the way out, and code
    // reading cardNo() from the page must expect them.
    EXPECT_EQ(numberPage->cardNo().value_or(""), "6222 0202 0011 2233 445");
    ASSERT_TRUE(infoPage->cardRequireInfo());
    EXPECT_EQ(infoPage->cardRequireInfo()->cardNO, kWithdrawCardNo);
    EXPECT_EQ(infoPage->drawCardDto(), numberPage->withdrawDTO()) << "the same card record goes on";
    settle();
    EXPECT_EQ(infoPage->title(), "开通快捷支付");
    // The controls are asserted before they are used: a null one would crash the whole run at the
    // reads below, where an ASSERT ends only this test.
    ASSERT_TRUE(infoPage->bankNameLabel() && infoPage->nameValueField() && infoPage->cardValueField());
    EXPECT_EQ(infoPage->bankNameLabel()->text(), "中国工商银行");
    EXPECT_EQ(infoPage->cardTypeLabel()->text(), "储蓄卡");
    EXPECT_EQ(infoPage->nameValueField()->text(), demo().name);
    // The expected text comes from the page's own formatter, so this proves only that the page
    // applies it to the user's identity number. The grouping itself is pinned by
    // CardDisplayGroupingTest.
    EXPECT_EQ(infoPage->cardValueField()->text(),
        OpenFastWithCardInfoFromDrawCardViewController::normalPernalIDCard(demo().idNo));
    EXPECT_FALSE(infoPage->nameValueField()->isEnabled()) << "read-only";
    auto phone = infoPage->phoneValueField();
    auto next = infoPage->openFastPayBtn();
    ASSERT_TRUE(phone && next);
    // Name and identity number are filled in already, so the missing phone is what keeps the
    // button disabled here.
    EXPECT_FALSE(next->isEnabled());
    ASSERT_TRUE(driver().saveScreenshot(outputPath("draw-card-info-opened.png")));

    // The button counts the characters shown before a keystroke, blanks included.
    ASSERT_TRUE(driver().tap(phone));
    const std::string reserved = "13712345678";
    // The eleven digits are typed as 8, 1 and 2 to land on both sides of the limit. After eight
    // the field shows "137 1234 5", which is 10 characters, but the eighth keystroke itself still
    // found fewer. The ninth finds those 10 and enables the button, with two digits still to come.
    ASSERT_TRUE(driver().typeText(reserved.substr(0, 8)));
    EXPECT_EQ(phone->text(), "137 1234 5");
    EXPECT_FALSE(next->isEnabled());
    ASSERT_TRUE(driver().typeText(reserved.substr(8, 1)));
    EXPECT_TRUE(next->isEnabled()) << "the keystroke made at 10 characters shown";
    ASSERT_TRUE(driver().typeText(reserved.substr(9)));
    EXPECT_EQ(phone->text(), "137 1234 5678");
    EXPECT_TRUE(next->isEnabled());

    // The phone explanation covers the screen until its button.
    ASSERT_TRUE(driver().tapText("完成"));
    EXPECT_FALSE(phone->isFirstResponder());
    // Ending the input must leave the button as the last keystroke set it.
    EXPECT_TRUE(next->isEnabled());
    ASSERT_TRUE(driver().tap(infoPage->btnPhoneDetails()));
    runMainUntilIdle();
    // The view is asked for only after the tap has been handled. Closing it hides it and does not
    // remove it, so isHidden() can still be read after the button.
    ASSERT_TRUE(infoPage->phoneIntroView());
    EXPECT_FALSE(infoPage->phoneIntroView()->isHidden());
    EXPECT_TRUE(driver().findByText("手机号说明"));
    ASSERT_TRUE(driver().tapText("知道了"));
    EXPECT_TRUE(infoPage->phoneIntroView()->isHidden());

    // The agreement closes the keypad first; the wallet's agreement opens on the stack.
    ASSERT_TRUE(driver().tap(phone));
    // The keypad is brought up again on purpose: that the link closes it can only be shown if the
    // field was the first responder just before.
    ASSERT_TRUE(phone->isFirstResponder());
    ASSERT_TRUE(driver().tapText("《服务协议》")) << driver().describeScreen();
    EXPECT_FALSE(phone->isFirstResponder());
    EXPECT_FALSE(driver().findByText("银行服务协议")) << "this bank has no agreement of its own";
    ASSERT_TRUE(driver().tapText("普路摩快捷协议")) << driver().describeScreen();
    auto agreement = waitForTop<BankAgreementServiceViewController>();
    ASSERT_TRUE(agreement) << driver().describeScreen();
    EXPECT_EQ(agreement->title(), "普路摩快捷支付服务及关联服务协议");
    // Only the path is searched for, which leaves the host and any query free to vary with the
    // configuration.
    const std::string address = agreement->protocolWebView()->request().url().absoluteString();
    EXPECT_NE(
        address.find("/qavClientApp/bank/QuickPayment/SigningDoc/QAVQuickPayment.htm"), std::string::npos)
        << address;
    settle(4);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("draw-card-agreement.png")));
    ASSERT_TRUE(driver().tapAt({ 30, 42 })) << driver().describeScreen(); // the navigation bar's back button
    // Going back must show the same page object with the phone still typed in, because the tap on
    // Next below sends what that page holds.
    ASSERT_EQ(waitForTop<OpenFastWithCardInfoFromDrawCardViewController>(), infoPage);
    settle(2);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("draw-card-info.png")));
    ASSERT_TRUE(driver().tap(next));

    auto codePage = waitForTop<OpenFastValideCodeViewController>();
    ASSERT_TRUE(codePage) << driver().describeScreen();
    const Value send = lastQuickPayFields("quickpaySignSendMsg");
    // The eight fields named below are not the whole request; the count catches one that is added
    // or dropped. The expiry and security code go out as empty strings for this savings card.
    EXPECT_EQ(send.dictionaryItems().size(), 14u);
    EXPECT_EQ(send["cardNo"].string(), kWithdrawCardNo);
    EXPECT_EQ(send["mobileNo"].string(), reserved) << "blanks removed";
    EXPECT_EQ(send["certNo"].string(), demo().idNo);
    EXPECT_EQ(send["cardHolderName"].string(), demo().name);
    EXPECT_EQ(send["expYear"].string(), "");
    EXPECT_EQ(send["expMonth"].string(), "");
    EXPECT_EQ(send["cvv"].string(), "");
    EXPECT_EQ(send["certType"].string(), "01");
    ASSERT_TRUE(infoPage->sendDTO());
    EXPECT_EQ(infoPage->sendDTO()->isRealCert, "False");
    EXPECT_EQ(infoPage->sendDTO()->bankCardName, infoPage->cardRequireInfo()->bankCardName);
    ASSERT_TRUE(codePage->sendMessageBackDTO());
    EXPECT_EQ(codePage->sendMessageBackDTO()->phoneNumber, reserved);
    // The number is masked from the eleven digits without blanks: "13712345678" keeps its first
    // three and last two, and the six between become stars.
    EXPECT_EQ(codePage->tipLabel()->text(), "已向手机号137******78发送短信验证码");

    // The sandbox files the code under the number without blanks, and only once the message was
    // requested, so the lookup waits for the code page. The optional is asserted before typeText()
    // dereferences it.
    const auto code = CardManagementRole::latestCode(store(), reserved);
    ASSERT_TRUE(code);
    ASSERT_TRUE(driver().tap(codePage->codeField()));
    ASSERT_TRUE(driver().typeText(*code));
    ASSERT_TRUE(driver().tapText("完成"));
    settle(2);
    ASSERT_TRUE(driver().tap(codePage->nextButton())) << driver().describeScreen();
    auto added = waitForTop<OpenFastSuccessViewController>();
    ASSERT_TRUE(added) << driver().describeScreen();
    // The notice is already out when the success page shows, before its button is tapped, and it
    // went out once.
    EXPECT_EQ(notices, 1u);
    settle();
    // The tail is the last four digits of the full number, "…2233445" giving 3445, and not the
    // last displayed group, which is "445".
    EXPECT_EQ(added->cardNoLabel()->text(), "中国工商银行  尾号3445");
    ASSERT_TRUE(driver().saveScreenshot(outputPath("draw-card-added.png")));
    ASSERT_TRUE(driver().tap(added->finishButton()));

    // Back on the card list (the topmost matching page), which reloads: the same card, quick pay open.
    auto back = waitForTop<MyWithdrawCashCardViewController>();
    ASSERT_EQ(back, list_) << driver().describeScreen();
    // The list still shows its old record until the reload is answered, so the condition looks the
    // cell up afresh in each round. A cell that is missing for a moment counts as not ready, not
    // as a failure.
    ASSERT_TRUE(runMainUntil(
        [&] {
            settleOnce();
            auto cell = cellOf("WC0002");
            return cell && !WithdrawCashDTO::text(cell->withdrawDto()->quickAuthId).empty();
        },
        30))
        << driver().describeScreen();
    EXPECT_TRUE(cellOf("WC0002")->fastPayBtn()->isHidden()) << "nothing left to open";
    EXPECT_EQ(list_->bindCardList().size(), 3u) << "no second card for the same number";
    const Value row = withdrawCard("WC0002");
    // The authPK given with the SMS answer is the id that ends up on the card's row, which ties
    // the code page to the record the list now reads.
    EXPECT_EQ(row["quick_auth_id"].string(), codePage->sendMessageBackDTO()->authPK);
    EXPECT_EQ(row["card_no"].string(), kWithdrawCardNo);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("draw-card-back-on-list.png")));
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

// A withdrawal card without a usable holder name cannot go on. The back end's null-like name arrives
// empty; a record made by hand shows its name as it comes.
TEST_F(QuickPayOnWithdrawCardFlowTest, ACardWithoutAHolderNameKeepsNextDisabled)
{
    // The quotes make this the text "(null)" and not an SQL NULL. It is written before the pages
    // open, so the list loads the changed row.
    ASSERT_TRUE(store().execute("UPDATE withdraw_cards SET holder_name = '(null)' WHERE card_id = 'WC0002'"));
    auto page = openOnWithdrawCard();
    ASSERT_TRUE(page) << driver().describeScreen();
    settle();
    EXPECT_EQ(page->openFastView()->nameTextLabel()->text(), "");
    EXPECT_FALSE(page->openFastView()->nextButton()->isEnabled());
    EXPECT_FALSE(driver().tap(page->openFastView()->nextButton())) << "a disabled button takes no touch";
    settle();
    // The settle() before this gives a push that should not happen time to show up.
    EXPECT_EQ(navigation_->topViewController(), page) << "a disabled button does nothing";

    // An empty optional is a record without the value, which differs from one holding the text
    // "(null)". Next needs both a usable name and a number.
    struct Case {
        std::optional<std::string> name;
        std::optional<std::string> cardNo;
        const char* shownName;
        const char* shownNumber;
        bool enabled;
    };
    // The last two numbers arrive with blanks of their own. "62220 20200 11223" loses them and is
    // grouped anew, its 15 digits giving "6222 0202 0011 223", so a number already grouped is not
    // spaced twice.
    const Case cases[] = {
        { std::string("(null)"), std::string("6222020200112233445"), "(null)", "6222 0202 0011 2233 445",
            false },
        { std::nullopt, std::string("6222020200112233445"), "", "6222 0202 0011 2233 445", false },
        { std::string("王五"), std::nullopt, "王五", "", false },
        { std::string("王五"), std::string("6222 0202 0011 2233"), "王五", "6222 0202 0011 2233", true },
        { std::string("王五"), std::string("62220 20200 11223"), "王五", "6222 0202 0011 223", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownNumber);
        auto card = std::make_shared<WithdrawCashDTO>();
        card->cardHolderName = c.name;
        card->cardNo = c.cardNo;
        // The same null-like text is treated differently by label: as a bank name it shows
        // nothing, while as the holder name in the first case it is shown and still keeps Next
        // disabled.
        card->bankName = std::string("(null)");
        card->iconUrl = std::string();
        // The cast is not checked at run time, so it relies on the factory returning this page
        // class.
        auto made = std::static_pointer_cast<OpenFastInputCardNumberFromDrawCardViewController>(
            CardManagementPages::quickPayOnWithdrawCardPage(card, "银行卡-添加快捷卡"));
        navigation_->pushViewController(made, false);
        settle();
        auto view = made->openFastView();
        EXPECT_EQ(view->nameTextLabel()->text(), c.shownName);
        EXPECT_EQ(view->cardTextLabel()->text(), c.shownNumber);
        EXPECT_EQ(view->bankNameLabel()->text(), "") << "a null-like bank shows no text";
        EXPECT_FALSE(view->bankLogoImageView()->imageURL()) << "no icon address, no download";
        EXPECT_EQ(view->nextButton()->isEnabled(), c.enabled);
        // Each page is popped before the next case, so every round starts from the same top page.
        navigation_->popViewControllerAnimated(false);
        settle();
    }
}

TEST(CardDisplayGroupingTest, CardNumbersInFoursAndIdentityNumbersSixThenFours)
{
    // Blanks are removed before grouping, so the leading one in the third entry does not shift the
    // groups. A length divisible by four, as in the second entry, gets no trailing blank.
    const std::pair<const char*, const char*> cards[] = {
        { "6222020200112233445", "6222 0202 0011 2233 445" },
        { "6225881234567890", "6225 8812 3456 7890" },
        { " 6225 8812 34", "6225 8812 34" },
        { "", "" },
    };
    for (const auto& [number, shown] : cards)
        EXPECT_EQ(OpenFastInputNumFromDrawCardView::normalNumToBankNum(number), shown) << number;
    // The first group has six characters and the rest four, with a shorter remainder: the 15-digit
    // number splits 6, 4, 4, 1. An input shorter than the first group, "1101", comes back
    // unchanged.
    const std::pair<const char*, const char*> ids[] = {
        { "11010519900101103X", "110105 1990 0101 103X" },
        { "110105900101103", "110105 9001 0110 3" },
        { "1101 0519 9001 0110 3X", "110105 1990 0101 103X" },
        { "1101", "1101" },
    };
    for (const auto& [idNo, shown] : ids)
        EXPECT_EQ(OpenFastWithCardInfoFromDrawCardViewController::normalPernalIDCard(idNo), shown) << idNo;
}

} // namespace
