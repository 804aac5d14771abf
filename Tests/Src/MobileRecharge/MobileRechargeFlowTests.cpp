// The top-up page reached from the home grid as a user reaches it, against the sandbox over HTTPS on
// the manual clock: the history number priced at open, a mistyped contact number corrected or kept,
// the offer, the order, the cashier and the success page; the sandbox's balance, history, bills and
// the credited number afterwards.

#include "Tests/Src/CreditCardRepayment/RepaymentTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"
#include "Tests/Src/RegisterAndRealName/RegisterFlowSupport.h"

#include "Platform/Device/AddressBook.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/PatternTextField.h"
#include "Platform/UI/SegmentedControl.h"
#include "Platform/UI/WebView/WebView.h"
#include "Sandbox/Backend/Bills/BillListRole.h"
#include "Sandbox/Backend/MobileRecharge/MobileRechargeRole.h"
#include "Src/MobileRecharge/Controller/ChongZhiSuccessViewController.h"
#include "Src/MobileRecharge/Controller/PLMMobileRechargeViewController.h"
#include "Src/MobileRecharge/Controller/PLMPhoneAddressBookViewController.h"
#include "Src/Order/Controller/KVBillManageRootViewController.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Src/UIWebView/KVWebViewController.h"
#include "Platform/UI/SearchBar.h"
#include "Platform/UI/TableView.h"
#include "Src/MobileRecharge/Model/PLMMobilQueryNumPriceInfoDTO.h"
#include "Src/MobileRecharge/Model/PLMParDTO.h"
#include "Src/MobileRecharge/View/PLMMobileRechargeViews.h"
#include "Src/MobileRecharge/View/PLMNumberEntryViews.h"
#include "Src/HomePage/View/FunctionNoticeView.h"

namespace {

using platform::Value;
using platform::device::AddressBook;
using platform::device::AddressBookPerson;
using sandbox::HostRole;
using sandbox::MobileRechargeRole;
using sandbox::PaymentCashier;

// Puts the top-up sandbox and two contacts on top of the repayment fixture. The tests compare
// three independent views: what the page holds, what requests the server received, and what the
// sandbox store kept. A page that merely shows the right thing without sending or storing it
// therefore fails.
class MobileRechargeFlowTest : public repaytest::RepaymentAppTest {
protected:
    void SetUp() override
    {
        RepaymentAppTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so this one has to
        // stop by itself before it uses a server or a store that may not be ready.
        if (HasFatalFailure())
            return;
        // The role answers pricing, ordering and history, so it goes in before any test launches
        // the app; the demo data is then seeded for the same login that signs in later.
        MobileRechargeRole::install(apptest::appServer(), apptest::appEnvelope());
        ASSERT_TRUE(MobileRechargeRole::seedDemo(store(), demo().loginName));
        // The address book is static and shared by the tests of the process, so it is emptied
        // before it is filled.
        AddressBook::reset();
        AddressBookPerson lei;
        lei.lastName = "李";
        lei.firstName = "雷";
        // Written with country code and dashes on purpose: the page has to reduce it to
        // 13800138222 before it can match or price it. The tests type 13800138223, one digit away,
        // to bring up the near-miss prompt.
        lei.phones = { "+86 138-0013-8222" };
        AddressBookPerson mei;
        mei.lastName = "韩";
        mei.firstName = "梅梅";
        // Far from the 138 numbers, so typing it in full is an exact contact match and raises no
        // prompt.
        mei.phones = { "13900001234" };
        AddressBook::setPeople({ lei, mei });
        // The user allowed the contacts on an earlier visit.
        AddressBook::setAuthorizationStatus(AddressBook::AuthorizationStatus::Authorized);
    }
    void TearDown() override
    {
        // Clears the contacts and the permission before the base fixture goes down, so that a test
        // which denied access does not leave the denial to the next one.
        AddressBook::reset();
        RepaymentAppTest::TearDown();
    }

