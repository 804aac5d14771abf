// The transfer home as a person meets it, over the payees the back end keeps for the demo user: the
// "more" menu's records and help, the recent payees in their own rows, the blue buttons of the transfer
// pages, and the fixed-payee page making room for the keyboard.

#include "Tests/Src/Transfer/CardTransferAppTest.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVCommonLibs/KVShared/Navigation/KVTopNavigationView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextField.h"
#include "Sandbox/Backend/Transfer/BalanceTransferRole.h"
#include "Src/Order/Controller/KVBillManageRootViewController.h"
#include "Src/Transfer/Controller/KVTransferToAccountWriteInfoViewController.h"
#include "Src/Transfer/Model/KVTransferHistoryService.h"
#include "Src/Transfer/Records/TransferToAccountWriteUserInforViewController.h"
#include "Src/Transfer/View/TransferAccountsUITableViewSectionListTableViewCell.h"
#include "Src/Transfer/View/TransferToAccountWriteUserInforTableViewCell.h"
#include "Src/UIWebView/KVWebViewController.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using sandbox::BalanceTransferRole;
using sandbox::CardTransferRole;
using ListCell = TransferAccountsUITableViewSectionListTableViewCell;

// Fixture for the tests that drive the running app. SetUp seeds the back end before a page is
// opened; a test then enters through openHomeWithPayees, moves on by taps, and uses waitTop to
// pick up the page a tap has brought up.
class TransferHomeRoadTest : public cardtransfertest::CardTransferAppTest {
protected:
    // A failed ASSERT in here keeps the test body from running, so the tests can take the seeded
    // transfers as present.
    void SetUp() override
    {
        // The base set-up goes first because the seeding below works through the inherited store()
        // and demo().
        CardTransferAppTest::SetUp();
        // The demo user's transfers as the app host's back end makes them: cards paid and a payee account.
        ASSERT_TRUE(CardTransferRole::seedDemo(
            store(), demo().loginName, BalanceTransferRole::secondDemoAccount().alias));
    }
    // Waits until a page of the given class is on top and returns it, or null when the time runs
    // out. Callers assert on the result and print the screen, so a timeout is reported where the
    // page was expected.
    template <class Page> std::shared_ptr<Page> waitTop(double seconds = 30)
    {
        std::shared_ptr<Page> page;
        runMainUntil(
            [&] {
                // Settling before each look gives a push or pop time to finish, so the page handed
                // back is not caught halfway through a transition.
                settle(1);
                page = top<Page>();
                return page != nullptr;
            },
            seconds);
        return page;
    }
    // The transfer home with the recent payees the back end lists.
    std::shared_ptr<TransferAccountsHomepageViewController> openHomeWithPayees()
    {
        auto home = openTransferHome();
        // EXPECT and a plain return are used because googletest's ASSERT macros need a function
        // returning void. The caller therefore has to check the pointer for null.
        EXPECT_TRUE(home) << driver().describeScreen();
        if (!home)
            return nullptr;
        // The list arrives after the page does. If it stays empty the failure is recorded but the
        // page is still returned, so a test that needs a certain number of rows asserts that
        // itself.
        EXPECT_TRUE(runMainUntil([&] { return !home->recentList().empty(); }, 30))
            << driver().describeScreen();
        settle(2);
        return home;
    }
    // Whether a blue button draws as a rounded rectangle over its whole frame: its corner pixel left
    // clear, its edges and ends filled with the colour of its middle (not a stretched oval, nor a square
    // of another colour behind the picture).
    static ::testing::AssertionResult drawsRoundedEnds(platform::ui::Button& button)
    {
        // The picture is taken at two pixels to the point, so the pixel offsets further down are
        // twice the distance in points.
        auto picture = platform::ui::Renderer::snapshot(button, 2);
        if (!picture)
            return ::testing::AssertionFailure() << "no picture";
        const int w = picture->pixelWidth();
        const int h = picture->pixelHeight();
        // The reference colour comes from the button itself, which lets the same check serve the
        // disabled and the enabled look.
        const auto middle = picture->colorAtPixel(w / 2, h / 2);
        if (middle.alpha() < 0.99)
            return ::testing::AssertionFailure() << "the middle is not filled";
        // A pixel matches when it is practically opaque and each colour component is within 0.02
        // of the middle's, about 5 steps on a 0 to 255 scale. That leaves room for rounding but
        // not for another colour.
        auto same = [&](int x, int y) {
            const auto c = picture->colorAtPixel(x, y);
            return c.alpha() > 0.99 && std::abs(c.red() - middle.red()) < 0.02
                && std::abs(c.green() - middle.green()) < 0.02 && std::abs(c.blue() - middle.blue()) < 0.02;
        };
        // Two opposite corners must be mostly clear, which a square button fails. The points that
        // follow must be filled, which an oval fails. For a button of 292 by 41 points the picture
        // is 584 by 82 pixels, and the filled points are (20,2), (563,79), (1,41), (582,41) and
        // (292,1).
        if (picture->colorAtPixel(0, 0).alpha() > 0.5 || picture->colorAtPixel(w - 1, h - 1).alpha() > 0.5)
            return ::testing::AssertionFailure() << "square corners";
        // 10 points in along the top and bottom edges, at the very ends halfway down, along the top.
        for (const auto& [x, y] : { std::pair { 20, 2 }, std::pair { w - 21, h - 3 }, std::pair { 1, h / 2 },
                 std::pair { w - 2, h / 2 }, std::pair { w / 2, 1 } })
            if (!same(x, y))
                return ::testing::AssertionFailure()
                    << "pixel " << x << "," << y << " of " << w << "x" << h << " is not the button's colour";
        return ::testing::AssertionSuccess();
    }
};

