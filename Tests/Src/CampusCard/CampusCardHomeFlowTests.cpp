// The campus zone and the campus card home as a user reaches them from the home grid, against the
// sandbox over HTTPS on the manual clock: the zone's switches, the saved card and its second recharge
// paid in the cashier, the balance query and its result, the recharge orders page by page and their
// bills; what each request carries and what the sandbox answers next.

#include "Tests/Src/CampusCard/CampusCardTestSupport.h"

#include "KVCommonLibs/KVBase/View/UITableViewMoreCell.h"
#include "Platform/Foundation/Regex.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/TimeZone.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/URL.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/PatternTextField.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/CampusCard/CampusCardRole.h"
#include "Sandbox/Backend/HomePage/HomePageRole.h"
#include "Sandbox/Backend/RealName/RealNameRole.h"
#include "Src/CampusCard/Controller/BlanceQueryFillInCampusController.h"
#include "Src/CampusCard/Controller/BlanceQueryFillInCell.h"
#include "Src/CampusCard/Controller/CampusAreaViewController.h"
#include "Src/CampusCard/Controller/CampusCardBalanceOrRechargeCell.h"
#include "Src/CampusCard/Controller/CampusCardOrderListCell.h"
#include "Src/CampusCard/Controller/CampusCardOrderListViewController.h"
#include "Src/CampusCard/Controller/CampusCardPages.h"
#include "Src/CampusCard/Controller/CampusCardUserInfoView.h"
#include "Src/CampusCard/Controller/CampusPreferenceViewController.h"
#include "Src/CampusCard/Controller/CardRechargeRecordController.h"
#include "Src/CampusCard/Controller/CardSecondRechargeController.h"
#include "Src/CampusCard/Controller/ContainerCommonController.h"
#include "Src/CampusCard/Model/CampusCardRecords.h"
#include "Src/HomePage/View/FunctionNoticeView.h"
#include "Src/Order/Controller/KVBillDetailViewController.h"
#include "Src/Order/Model/KVBillDetailInfoDTO.h"
#include "Src/Order/Model/OrderItemDataSource.h"
#include "Src/More/Help/HelperViewController.h"

#include <map>

namespace {

using platform::Value;
using sandbox::CampusCardRole;
using sandbox::HostRole;

// Fixture for the flows that start at the home grid. A test calls openZone, then openHomeFromZone,
// and follows the pages from there: waitForFrame waits for the next card frame, secondPage and
// openMenuEntry work inside one, and lastFields, requestsTo and waitingFen show what the sandbox
// received and stored. Nothing moves by itself on the manual clock, so steps end in the same pair:
// advance moves the time, runMainUntilIdle runs what has become due. Several settings made here
// are static and outlive the fixture, so TearDown has to put them back.
class CampusCardHomeFlowTest : public campustest::CampusCardAppTest {
protected:
    void SetUp() override
    {
        // The base comes first because the store, the demo user and the server used below belong
        // to it. A fatal failure in there only leaves the base's own SetUp, so it has to be asked
        // for before going on.
        CampusCardAppTest::SetUp();
        if (HasFatalFailure())
            return;
        auto& server = apptest::appServer();
        // This seeded history is why the card home opens on the saved card (type 2) in these
        // tests. A test that wants the first recharge form has to delete it again.
        ASSERT_TRUE(CampusCardRole::seedDemoHistory(store(), demo().loginName, demo().name));
        // The deals page is expected at this base address plus
        // CampusPreferenceViewController::kPath, so the address must be set before the zone opens
        // that page.
        ASSERT_TRUE(CampusPreferenceViewController::setBaseURL(server.baseURL(HostRole::ContentHost, true)));
        // The recorder is static but captures this fixture, so it must not outlive it: TearDown
        // clears it.
        CampusAreaViewController::setEventRecorder(
            [this](const std::string& code) { clicks_.push_back(code); });
    }
    void TearDown() override
    {
        // Static state goes back before the base tears down the rest. A recorder left in place
        // would call into a destroyed fixture, and a base address or an open action sheet would
        // carry over into the next test.
        CampusAreaViewController::setEventRecorder(nullptr);
        CampusPreferenceViewController::reset();
        platform::ui::ActionSheet::removeAll();
        CampusCardAppTest::TearDown();
    }
    // A new frame of the type on top (not the one given).
    std::shared_ptr<ContainerCommonController> waitForFrame(
        long type, const std::shared_ptr<void>& below = nullptr)
    {
        // Declared outside the condition so that the frame seen by the last poll is still there
        // after the wait.
        std::shared_ptr<ContainerCommonController> found;
        EXPECT_TRUE(runMainUntil(
            [&] {
                // The cast gives null while a page that is not a card frame is on top, which
                // simply keeps the wait going.
                found = std::dynamic_pointer_cast<ContainerCommonController>(home()->topViewController());
                // The types met in these tests: 1 the first recharge form, 2 the saved cards, 3
                // the second recharge, 4 the balance query, 5 its result. Comparing with below
                // matters when the frame already on top must not be taken for the new one.
                return found && found != below && found->controllerType() == type;
            },
            30))
            << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
        // Checked again because a wait that timed out can leave a frame of another type in found.
        // Callers get null then and stop at their own ASSERT.
        return found && found->controllerType() == type ? found : nullptr;
    }
    // From the home grid to the zone with its items shown, signed in first.
    std::shared_ptr<CampusAreaViewController> openZone()
    {
        // Launches the app, so it is for the start of a test. A test that comes back to the zone
        // later taps the home tile itself instead of calling this again.
        launchApp();
        signInDemo();
        advance(1);
        runMainUntilIdle();
        EXPECT_TRUE(tapHomeTile("校园专区"));
        signInIfAsked();
        auto zone = waitForTop<CampusAreaViewController>();
        if (!zone)
            return nullptr;
        // The page is on top before its items are. The cells are what shows that the switch query
        // has ended, whether it was answered or failed.
        EXPECT_TRUE(runMainUntil([&] { return zone->cellCount() > 0; }, 30)) << driver().describeScreen();
        // The zone wants a signed-in user too; its login page may come over it late.
        signInIfAsked();
        advance(1);
        runMainUntilIdle();
        return zone;
    }
    // The "k=v" fields of the last request to the path, decrypted and decoded.
    std::map<std::string, std::string> lastFields(const char* path, bool encoded)
    {
        // An ASSERT cannot be used in a function that returns a value, so each check is an EXPECT
        // followed by an early return. The caller then gets an empty map, on which at() throws and
        // fails the test too.
        std::map<std::string, std::string> fields;
        auto request = apptest::appServer().lastRequest(HostRole::BackEnd, path);
        EXPECT_TRUE(request) << path;
        if (!request)
            return fields;
        // The key is worked out from the request itself, so the fields read here are those the app
        // really sent in its "data" field.
        auto plain = sandbox::BackendEnvelope::decrypt(
            request->field("data"), apptest::appEnvelope().envelopeKey(*request));
        EXPECT_TRUE(plain);
        if (!plain)
            return fields;
        // The history, balance and apply requests are read with encoded set, the order list
        // without. Decoding comes before the split, so this suits values that hold no "&" of their
        // own.
        const std::string text = encoded ? platform::net::URL::percentDecode(*plain) : *plain;
        std::size_t start = 0;
        // The bound is inclusive because start moves one past the end when the last pair is done.
        // "a=1&b=" has 6 characters: the pairs start at 0 and 4, then start becomes 7 and the loop
        // ends, with b kept as an empty value.
        while (start <= text.size()) {
            std::size_t end = text.find('&', start);
            if (end == std::string::npos)
                end = text.size();
            const std::string pair = text.substr(start, end - start);
            // Only the first "=" divides, so a value may hold others. A piece without "=" is
            // dropped, and of a repeated key the last value stays.
            if (const auto equals = pair.find('='); equals != std::string::npos)
                fields[pair.substr(0, equals)] = pair.substr(equals + 1);
            start = end + 1;
        }
        return fields;
    }
    std::size_t requestsTo(const char* path) const
    {
        // Counts every request received so far, so tests take the number before a step and compare
        // it afterwards instead of expecting a fixed count.
        return apptest::appServer().receivedRequests(HostRole::BackEnd, path).size();
    }
    std::shared_ptr<CardSecondRechargeController> secondPage(
        const std::shared_ptr<ContainerCommonController>& frame)
    {
        // Accepts a null frame, so the result of waitForFrame can be passed straight in and one
        // ASSERT on the page covers both.
        return frame ? std::dynamic_pointer_cast<CardSecondRechargeController>(frame->childPage()) : nullptr;
    }
    bool openMenuEntry(const std::shared_ptr<ContainerCommonController>& frame, const std::string& entry)
    {
        // The order of the conditions matters: frames past the home have no menu button, and the
        // tap, which opens the menu, is tried only when there is one.
        if (!frame || !frame->menuButton() || !driver().tap(frame->menuButton()))
            return false;
        advance(1);
        runMainUntilIdle();
        // Kept until after the clock has moved, so that the caller finds the effects of the entry
        // already under way whether or not the tap succeeded.
        const bool tapped = driver().tapAlertButton(entry);
        advance(1);
        runMainUntilIdle();
        return tapped;
    }
    long long waitingFen() const
    {
        // Read from the sandbox's store and not from the page, in fen: 5000 stands for the 50.00
        // yuan the card page shows.
        return CampusCardRole::card(store(), "S1001", CampusCardRole::kDemoHistoryCardNo)["unsettled_fen"]
            .integerValue();
    }

