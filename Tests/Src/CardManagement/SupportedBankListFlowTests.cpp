// The supported-bank list as a user opens it from the card number page ("更多"): debit banks only while
// a withdrawal card is added, credit and debit banks behind the switch from the bank-card page, the
// banks grouped by the letters of the sandbox's card-BIN table.

#include "Tests/Src/CardManagement/CardTestSupport.h"

#include "KVCommonLibs/KVShared/Navigation/KVSegmentView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Src/CardManagement/Controller/KVNewBankManageRootViewController.h"
#include "Src/CardManagement/Controller/OpenFastBankListViewController.h"
#include "Src/CardManagement/Controller/OpenFastInputCardNumberViewController.h"
#include "Src/CardManagement/View/KVOCRNewGuideView.h"
#include "Src/CardManagement/View/OpenFastBankListCell.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/More/Help/HelpCenterWebViewController.h"
#include "Src/RealName/Model/RealNameSettings.h"
#include "Sandbox/Backend/Feedback/FeedbackRole.h"

#include "Platform/UI/TableViewIndex.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::CardManagementRole;

// Walks to the bank list through the app's own pages and compares the request sent, the rows built
// and the section jumps. openList() brings a test from the card number page to a filled list, and
// shownRows() flattens that list into strings that can be compared in one go. Per-kind data sits
// in two slots, 0 for credit and 1 for debit, and segmentIndex() uses the same numbers. The page
// remembers the last section found for a letter, so the jump checks depend on the order of the
// calls before them. The parsing test at the end needs no app and feeds replies straight to the
// controller.
class SupportedBankListFlowTest : public cardtest::CardAppTest {
protected:
    // Failures are recorded with EXPECT and answered with null, because gtest's ASSERT macros
    // cannot be used in a function that returns a value. Callers must assert the result before
    // they use it.
    std::shared_ptr<OpenFastBankListViewController> openList(
        const std::shared_ptr<OpenFastInputCardNumberViewController>& numberPage)
    {
        // The recognition guide comes on the first visit only.
        if (numberPage->ocrnewGuideView() && !numberPage->ocrnewGuideView()->isHidden()) {
            EXPECT_TRUE(driver().tap(numberPage->ocrnewGuideView()->button())) << driver().describeScreen();
        }
        // Lets the work queued by the guide's tap finish before the list button is tapped.
        runMainUntilIdle();
        EXPECT_TRUE(driver().tap(numberPage->bankListButton())) << driver().describeScreen();
        auto list = waitForTop<OpenFastBankListViewController>();
        EXPECT_TRUE(list) << driver().describeScreen();
        if (!list)
            return nullptr;
        // The page is on top before its reply is in, so the wait goes by the data. It watches the
        // debit slot because both entrances ask for debit banks; in the withdrawal flow the credit
        // slot stays empty and a wait on it would run out.
        EXPECT_TRUE(runMainUntil(
            [&] {
                settleOnce();
                return !list->myCardArrAllKey()[1].empty();
            },
            30))
            << driver().describeScreen();
        settle();
        return list;
    }
    // The shown rows as "key:bank name|limit line".
    std::vector<std::string> shownRows(OpenFastBankListViewController& list)
    {
        std::vector<std::string> rows;
        auto table = list.myTableView();
        for (long section = 0; section < table->numberOfSections(); ++section)
            for (long row = 0; row < table->numberOfRowsInSection(section); ++row) {
                // The cell is asked of the controller, not taken from what the table has on
                // screen, so rows scrolled out of view are listed too. IndexPath takes the row
                // first, then the section.
                auto cell = std::dynamic_pointer_cast<OpenFastBankListCell>(
                    list.cellForRowAtIndexPath(*table, platform::ui::IndexPath(row, section)));
                // A cell of another class fails the test and is left out, so the loop goes on and
                // the comparison still shows the remaining rows.
                EXPECT_TRUE(cell);
                if (cell)
                    rows.push_back(list.titleForHeaderInSection(*table, section).value_or("?") + ":"
                        + cell->bankNameCnLabel()->text() + "|" + cell->limitAmountLabel()->text());
            }
        return rows;
    }
};