    // From the home grid's "手机充值" through the sign-in to the page with its history number priced.
    std::shared_ptr<PLMMobileRechargeViewController> openTopUp()
    {
        // The function returns a value, so it can only use EXPECT, which lets it run on after a
        // failure. A null result tells the caller that the page was not reached, and the tests
        // assert on it first.
        launchApp();
        EXPECT_TRUE(tapHomeTile("手机充值"));
        signInThroughLoginPage();
        std::shared_ptr<PLMMobileRechargeViewController> page;
        EXPECT_TRUE(runMainUntil(
            [&] {
                // The cast stays null while another controller is on top, so the assignment serves
                // as the condition and leaves the page in the variable once it is there.
                return static_cast<bool>(page = std::dynamic_pointer_cast<PLMMobileRechargeViewController>(
                                             home()->topViewController()));
            },
            30))
            << driver().describeScreen();
        if (!page)
            return nullptr;
        // Two separate pieces of work have to end: the pricing of the history number and the
        // reading of the contacts. Without the second, names in the tip and the near-miss check
        // would depend on timing.
        EXPECT_TRUE(runMainUntil([&] { return !page->lastPhoneNum().empty() && page->contactsRead(); }, 30));
        advance(1);
        runMainUntilIdle();
        // The first visit of this version lays the guide over the page; a touch takes it away for good.
        auto guide = driver().findByAccessibilityId("mobileRecharge.guide");
        EXPECT_TRUE(guide) << driver().describeScreen();
        // The flag is already down while the guide is still on the screen, so showing it is what
        // uses it up, not the touch. A missing value reads as true and fails the check.
        EXPECT_FALSE(Config::currentConfig().isShowMobileRechargeNewGuide().value_or(true));
        if (guide) {
            // tapAt gives back the view that took the touch. Comparing it with the guide proves
            // that the overlay caught it and that nothing on the page beneath was pressed.
            EXPECT_TRUE(driver().tapAt({ 160, 400 }) == guide);
            runMainUntilIdle();
            EXPECT_FALSE(driver().findByAccessibilityId("mobileRecharge.guide"));
        }
        return page;
    }
    // Reads the price queries from the server's record of received requests, with the envelope
    // opened, in order of arrival. The list grows through a test, so callers compare its size with
    // an earlier one. A request that cannot be opened still counts, as an empty value.
    std::vector<Value> priceQueries()
    {
        std::vector<Value> fields;
        for (const auto& request :
            apptest::appServer().receivedRequests(HostRole::BackEnd, MobileRechargeRole::kPriceQueryPath))
            if (request.field("service") == "mobile_query_num_price_info")
                fields.push_back(apptest::appEnvelope().openData(request).value_or(Value()));
        return fields;
    }
    // The same reading for the create-order path, without a filter: an order counts as soon as it
    // is requested, whether it is paid, cancelled or left open.
    std::vector<Value> orderRequests()
    {
        std::vector<Value> fields;
        for (const auto& request :
            apptest::appServer().receivedRequests(HostRole::BackEnd, MobileRechargeRole::kCreateOrderPath))
            fields.push_back(apptest::appEnvelope().openData(request).value_or(Value()));
        return fields;
    }
    // The grid's cell of the offer with that face value.
    std::shared_ptr<PLMParCollectionViewCell> offerCell(
        const std::shared_ptr<PLMMobileRechargeViewController>& page, const std::string& face)
    {
        // The item index is also the index of the offer, as the grid has one section. Face values
        // are strings in fen, so "5000" finds the 50 yuan offer. The result is null without such
        // an offer, and also when the grid has no cell for it at the moment.
        for (long i = 0; i < page->getNumberOfItemsInSection(); ++i)
            if (page->getPLMParDTOWithIndex(i)->facePrice == face)
                return std::dynamic_pointer_cast<PLMParCollectionViewCell>(
                    page->collectionView()->cellForItemAtIndexPath(
                        platform::ui::IndexPath::indexPathForItem(i, 0)));
        return nullptr;
    }
    // Types one character at a time and lets the page settle after each, so that spacing,
    // drop-down and near-miss check run per key as for a user. The text goes to the field that has
    // the focus, so the caller taps the field first. Stops with false at the first character the
    // driver could not type.
    bool typeNumber(const std::shared_ptr<PLMMobileRechargeViewController>& page, const std::string& digits)
    {
        for (char c : digits) {
            if (!driver().typeText(std::string(1, c)))
                return false;
            runMainUntilIdle();
        }
        (void)page;
        return true;
    }
};

// Follows one credit purchase from the prefilled number to the sandbox's books. The order matters:
// the counts of price queries in between build on each other, from one at open to two after the
// number is kept.
TEST_F(MobileRechargeFlowTest, ACorrectedGuessIsKeptThePackIsPaidInTheCashierAndTheSandboxCreditsTheNumber)
{
    auto page = openTopUp();
    ASSERT_TRUE(page);
    auto field = page->inputPhoneNumberView()->phoneNumber();
    // The first history number is filled and priced, its remark and place as the tip.
    EXPECT_EQ(field->text(), "138 0013 8000");
    EXPECT_EQ(page->inputPhoneNumberView()->phoneTip()->text(), "我的号码[江苏移动]");
    EXPECT_TRUE(driver().findByText("我的号码[江苏移动]")) << driver().describeScreen();
    auto queries = priceQueries();
    // Opening the page costs exactly one query. The later counts start from this one.
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0]["mobileNum"].string(), "13800138000");
    // Credit is asked with "0" and data with "3". Orders use another pair, "0" for credit and "1"
    // for data.
    EXPECT_EQ(queries[0]["businessType"].string(), "0");
    EXPECT_EQ(page->mobilQueryNumPriceInfoDTO().facePrice, "10000") << "the in-stock 100 yuan is preselected";
    EXPECT_EQ(page->mobileInfoDic().at("13800138222"), "李雷") << "the +86 number as 11 digits";

    // Tapping into the full history number empties it and opens the whole history.
    ASSERT_TRUE(driver().tap(field));
    runMainUntilIdle();
    // The text has to be gone before typing starts, as digits added to a full number would be
    // refused.
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(page->isDropDownShown());
    EXPECT_EQ(page->phonenumArr(), (std::vector<std::string> { "13800138000", "13800138111" }));
    EXPECT_TRUE(driver().findByText("妈妈")) << "each row with its own remark";

    // One digit off 李雷's number: the prompt, and nothing priced until the user chooses.
    ASSERT_TRUE(typeNumber(page, "13800138223"));
    EXPECT_EQ(field->text(), "138 0013 8223");
    // The prompt view can outlive its time on the screen, so having a superview is what tells that
    // it shows; the pointer alone does not.
    ASSERT_TRUE(
        runMainUntil([&] { return page->fuzzyMatchView() && page->fuzzyMatchView()->superview(); }, 10))
        << driver().describeScreen();
    EXPECT_EQ(page->fuzzyMatchView()->items().size(), 1u);
    EXPECT_EQ(page->fuzzyMatchView()->frame().size.height, 150);
    EXPECT_TRUE(driver().findByText(PLMPhonerFuzzyMatchView::kPrompt));
    EXPECT_TRUE(driver().saveScreenshot(outputPath("mobile-recharge-near-miss.png")));
    EXPECT_TRUE(driver().findByText("李雷"));
    EXPECT_FALSE(page->isDropDownShown());
    // Still the query from the opening: a number waiting for the user's choice is not priced.
    EXPECT_EQ(priceQueries().size(), 1u);
    // Keeps the number as typed, and only this choice releases its price query.
    ASSERT_TRUE(driver().tapText("不更换")) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([&] { return priceQueries().size() == 2; }, 10));
    EXPECT_EQ(priceQueries()[1]["mobileNum"].string(), "13800138223");
    // The request reaching the server and the page taking in the answer are two moments. The tip
    // and the offers may be read only after the second, which lastPhoneNum marks.
    ASSERT_TRUE(runMainUntil([&] { return page->lastPhoneNum() == "138 0013 8223"; }, 10));
    EXPECT_FALSE(page->fuzzyMatchView()->superview());
    // The kept number belongs to nobody in the address book, so the tip says so in place of a
    // name; 李雷's name must not stick to it.
    EXPECT_EQ(page->inputPhoneNumberView()->phoneTip()->text(), "非通讯录号码[江苏移动]");

    // "50元", then the credit button: one order of 5000 fen for the kept number.
    auto fifty = offerCell(page, "5000");
    ASSERT_TRUE(fifty) << driver().describeScreen();
    ASSERT_TRUE(driver().tap(fifty));
    runMainUntilIdle();
    EXPECT_EQ(page->mobilQueryNumPriceInfoDTO().facePrice, "5000");
    EXPECT_EQ(priceQueries().size(), 2u) << "the cached offers answer the tap";
    // Fetched again because the tap can reload the grid, and the cell held from before may then no
    // longer be the one that shows this offer.
    fifty = offerCell(page, "5000");
    ASSERT_TRUE(fifty);
    EXPECT_EQ(fifty->tipLabel()->text(), "优惠价49.80元");
    EXPECT_FALSE(fifty->selectedImag()->isHidden()) << "the tapped offer is marked";
    EXPECT_TRUE(offerCell(page, "10000")->selectedImag()->isHidden()) << "the preselection gave way";
    EXPECT_TRUE(driver().saveScreenshot(outputPath("mobile-recharge-offers.png")));
    // Both figures are taken before the order, so the checks at the end measure this purchase
    // alone and do not depend on what the demo account starts with.
    const long long balanceBefore = PaymentCashier::balanceFen(store(), demo().loginName);
    const auto billsBefore = PaymentCashier::bills(store(), demo().loginName).size();
    ASSERT_TRUE(driver().tap(page->rechargeFooterView()->rechargeBtn()));
    // The condition looks at the order in the sandbox store, "01" being paid, and not at the
    // screen. The empty check comes first because back() needs at least one order.
    payInCashier([&] {
        const auto orders = MobileRechargeRole::orders(store(), demo().loginName);
        return !orders.empty() && orders.back()["status"].string() == "01";
    });
    const auto orders = orderRequests();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]["businessType"].string(), "0");
    // The order carries the face value, not the price: 5000 goes out for the offer that costs
    // 4980.
    EXPECT_EQ(orders[0]["amount"].string(), "5000");
    EXPECT_EQ(orders[0]["mobileNum"].string(), "13800138223");

    // The success page of the static host, without a way back but "完成".
    std::shared_ptr<ChongZhiSuccessViewController> success;
    ASSERT_TRUE(runMainUntil(
        [&] {
            return static_cast<bool>(success
                = std::dynamic_pointer_cast<ChongZhiSuccessViewController>(home()->topViewController()));
        },
        30))
        << driver().describeScreen();
    // The address is made of the base, a fixed path and the page's current order number, so it
    // also shows that the page kept the number of the order just paid.
    EXPECT_EQ(success->webUrlStr(),
        PLMMobileRechargeViewController::successBaseURL()
            + "sffs/phone/success.htm?orderNo=" + page->orderNo());
    ASSERT_TRUE(runMainUntil(
        [&] {
            // The controller is on top before its web page has loaded, hence a second wait. The
            // phone number in the text shows that the host found this very order.
            auto web = driver().findByClass<platform::ui::WebView>();
            return web && web->bodyText().find("充值成功") != std::string::npos
                && web->bodyText().find("13800138223") != std::string::npos;
        },
        30))
        << driver().describeScreen();
    EXPECT_TRUE(success->navigationItem()->hidesBackButton());
    ASSERT_TRUE(success->doneButton());
    ASSERT_TRUE(driver().tap(success->doneButton()));
    // The clock moves only by hand, so the way back to the page needs this second to finish.
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(home()->topViewController(), page);

    // What the sandbox kept: the price debited, the number credited and first in the history, a bill.
    EXPECT_EQ(PaymentCashier::balanceFen(store(), demo().loginName), balanceBefore - 4980);
    // Price and credit differ: the 50 yuan offer at 49.80 takes 4980 fen from the balance and
    // gives the number 5000.
    EXPECT_EQ(MobileRechargeRole::number(store(), "13800138223")["credit_fen"].integerValue(), 5000);
    const auto history = MobileRechargeRole::history(store(), demo().loginName);
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history[0]["mobile_no"].string(), "13800138223");
    const auto bills = PaymentCashier::bills(store(), demo().loginName);
    // Compared with the earlier count, as the account may have bills of its own; the new one is
    // the last in the list.
    ASSERT_EQ(bills.size(), billsBefore + 1);
    EXPECT_EQ(bills.back()["kind"].string(), MobileRechargeRole::kOrderKind);
    EXPECT_EQ(bills.back()["amount_fen"].integerValue(), 4980);
}