    // Event codes in the order of the clicks. Tests compare the whole vector, so a click recorded
    // twice, or one that should not be recorded, fails as well.
    std::vector<std::string> clicks_;
};

// The card home needs an activated account: otherwise the zone stays and the real-name gate the app
// installs asks for the real name.
TEST_F(CampusCardHomeFlowTest, AnAccountNotYetActiveMeetsTheRealNameGateInsteadOfTheCardHome)
{
    // The zone is opened while the account is still activated and the account is changed only
    // afterwards. The gate seen below therefore comes from tapping the card item and not from
    // entering the zone.
    auto zone = openZone();
    ASSERT_TRUE(zone);
    ASSERT_TRUE(apptest::makeSignedInUserUnverified());
    ASSERT_TRUE(driver().tapText("校园一卡通")) << driver().describeScreen();
    // The result is left unused on purpose: the EXPECT after it looks for the same text and prints
    // the screen if it is missing.
    runMainUntil([&] { return driver().findByText("您的账户暂未实名，请先实名") != nullptr; }, 30);
    EXPECT_NE(driver().findByText("您的账户暂未实名，请先实名"), nullptr) << driver().describeScreen();
    // Both sides are checked: the zone is still the top page, and what is on top is no card frame.
    EXPECT_EQ(driver().topPage(), zone);
    EXPECT_FALSE(std::dynamic_pointer_cast<ContainerCommonController>(driver().topPage()));
}

// Goes through a whole recharge of the saved card and then enters again, since the raised waiting
// amount shows only when the balance is asked anew.
TEST_F(CampusCardHomeFlowTest, TheSavedCardIsRechargedAgainFromItsBalanceAndItsWaitingAmountRises)
{
    ASSERT_TRUE(openZone());
    auto frame = openHomeFromZone();
    ASSERT_TRUE(frame);
    EXPECT_EQ(clicks_, (std::vector<std::string> { "110009" }));
    EXPECT_EQ(frame->controllerType(), 2) << "the card recharged before";
    EXPECT_EQ(frame->title(), "一卡通充值");
    EXPECT_EQ(frame->pageTitle(), ContainerCommonController::kPageName);
    // The whole map is compared, so a field added to the history request fails here. The user's
    // number alone is what the saved cards are looked up by.
    EXPECT_EQ(lastFields(CampusCardRole::kHistoryPath, true),
        (std::map<std::string, std::string> { { "userNo", demo().accountNo } }));
    ASSERT_TRUE(frame->menuButton());
    EXPECT_EQ(frame->menuButton()->frame().size.width, 24);
    ASSERT_TRUE(frame->otherCardButton());
    auto list = std::dynamic_pointer_cast<CardRechargeRecordController>(frame->childPage());
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->hidesKeyboardOnTap()) << "the account list's rows take the taps";
    ASSERT_EQ(list->items().size(), 1u);
    EXPECT_TRUE(driver().findByText("南京大学"));

