// Adding a repayment card: the rules of the number and the holder's name, and the pages against the
// sandbox from the repayment home page: a saved number offers the repayment at once, a new credit
// card goes to the second step and is saved; the supported banks open in groups with their index.

#include "Tests/Src/CreditCardRepayment/RepaymentTestSupport.h"

#include "Platform/UI/Button.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/PatternTextField.h"
#include "Platform/UI/Switch.h"
#include "Platform/UI/TableView.h"
#include "Src/CreditCardRepayment/Controller/KVCCRAddViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCCRAddWriteViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCCRBankListViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCCRViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardRootViewController.h"
#include "Src/CreditCardRepayment/Model/KVCCRAddCardRules.h"
#include "Src/CreditCardRepayment/Model/KVMyCreditCardQueryDTO.h"
#include "Src/CreditCardRepayment/View/KVCCRAddView.h"

namespace {

using sandbox::CreditRepaymentRole;
using sandbox::HostRole;

// Checks the adding of a repayment card on two levels: the number and name rules on plain strings,
// then the same rules at work in the pages. The flow tests start at the repayment home page, type
// into the fields and press the buttons while the sandbox answers; the tests that save a card read
// the sandbox's store at the end. A saved number leads to an alert and a filled repayment form, a
// new one to the second page and back home. The bank list opens from the first page and closes
// back to it.
TEST(AddCardRules, TheNumberIsFourteenToNineteenDigits)
{
    // Blanks do not count: the first text is 16 characters long but holds 13 digits. The upper
    // limit is kept while the number changes, where 4 * 4 + 3 = 19 digits pass and a twentieth is
    // refused.
    EXPECT_FALSE(KVCCRAddCardRules::cardNumberComplete("1234 5678 9012 3"));
    EXPECT_TRUE(KVCCRAddCardRules::cardNumberComplete("1234 5678 9012 34"));
    EXPECT_TRUE(KVCCRAddCardRules::cardNumberChangeAllowed("1234 5678 9012 3456 789"));
    EXPECT_FALSE(KVCCRAddCardRules::cardNumberChangeAllowed("1234 5678 9012 3456 7890"));
    EXPECT_EQ(KVCCRAddCardRules::validCardNumText(""), "请输入银行卡号");
    EXPECT_EQ(KVCCRAddCardRules::validCardNumText("1234 5678 9012 3"), "请核对银行卡号");
    EXPECT_EQ(KVCCRAddCardRules::validCardNumText("1234 5678 9012 34"), std::nullopt);
}

TEST(AddCardRules, TheHolderNameByItsMeasureAndCharacters)
{
    // An empty enables is a third answer beside on and off, expected for a lone 张. An empty
    // message means that the name passes.
    struct Case {
        const char* name;
        long measure;
        std::optional<bool> enables;
        std::optional<std::string> message;
    };
    // The table below keeps a bare pointer into this string, so it must be complete before the
    // table is built and stay unchanged after.
    std::string seventeen;
    for (int i = 0; i < 17; ++i)
        seventeen += "张";
    // The measures fit one for each Chinese character or dot and a half for each ASCII character,
    // rounded down: 张三a comes to 2.5 and gives 2, three blanks give 1. Length is judged before
    // characters, so a lone a is told it is too short. Blanks and the word null count as no name.
    // Seventeen characters still enable the button; only the message stops them.
    const Case cases[] = {
        { "张三", 2, true, std::nullopt },
        { "张", 1, std::nullopt, std::string("姓名最少为2个汉字") },
        { "张3", 1, false, std::string("姓名最少为2个汉字") },
        { "张三a", 2, false, std::string("姓名只能是2—16个汉字或”·“") },
        { "a", 0, false, std::string("姓名最少为2个汉字") },
        { seventeen.c_str(), 17, true, std::string("姓名最多支持16个汉字") },
        { "阿里•木木", 5, true, std::nullopt },
        { "", 0, false, std::string("请输入持卡人姓名") },
        { "   ", 1, false, std::string("请输入持卡人姓名") },
        { "null", 2, false, std::string("请输入持卡人姓名") },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KVCCRAddCardRules::nameMeasure(c.name), c.measure) << c.name;
        EXPECT_EQ(KVCCRAddCardRules::nameEnablesConfirm(c.name), c.enables) << c.name;
        EXPECT_EQ(KVCCRAddCardRules::validCardHolderNameText(std::string(c.name)), c.message) << c.name;
    }
    EXPECT_EQ(KVCCRAddCardRules::validCardHolderNameText(std::nullopt), "请输入持卡人姓名");
    EXPECT_EQ(KVCCRAddCardRules::sentName("阿里•木木"), "阿里·木木");
    EXPECT_FALSE(KVCCRAddCardRules::nameChangeAllowed("", 0, "•")) << "a dot alone";
    // Positions count characters, not bytes: 3 is the end of 阿里•, which takes 9 bytes in UTF-8.
    EXPECT_FALSE(KVCCRAddCardRules::nameChangeAllowed("阿里•", 3, "•")) << "a dot behind a dot";
    EXPECT_FALSE(KVCCRAddCardRules::nameChangeAllowed("阿里", 0, "•")) << "a dot at the start";
    EXPECT_TRUE(KVCCRAddCardRules::nameChangeAllowed("阿里", 2, "•"));
    EXPECT_TRUE(KVCCRAddCardRules::nameChangeAllowed("阿里•", 3, "木"));
    // 30 comes down to 28, a day that every month has; 9 stays without a leading zero.
    EXPECT_EQ(KVCCRAddCardRules::reminderDayOf(30), "28");
    EXPECT_EQ(KVCCRAddCardRules::reminderDayOf(9), "9");
}