// Enters through the withdrawal page, where the list has a single kind. The request's filter, the
// segment titles and the empty credit slot are checked separately, so a failure tells whether
// asking or showing went wrong.
TEST_F(SupportedBankListFlowTest, AWithdrawalCardListsOnlyDebitBanksByLetter)
{
    // Without a withdrawal card the page offers "添加银行卡".
    ASSERT_TRUE(store().execute("DELETE FROM withdraw_cards WHERE alias = ?", { demo().loginName }));
    auto withdrawal = openWithdrawal();
    ASSERT_TRUE(withdrawal);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("takecash.addCard")))
        << driver().describeScreen();
    auto numberPage = waitForTop<OpenFastInputCardNumberViewController>();
    ASSERT_TRUE(numberPage) << driver().describeScreen();
    // The number page may still be at work when it reaches the top; openList() looks for its guide
    // once and does not wait for it.
    settle();
    auto list = openList(numberPage);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isDepositCard());
    EXPECT_EQ(list->title(), "银行列表");
    EXPECT_EQ(lastQuickPayFields("querySignableRcsInfoList")["payTypeCode"].string(), "DEBIT_QUICKPAYMENT");
    EXPECT_EQ(list->segmentView()->titles(), std::vector<std::string>({ "储蓄卡" }));
    // The index names the kind, not the position of the title: "储蓄卡" is the sole segment here, at
    // position 0, and the index is still 1.
    EXPECT_EQ(list->segmentIndex(), 1);
    EXPECT_TRUE(list->myCardArrAllKey()[0].empty()) << "no credit banks were asked for";
    // Both limits give the line; a bank with one limit only gets an empty line.
    EXPECT_EQ(shownRows(*list),
        std::vector<std::string>({ "G:中国工商银行|5000元/笔，20000元/日",
            "J:中国建设银行|50000元/笔，50000元/日", "Z:中国银行|" }));
    // The strip has all 26 letters although only G, J and Z have a group, so a touch can land on a
    // letter without banks.
    EXPECT_EQ(list->myTableView()->sectionIndexTitles().size(), 26u);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("supported-banks-debit.png")));

    // Tapping a bank selects nothing and stays on the list.
    ASSERT_TRUE(driver().selectRow(list->myTableView(), platform::ui::IndexPath(0, 1)));
    // A page pushed by the tap would need the main queue to run first; checked at once, the top
    // page could still be the list for the wrong reason.
    runMainUntilIdle();
    EXPECT_EQ(navigation_->topViewController(), list);
    // The row's highlight must be gone as well, not just the navigation unchanged.
    EXPECT_FALSE(list->myTableView()->indexPathForSelectedRow());
}

// Goes only as far as the number page and takes its help entry. The address shows which page was
// asked for; the title, read from the web view, shows that the document was really loaded.
TEST_F(SupportedBankListFlowTest, TheHelpButtonOpensTheCardHelpOfTheStaticHost)
{
    // The help pages are the feedback role's documents.
    sandbox::FeedbackRole::install(apptest::appServer(), apptest::appEnvelope());
    ASSERT_TRUE(store().execute("DELETE FROM withdraw_cards WHERE alias = ?", { demo().loginName }));
    ASSERT_TRUE(openWithdrawal());
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("takecash.addCard")))
        << driver().describeScreen();
    auto numberPage = waitForTop<OpenFastInputCardNumberViewController>();
    ASSERT_TRUE(numberPage) << driver().describeScreen();
    settle();
    // The recognition guide comes on the first visit only.
    if (numberPage->ocrnewGuideView() && !numberPage->ocrnewGuideView()->isHidden()) {
        // The same step as in openList(), but a test body returns void, so ASSERT can stop the
        // test here.
        ASSERT_TRUE(driver().tap(numberPage->ocrnewGuideView()->button())) << driver().describeScreen();
    }
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapText("帮助中心")) << driver().describeScreen();
    // The settings' help page, made by its class name with the card help's address.
    auto help = waitForTop<HelpCenterWebViewController>();
    ASSERT_TRUE(help) << driver().describeScreen();
    // Compares the name in the page registry with the class's own constant, since the page is made
    // by name and a mismatch would break that lookup.
    EXPECT_EQ(KVPageClassRegistry::classNameOf(*help), HelpCenterWebViewController::kClassName);
    EXPECT_EQ(
        help->address(), RealNameSettings::staticResourceBaseURL() + "/html/help/index.html?helpType=12#2");
    // The environment's static host serves it: the page shows the help, not an empty view.
    ASSERT_TRUE(runMainUntil([&] { return help->webView() && help->webView()->title() == "帮助中心"; }, 10))
        << help->address() << driver().describeScreen();
}