// Opens the menu three times and leaves it a different way each time: by the records, by the help,
// and by a tap elsewhere. Each round starts from the transfer home, so the pages pushed in between
// are popped first.
TEST_F(TransferHomeRoadTest, TheMoreMenuOpensTheCardTransferBillsAndTheHelpCentre)
{
    auto home = openHomeWithPayees();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->pageTitle(), "转账-转账首页-转账首页");
    ASSERT_TRUE(driver().tapText("更多")) << driver().describeScreen();
    settle(1);
    ASSERT_TRUE(home->moreView());
    ASSERT_TRUE(home->moreView()->arrayItem());
    ASSERT_EQ(home->moreView()->arrayItem()->size(), 2u);
    EXPECT_TRUE(driver().findByText("转账记录")) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("帮助中心"));
    ASSERT_TRUE(driver().saveScreenshot(outputPath("transfer-home-more.png")));

    // Counted before the tap, so that a higher count later proves the choice itself sent a list
    // request.
    const auto lists = requestsTo(sandbox::BillListRole::kListPath);
    ASSERT_TRUE(driver().tapText("转账记录")) << driver().describeScreen();
    auto bills = waitTop<KVBillManageRootViewController>();
    ASSERT_TRUE(bills) << driver().describeScreen();
    EXPECT_EQ(bills->currentIndex(), TransferAccountsHomepageViewController::kCardTransferBillKind);
    EXPECT_TRUE(runMainUntil([&] { return requestsTo(sandbox::BillListRole::kListPath) > lists; }, 30));
    settle(2);
    EXPECT_TRUE(driver().findByText("转账到银行卡")) << driver().describeScreen();
    EXPECT_FALSE(driver().findByText("帮助中心")) << "the menu closed with the choice";
    // The demo user's paid card transfers, the latest first, and nothing of another kind.
    std::vector<std::string> holders;
    // The expected names are read from the same store the back end answers from, so the test
    // follows the seed data instead of repeating it.
    for (const auto& order : sandbox::CardManagementRole::cardTransferOrders(store(), demo().loginName))
        holders.push_back(order["card_hold_name"].string());
    // Also guards holders.back() below, which must not be called on an empty vector.
    ASSERT_FALSE(holders.empty());
    ASSERT_TRUE(
        runMainUntil([&] { return driver().findByText("转账到银行卡-" + holders.back()) != nullptr; }, 30))
        << driver().describeScreen();
    // Checked after a card row has appeared; on a list still loading, the absence would prove
    // nothing.
    EXPECT_FALSE(driver().findByText("转账-李小红")) << "an account transfer is no card transfer";
    ASSERT_TRUE(driver().saveScreenshot(outputPath("transfer-home-records.png")));

    homeNavigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(waitTop<TransferAccountsHomepageViewController>());
    settle(2);
    ASSERT_TRUE(driver().tapText("更多")) << driver().describeScreen();
    settle(1);
    ASSERT_TRUE(driver().tapText("帮助中心")) << driver().describeScreen();
    auto help = waitTop<KVWebViewController>();
    ASSERT_TRUE(help) << driver().describeScreen();
    // Comparing the end of the address leaves the host open while fixing the help page and its
    // type.
    EXPECT_TRUE(
        platform::Text::hasSuffix(help->webUrlStr(), "/qavClientApp/html/help/index.html?helpType=7#0"))
        << help->webUrlStr();

    // A tap outside the menu closes it and leaves the page as it was.
    homeNavigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(waitTop<TransferAccountsHomepageViewController>());
    settle(2);
    ASSERT_TRUE(driver().tapText("更多"));
    settle(1);
    // Shows that the menu is open before the outside tap; otherwise its absence afterwards would
    // hold even if it had never appeared.
    ASSERT_TRUE(driver().findByText("转账记录"));
    ASSERT_TRUE(driver().tapAt({ 40, 400 }));
    settle(1);
    EXPECT_FALSE(driver().findByText("转账记录")) << driver().describeScreen();
    // Compares the page object, not just its class, so a fresh transfer home pushed on top would
    // fail here.
    EXPECT_EQ(top<TransferAccountsHomepageViewController>(), home);
}