    // The row's text is the holder's name with the card number in brackets. Tapping it pushes a
    // second frame of type 3 over the type 2 one.
    ASSERT_TRUE(driver().tapText("王小明 (2026088)")) << driver().describeScreen();
    auto second = waitForFrame(3, frame);
    ASSERT_TRUE(second);
    auto page = secondPage(second);
    ASSERT_TRUE(page);
    // The page is there before its balance: isShowBlanse turns true once the amounts can be shown,
    // and the texts below must not be looked for earlier.
    ASSERT_TRUE(runMainUntil([&] { return page->isShowBlanse(); }, 30)) << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    EXPECT_TRUE(page->hidesKeyboardOnTap());
    // This height goes with the amount field. The result of a balance query, shown by the same
    // page class without that field, has rows of 120.
    EXPECT_EQ(page->tableViewRowHeight(), 165);
    EXPECT_TRUE(driver().findByText("一卡通余额 : 123.45 元")) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("待 领 金 额 : 0.00 元"));
    EXPECT_TRUE(driver().findByText(CampusCardBalanceOrRechargeCell::kCollectHint));
    // The balance is asked in the session's name, whatever the record says.
    const auto balance = lastFields(CampusCardRole::kBalancePath, true);
    EXPECT_EQ(balance.at("studentName"), demo().name);
    // The demo card's one number serves as card number and as student number, so both fields must
    // carry it.
    EXPECT_EQ(balance.at("cardNo"), CampusCardRole::kDemoHistoryCardNo);
    EXPECT_EQ(balance.at("studentNo"), CampusCardRole::kDemoHistoryCardNo);
    EXPECT_EQ(balance.at("schoolId"), "S1001");
    EXPECT_EQ(balance.at("userNo"), demo().accountNo);

    // The button follows the amount field: disabled while it is empty, enabled by the first digit
    // typed.
    auto button = page->nextStepButton();
    EXPECT_EQ(button->titleForState(platform::ui::ControlStateNormal).value_or(""), "确认充值");
    EXPECT_FALSE(button->isEnabled()) << "until a digit";
    ASSERT_TRUE(typeInto(page->cell()->rechargeView(), "50"));
    EXPECT_TRUE(button->isEnabled());
    // "完成" above the keyboard puts it away, uncovering the button.
    ASSERT_TRUE(driver().tapText("完成"));
    advance(1);
    runMainUntilIdle();
    // Tapping the button comes only after the field has given up the keyboard, because the driver
    // taps what is on the screen.
    EXPECT_FALSE(page->cell()->rechargeView()->isFirstResponder());
    ASSERT_TRUE(driver().tap(button)) << driver().describeScreen();
    auto confirm = waitForTop<CardRechargeEnterViewController>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->title(), "充值确认");
    EXPECT_EQ(confirm->nameLabel()->text(), "王小明(2026088)");
    EXPECT_EQ(confirm->amountTextField()->text(), "50 元");
    // Both numbers have to be present by the time the confirmation shows, before anything is paid.
    EXPECT_FALSE(confirm->campusCardInforDTO()->applySerial.empty());
    EXPECT_FALSE(confirm->campusCardInforDTO()->providerOrderId.empty());
    // The page speaks in yuan and the request in fen: 50 typed becomes "5000". The mobile number
    // is sent as an empty field and not left out, which at() would notice by throwing.
    const auto apply = lastFields(CampusCardRole::kApplyPath, true);
    EXPECT_EQ(apply.at("rechargeAmount"), "5000");
    EXPECT_EQ(apply.at("rechargeType"), "40");
    EXPECT_EQ(apply.at("channel"), "0101");
    EXPECT_EQ(apply.at("clientVersion"), "2");
    EXPECT_EQ(apply.at("mobileNo"), "");
    EXPECT_EQ(apply.at("studentName"), demo().name);

    ASSERT_TRUE(driver().tap(confirm->confirmBtn()));
    // The condition reads the sandbox's store: the last order has to be settled. The check for an
    // empty list stands first because back() needs an element.
    payInCashier([&] {
        const auto orders = CampusCardRole::orders(store(), demo().loginName);
        return !orders.empty() && orders.back()["status"].string() == CampusCardRole::kSettled;
    });
    auto success = waitForTop<CardRechargeSuccessViewController>();
    ASSERT_TRUE(success);
    // The amount waiting was 0.00 yuan on the page above, so the whole 5000 fen come from this one
    // recharge.
    EXPECT_EQ(waitingFen(), 5000);
    ASSERT_TRUE(driver().tap(success->confirmBtn()));
    advance(1);
    runMainUntilIdle();
    // Leaving the success page goes all the way back to the home grid. That is why the zone is
    // opened by its tile below and why the old frame and page pointers are replaced.
    ASSERT_EQ(home()->viewControllers().size(), 1u);

    // Back in, the card's waiting amount has risen by the recharge.
    ASSERT_TRUE(tapHomeTile("校园专区"));
    auto zone = waitForTop<CampusAreaViewController>();
    ASSERT_TRUE(zone);
    ASSERT_TRUE(runMainUntil([&] { return zone->cellCount() > 0; }, 30));
    advance(1);
    runMainUntilIdle();
    frame = openHomeFromZone();
    ASSERT_TRUE(frame);
    ASSERT_TRUE(driver().tapText("王小明 (2026088)"));
    // A new page over the new frame. The one from the first visit would still hold the amounts it
    // was given then.
    page = secondPage(waitForFrame(3, frame));
    ASSERT_TRUE(page);
    ASSERT_TRUE(runMainUntil([&] { return page->isShowBlanse(); }, 30));
    advance(1);
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText("待 领 金 额 : 50.00 元")) << driver().describeScreen();
}