// Enters through the bank-card page, where both kinds are listed, then follows the remembered
// section through letters, touches and the switch between the kinds. The steps build on each other
// and cannot be reordered freely.
TEST_F(SupportedBankListFlowTest, TheBankCardPageSwitchesBetweenCreditAndDebitBanks)
{
    // Credit banks filed under C, A and B come after the seeded ones in the table.
    const std::vector<std::pair<std::string, std::string>> extra
        = { { "C", "中信银行" }, { "A", "澳门国际银行" }, { "B", "北京银行" } };
    // The banks go in as C, A, B and are expected as A, B, C, so the order shown must come from
    // sorting the letters and not from the table.
    for (std::size_t i = 0; i < extra.size(); ++i) {
        CardManagementRole::CardBin bin;
        // Gives 520000, 520001 and 520002, so the three entries have distinct prefixes.
        bin.bin = "52000" + std::to_string(i);
        bin.bankName = extra[i].second;
        bin.bankCode = "X" + extra[i].first;
        // This type puts the banks among the credit groups; they are expected under "信用卡" and must
        // be absent after the switch to "储蓄卡".
        bin.cardType = "2";
        bin.firstLetter = extra[i].first;
        bin.transactionLimit = "3000";
        bin.dayLimit = "9000";
        ASSERT_TRUE(CardManagementRole::addCardBin(store(), bin));
    }
    launchApp();
    navigation_ = homeNavigation();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("home.bankCard"))) << driver().describeScreen();
    // The tap came from a user who is not signed in, so the login page stands between the home
    // page and the bank-card page.
    signInThroughLoginPage();
    auto bankPage = waitForTop<KVNewBankManageRootViewController>(60);
    ASSERT_TRUE(bankPage) << driver().describeScreen();
    settle();
    ASSERT_TRUE(tapAddCardRow(bankPage)) << driver().describeScreen();
    auto numberPage = waitForTop<OpenFastInputCardNumberViewController>();
    ASSERT_TRUE(numberPage);
    settle();
    auto list = openList(numberPage);
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->isDepositCard());
    // One reply carries both kinds, and parseBankListInfo() reads the two lists from it. That is
    // why openList()'s wait on the debit slot is enough for the credit rows too.
    EXPECT_EQ(lastQuickPayFields("querySignableRcsInfoList")["payTypeCode"].string(), "ALL");
    EXPECT_EQ(list->segmentView()->titles(), std::vector<std::string>({ "信用卡", "储蓄卡" }));
    EXPECT_EQ(list->segmentIndex(), 0) << "the credit banks first";
    EXPECT_EQ(shownRows(*list),
        std::vector<std::string>({ "A:澳门国际银行|3000元/笔，9000元/日", "B:北京银行|3000元/笔，9000元/日",
            "C:中信银行|3000元/笔，9000元/日", "Z:招商银行|20000元/笔，100000元/日" }));
    ASSERT_TRUE(driver().saveScreenshot(outputPath("supported-banks-credit.png")));

    // A letter without a group keeps the last found section, also after the switch.
    auto& table = *list->myTableView();
    // The groups are A=0, B=1, C=2, Z=3. Q comes before any hit and gives the initial 0, C stores
    // 2, D has no group and repeats 2, Z stores 3. Another order would need other numbers.
    const std::vector<std::pair<std::string, long>> jumps
        = { { "Q", 0 }, { "C", 2 }, { "D", 2 }, { "Z", 3 } };
    // The index argument is 0 for every letter, so the differing answers can come only from the
    // title and the remembered section.
    for (const auto& [letter, section] : jumps)
        EXPECT_EQ(list->sectionForSectionIndexTitle(table, letter, 0), section) << letter;
    // The same through the strip at the table's right edge, as a finger touches its letters.
    auto strip = table.sectionIndexView();
    ASSERT_TRUE(strip) << "the A-Z strip";
    auto touchLetter = [&](char letter) {
        // Position in the strip, C being 2 and Z being 25; this relies on the strip listing A to Z
        // without gaps.
        const long index = letter - 'A';
        // The letter's centre is known in the strip's own coordinates and has to be converted
        // before the driver can tap there.
        ASSERT_TRUE(driver().tapAt(strip->convertPointToView(strip->centerOfTitle(index), nullptr)))
            << driver().describeScreen();
        runMainUntilIdle();
    };
    touchLetter('C');
    // D has no group, so asking for it reads the remembered section without changing it. The
    // section was 3 after the jumps above, so 2 can only come from the touch; asking for C itself
    // would find the group anew and prove nothing.
    EXPECT_EQ(list->sectionForSectionIndexTitle(table, "D", 0), 2) << "the touch found C's group";
    touchLetter('Z');
    EXPECT_EQ(list->sectionForSectionIndexTitle(table, "Q", 0), 3) << "the touch found Z's group";

    ASSERT_TRUE(driver().tapText("储蓄卡")) << driver().describeScreen();
    runMainUntilIdle();
    EXPECT_EQ(list->segmentIndex(), 1);
    EXPECT_EQ(shownRows(*list),
        std::vector<std::string>({ "G:中国工商银行|5000元/笔，20000元/日",
            "J:中国建设银行|50000元/笔，50000元/日", "Z:中国银行|" }));
    // The stored section (3) is past the three debit groups: the answer stays inside them.
    EXPECT_EQ(list->sectionForSectionIndexTitle(table, "Q", 0), 2);
    // A letter that has a group is found by the debit list's own order, G=0, J=1, Z=2, whatever
    // section was remembered before.
    EXPECT_EQ(list->sectionForSectionIndexTitle(table, "J", 0), 1);
    ASSERT_TRUE(driver().tapText("信用卡"));
    runMainUntilIdle();
    EXPECT_EQ(list->segmentIndex(), 0);
    // The four credit groups are back, so showing the debit banks did not overwrite them.
    EXPECT_EQ(table.numberOfSections(), 4);
}