// Covers the cache between the two segments, the purchase of a data pack, and a buy button pressed
// while the number in the field has no price yet.
TEST_F(MobileRechargeFlowTest, TheDataSegmentPricesPacksAndABuyOrdersTheNationalPack)
{
    auto page = openTopUp();
    ASSERT_TRUE(page);
    // The data segment prices the same number with "3"; back to credit, the cache answers.
    page->segmentedControl()->setSelectedSegmentIndex(1);
    // Choosing a segment in code does not raise the event that a finger would, so the test sends
    // it; without it the page would not switch.
    page->segmentedControl()->sendActionsForControlEvents(platform::ui::ControlEventValueChanged);
    ASSERT_TRUE(runMainUntil([&] { return priceQueries().size() == 2; }, 10));
    EXPECT_EQ(priceQueries()[1]["businessType"].string(), "3");
    // Zero or more is the index of the chosen pack. The answer sets it after the request has been
    // received, so the count of queries alone would be too early.
    ASSERT_TRUE(runMainUntil([&] { return page->lastFlowSelectedItem() >= 0; }, 10));
    runMainUntilIdle();
    // A pack's face value is its megabytes here, not fen: the order for "100" below credits 100 to
    // data_mb.
    EXPECT_EQ(page->getPLMParDTOWithIndex(page->lastFlowSelectedItem())->facePrice, "100");
    auto footer = page->flowBuyFooterView();
    // Both sub-views must exist before their labels are read; a missing one stops the test here
    // instead of crashing it.
    ASSERT_TRUE(footer->subView1() && footer->subView2()) << "national and provincial prices";
    EXPECT_EQ(footer->subView1()->flowTypeLabel()->text(), "全国流量");
    EXPECT_EQ(footer->subView2()->flowTypeLabel()->text(), "省内流量");
    EXPECT_EQ(footer->subView1()->flowBuyBtn()->tag(), 1001);
    page->segmentedControl()->setSelectedSegmentIndex(0);
    page->segmentedControl()->sendActionsForControlEvents(platform::ui::ControlEventValueChanged);
    runMainUntilIdle();
    EXPECT_EQ(priceQueries().size(), 2u) << "the credit offers come from the cache";
    page->segmentedControl()->setSelectedSegmentIndex(1);
    page->segmentedControl()->sendActionsForControlEvents(platform::ui::ControlEventValueChanged);
    runMainUntilIdle();
    // Neither direction of the switch asks again, so the offers of both segments are kept for this
    // number.
    EXPECT_EQ(priceQueries().size(), 2u);

    ASSERT_TRUE(driver().tap(page->flowBuyFooterView()->subView1()->flowBuyBtn()))
        << driver().describeScreen();
    payInCashier([&] {
        const auto orders = MobileRechargeRole::orders(store(), demo().loginName);
        return !orders.empty() && orders.back()["status"].string() == "01";
    });
    // The order goes out with "1" although the packs were priced with "3"; the two codes must not
    // be mixed up.
    const auto orders = orderRequests();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]["businessType"].string(), "1");
    EXPECT_EQ(orders[0]["amount"].string(), "100");
    // The number in the field was never changed, so the pack lands on the history number that was
    // filled in at open.
    EXPECT_EQ(MobileRechargeRole::number(store(), "13800138000")["data_mb"].integerValue(), 100);

    // Back on the page, a new number waiting at the near-miss prompt: a pack's "购买" prices it first.
    std::shared_ptr<ChongZhiSuccessViewController> success;
    ASSERT_TRUE(runMainUntil(
        [&] {
            return static_cast<bool>(success
                = std::dynamic_pointer_cast<ChongZhiSuccessViewController>(home()->topViewController()));
        },
        30));
    ASSERT_TRUE(driver().tap(success->doneButton()));
    advance(1);
    runMainUntilIdle();
    ASSERT_EQ(home()->topViewController(), page);
    auto field = page->inputPhoneNumberView()->phoneNumber();
    ASSERT_TRUE(driver().tap(field));
    runMainUntilIdle();
    // Cleared in any case, so that typing begins with an empty field whatever the tap did to the
    // old number.
    field->setText("");
    ASSERT_TRUE(typeNumber(page, "13800138223"));
    ASSERT_TRUE(
        runMainUntil([&] { return page->fuzzyMatchView() && page->fuzzyMatchView()->superview(); }, 10));
    // Counted at this point because the steps before it may have added queries; only the next one
    // matters.
    const auto priced = priceQueries().size();
    ASSERT_TRUE(page->flowBuyFooterView()->subView1());
    // The footer still shows the pack of the former number while the field holds a new one. The
    // tap has to price the new number and must not order for either.
    ASSERT_TRUE(driver().tap(page->flowBuyFooterView()->subView1()->flowBuyBtn()))
        << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([&] { return priceQueries().size() == priced + 1; }, 10));
    EXPECT_EQ(priceQueries().back()["mobileNum"].string(), "13800138223");
    // The data segment is still chosen, so the number is priced for data and not for credit.
    EXPECT_EQ(priceQueries().back()["businessType"].string(), "3");
    runMainUntilIdle();
    // The wait just above gives a wrongly sent order the time to arrive. The one counted is the
    // pack bought earlier.
    EXPECT_EQ(orderRequests().size(), 1u) << "no order for a number not priced yet";
}