// The back end writes a recharge's time in the phone's own zone: on a phone three hours east of UTC
// (neither UTC nor China time) the record of a card recharged just now shows the time its clock showed.
TEST_F(CampusCardHomeFlowTest, ARechargesRecordShowsThePhonesTime)
{
    // Put back by the destructor because an ASSERT leaves the test at once, and the default zone
    // is shared by the whole process. It is set before the app starts, so each step of the flow
    // runs in it.
    struct ZoneScope {
        ZoneScope() { platform::TimeZone::setDefault(platform::TimeZone::forSecondsFromGMT(3 * 3600)); }
        ~ZoneScope() { platform::TimeZone::resetDefault(); }
    } zone;
    ASSERT_TRUE(openZone());
    auto frame = openHomeFromZone();
    ASSERT_TRUE(frame);
    ASSERT_TRUE(driver().tapText("王小明 (2026088)")) << driver().describeScreen();
    // From here to the success page these are the steps of the recharge test above, kept to what
    // is needed to get one settled order.
    auto page = secondPage(waitForFrame(3, frame));
    ASSERT_TRUE(page);
    ASSERT_TRUE(runMainUntil([&] { return page->isShowBlanse(); }, 30)) << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    ASSERT_TRUE(typeInto(page->cell()->rechargeView(), "50"));
    ASSERT_TRUE(driver().tapText("完成"));
    advance(1);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tap(page->nextStepButton())) << driver().describeScreen();
    auto confirm = waitForTop<CardRechargeEnterViewController>();
    ASSERT_TRUE(confirm);
    ASSERT_TRUE(driver().tap(confirm->confirmBtn()));
    payInCashier([&] {
        const auto orders = CampusCardRole::orders(store(), demo().loginName);
        return !orders.empty() && orders.back()["status"].string() == CampusCardRole::kSettled;
    });
    auto success = waitForTop<CardRechargeSuccessViewController>();
    ASSERT_TRUE(success);
    ASSERT_TRUE(driver().tap(success->confirmBtn()));
    advance(1);
    runMainUntilIdle();
    const auto orders = CampusCardRole::orders(store(), demo().loginName);
    // Exactly one order: the seeded history brings none along, so orders[0] is the recharge just
    // made.
    ASSERT_EQ(orders.size(), 1u);
    // Built from the stored instant while the changed zone is in force. An order made at 00:00:00
    // UTC is thus expected as 03:00:00, which neither UTC nor China time (08:00:00) would give.
    const std::string shown = platform::DateFormatter::string(
        platform::Date::fromTimeIntervalSince1970(orders[0]["created_at"].doubleValue()),
        "yyyy-MM-dd HH:mm:ss");

    ASSERT_TRUE(tapHomeTile("校园专区"));
    auto area = waitForTop<CampusAreaViewController>();
    ASSERT_TRUE(area);
    ASSERT_TRUE(runMainUntil([&] { return area->cellCount() > 0; }, 30));
    advance(1);
    runMainUntilIdle();
    frame = openHomeFromZone();
    ASSERT_TRUE(frame);
    ASSERT_TRUE(openMenuEntry(frame, "充值记录"));
    auto list = waitForTop<CampusCardOrderListViewController>();
    ASSERT_TRUE(list);
    // The list page appears before its reply, so the wait is for the row itself.
    ASSERT_TRUE(runMainUntil([&] { return list->oderListDto().oderList.size() == 1; }, 30));
    auto cell = std::dynamic_pointer_cast<CampusCardOrderListCell>(
        list->cellForRowAtIndexPath(*list->tableView(), { 0, 0 }));
    ASSERT_TRUE(cell);
    // Checked on the cell and then on the screen: the first shows that the text is right, the
    // second that the user gets to see it.
    EXPECT_EQ(cell->timeLabel()->text(), shown);
    EXPECT_TRUE(driver().findByText(shown)) << driver().describeScreen();
}

// Follows the amount through its three stages: what the field lets in, what confirming makes of
// it, and what the back end answers to it.
TEST_F(CampusCardHomeFlowTest, TheAmountIsNormalisedAndCheckedBeforeTheApplicationAndItsRefusalShows)
{
    ASSERT_TRUE(openZone());
    auto frame = openHomeFromZone();
    ASSERT_TRUE(frame);
    // Pushes the recharge frame directly with the frame's own saved card, since this test is not
    // about the tap on the row.
    frame->pushNavCtrlWithControllerType(3, frame->historyInfoList());
    auto page = secondPage(waitForFrame(3, frame));
    ASSERT_TRUE(page);
    ASSERT_TRUE(runMainUntil([&] { return page->isShowBlanse(); }, 30));
    advance(1);
    runMainUntilIdle();
    auto field = page->cell()->rechargeView();
    // The fourth character is dropped while typing and the leading zeros stay. They go only when
    // the amount is confirmed.
    ASSERT_TRUE(typeInto(field, "0071"));
    EXPECT_EQ(field->text(), "007") << "three digits at most";
    struct Case {
        std::string typed;
        std::string normalised;
        bool applies;
    };
    // The edges of what is accepted: 0 is refused and 500 is the highest amount let through. 501
    // fits into three digits, so only the check on confirming stops it. "007" is cut to "7" and
    // applied for as 700 fen.
    for (const Case& c : { Case { "0", "0", false }, Case { "501", "501", false },
             Case { "500", "500", true }, Case { "007", "7", true } }) {
        SCOPED_TRACE(c.typed);
        // An accepted case leaves the confirmation page on top, so each round first returns to the
        // frame that holds the recharge page. In the first round that frame is on top already.
        home()->popToViewController(page->parentViewController(), false);
        runMainUntilIdle();
        advance(3);
        // Text set in one go and a direct call replace typing and tapping, so each case gets to
        // the check whatever state the button is in.
        field->setText(c.typed);
        // Taken before confirming: in the refused cases the count must stay the same, which shows
        // that the amount is stopped in the app and not by the back end.
        const std::size_t before = requestsTo(CampusCardRole::kApplyPath);
        page->confirmRecharge();
        runMainUntilIdle();
        // Holds for refused amounts too: the field shows the normalised text in either case.
        EXPECT_EQ(field->text(), c.normalised);
        if (!c.applies) {
            EXPECT_TRUE(driver().findByText(CardSecondRechargeController::kAmountTip))
                << driver().describeScreen();
            EXPECT_EQ(requestsTo(CampusCardRole::kApplyPath), before) << "nothing sent";
            continue;
        }
        ASSERT_TRUE(waitForTop<CardRechargeEnterViewController>());
        // Worked out from the normalised text: 500 gives "50000" and 7 gives "700".
        EXPECT_EQ(lastFields(CampusCardRole::kApplyPath, true).at("rechargeAmount"),
            std::to_string(std::stol(c.normalised) * 100));
    }

    // A refusal of the application: the back end's text on the page, which stays.
    home()->popToViewController(page->parentViewController(), false);
    runMainUntilIdle();
    advance(3);
    // The application carries the session's name, so giving the stored card another holder makes
    // the two differ. It is done only now because the balance and the accepted cases above need
    // the names to agree.
    ASSERT_TRUE(store().execute("UPDATE campus_cards SET student_name = '别人' WHERE card_no = ?",
        { CampusCardRole::kDemoHistoryCardNo }));
    field->setText("20");
    page->confirmRecharge();
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("姓名与卡号不符") != nullptr; }, 30))
        << driver().describeScreen();
    // The frame is the page's parent, so this says that no confirmation page was pushed.
    EXPECT_EQ(home()->topViewController(), page->parentViewController());
}