// Calls the parser and the limit text directly, with replies of a shape the sandbox flows above do
// not produce.
TEST(SupportedBankListParsing, RepliesWithoutMapsGiveEmptyKindsAndNumericKeysSortByValue)
{
    auto list = OpenFastBankListViewController::create();
    const Value bank = Value::dictionary({ { "bankNameCn", "甲" } });
    // The credit list is a string where a map is expected and must count as no banks. The debit
    // keys are chosen so that text order and number order differ: as text "10" sorts before "9"
    // and "A10" before "A2".
    list->parseBankListInfo(Value::dictionary({ { "creditRcsInfoList", "none" },
        { "debitRcsInfoList",
            Value::dictionary({ { "10", Value::array({ bank }) }, { "9", Value::array({ bank, bank }) },
                { "A2", Value::array() }, { "A10", Value::array() } }) } }));
    EXPECT_TRUE(list->myCardArrAllKey()[0].empty());
    EXPECT_TRUE(list->myCardArr()[0].empty());
    EXPECT_EQ(list->myCardArrAllKey()[1], std::vector<std::string>({ "9", "10", "A2", "A10" }));
    // Keys with an empty array keep their group, hence four. The check is fatal because the next
    // lines index into the result.
    ASSERT_EQ(list->myCardArr()[1].size(), 4u);
    // The groups must move with their keys: "9" holds two banks and now comes first, "10" holds
    // one and comes second.
    EXPECT_EQ(list->myCardArr()[1][0].size(), 2u);
    EXPECT_EQ(list->myCardArr()[1][1].size(), 1u);

    // The line needs both limits. A missing one, an empty one or the literal text "(null)" each
    // give an empty line, even when the other limit is present.
    const std::vector<std::pair<Value, std::string>> limits = {
        { Value::dictionary({ { "transactionLimit", "100" }, { "dayLimit", "500" } }), "100元/笔，500元/日" },
        { Value::dictionary({ { "transactionLimit", "100" } }), "" },
        { Value::dictionary({ { "transactionLimit", "(null)" }, { "dayLimit", "500" } }), "" },
        { Value::dictionary({ { "transactionLimit", "" }, { "dayLimit", "500" } }), "" },
    };
    for (const auto& [entry, text] : limits)
        EXPECT_EQ(OpenFastBankListViewController::limitText(entry), text) << entry.toJSON();
}

} // namespace