// Section 1 holds one row per recent payee in the order of recentList(), so a row number doubles
// as an index into the list. Each row is compared with its own record.
TEST_F(TransferHomeRoadTest, RecentPayeesAreDrawnInTheirOwnRowsWithTheBlocksRules)
{
    auto home = openHomeWithPayees();
    ASSERT_TRUE(home);
    const auto& list = home->recentList();
    // Three is the smallest count that gives a first row, a last row and one between them, which
    // the checks on the rules need.
    ASSERT_GE(list.size(), 3u) << "the demo user's cards and its payee account";
    auto table = home->groupTableView();
    ASSERT_EQ(table->numberOfSections(), 2);
    ASSERT_EQ(table->numberOfRowsInSection(1), static_cast<long>(list.size()));
    bool sawAccount = false;
    bool sawCard = false;
    const long last = static_cast<long>(list.size()) - 1;
    for (long row = 0; row <= last; ++row) {
        // The row is brought into view and the main loop run until idle before its cell is asked
        // for, so the cell has been made and filled by then.
        table->scrollToRowAtIndexPath({ row, 1 }, platform::ui::TableViewScrollPosition::Middle, false);
        runMainUntilIdle();
        auto cell = std::dynamic_pointer_cast<ListCell>(table->cellForRowAtIndexPath({ row, 1 }));
        ASSERT_TRUE(cell) << row;
        EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({ row, 1 }).height(), 63) << row;
        // The full-width rule above the first row and under the last; the indented one between rows.
        EXPECT_EQ(cell->upLongLineUIImageView()->isHidden(), row != 0) << row;
        EXPECT_EQ(cell->upShortLineUIImageView()->isHidden(), row == 0) << row;
        EXPECT_EQ(cell->bottomLongLineUIImageView()->isHidden(), row != last) << row;
        const auto& record = *list[static_cast<std::size_t>(row)];
        if (record.isToCard) {
            sawCard = true;
            const auto& card = *record.cardHistoryDTO;
            EXPECT_EQ(cell->userNameLb()->text(), card.cardHoldName) << row;
            // Taking the last four characters relies on the seeded card numbers having at least
            // four; substr would throw on a shorter one.
            EXPECT_EQ(cell->bankNameLb()->text(),
                card.bankName + "  尾号" + card.cardNumberStr.substr(card.cardNumberStr.size() - 4))
                << row;
            // For a card the placeholder is compared, which does not depend on a bank's picture
            // having loaded. The account row below compares the image itself.
            EXPECT_EQ(cell->cellLeftUIImageView()->placeholderImage(),
                platform::gfx::Image::imageNamed(ListCell::kBankPlaceholderImage))
                << row;
        } else {
            sawAccount = true;
            // An account row is expected to be the payee that SetUp seeded, so its name is taken
            // from the same source.
            const auto second = BalanceTransferRole::secondDemoAccount();
            EXPECT_EQ(cell->userNameLb()->text(), second.name) << row;
            EXPECT_EQ(cell->bankNameLb()->text(), "139******11") << row;
            EXPECT_EQ(
                cell->cellLeftUIImageView()->image(), platform::gfx::Image::imageNamed(ListCell::kFaceImage))
                << row;
        }
    }
    // Without these two flags, a list holding just one kind of payee would pass with the other
    // branch never run.
    EXPECT_TRUE(sawAccount);
    EXPECT_TRUE(sawCard);
    // The entry block ends with its 14-point gap.
    EXPECT_DOUBLE_EQ(table->rectForFooterInSection(0).height(), 14);
    table->scrollToRowAtIndexPath({ 0, 0 }, platform::ui::TableViewScrollPosition::Top, false);
    settle(1);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("transfer-home-payees.png")));
}