// Walks from the query form (type 4) to its result (type 5) and on to the recharge (type 3), then
// returns to the form for the two ways a query can fail.
TEST_F(CampusCardHomeFlowTest, TheBalanceQueryFindsTheLocatedCitysFirstSchoolAndItsResultLeadsToTheRecharge)
{
    ASSERT_TRUE(openZone());
    auto frame = openHomeFromZone();
    ASSERT_TRUE(frame);
    ASSERT_TRUE(openMenuEntry(frame, "一卡通余额查询"));
    auto queryFrame = waitForFrame(4, frame);
    ASSERT_TRUE(queryFrame);
    EXPECT_EQ(queryFrame->title(), "余额查询");
    EXPECT_FALSE(queryFrame->menuButton()) << "no menu past the home";
    auto query = std::dynamic_pointer_cast<BlanceQueryFillInCampusController>(queryFrame->childPage());
    ASSERT_TRUE(query);
    // The form is ready in two steps, first its cell and then a chosen school. Waiting for both
    // keeps the checks below from reading the prompts.
    ASSERT_TRUE(runMainUntil([&] { return query->cell() && query->schoolInfo(); }, 30))
        << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    auto cell = query->cell();
    EXPECT_TRUE(driver().findByText("仅查询王小明本人的一卡通余额"));
    EXPECT_EQ(cell->citySelectView()->text(), "南京市") << "nobody located: 南京市";
    EXPECT_EQ(cell->schoolLineText(), "南京大学");
    EXPECT_EQ(query->schoolInfo()->schoolId, "S1001");
    // The keys under which the cities are grouped, in the order shown.
    EXPECT_EQ(cell->cityKeys(), (std::vector<std::string> { "B", "N", "S" }));
    EXPECT_FALSE(query->nextStepButton()->isEnabled()) << "until a number";
    ASSERT_TRUE(typeInto(cell->cardNoTextField(), "2026088"));
    ASSERT_TRUE(query->nextStepButton()->isEnabled());
    ASSERT_TRUE(driver().tapText("完成"));
    advance(1);
    runMainUntilIdle();

    ASSERT_TRUE(driver().tap(query->nextStepButton()));
    auto resultFrame = waitForFrame(5, queryFrame);
    ASSERT_TRUE(resultFrame);
    EXPECT_EQ(resultFrame->title(), "余额查询");
    auto result = secondPage(resultFrame);
    ASSERT_TRUE(result);
    // One page class serves the result and the recharge, and this flag tells them apart: false
    // here, true on the page that the button opens further down.
    EXPECT_FALSE(result->isBlanseRecharge());
    EXPECT_TRUE(result->isShowBlanse());
    EXPECT_EQ(result->tableViewRowHeight(), 120);
    EXPECT_TRUE(driver().findByText("一卡通余额 : 123.45 元")) << driver().describeScreen();
    EXPECT_FALSE(driver().findByText("   充 值 金 额  :  ")) << "no amount field on the result";
    // The chosen school's name and logo, whatever the reply says.
    EXPECT_EQ(campusCardValueText(result->model()->campusName), "南京大学");
    // Only the end is compared because the address in front of it depends on the server the test
    // runs against.
    EXPECT_TRUE(platform::Text::hasSuffix(
        campusCardValueText(result->model()->campusIconUrl), "/campus/logo/S1001.png"));
    auto now = result->nextStepButton();
    EXPECT_EQ(now->titleForState(platform::ui::ControlStateNormal).value_or(""), "立即充值");
    ASSERT_TRUE(now->isEnabled());
    // Counted once the result is there, so the increase by one checked below belongs to the
    // recharge page alone.
    const std::size_t asked = requestsTo(CampusCardRole::kBalancePath);
    ASSERT_TRUE(driver().tap(now));
    auto rechargeFrame = waitForFrame(3, resultFrame);
    ASSERT_TRUE(rechargeFrame);
    auto recharge = secondPage(rechargeFrame);
    ASSERT_TRUE(recharge);
    ASSERT_TRUE(runMainUntil([&] { return recharge->isShowBlanse(); }, 30));
    EXPECT_EQ(requestsTo(CampusCardRole::kBalancePath), asked + 1) << "the recharge asks again";
    EXPECT_TRUE(recharge->isBlanseRecharge());

    // A number the school does not know: the back end's message, the form stays filled.
    home()->popToViewController(queryFrame, false);
    runMainUntilIdle();
    advance(3);
    cell->cardNoTextField()->setText("9999");
    query->requestQueryBalanceInfo();
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("未查询到该一卡通账户") != nullptr; }, 30))
        << driver().describeScreen();
    EXPECT_EQ(home()->topViewController(), queryFrame);

    // A city without schools leaves no school: nothing is sent.
    std::shared_ptr<CampusCardCityDTO> suzhou;
    // The city is taken from the list the form itself holds, so chooseCity gets one of its own
    // objects and not a copy with the same name.
    for (const auto& group : cell->cityList())
        for (const auto& city : group.cities)
            if (city->cityName == "苏州市")
                suzhou = city;
    ASSERT_TRUE(suzhou);
    // Choosing a city without schools also takes away the school chosen before. Otherwise the next
    // query would go out for a school of the former city.
    cell->chooseCity(suzhou);
    EXPECT_EQ(cell->citySelectView()->text(), BlanceQueryFillInCell::kCityPrompt);
    EXPECT_EQ(cell->schoolLineText(), BlanceQueryFillInCell::kSchoolPrompt);
    EXPECT_FALSE(query->schoolInfo());
    advance(3);
    // Compared after the call: the message about the missing school has to come without a request,
    // though the number is still filled in.
    const std::size_t before = requestsTo(CampusCardRole::kBalancePath);
    query->requestQueryBalanceInfo();
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText(BlanceQueryFillInCampusController::kNoSchool));
    EXPECT_EQ(requestsTo(CampusCardRole::kBalancePath), before);
}

// Checks the choice by itself, without the app: a list of cities and a located name go in, one
// city or null comes out.
TEST(CampusCardBalanceQueryCity, TheDefaultCityIsTheLastMatchElseTheFirstNanjing)
{
    // Only the name and the number of schools matter here, so the schools stay blank.
    auto city = [](const std::string& name, int schools) {
        auto made = std::make_shared<CampusCardCityDTO>();
        made->cityName = name;
        for (int i = 0; i < schools; ++i)
            made->schoolList.push_back(std::make_shared<CampusCardSchoolDTO>());
        return made;
    };
    // Two spellings of each city, with and without the final "市", so that it shows which of two
    // matching entries is taken. The results are compared as pointers, so equal contents cannot
    // hide a wrong choice.
    const auto nanjing = city("南京", 2);
    const auto nanjingCity = city("南京市", 1);
    const auto suzhou = city("苏州市", 0);
    const auto suzhouNew = city("苏州", 1);
    const std::vector<CampusCardCityGroup> groups
        = { { "N", { nanjing, nanjingCity } }, { "S", { suzhou, suzhouNew } } };
    struct Case {
        std::optional<std::string> located;
        std::vector<CampusCardCityGroup> list;
        std::shared_ptr<CampusCardCityDTO> expected;
    };
    // With nobody located the result is that of "南京市", the later of the two Nanjing entries. "苏州市"
    // gets the later entry "苏州", not the one spelled exactly like it. "上海市" matches nothing and
    // falls back to the first Nanjing entry. In a list without Nanjing there is no fallback, so
    // the last two cases give null.
    for (const Case& c :
        { Case { std::nullopt, groups, nanjingCity }, Case { std::string("南京市"), groups, nanjingCity },
            Case { std::string("苏州市"), groups, suzhouNew },
            Case { std::string("上海市"), groups, nanjing },
            Case { std::string(""), { { "S", { suzhou } } }, nullptr },
            Case { std::string("上海市"), { { "S", { suzhou } } }, nullptr } }) {
        SCOPED_TRACE(c.located.value_or("(none)"));
        EXPECT_EQ(BlanceQueryFillInCell::defaultCity(c.list, c.located), c.expected);
    }
}