// The permission here has two layers: the page's own question, whose answer is stored, and the
// access the address book grants. The test walks through both, with the picker and its search in
// between.
TEST_F(MobileRechargeFlowTest, TheContactsAreAskedForOnceSearchedAndAChosenContactIsPriced)
{
    // Installed before the app is launched, so the lines written during sign-in, pricing and the
    // picker are all in the capture that is searched later.
    auto log = registertest::CapturedLog::install();
    auto page = openTopUp();
    ASSERT_TRUE(page);
    // Takes away a stored answer, so that the page has to ask whatever was remembered before.
    platform::UserDefaults::standard().removeObjectForKey(PLMMobileRechargeViewController::kContactsAlertKey);
    // The first time the page asks itself; "确定" opens the picker and remembers the answer.
    ASSERT_TRUE(driver().tap(page->inputPhoneNumberView()->addressBookBtn()));
    ASSERT_TRUE(runMainUntil(
        [&] { return driver().findByText(PLMMobileRechargeViewController::kContactsQuestion) != nullptr; },
        10))
        << driver().describeScreen();
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    std::shared_ptr<PLMPhoneAddressBookViewController> picker;
    ASSERT_TRUE(runMainUntil(
        [&] {
            return static_cast<bool>(picker
                = std::dynamic_pointer_cast<PLMPhoneAddressBookViewController>(home()->topViewController()));
        },
        10))
        << driver().describeScreen();
    // The answer is stored as the text "YES", and it is there as soon as the picker is open.
    EXPECT_EQ(
        platform::UserDefaults::standard().stringForKey(PLMMobileRechargeViewController::kContactsAlertKey),
        "YES");
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(picker->title(), "手机联系人");
    // Sections go by the first letter of the surname's pinyin: 韩 under H, 李 under L. Letters
    // without a contact have no section.
    EXPECT_EQ(picker->titlekeyArr(), (std::vector<std::string> { "H", "L" }));
    ASSERT_EQ(picker->mobileInfoArr().size(), 2u);
    EXPECT_EQ(picker->mobileInfoArr()[1].records[0]->mobileNum(), "13800138222") << "+86 and dashes dropped";
    // The index offers the whole alphabet although only two sections exist, so a letter does not
    // give a section number by its position.
    EXPECT_EQ(picker->sectionIndexTitlesForTableView(*picker->tableView()).size(), 26u);
    struct Search {
        std::string keyword;
        std::vector<std::string> names;
    };
    // Names match by character or by pinyin in either case, also from the given name ("LEI") and
    // across syllables ("hanmei"). Numbers match from the start only: "0013" is inside 13800138222
    // and finds nothing, while "1" finds both, in section order.
    for (const Search& q : { Search { "雷", { "李雷" } }, Search { "li", { "李雷" } },
             Search { "LEI", { "李雷" } }, Search { "hanmei", { "韩梅梅" } }, Search { "139", { "韩梅梅" } },
             Search { "0013", {} }, Search { "1", { "韩梅梅", "李雷" } } }) {
        std::vector<std::string> names;
        for (const auto& record : picker->filterArrayWithKeyword(q.keyword))
            names.push_back(record->remark());
        EXPECT_EQ(names, q.names) << q.keyword;
    }
    // A search as typed shows its rows without the index; emptied, the sections come back.
    picker->textDidChange(*picker->phoneNumberSeachBar(), "li");
    EXPECT_TRUE(picker->isInSearch());
    // During a search the table has a single flat section with the hits, here 李雷 alone.
    EXPECT_EQ(picker->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_TRUE(picker->sectionIndexTitlesForTableView(*picker->tableView()).empty());
    picker->textDidChange(*picker->phoneNumberSeachBar(), "");
    EXPECT_FALSE(picker->isInSearch());
    // The bookmark searches with the bar's text as it stands.
    picker->phoneNumberSeachBar()->setText("han");
    picker->searchBarBookmarkButtonClicked(*picker->phoneNumberSeachBar());
    EXPECT_TRUE(picker->isInSearch());
    // The text was set in code and the search ran on the bookmark's call, so this shows that it
    // reads the bar itself and not a keyword kept from typing.
    ASSERT_EQ(picker->allsearchResultArr().size(), 1u);
    EXPECT_EQ(picker->allsearchResultArr()[0]->remark(), "韩梅梅");
    picker->phoneNumberSeachBar()->setText("");
    picker->searchBarBookmarkButtonClicked(*picker->phoneNumberSeachBar());
    EXPECT_FALSE(picker->isInSearch());
    // An index letter without a section stays at the last jump.
    EXPECT_EQ(picker->sectionForSectionIndexTitle(*picker->tableView(), "L", 11), 1);
    EXPECT_EQ(picker->sectionForSectionIndexTitle(*picker->tableView(), "Q", 16), 1);

    // Taken just before the pick, so the difference afterwards belongs to the chosen contact.
    const auto before = priceQueries().size();
    // The picker pops itself inside the tap; the page shows what was picked.
    ASSERT_TRUE(driver().findByText("李雷")) << driver().describeScreen();
    ASSERT_TRUE(driver().tapText("李雷")) << driver().describeScreen();
    advance(1);
    // A chosen contact is an exact match, so it is priced without the near-miss prompt and the
    // page ends up with the spaced form of the number.
    ASSERT_TRUE(runMainUntil([&] { return page->lastPhoneNum() == "138 0013 8222"; }, 10))
        << driver().describeScreen();
    EXPECT_EQ(home()->topViewController(), page) << "the picker popped itself";
    // Exactly one more: filling the field and returning to the page must not price the number
    // twice.
    EXPECT_EQ(priceQueries().size(), before + 1);
    EXPECT_EQ(priceQueries().back()["mobileNum"].string(), "13800138222");
    EXPECT_EQ(page->inputPhoneNumberView()->phoneTip()->text(), "李雷[江苏移动]");

    // The second time no question: the picker at once.
    advance(1);
    ASSERT_TRUE(driver().tap(page->inputPhoneNumberView()->addressBookBtn()));
    ASSERT_TRUE(runMainUntil(
        [&] {
            return std::dynamic_pointer_cast<PLMPhoneAddressBookViewController>(home()->topViewController())
                != nullptr;
        },
        10));
    EXPECT_FALSE(driver().findByText(PLMMobileRechargeViewController::kContactsQuestion));
    // Popped without animation, so the page is on top again without moving the clock.
    home()->popViewControllerAnimated(false);
    runMainUntilIdle();

    // Contacts and the numbers typed or chosen reach no log line.
    log->remove();
    // An empty capture would pass the search below without proving a thing, so some lines must
    // have been written.
    EXPECT_GT(log->size(), 0u);
    // The chosen number is searched for both bare and with spaces, as the page uses both forms and
    // a line could carry either.
    for (const std::string& secret : { std::string("13800138222"), std::string("138 0013 8222"),
             std::string("李雷"), std::string("13900001234"), std::string("韩梅梅") })
        EXPECT_EQ(log->lineWith(secret), "") << secret;

    // Denied access: only the tip.
    AddressBook::setAccessGranted(false);
    ASSERT_TRUE(driver().tap(page->inputPhoneNumberView()->addressBookBtn()));
    ASSERT_TRUE(runMainUntil(
        [&] { return driver().findByText(PLMMobileRechargeViewController::kContactsDenied) != nullptr; },
        10));
    // The stored "YES" does not outweigh the missing access: the picker stays closed and the page
    // remains on top.
    EXPECT_EQ(home()->topViewController(), page);
}

// Goes through the typing rules in the order a user meets them and then removes a history number
// twice, first refused and then confirmed. The address used for the prefix check is typed again at
// the end, where it must find nothing.
TEST_F(MobileRechargeFlowTest, TypingRulesTheHistoryDropDownAndARemovalTheServerConfirms)
{
    auto page = openTopUp();
    ASSERT_TRUE(page);
    auto field = page->inputPhoneNumberView()->phoneNumber();
    ASSERT_TRUE(driver().tap(field));
    runMainUntilIdle();
    ASSERT_EQ(field->text(), "");
    // A first digit other than 1 is refused with the tip.
    (void)driver().typeText("2");
    // Whether the driver could type is left aside, because the digit is meant to be refused; the
    // field's text decides.
    runMainUntilIdle();
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(driver().findByText(PLMMobileRechargeViewController::kBadNumber));
    // The tip has gone before the next one.
    advance(7);
    // Prefix matches fill the drop-down.
    ASSERT_TRUE(typeNumber(page, "1380013811"));
    EXPECT_TRUE(page->isDropDownShown());
    // Ten digits leave one candidate: 13800138111 begins with them and 13800138000 does not.
    EXPECT_EQ(page->phonenumArr(), std::vector<std::string> { "13800138111" });
    // The eleventh digit completes the number. It differs from 李雷's in three places, so it is no
    // near miss and needs no choice.
    ASSERT_TRUE(typeNumber(page, "1"));
    // Complete, not a contact and no near miss: priced at once, the back end's remark in the tip.
    ASSERT_TRUE(runMainUntil([&] { return page->lastPhoneNum() == "138 0013 8111"; }, 10));
    EXPECT_FALSE(page->isDropDownShown());
    EXPECT_EQ(page->inputPhoneNumberView()->phoneTip()->text(), "妈妈[江苏移动]");
    // A 14th character is refused.
    ASSERT_TRUE(driver().tap(field));
    runMainUntilIdle();
    ASSERT_TRUE(page->isDropDownShown()) << "a full history number opens the whole history";
    ASSERT_EQ(page->phonenumArr().size(), 2u);
    ASSERT_TRUE(typeNumber(page, "1390000123"));
    (void)driver().typeText("45");
    // The 4 completes the number and the 5 is one too many: 11 digits and two spaces make the 13
    // characters.
    runMainUntilIdle();
    EXPECT_EQ(field->text(), "139 0000 1234") << "at most 13 characters";

    // A removal the server refuses leaves the row; one it confirms takes it from the lists.
    ASSERT_TRUE(driver().tap(field));
    runMainUntilIdle();
    field->setText("");
    // Short enough to fit both history numbers, so the drop-down has a second row to delete.
    ASSERT_TRUE(typeNumber(page, "138"));
    ASSERT_TRUE(page->isDropDownShown());
    ASSERT_EQ(page->phonenumArr().size(), 2u);
    auto table = page->dropVirwCtl()->dropDownMenuView();
    auto second = std::dynamic_pointer_cast<PLMMobileDropCell>(table->cellForRowAtIndexPath({ 1, 0 }));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->attributionLabel()->text(), "妈妈");
    auto& server = apptest::appServer();
    // Kept before it is replaced, so that the second half of the test can put the sandbox's own
    // removal back.
    auto real = server.handlerFor(HostRole::BackEnd, "GET", MobileRechargeRole::kRemoveHistoryPath);
    // The refusal arrives as an ordinary reply with a code and a message. The page must judge by
    // the code and not take an answer as such for success.
    sandboxtest::overrideHandler(server, HostRole::BackEnd, "GET", MobileRechargeRole::kRemoveHistoryPath,
        [](const sandbox::SandboxRequest&) {
            return sandbox::SandboxReply::json(
                Value::dictionary({ { "responseCode", "0001" }, { "responseMsg", "删除失败，请稍后重试" } }));
        });
    ASSERT_TRUE(driver().tap(second->deleteBtn()));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("删除失败，请稍后重试") != nullptr; }, 10))
        << server.receivedRequests(HostRole::BackEnd, MobileRechargeRole::kRemoveHistoryPath).size() << "\n"
        << driver().describeScreen();
    // The row may go only after the server has confirmed, so both the page's list and the
    // sandbox's history still hold two.
    EXPECT_EQ(page->phonenumArr().size(), 2u);
    EXPECT_EQ(MobileRechargeRole::history(store(), demo().loginName).size(), 2u);
    // Gives the failure tip time to go before the next tap.
    advance(3);
    sandboxtest::overrideHandler(
        server, HostRole::BackEnd, "GET", MobileRechargeRole::kRemoveHistoryPath, real);
    // Fetched anew, as the refused removal may have reloaded the table.
    second = std::dynamic_pointer_cast<PLMMobileDropCell>(table->cellForRowAtIndexPath({ 1, 0 }));
    ASSERT_TRUE(second);
    ASSERT_TRUE(driver().tap(second->deleteBtn()));
    // Waits on the page's list and not on the request, because the row leaves only when the
    // confirmation has been taken in.
    ASSERT_TRUE(runMainUntil([&] { return page->phonenumArr().size() == 1; }, 10));
    EXPECT_EQ(page->dropVirwCtl()->rows(), 1);
    EXPECT_EQ(MobileRechargeRole::history(store(), demo().loginName).size(), 1u);
    // The removed number is no longer offered by its prefix in this visit either.
    field->setText("");
    ASSERT_TRUE(typeNumber(page, "1380013811"));
    // The same ten digits opened the drop-down earlier in this test. With 13800138111 gone from
    // the page's own list too, nothing matches and it stays closed.
    EXPECT_FALSE(page->isDropDownShown());
}