class AddCardFlowTest : public repaytest::RepaymentAppTest {
protected:
    // The field is emptied first because the page may still hold an earlier number, as it does
    // when a test returns to it. ASSERT_TRUE needs a void function, and its failure ends only this
    // helper, not the test that called it.
    void typeNumber(const std::shared_ptr<KVCCRAddViewController>& add, const std::string& digits)
    {
        auto field = add->addView()->cardTF();
        field->setText("");
        ASSERT_TRUE(driver().tap(field));
        typeKeys(digits);
    }
    // A key at a time, each reformatted before the next, as a finger types.
    void typeKeys(const std::string& keys)
    {
        // One byte at a time suits digits; a Chinese character would be torn into three pieces, so
        // the tests type names with typeText directly.
        for (char key : keys) {
            ASSERT_TRUE(driver().typeText(std::string(1, key)));
            runMainUntilIdle();
        }
    }
};

TEST_F(AddCardFlowTest, ASavedNumberOffersTheRepaymentAndANewCardIsSavedWithItsHolderAndDay)
{
    auto root = openRepaymentHome();
    ASSERT_TRUE(root);
    ASSERT_TRUE(driver().tap(root->addCardView())) << driver().describeScreen();
    auto add = waitForTop<KVCCRAddViewController>();
    ASSERT_TRUE(add);
    EXPECT_FALSE(add->addView()->nextBtn()->isEnabled());

    // Thirteen digits are not enough, fourteen are; the number shows in blocks of four.
    typeNumber(add, "6225750012345");
    EXPECT_FALSE(add->addView()->nextBtn()->isEnabled());
    typeKeys("678");
    EXPECT_EQ(add->addView()->cardTF()->text(), "6225 7500 1234 5678");
    EXPECT_TRUE(add->addView()->nextBtn()->isEnabled());
    // A pasted number with hyphens does not fit: the field keeps what fitted last.
    ASSERT_TRUE(driver().commitText("-9"));
    runMainUntilIdle();
    EXPECT_EQ(add->addView()->cardTF()->text(), "6225 7500 1234 5678");
    driver().saveScreenshot(outputPath("ccr-add.png"));

    // A saved card: the alert offers to repay it at once.
    ASSERT_TRUE(driver().tap(add->addView()->nextBtn()));
    ASSERT_TRUE(runMainUntil([&] { return BBAlertView::getStackTopAlertView() != nullptr; }, 30))
        << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText(KVCCRAddViewController::kSavedCardText));
    // A request that can't be opened turns into an empty Value, so the check of cardNo fails
    // instead of the test reading an empty optional.
    const auto sent = apptest::appEnvelope()
                          .openData(*apptest::appServer().lastRequest(HostRole::BackEnd,
                              std::string(CreditRepaymentRole::kBasePath) + "myCreditMatchAndCardBin.do"))
                          .value_or(platform::Value());
    EXPECT_EQ(sent["cardNo"].string(), "6225750012345678") << "sent without blanks";
    ASSERT_TRUE(driver().tapText("稍后再说"));
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(home()->topViewController(), add) << "later: the page stays";
    // The same number is sent on again, so the alert returns and its other button can be tried.
    ASSERT_TRUE(driver().tap(add->addView()->nextBtn()));
    ASSERT_TRUE(runMainUntil([&] { return BBAlertView::getStackTopAlertView() != nullptr; }, 30));
    advance(1);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapText("立即还款"));
    auto form = waitForTop<KVCCRViewController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->repaymentDTO()->remindId, "R0001");
    EXPECT_EQ(form->repaymentDTO()->bankCode, "CMB");
    EXPECT_EQ(form->repaymentDTO()->cardHolderName, "王小明");
    home()->popViewControllerAnimated(false);
    runMainUntilIdle();

    // A new credit card of 建设银行: step two, the holder, the day, saved.
    typeNumber(add, "4367420011112222");
    ASSERT_TRUE(driver().tap(add->addView()->nextBtn()));
    auto write = waitForTop<KVCCRAddWriteViewController>();
    ASSERT_TRUE(write);
    // The bank follows from the number: nobody chose 建设银行, and the store ends up with CCB.
    EXPECT_TRUE(driver().findByText("建设银行"));
    EXPECT_EQ(write->addInfoDTO()->cardNo, "4367420011112222");
    EXPECT_FALSE(write->repaymentBtn()->isEnabled());
    EXPECT_EQ(write->formTable()->numberOfRowsInSection(2), 2) << "the day row while the reminder is on";
    ASSERT_TRUE(driver().tap(write->cardHolderNameTF()));
    ASSERT_TRUE(driver().typeText("张"));
    // 张 alone decides nothing, 张3 turns the button off and 张三 turns it on, as in the table of name
    // rules.
    ASSERT_TRUE(driver().typeText("3"));
    EXPECT_FALSE(write->repaymentBtn()->isEnabled()) << "a digit in the name";
    ASSERT_TRUE(driver().deleteBackward());
    ASSERT_TRUE(driver().typeText("三"));
    EXPECT_TRUE(write->repaymentBtn()->isEnabled());

    // The day: the sheet comes up, 15 is chosen.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("ccradd.day")));
    advance(1);
    runMainUntilIdle();
    auto sheet = write->dateChoose();
    EXPECT_LE(
        sheet->convertRectToView(sheet->bounds(), nullptr).maxY(), write->view()->bounds().size.height + 1);
    // Rows count from zero, so row 14 is the 15th.
    sheet->dataPickerView()->selectRow(14, 0, false);
    // The sheet's own "Ok", not the page's "确定" under it.
    std::shared_ptr<platform::ui::View> ok;
    // Each view showing the text is followed up through its parents, and only one that meets the
    // sheet is taken. From there the search climbs to the nearest Control, the part that can be
    // pressed. If there is none, ok ends up null and the assertion below reports it.
    for (const auto& candidate :
        driver().findAllByText(platform::Bundle::main().localizedString("Ok", "Ok", "")))
        for (auto v = candidate; v; v = v->superview())
            if (v == sheet) {
                // The bar's button under its title.
                ok = candidate;
                while (ok && !std::dynamic_pointer_cast<platform::ui::Control>(ok))
                    ok = ok->superview();
            }
    ASSERT_TRUE(ok) << driver().describeScreen();
    ASSERT_TRUE(driver().tap(ok));
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(write->alertDate()->text(), "每月15号");
    EXPECT_GE(sheet->frame().minY(), write->view()->bounds().size.height) << "the sheet back below";
    driver().saveScreenshot(outputPath("ccr-add-write.png"));

    ASSERT_TRUE(driver().tap(write->repaymentBtn()));
    ASSERT_TRUE(runMainUntil([&] { return home()->topViewController() == root; }, 30))
        << driver().describeScreen();
    // The home page may be on top before its list has been loaded again, so the third card gets a
    // wait of its own.
    ASSERT_TRUE(runMainUntil([&] { return root->bankArr().size() == 3; }, 30));
    // The store is read as well as the page, since it holds what the sandbox saved. The new card
    // comes last, at index 2.
    const auto cards = CreditRepaymentRole::cards(store(), demo().loginName);
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[2]["card_no"].string(), "4367420011112222");
    EXPECT_EQ(cards[2]["holder"].string(), "张三");
    EXPECT_EQ(cards[2]["remind_day"].string(), "15");
    EXPECT_EQ(cards[2]["bank_code"].string(), "CCB");
}