// Takes one list through its states: empty, first page, last page, refreshed, and after a failed
// request.
TEST_F(CampusCardHomeFlowTest, TheOrdersComeTwentyFiveAPageAndEachOpensItsBill)
{
    ASSERT_TRUE(openZone());
    auto frame = openHomeFromZone();
    ASSERT_TRUE(frame);
    // No orders yet: the empty picture, no page to load.
    ASSERT_TRUE(openMenuEntry(frame, "充值记录"));
    auto empty = waitForTop<CampusCardOrderListViewController>();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->title(), "充值记录");
    ASSERT_TRUE(runMainUntil([&] { return empty->showsEmptyImage(); }, 30));
    // An empty reply counts as the last page. That is why there are 0 rows and not a lone
    // load-more row.
    EXPECT_TRUE(empty->isLastPage());
    EXPECT_EQ(empty->numberOfRowsInSection(*empty->tableView(), 0), 0);
    home()->popToViewController(frame, false);
    runMainUntilIdle();

    // 27 orders, the newest first: 26 rows with the load-more row, then 27 after it.
    const double now = platform::Clock::current().now();
    // The statuses repeat every three orders, which puts a different one on each of the two newest
    // rows.
    const char* statuses[] = { "00", "01", "03" };
    // Order i has the number CO(100+i), (i+1)*100 fen and a time one second after the one before.
    // The newest is i = 26: 2700 fen and status 26 % 3 = 2, "03". The next is i = 25: CO125, 2600
    // fen, status "01". The checks below rest on these two.
    for (int i = 0; i < 27; ++i)
        ASSERT_TRUE(store().execute("INSERT INTO campus_orders VALUES(?,?,'',?,?,'S1001',?,0,'',?,?)",
            { "CO" + std::to_string(100 + i), "C" + std::to_string(100 + i), demo().loginName,
                std::string(CampusCardRole::kDemoHistoryCardNo), Value(static_cast<long long>((i + 1) * 100)),
                std::string(statuses[i % 3]), now - 100 + i }));
    advance(3);
    ASSERT_TRUE(openMenuEntry(frame, "充值记录"));
    auto list = waitForTop<CampusCardOrderListViewController>();
    ASSERT_TRUE(list);
    auto& table = *list->tableView();
    ASSERT_TRUE(runMainUntil([&] { return list->oderListDto().oderList.size() == 25; }, 30));
    // Compared as a whole map: page size, page number, user and the 90 days looked back. The test
    // orders are under two minutes old, so they all fall within that time.
    EXPECT_EQ(lastFields(CampusCardRole::kOrderListPath, false),
        (std::map<std::string, std::string> { { "pageSize", "25" }, { "pageNo", "1" },
            { "userNo", demo().accountNo }, { "recentDays", "90" } }));
    EXPECT_FALSE(list->showsEmptyImage());
    // 25 orders and one more row, because the reply was a full page and not the last.
    EXPECT_EQ(list->numberOfRowsInSection(table, 0), 26);
    // The index path gives the row first and the section second: row 25 is the one after orders 0
    // to 24.
    auto more = list->cellForRowAtIndexPath(table, { 25, 0 });
    ASSERT_TRUE(std::dynamic_pointer_cast<UITableViewMoreCell>(more));
    EXPECT_EQ(std::static_pointer_cast<UITableViewMoreCell>(more)->title(), "加载更多...");
    auto first
        = std::dynamic_pointer_cast<CampusCardOrderListCell>(list->cellForRowAtIndexPath(table, { 0, 0 }));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->amountLabel()->text(), "-27.00") << "the newest, 2700 fen";
    EXPECT_EQ(first->statusLabel()->text(), "充值成功");
    // Only the form of the time is checked here. Whether it is the right time is the matter of the
    // phone's time zone test.
    EXPECT_TRUE(
        platform::Regex("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$").matches(first->timeLabel()->text()))
        << first->timeLabel()->text();
    EXPECT_EQ(first->statusLabel()->textColor(), CampusCardOrderListCell::statusColor("03"));
    auto second
        = std::dynamic_pointer_cast<CampusCardOrderListCell>(list->cellForRowAtIndexPath(table, { 1, 0 }));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->statusLabel()->text(), "已关闭");
    EXPECT_EQ(second->amountLabel()->text(), "-26.00");

    // Selecting the load-more row asks for page 2, whose two orders are added behind the 25
    // already there.
    list->didSelectRowAtIndexPath(table, { 25, 0 });
    ASSERT_TRUE(runMainUntil([&] { return list->oderListDto().oderList.size() == 27; }, 30));
    EXPECT_EQ(lastFields(CampusCardRole::kOrderListPath, false).at("pageNo"), "2");
    EXPECT_TRUE(list->isLastPage());
    EXPECT_EQ(list->numberOfRowsInSection(table, 0), 27) << "no load-more row at the last page";

    // A refresh asks page 1 again and keeps only its reply.
    list->refreshData();
    ASSERT_TRUE(runMainUntil([&] { return !list->isLoading(); }, 30));
    EXPECT_EQ(list->oderListDto().oderList.size(), 25u);
    EXPECT_EQ(lastFields(CampusCardRole::kOrderListPath, false).at("pageNo"), "1");

    // An order opens as its bill, mode 6. With the bills' types known an empty type code would have
    // their first icon.
    auto allBills = std::make_shared<OrderSelectItemDTO>();
    allBills->typecode = "0";
    allBills->iconnormal = "icon_all";
    OrderItemDataSource::shareInstance().setItemDataArray({ allBills });
    // The shared instance outlives the test, so a destructor empties it again even when an ASSERT
    // ends the test early.
    struct ForgetTypes {
        ~ForgetTypes() { OrderItemDataSource::shareInstance().setItemDataArray({}); }
    } forgetTypes;
    // Row 1 is the second newest order, CO125 from the loop above. A list opening the wrong row
    // would show another number.
    list->didSelectRowAtIndexPath(table, { 1, 0 });
    auto bill = waitForTop<KVBillDetailViewController>();
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->billMode(), 6);
    ASSERT_TRUE(bill->billDetailInfoDTO());
    EXPECT_EQ(bill->billDetailInfoDTO()->orderNo, "CO125");
    // The campus card's bill has no icon of its own, not the bills' default one.
    EXPECT_EQ(bill->iconImageUrl(), "");

    // A failed page: the busy text, the list as it was.
    home()->popToViewController(list, false);
    runMainUntilIdle();
    advance(3);
    apptest::appServer().setFault(HostRole::BackEnd, CampusCardRole::kOrderListPath,
        { sandbox::SandboxServer::Fault::Kind::DropConnection, 0, 500, 1 });
    // The refresh above went back to one page, so this asks for page 2 and fails. currentPage
    // stays at 2 and does not go on to 3, so the orders of that page are not skipped at the next
    // try.
    list->loadMoreData();
    ASSERT_TRUE(runMainUntil([&] { return !list->isLoading(); }, 30));
    EXPECT_EQ(list->oderListDto().oderList.size(), 25u);
    EXPECT_EQ(list->currentPage(), 2) << "the same page next time";
}