// Uses a number for which the sandbox has no data packs, then checks that a selection made for one
// number cannot be ordered for another.
TEST_F(MobileRechargeFlowTest, WithoutDataBusinessTheUnopenedFooterAndAnUnpricedNumberIsPricedBeforeAnyOrder)
{
    auto page = openTopUp();
    ASSERT_TRUE(page);
    auto field = page->inputPhoneNumberView()->phoneNumber();
    ASSERT_TRUE(driver().tap(field));
    runMainUntilIdle();
    // 韩梅梅 is a contact: her name goes with the number.
    ASSERT_TRUE(typeNumber(page, "13900001234"));
    // All eleven digits equal a contact's, so the number is priced at once and no prompt comes up.
    ASSERT_TRUE(runMainUntil([&] { return page->lastPhoneNum() == "139 0000 1234"; }, 10));
    EXPECT_EQ(page->inputPhoneNumberView()->phoneTip()->text(), "韩梅梅[江苏移动]");
    page->segmentedControl()->setSelectedSegmentIndex(1);
    page->segmentedControl()->sendActionsForControlEvents(platform::ui::ControlEventValueChanged);
    // With packs on offer this value is an index from 0 up; -2 marks the case without data
    // business. Code that uses it as an index has to check the sign first.
    ASSERT_TRUE(runMainUntil([&] { return page->lastFlowSelectedItem() == -2; }, 10));
    runMainUntilIdle();
    // No offers at all in this state: the footer takes their place, and its height is what gives
    // the notice room.
    EXPECT_EQ(page->getNumberOfItemsInSection(), 0);
    EXPECT_EQ(page->referenceSizeForFooterInSection(
                      *page->collectionView(), *page->collectionView()->collectionViewLayout(), 0)
                  ->height,
        320);
    EXPECT_TRUE(driver().findByText(PLMBusinessUnOpenedFooterView::kTip)) << driver().describeScreen();
    page->segmentedControl()->setSelectedSegmentIndex(0);
    page->segmentedControl()->sendActionsForControlEvents(platform::ui::ControlEventValueChanged);
    runMainUntilIdle();
    auto fifty = offerCell(page, "5000");
    ASSERT_TRUE(fifty);
    ASSERT_TRUE(driver().tap(fifty));
    runMainUntilIdle();
    // Leaves a valid, priced choice for the old number, so that the recharge button below has
    // something it could wrongly order.
    ASSERT_EQ(page->mobilQueryNumPriceInfoDTO().facePrice, "5000");

    // A near miss waits for a choice; the recharge button then prices that number instead of ordering.
    ASSERT_TRUE(driver().tap(field));
    runMainUntilIdle();
    field->setText("");
    ASSERT_TRUE(typeNumber(page, "13800138223"));
    ASSERT_TRUE(
        runMainUntil([&] { return page->fuzzyMatchView() && page->fuzzyMatchView()->superview(); }, 10));
    const auto priced = priceQueries().size();
    // The field holds 13800138223 while the chosen price still belongs to 韩梅梅's number. The button
    // has to notice the difference and price first.
    ASSERT_TRUE(driver().tap(page->rechargeFooterView()->rechargeBtn())) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([&] { return priceQueries().size() == priced + 1; }, 10));
    EXPECT_EQ(priceQueries().back()["mobileNum"].string(), "13800138223");
    runMainUntilIdle();
    EXPECT_TRUE(orderRequests().empty()) << "the first tap only prices";
    // The tap also settles the open near-miss question: the number as typed is kept.
    EXPECT_EQ(page->lastPhoneNum(), "138 0013 8223");
}