TEST_F(AddCardFlowTest, WithTheReminderOffTheCardGoesWithoutADayAndTheDotBecomesAMiddleDot)
{
    auto root = openRepaymentHome();
    ASSERT_TRUE(root);
    ASSERT_TRUE(driver().tap(root->addCardView()));
    auto add = waitForTop<KVCCRAddViewController>();
    ASSERT_TRUE(add);
    typeNumber(add, "4367420033334444");
    ASSERT_TRUE(driver().tap(add->addView()->nextBtn()));
    auto write = waitForTop<KVCCRAddWriteViewController>();
    ASSERT_TRUE(write);
    write->switchBtn()->setOn(false);
    // The switch is set in code, without a touch, so the value-changed event is sent by hand for
    // the page to drop its day row, from two rows to one.
    write->switchBtn()->sendActionsForControlEvents(platform::ui::ControlEventValueChanged);
    runMainUntilIdle();
    EXPECT_EQ(write->formTable()->numberOfRowsInSection(2), 1);
    ASSERT_TRUE(driver().tap(write->cardHolderNameTF()));
    ASSERT_TRUE(driver().typeText("阿里"));
    ASSERT_TRUE(driver().typeText("•"));
    // The first dot went in at position 2, behind 里; this one would stand behind a dot, so the
    // text stays as it was.
    ASSERT_TRUE(driver().typeText("•"));
    EXPECT_EQ(write->cardHolderNameTF()->text(), "阿里•") << "a second dot is refused";
    ASSERT_TRUE(driver().typeText("木木"));
    ASSERT_TRUE(driver().tap(write->repaymentBtn()));
    ASSERT_TRUE(runMainUntil([&] { return home()->topViewController() == root; }, 30))
        << driver().describeScreen();
    const auto cards = CreditRepaymentRole::cards(store(), demo().loginName);
    ASSERT_EQ(cards.size(), 3u);
    // The field showed • but the store has ·: the name is changed on its way out, as sentName
    // does.
    EXPECT_EQ(cards[2]["holder"].string(), "阿里·木木");
    EXPECT_EQ(cards[2]["remind_day"].string(), "");
}