TEST(CampusCardOrderListCell, AmountsAreExpensesInYuanAndStatusesHaveTheirColours)
{
    // The amounts come as text in fen. "5" needs filling up to "-0.05", and zero keeps the minus
    // sign too, since the sign marks an expense and is not worked out from the amount.
    for (const auto& [fen, text] : std::vector<std::pair<std::string, std::string>> {
             { "10000", "-100.00" }, { "5", "-0.05" }, { "0", "-0.00" }, { "12345", "-123.45" } })
        EXPECT_EQ(CampusCardOrderListCell::amountText(fen), text) << fen;
    using platform::gfx::Color;
    // The colour parts run from 0 to 1, hence the division by 255. Success and "00" have colours
    // of their own.
    EXPECT_EQ(CampusCardOrderListCell::statusColor("03"), Color::colorWithRed(0, 202 / 255.0, 116 / 255.0));
    EXPECT_EQ(CampusCardOrderListCell::statusColor("00"), Color::colorWithRed(1, 90 / 255.0, 0));
    // Every status tried here, the empty one included, gets the same grey.
    for (const char* other : { "01", "02", "" })
        EXPECT_EQ(CampusCardOrderListCell::statusColor(other), Color::colorWithRed(0.6, 0.6, 0.6)) << other;
    // The same conversion from fen to yuan on the card page, but without a sign: a balance is no
    // expense.
    EXPECT_EQ(CampusCardBalanceOrRechargeCell::balanceLine("12345"), "一卡通余额 : 123.45 元");
    EXPECT_EQ(CampusCardBalanceOrRechargeCell::balanceLine("0"), "一卡通余额 : 0.00 元");
    EXPECT_EQ(CampusCardBalanceOrRechargeCell::waitReceiveLine("5000"), "待 领 金 额 : 50.00 元");
}

TEST_F(CampusCardHomeFlowTest, AClosedCardSwitchShowsItsTextAndTheDealsOpenOnTheirPage)
{
    // Set before the zone opens, because the zone gets its switches when it is opened.
    ASSERT_TRUE(CampusCardRole::setZoneSwitch(store(), "oneCard", "close", "一卡通充值维护中"));
    auto zone = openZone();
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->title(), "校园专区");
    EXPECT_EQ(zone->cellCount(), 2);
    EXPECT_EQ(zone->sectionCount(), 1);
    // Two items but three cells: the grid is filled up so that its row is complete, and the filler
    // must neither show nor do anything.
    auto grid = zone->myCollectionView();
    EXPECT_EQ(zone->numberOfItemsInSection(*grid, 0), 3) << "the third cell stays empty";
    // Square cells side by side without gaps.
    const auto left = grid->cellForItemAtIndexPath({ 0, 0 });
    const auto middle = grid->cellForItemAtIndexPath({ 1, 0 });
    ASSERT_TRUE(left && middle);
    EXPECT_EQ(left->frame().size.width, left->frame().size.height);
    // The right edge of the first cell has to be exactly the left edge of the second, so a
    // rounding gap between them would fail here.
    EXPECT_EQ(left->frame().origin.x + left->frame().size.width, middle->frame().origin.x);

    // The empty third cell does nothing.
    zone->didSelectItemAtIndexPath(*grid, { 2, 0 });
    runMainUntilIdle();
    EXPECT_EQ(home()->topViewController(), zone);
    // The click is recorded for an item that opens, so neither the empty cell nor the closed card
    // below may add a code.
    EXPECT_TRUE(clicks_.empty());

    ASSERT_TRUE(driver().tapText("校园一卡通"));
    runMainUntilIdle();
    // The text is the one stored with the switch, so the back end decides what the user reads.
    EXPECT_TRUE(driver().findByText("一卡通充值维护中")) << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(home()->topViewController(), zone) << "nothing opens";
    EXPECT_TRUE(clicks_.empty()) << "no click recorded";

    advance(5);
    ASSERT_TRUE(driver().tapText("同学惠"));
    auto deals = waitForTop<CampusPreferenceViewController>();
    ASSERT_TRUE(deals);
    // This is the only code in the vector, which also shows once more that the tap on the closed
    // card left none.
    EXPECT_EQ(clicks_, (std::vector<std::string> { "110017" }));
    EXPECT_EQ(deals->webUrlStr(),
        apptest::appServer().baseURL(HostRole::ContentHost, true) + CampusPreferenceViewController::kPath);
    EXPECT_TRUE(runMainUntil([&] { return driver().findByText("同学惠") != nullptr; }, 30));
}

TEST_F(CampusCardHomeFlowTest, AFailedSwitchQueryShowsBothItemsOpenAndTheOtherCardOpensTheForm)
{
    // The fault is in place before the zone asks. A failed query must not lock the user out, so
    // both items act as open.
    apptest::appServer().setFault(HostRole::BackEnd, CampusCardRole::kSwitchPath,
        { sandbox::SandboxServer::Fault::Kind::Status, 0, 500, -1 });
    ASSERT_TRUE(openZone());
    EXPECT_TRUE(driver().findByText("同学惠"));
    auto frame = openHomeFromZone();
    ASSERT_TRUE(frame) << "校园一卡通 is open";
    ASSERT_EQ(frame->controllerType(), 2);
    // This leads a user with a saved card to the form for a card not used before, the same type 1
    // that a user without history gets at once.
    ASSERT_TRUE(driver().tap(frame->otherCardButton()));
    auto form = waitForFrame(1, frame);
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->form()) << "the first recharge form";
    EXPECT_TRUE(form->menuButton());
    // The menu stays, but the way to another card is gone: the form already is that way.
    EXPECT_FALSE(form->otherCardButton());
}