// Calls the cell's static text helpers on hand-filled records, so it needs no app, back end or
// fixture and can cover values the demo data lacks.
TEST(TransferHomePayeeLines, NamesTailsAndLoginNamesAsTheRowShowsThem)
{
    struct AccountCase {
        const char* name;
        const char* login;
        const char* firstLine;
        const char* secondLine;
    };
    // An 11-digit number keeps its first three and last two digits around six stars, while the
    // 10-digit one comes back unchanged. An empty name and the texts "null" and "(null)" all
    // become "--".
    const AccountCase accounts[] = {
        { "王芳", "13900001111", "王芳", "139******11" },
        { "", "13900001111", "--", "139******11" },
        { "null", "1390000111", "--", "1390000111" },
        { "(null)", "wf@example.com", "--", "wf***@example.com" },
    };
    for (const auto& c : accounts) {
        KVTansferAccountDTO account;
        account.contactName = c.name;
        account.contactUserName = c.login;
        EXPECT_EQ(ListCell::accountNameLine(account), c.firstLine) << c.name;
        if (std::string(c.login).find('@') == std::string::npos) {
            EXPECT_EQ(ListCell::accountLoginLine(account), c.secondLine) << c.login;
        } else {
            // For an e-mail address the test requires just that the line differs from the login
            // name; the exact masked form is not pinned.
            EXPECT_NE(ListCell::accountLoginLine(account), c.login) << "an e-mail address is masked";
        }
    }
    struct CardCase {
        const char* bank;
        const char* number;
        const char* line;
    };
    // A bank name of 13 characters is kept whole and one of 14 is cut to 13 plus "...". The limit
    // counts characters, not bytes, as each of these takes three bytes in UTF-8. The tail is the
    // last four digits, so "12345" gives 2345. "null" and "(null)" count as empty, leaving the two
    // spaces and the label.
    const CardCase cards[] = {
        { "中国建设银行", "6217001234565566", "中国建设银行  尾号5566" },
        { "一二三四五六七八九十一二三", "12345", "一二三四五六七八九十一二三  尾号2345" },
        { "一二三四五六七八九十一二三四", "1234", "一二三四五六七八九十一二三...  尾号1234" },
        { "null", "(null)", "  尾号" },
    };
    for (const auto& c : cards) {
        KVTransferHistoryDTO card;
        card.bankName = c.bank;
        card.cardNumberStr = c.number;
        EXPECT_EQ(ListCell::cardBankLine(card), c.line) << c.bank << " " << c.number;
    }
}

// Draws the confirm button first disabled, then enabled after an account and an amount are
// entered, and last the button of the success page.
TEST_F(TransferHomeRoadTest, TheTransferPagesBlueButtonsKeepRoundCornersInEveryState)
{
    auto home = openHomeWithPayees();
    ASSERT_TRUE(home);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.home.account")))
        << driver().describeScreen();
    auto typed = waitTop<KVTransferToAccountWriteInfoViewController>();
    ASSERT_TRUE(typed) << driver().describeScreen();
    settle(2);
    auto button = std::dynamic_pointer_cast<platform::ui::Button>(driver().findByText("确认转账"));
    ASSERT_TRUE(button) << driver().describeScreen();
    // Asserted before the picture is judged, so the drawing below really is of the disabled state;
    // the enabled one is guarded the same way.
    ASSERT_FALSE(button->isEnabled());
    EXPECT_TRUE(drawsRoundedEnds(*button)) << "disabled";
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.account")));
    ASSERT_TRUE(driver().typeText(BalanceTransferRole::secondDemoAccount().alias));
    // typeText names no field, so the tap before it decides where the text goes. The first tap
    // moves on from the account field; after a longer settle, the second makes sure the amount has
    // the focus before "1" is typed.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.amount")));
    settle(4);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.amount")));
    ASSERT_TRUE(driver().typeText("1"));
    ASSERT_TRUE(driver().tapText("完成"));
    settle(2);
    ASSERT_TRUE(button->isEnabled()) << driver().describeScreen();
    EXPECT_TRUE(drawsRoundedEnds(*button)) << "enabled";
    ASSERT_TRUE(driver().saveScreenshot(outputPath("transfer-blue-button.png")));

    // The success page's "完成".
    auto success = TransferSuccessViewController::create();
    homeNavigation()->pushViewController(success, false);
    settle(2);
    ASSERT_TRUE(success->completeBtn()) << driver().describeScreen();
    EXPECT_TRUE(drawsRoundedEnds(*success->completeBtn())) << "完成";
    // A margin of 14 points on either side of a 320-point width leaves 292 for the button.
    EXPECT_EQ(success->completeBtn()->frame(), platform::gfx::Rect(14, 40, 320 - 28, 41));
    ASSERT_TRUE(driver().saveScreenshot(outputPath("transfer-success-button.png")));
}