// Two orders on one page: the first abandoned in the cashier, the second paid while the success
// page cannot be reached. Only the second may cost money.
TEST_F(MobileRechargeFlowTest, ACancelledCashierChangesNothingAndAnUnloadableSuccessPageStillEndsTheTopUp)
{
    auto page = openTopUp();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->mobilQueryNumPriceInfoDTO().facePrice, "10000");
    const long long balanceBefore = PaymentCashier::balanceFen(store(), demo().loginName);
    ASSERT_TRUE(driver().tap(page->rechargeFooterView()->rechargeBtn()));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("普路摩收银台") != nullptr; }, 30))
        << driver().describeScreen();
    advance(1);
    auto close = driver().findByAccessibilityId("WQSampleCashierController_closeCashierDeskButton");
    ASSERT_TRUE(close) << driver().describeScreen();
    ASSERT_TRUE(driver().tap(close));
    // Small steps with a drain after each, because closing can go in stages, and a later stage
    // sets its timer only once the earlier one has run.
    for (int i = 0; i < 4; ++i) {
        advance(0.5);
        runMainUntilIdle();
    }
    EXPECT_EQ(home()->topViewController(), page) << driver().describeScreen();
    const auto first = MobileRechargeRole::orders(store(), demo().loginName);
    // The order is created before the cashier opens, so cancelling leaves it in the store with
    // "00" and does not remove it.
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["status"].string(), "00") << "the cancelled order stays unpaid";
    EXPECT_EQ(PaymentCashier::balanceFen(store(), demo().loginName), balanceBefore);
    // Kept to show that the next tap asks for a new order number and does not reuse the unpaid
    // one.
    const std::string firstOrder = page->orderNo();

    // A new tap is a new order; its success page cannot be loaded and still offers "完成".
    PLMMobileRechargeViewController::setSuccessBaseURL("https://127.0.0.1:1/");
    ASSERT_TRUE(driver().tap(page->rechargeFooterView()->rechargeBtn()));
    payInCashier([&] {
        const auto orders = MobileRechargeRole::orders(store(), demo().loginName);
        // The size makes clear that the second order is meant; the first stays in the list as
        // unpaid.
        return orders.size() == 2 && orders.back()["status"].string() == "01";
    });
    EXPECT_NE(page->orderNo(), firstOrder);
    std::shared_ptr<ChongZhiSuccessViewController> success;
    ASSERT_TRUE(runMainUntil(
        [&] {
            return static_cast<bool>(success
                = std::dynamic_pointer_cast<ChongZhiSuccessViewController>(home()->topViewController()));
        },
        30));
    // Gives the load time to fail and the page time to react, so the checks below see the final
    // state and not one still loading.
    for (int i = 0; i < 6; ++i) {
        advance(1);
        runMainUntilIdle();
    }
    // The base address is static and outlives the page, so it is set again before the remaining
    // checks, any of which could end the test early.
    PLMMobileRechargeViewController::setSuccessBaseURL("");
    // The success page took its address when it was opened, so the setting just changed has no
    // effect on it.
    EXPECT_TRUE(platform::Text::hasPrefix(
        success->webUrlStr(), "https://127.0.0.1:1/sffs/phone/success.htm?orderNo="));
    // The top-up is paid by now, so a failed load must not look like a failed payment: the web
    // view's not-found text stays away.
    EXPECT_FALSE(driver().findByText("找不到网页")) << driver().describeScreen();
    ASSERT_TRUE(success->doneButton()) << "the finished load keeps the button";
    ASSERT_TRUE(driver().tap(success->doneButton()));
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(home()->topViewController(), page);
    // One payment only: the 100 yuan offer costs 99.50, and the cancelled order took nothing.
    EXPECT_EQ(PaymentCashier::balanceFen(store(), demo().loginName), balanceBefore - 9950);
}