// The card home of a user who recharged before shows the card function's notice bar over itself.
TEST_F(CampusCardHomeFlowTest, TheHomeOfASavedCardShowsTheCardFunctionsNotice)
{
    // Set before the zone and the home open, under the same name "oneCard" that the zone's switch
    // uses.
    ASSERT_TRUE(sandbox::HomePageRole::setNotice(
        apptest::appServer(), "oneCard", "维护公告", "一卡通充值通道维护中"));
    ASSERT_TRUE(openZone());
    auto frame = openHomeFromZone();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->controllerType(), 2);
    std::shared_ptr<FunctionNoticeView> bar;
    // The assignment inside the condition keeps the bar that was found, so that its text and its
    // place can be checked after the wait.
    ASSERT_TRUE(
        runMainUntil([&] { return static_cast<bool>(bar = driver().findByClass<FunctionNoticeView>()); }, 30))
        << driver().describeScreen();
    EXPECT_EQ(bar->noticeString(), "一卡通充值通道维护中");
    // Being somewhere on the screen is not enough: the bar has to lie within the view of this very
    // frame.
    EXPECT_TRUE(bar->isDescendantOfView(frame->view().get())) << "on the card home itself";
}

TEST_F(CampusCardHomeFlowTest, TheHomeOffersTheFormWithoutHistoryAndTheMenuLeadsToTheQuestions)
{
    // Undoes what SetUp seeded, so that the history query comes back with no card.
    ASSERT_TRUE(store().execute("DELETE FROM campus_history"));
    ASSERT_TRUE(openZone());
    auto frame = openHomeFromZone();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->controllerType(), 1) << "no history: the first recharge form, without a message";
    EXPECT_TRUE(frame->form());
    EXPECT_FALSE(frame->otherCardButton());
    ASSERT_TRUE(openMenuEntry(frame, "常见问题"));
    auto helper = waitForTop<HelperViewController>();
    ASSERT_TRUE(helper);
    // The type selects which questions the help page shows, and the title has to go with it.
    EXPECT_EQ(helper->documentType(), 3);
    EXPECT_EQ(helper->title(), "生活服务应用问题");
    home()->popToViewController(frame, false);
    runMainUntilIdle();
    advance(1);
    // Cancelling counts as an entry that can be tapped but leads nowhere, so the frame must still
    // be on top.
    ASSERT_TRUE(openMenuEntry(frame, "取消"));
    EXPECT_EQ(home()->topViewController(), frame);
}

// Two parts that need no walk through the zone: the button of a page created by hand, then the
// service and the store called directly.
TEST_F(CampusCardHomeFlowTest, TheBasePageButtonAndTheSandboxsOwnCardCheck)
{
    launchApp();
    auto page = CardSecondRechargeController::create();
    (void)page->view();
    // The field stands alone and is handed to the method, so the rule is tested without a balance
    // or a recharge cell.
    auto field = platform::ui::TextField::create();
    // "null" and "(null)" count as empty, as if no text had been entered. "nul" enables the
    // button, which shows that the whole text is compared and not its beginning.
    for (const auto& [text, enabled] : std::vector<std::pair<std::string, bool>> {
             { "", false }, { "null", false }, { "(null)", false }, { "5", true }, { "nul", true } }) {
        field->setText(text);
        page->changenextStepButtonStatus(*field);
        EXPECT_EQ(page->nextStepButton()->isEnabled(), enabled) << text;
    }
    // The braces make an initializer list whose pairs hold plain character pointers, so names of
    // different lengths fit into one list.
    const auto images = { std::pair { platform::ui::ControlStateNormal, "makesure_button_able.png" },
        std::pair { platform::ui::ControlStateDisabled, "makesure_button_disable.png" },
        std::pair { platform::ui::ControlStateHighlighted, "makesure_button_pressed.png" } };
    for (const auto& [state, name] : images) {
        auto image = page->nextStepButton()->backgroundImageForState(state);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image, platform::gfx::Image::imageNamed(name)) << name;
    }

    // Another holder's card, never recharged by the caller, is not answered.
    signInDemo();
    // Keeps the number of calls beside the last result, so the wait below can tell an answer with
    // false from no answer yet.
    struct Listener : CampusCardServiceDelegate {
        int calls = 0;
        bool ok = false;
        std::string message;
        void netWorkCallBackWidthResult(
            bool result, const std::optional<std::string>& errorMsg, const Value&, int) override
        {
            ++calls, ok = result, message = errorMsg.value_or("");
        }
    };
    auto listener = std::make_shared<Listener>();
    CampusCardNetWorkService service;
    service.setDelegate(listener);
    // The name and the number belong to someone other than the signed-in user, while userNo is the
    // caller's own. The refusal therefore has to come from the check of whose card it is.
    service.queryBalanceInfoWithParams({ { "cardNo", "2026001" }, { "studentNo", "2026001" },
        { "userNo", demo().accountNo }, { "studentName", "张三" }, { "schoolId", "S1001" } });
    ASSERT_TRUE(runMainUntil([&] { return listener->calls == 1; }, 30));
    EXPECT_FALSE(listener->ok);
    EXPECT_EQ(listener->message, "仅可查询本人的一卡通余额");
    // A paid order moves from "00" to "03" once; the test setting moves it back.
    ASSERT_TRUE(store().execute("INSERT INTO campus_orders VALUES('COX','CX','',?,?,'S1001',100,0,'','00',?)",
        { demo().loginName, std::string(CampusCardRole::kDemoHistoryCardNo),
            platform::Clock::current().now() }));
    // Settling goes by "CX", the second column, and setting the status by "COX", the first. The
    // second call succeeds as well but changes nothing, so the waiting amount is 100 fen and not
    // 200.
    ASSERT_TRUE(CampusCardRole::settleOrder(store(), "CX"));
    ASSERT_TRUE(CampusCardRole::settleOrder(store(), "CX"));
    EXPECT_EQ(CampusCardRole::orders(store(), demo().loginName).back()["status"].string(), "03");
    EXPECT_EQ(waitingFen(), 100) << "settled once";
    EXPECT_TRUE(CampusCardRole::setOrderStatus(store(), "COX", "00"));
    // An order number that is not in the store is reported as false, so a mistyped one in a test
    // does not pass unnoticed.
    EXPECT_FALSE(CampusCardRole::setOrderStatus(store(), "CONOSUCH", "00"));
}

} // namespace