// Edits the two fields of the fixed-payee page one after the other and compares the table's
// position with the one worked out from the edited row, then checks that it returns to rest.
TEST_F(TransferHomeRoadTest, TheFixedPayeePageRisesSoTheEditedRowStaysAboveTheKeyboard)
{
    auto home = openHomeWithPayees();
    ASSERT_TRUE(home);
    // Stays at -1 when the list has no account payee, which the assertion after the loop catches.
    // With several, the last one is used. The index also forms the accessibility id of the row to
    // tap.
    long accountRow = -1;
    for (std::size_t i = 0; i < home->recentList().size(); ++i)
        if (!home->recentList()[i]->isToCard)
            accountRow = static_cast<long>(i);
    ASSERT_GE(accountRow, 0) << "the demo user's payee account";
    ASSERT_TRUE(
        driver().tap(driver().findByAccessibilityId("transfer.home.recent." + std::to_string(accountRow))))
        << driver().describeScreen();
    auto page = waitTop<TransferToAccountWriteUserInforViewController>();
    ASSERT_TRUE(page) << driver().describeScreen();
    // The fields are used once the account check has succeeded, so its outcome cannot change the
    // page during the measurements.
    ASSERT_TRUE(runMainUntil([&] { return page->isCheckAccountSuccess(); }, 30)) << driver().describeScreen();
    settle(2);
    auto table = page->writeUserInforUITableView();
    // The resting position, 64 points down, is the base the raised positions are worked out from.
    ASSERT_DOUBLE_EQ(table->frame().origin.y, 64);

    struct Field {
        std::shared_ptr<platform::ui::TextField> field;
        long row;
    };
    const Field fields[] = { { page->inputMoneyCell()->cellUITextField(), 0 },
        { page->inputTakeASentenceCell()->cellUITextField(), 1 } };
    // The second field is tapped while the table is still raised for the first. The expected
    // position is reckoned from the resting 64 each time, so shifts that added up would fail.
    for (const auto& f : fields) {
        ASSERT_TRUE(driver().tap(f.field)) << driver().describeScreen();
        settle(2);
        ASSERT_TRUE(f.field->isFirstResponder());
        const auto keyboard = platform::ui::Keyboard::shared().frame();
        // A keyboard without height would make the comparison with its top edge meaningless.
        ASSERT_GT(keyboard.height(), 0);
        const double rowBottom = table->rectForRowAtIndexPath({ f.row, 1 }).maxY();
        // The table has to rise just when the row ends below 145 in the table's own coordinates. A
        // row ending at 200, for example, puts the table at 64 + 145 - 200 = 9, and so the row's
        // bottom at 209, level with 64 + 145.
        ASSERT_GT(rowBottom, 145);
        EXPECT_DOUBLE_EQ(table->frame().origin.y, 64 + 145 - rowBottom) << f.row;
        // The row being edited, field and all, is in view above the keyboard and below the bar.
        const auto shown = f.field->convertRectToView(f.field->bounds(), nullptr);
        // Converting to a null view gives window coordinates, so the raised table is already
        // accounted for when the field is compared with the keyboard and the bar.
        EXPECT_LE(shown.maxY(), keyboard.minY()) << f.row;
        EXPECT_GE(shown.minY(), 64) << f.row;
        ASSERT_TRUE(
            driver().saveScreenshot(outputPath("fixed-payee-keyboard-" + std::to_string(f.row) + ".png")));
    }
    // Ending the editing puts the table back under the bar.
    page->view()->endEditing(true);
    // The move back is given time to finish before the position is read.
    settle(2);
    EXPECT_DOUBLE_EQ(table->frame().origin.y, 64);
}

} // namespace