TEST_F(MobileRechargeFlowTest, TheMenuOpensTheTopUpRecordsAndTheHelpOfTheMode)
{
    auto page = openTopUp();
    ASSERT_TRUE(page);
    // One round of the loop: the entry to tap and the segment that must be chosen before it.
    struct Item {
        const char* title;
        long mode;
    };
    for (const Item& item : { Item { "充值记录", 0 }, Item { "帮助中心", 0 }, Item { "帮助中心", 1 } }) {
        SCOPED_TRACE(std::string(item.title) + " " + std::to_string(item.mode));
        // Switches only when needed. The two rounds with mode 0 need no switch after the opening,
        // the last one changes to data.
        if (page->viewShowType() != item.mode) {
            page->segmentedControl()->setSelectedSegmentIndex(item.mode);
            page->segmentedControl()->sendActionsForControlEvents(platform::ui::ControlEventValueChanged);
            ASSERT_TRUE(runMainUntil([&] { return page->viewShowType() == item.mode; }, 10));
            runMainUntilIdle();
        }
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("mobileRecharge.more")))
            << driver().describeScreen();
        runMainUntilIdle();
        ASSERT_TRUE(driver().findByText(item.title)) << driver().describeScreen();
        // The menu closes itself inside the tap; the page it opens shows the choice.
        ASSERT_TRUE(driver().tapText(item.title)) << driver().describeScreen();
        std::shared_ptr<platform::ui::ViewController> opened;
        ASSERT_TRUE(runMainUntil(
            [&] {
                // Any other controller ends the wait; which one it is gets checked below, so a
                // wrong page fails with its name or type and not with a timeout.
                opened = home()->topViewController();
                return opened != page;
            },
            10));
        if (std::string(item.title) == "充值记录") {
            EXPECT_EQ(topClass(), "KVBillManageRootViewController");
        } else {
            auto help = std::dynamic_pointer_cast<KVWebViewController>(opened);
            ASSERT_TRUE(help);
            EXPECT_EQ(help->webUrlStr(), PLMMobileRechargeViewController::helpURL(item.mode));
            // The ending is checked against plain text as well, because the line above compares
            // the page only with helpURL itself. Credit ends in 0 and data in 1.
            EXPECT_TRUE(platform::Text::hasSuffix(
                help->webUrlStr(), item.mode == 1 ? "helpType=8#1" : "helpType=8#0"));
        }
        // Back to the page for the next round, which relies on it being on top.
        home()->popViewControllerAnimated(false);
        runMainUntilIdle();
        ASSERT_EQ(home()->topViewController(), page);
    }
}