TEST_F(AddCardFlowTest, TheSupportedBanksComeHotFirstThenByLetterWithTheirIndex)
{
    // Enough banks under a last letter that the list scrolls.
    for (int i = 0; i < 15; ++i)
        ASSERT_TRUE(store().execute("INSERT INTO repay_banks VALUES(?,?,?,'F','Y','',?)",
            { "Y" + std::to_string(i), "银行Y" + std::to_string(i), "P_Y" + std::to_string(i), 10 + i }));
    auto root = openRepaymentHome();
    ASSERT_TRUE(root);
    ASSERT_TRUE(driver().tap(root->addCardView()));
    auto add = waitForTop<KVCCRAddViewController>();
    ASSERT_TRUE(add);
    ASSERT_TRUE(driver().tapText("支持还款银行列表"));
    std::shared_ptr<KVCCRBankListViewController> banks;
    ASSERT_TRUE(runMainUntil(
        [&] {
            // The list is presented over the tab bar in a navigation controller of its own, so
            // waiting for the top of the home stack would not find it. Casting a null pointer
            // gives null, so an early round just answers false and the wait goes on.
            auto presented = std::dynamic_pointer_cast<platform::ui::NavigationController>(
                delegate_->tabBarVC()->presentedViewController());
            banks = presented
                ? std::dynamic_pointer_cast<KVCCRBankListViewController>(presented->topViewController())
                : nullptr;
            return banks && banks->myTableView() && banks->myTableView()->superview();
        },
        30))
        << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(banks->title(), "银行列表");
    // The letters are not in alphabetical order: Y stands behind Z, at the end, which gives the
    // list enough rows below N to scroll.
    EXPECT_EQ(banks->keyArray(), (std::vector<std::string> { "热门银行", "G", "J", "N", "Z", "Y" }));
    EXPECT_EQ(banks->tableViewBar()->letters(), banks->keyArray());
    ASSERT_EQ(banks->myTableView()->numberOfSections(), 6);
    EXPECT_EQ(banks->myTableView()->numberOfRowsInSection(0), 2) << "工商银行 and 招商银行 are hot";
    EXPECT_EQ(banks->myTableView()->numberOfRowsInSection(4), 2) << "招商银行 and 中国银行 under Z";
    EXPECT_TRUE(driver().findByText("热门银行"));
    EXPECT_TRUE(driver().findAllByText("工商银行").size() >= 2) << "a hot bank shows twice";
    driver().saveScreenshot(outputPath("ccr-banks.png"));

    // The index scrolls its section to the top; an index past the sections is ignored.
    EXPECT_EQ(banks->myTableView()->contentOffset().y, 0);
    // The callback is called directly, as no letter of the bar could give 99. The offset must stay
    // 0 rather than jump to the last section.
    banks->tableViewIndexBar(*banks->tableViewBar(), 99);
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(banks->myTableView()->contentOffset().y, 0);
    // The bar has the same keys as the table has sections, so index 3 is N, after 热门银行, G and J.
    banks->tableViewIndexBar(*banks->tableViewBar(), 3);
    advance(1);
    runMainUntilIdle();
    EXPECT_GT(banks->myTableView()->contentOffset().y, 0) << "the N section scrolled up";
    EXPECT_NEAR(banks->myTableView()->contentOffset().y, banks->myTableView()->rectForSection(3).minY(), 25);

    ASSERT_TRUE(driver().tapText("关闭"));
    advance(1);
    runMainUntilIdle();
    // Closing takes away only what was presented; the add page is still on top of the home stack.
    EXPECT_FALSE(delegate_->tabBarVC()->presentedViewController());
    EXPECT_EQ(home()->topViewController(), add);
}

} // namespace