// A top-up paid in the cashier is in "充值记录", which opens the bill list on the top-ups' kind: the
// list asks the top-ups only and the paid one is there.
TEST_F(MobileRechargeFlowTest, APaidTopUpIsInTheRecordsThatOpenOnTheTopUpBills)
{
    // Only this test needs the bill list, so its role is added here and before the app starts.
    sandbox::BillListRole::install(apptest::appServer(), apptest::appEnvelope());
    auto page = openTopUp();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->mobilQueryNumPriceInfoDTO().facePrice, "10000");
    ASSERT_TRUE(driver().tap(page->rechargeFooterView()->rechargeBtn()));
    payInCashier([&] {
        const auto orders = MobileRechargeRole::orders(store(), demo().loginName);
        return !orders.empty() && orders.back()["status"].string() == "01";
    });
    std::shared_ptr<ChongZhiSuccessViewController> success;
    ASSERT_TRUE(runMainUntil(
        [&] {
            success = std::dynamic_pointer_cast<ChongZhiSuccessViewController>(home()->topViewController());
            // Waits for the button as well as for the controller, since the next step taps it.
            return success && success->doneButton();
        },
        30))
        << driver().describeScreen();
    ASSERT_TRUE(driver().tap(success->doneButton()));
    advance(1);
    runMainUntilIdle();
    ASSERT_EQ(home()->topViewController(), page);

    // Counts the list requests on every call, so it serves both as the starting value and as a
    // condition to wait on.
    const auto listed = [] {
        return apptest::appServer()
            .receivedRequests(HostRole::BackEnd, sandbox::BillListRole::kListPath)
            .size();
    };
    // No list has been asked for yet, so the first request found later comes from the tap on the
    // menu entry.
    ASSERT_EQ(listed(), 0u);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("mobileRecharge.more")))
        << driver().describeScreen();
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapText("充值记录")) << driver().describeScreen();
    std::shared_ptr<KVBillManageRootViewController> bills;
    ASSERT_TRUE(runMainUntil(
        [&] {
            bills = std::dynamic_pointer_cast<KVBillManageRootViewController>(home()->topViewController());
            // The page being open is not enough; it must also have asked the server, as the
            // request is examined below.
            return bills && listed() > 0;
        },
        30))
        << driver().describeScreen();
    // The bill shows the price paid as a debit: 99.50 for the 100 yuan offer, not the face value.
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("-99.50") != nullptr; }, 30))
        << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(bills->currentIndex(), 1) << "the top-ups, not every kind";
    const auto request
        = apptest::appServer().lastRequest(HostRole::BackEnd, sandbox::BillListRole::kListPath);
    ASSERT_TRUE(request);
    // The kind is also checked in the request: the server was asked for top-ups only, so the page
    // did not fetch every kind and merely show one.
    EXPECT_EQ(apptest::appEnvelope().openData(*request).value_or(Value())["productType"], Value("1"));
    EXPECT_TRUE(driver().findByText("手机充值")) << driver().describeScreen();
    EXPECT_TRUE(driver().saveScreenshot(outputPath("mobile-recharge-records.png")));
}

} // namespace

// The notice is prepared in the sandbox before the launch, so it is there to be fetched on the
// first visit to the page.
TEST_F(MobileRechargeFlowTest, ThePageShowsTheTopUpNoticeWhenItComesIntoSight)
{
    auto& server = apptest::appServer();
    sandbox::HomePageRole::clearIcons(server, "floatbox");
    const std::string text = "充值到账约需 5 分钟，高峰期可能延迟";
    ASSERT_TRUE(sandbox::HomePageRole::setNotice(server, "phoneCharge", "提示", text));
    auto page = openTopUp();
    ASSERT_TRUE(page);
    // Searches the page's direct subviews by type each time it is called and gives null while the
    // bar has not been added, which lets it act as a wait condition.
    auto bar = [&]() -> std::shared_ptr<FunctionNoticeView> {
        for (const auto& subview : page->view()->subviews())
            if (auto found = std::dynamic_pointer_cast<FunctionNoticeView>(subview))
                return found;
        return nullptr;
    };
    // The notice has a request of its own and can arrive after the number has been priced, so
    // openTopUp does not guarantee that the bar is there.
    ASSERT_TRUE(runMainUntil([&] { return static_cast<bool>(bar()); }, 30)) << driver().describeScreen();
    EXPECT_EQ(bar()->noticeType(), "phoneCharge");
    EXPECT_EQ(bar()->noticeString(), text);
    const auto asked = server.receivedRequests(HostRole::BackEnd, sandbox::HomePageRole::kNoticePath);
    ASSERT_FALSE(asked.empty());
    // The function name ties the notice to this page: it is the same "phoneCharge" under which the
    // text was stored above.
    EXPECT_EQ(asked.back().field("function"), "phoneCharge");
}

namespace {

// The offers lie in three columns 14 points apart, lines 14 apart: a short last line keeps to the
// columns above it, leaving no hole between its offers. Judged on the cells' frames on the screen.
TEST_F(MobileRechargeFlowTest, TheOffersGridKeepsItsColumnsOnItsShortLastLine)
{
    auto page = openTopUp();
    ASSERT_TRUE(page);
    const long count = page->getNumberOfItemsInSection();
    // With a full last line, such as 6 or 9 offers, there would be no gap to look for, so the test
    // stops rather than pass without testing.
    ASSERT_GT(count % 3, 0) << "the case needs a short last line";
    // More than three offers give at least two lines, which the check of the line spacing needs.
    ASSERT_GT(count, 3);
    std::vector<platform::gfx::Rect> frames;
    for (long i = 0; i < count; ++i) {
        auto cell
            = page->collectionView()->cellForItemAtIndexPath(platform::ui::IndexPath::indexPathForItem(i, 0));
        // The grid has no cell for an offer out of sight, so a missing cell is a reason to scroll
        // first and a failure only afterwards.
        if (!cell) {
            // Below the screen: the page scrolls it into sight as a person would.
            page->collectionView()->scrollToItemAtIndexPath(platform::ui::IndexPath::indexPathForItem(i, 0),
                platform::ui::CollectionViewScrollPosition::Bottom, false);
            runMainUntilIdle();
            cell = page->collectionView()->cellForItemAtIndexPath(
                platform::ui::IndexPath::indexPathForItem(i, 0));
        }
        ASSERT_TRUE(cell) << "offer " << i;
        // The frames are compared across scroll positions, which works because a cell's frame is
        // relative to the grid's content and does not move when the grid scrolls.
        frames.push_back(cell->frame());
    }
    for (long i = 0; i < count; ++i) {
        // The first line gives the columns and the first offer of a line gives its height. For
        // offer 7 the column is offer 1 (7 % 3) and the line begins at offer 6 (7 / 3 * 3).
        const auto& frame = frames[static_cast<std::size_t>(i)];
        const auto& column = frames[static_cast<std::size_t>(i % 3)];
        const auto& line = frames[static_cast<std::size_t>(i / 3 * 3)];
        EXPECT_DOUBLE_EQ(frame.origin.x, column.origin.x) << "offer " << i << " leaves its column";
        EXPECT_DOUBLE_EQ(frame.origin.y, line.origin.y) << "offer " << i;
        // The first offer of a line has no neighbour on its left; for the others the gap runs from
        // the right edge of the one before.
        if (i % 3 > 0) {
            EXPECT_DOUBLE_EQ(frame.origin.x - frames[static_cast<std::size_t>(i - 1)].maxX(), 14)
                << "offer " << i;
        }
        // Measured from the bottom of the offer directly above, three places back, so the first
        // line is left out.
        if (i >= 3) {
            EXPECT_DOUBLE_EQ(frame.origin.y - frames[static_cast<std::size_t>(i - 3)].maxY(), 14)
                << "offer " << i;
        }
    }
}

} // namespace
