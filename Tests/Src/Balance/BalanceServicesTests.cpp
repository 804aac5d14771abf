// The balance services against the sandbox over HTTPS: the reply forms of the five figures (with a
// handler standing in where a reply shape the sandbox never sends matters), the purse bank service,
// and the pages' paging, footers and retries driven on a signed-in app.

#include "Tests/Src/Balance/MoneyTestSupport.h"

#include "KVCommonLibs/KVBase/View/KVRefreshAutoStateFooter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/SegmentedControl.h"
#include "Platform/UI/TableView.h"
#include "Sandbox/Backend/Balance/BalanceHomeRole.h"
#include "Sandbox/SandboxReply.h"
#include "Src/Balance/Controller/KVBanlanceViewController.h"
#include "Src/Balance/Controller/KVDetailsViewController.h"
#include "Src/Balance/Controller/IncomeEexpenseDetailViewController.h"
#include "Src/Balance/Controller/KVFrozenRecordViewController.h"
#include "Src/CardManagement/Module/BankInfoDTO.h"
#include "Src/Balance/Model/KVBalanceService.h"
#include "Src/Balance/Model/KVPayDetailDTo.h"
#include "Src/Balance/Model/PayServicePaymentService.h"
#include "Src/Balance/Model/QueryBanksService.h"
#include "Src/Balance/Model/UserAuthAndLevelDTO.h"
#include "Src/Balance/Model/WithdrawCashService.h"
#include "Src/Balance/View/KVBalanceView.h"
#include "Src/Balance/View/PayDetailTableViewCell.h"
#include "Src/UIWebView/KVWebViewController.h"
#include "Src/UIWebView/WebViewErrorView.h"
#include "Src/WaterEletGas/Model/PayServiceDTO.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::BalanceHomeRole;
using sandbox::HostRole;

class BalanceServicesTest : public moneytest::MoneyAppTest {
protected:
    void SetUp() override
    {
        MoneyAppTest::SetUp();
        // The guide away, so the pushed pages are what the screen shows.
        launchApp();
        signInDemo();
        settle();
    }
    // The back end answers `path` with this plain reply instead of the sandbox's own.
    void answer(const char* method, const char* path, Value reply)
    {
        apptest::overridePath(HostRole::BackEnd, method, path,
            [reply](const sandbox::SandboxRequest&) { return sandbox::SandboxReply::json(reply); });
    }
    template <class Condition> void waitFor(Condition condition) { ASSERT_TRUE(runMainUntil(condition, 30)); }
    void seedMovements(int count, long long fen = 100)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(BalanceHomeRole::recordMovement(
                store(), demo().loginName, fen, "recharge", "R" + std::to_string(i)));
    }
    // A page pushed on the home tab as its opener would, with its first replies in.
    template <class Page> std::shared_ptr<Page> push(std::shared_ptr<Page> page)
    {
        homeNavigation()->pushViewController(page, false);
        settle(4);
        return page;
    }
};

// ---- The available balance: "errorCode" "" and "object" ----

struct AvailableCase {
    const char* name;
    Value reply;
    bool ok;
    const char* shown; // the record's plumoroBalance on success
    const char* held; // the session's balance afterwards
};

TEST_F(BalanceServicesTest, TheAvailableBalanceReadsErrorCodeAndObject)
{
    const AvailableCase cases[] = {
        { "a balance", Value::dictionary({ { "errorCode", "" }, { "object", "1500" } }), true, "1500",
            "1500.00" },
        { "zero is the held one", Value::dictionary({ { "errorCode", "" }, { "object", "0" } }), true, "12.5",
            "12.50" },
        { "no errorCode", Value::dictionary({ { "object", "88.00" } }), false, "", "12.5" },
        { "a refusal", Value::dictionary({ { "errorCode", "0002" }, { "message", "账户信息不符" } }), false,
            "", "12.5" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserCenter::defaultCenter().userInfoDTO()->setPlumoraBalance("12.5");
        answer("POST", BalanceHomeRole::kAvailablePath, c.reply);
        struct Listener : PayServicePaymentServiceDelegate {
            int calls = 0;
            bool result = false;
            std::optional<std::string> message;
            void getPLumoroCompleteWithService(
                PayServicePaymentService&, bool ok, const std::optional<std::string>& text) override
            {
                ++calls, result = ok, message = text;
            }
        };
        auto listener = std::make_shared<Listener>();
        auto service = PayServicePaymentService::create();
        service->setDelegate(listener);
        auto record = std::make_shared<PayServiceDTO>();
        service->beginGetPLumoroInfoWith(record);
        waitFor([&] { return listener->calls > 0; });
        settle(1);
        EXPECT_EQ(listener->calls, 1);
        EXPECT_EQ(listener->result, c.ok);
        EXPECT_EQ(record->plumoroBalance, c.shown);
        EXPECT_EQ(UserCenter::defaultCenter().userInfoDTO()->plumoraBalance(), c.held);
        if (!c.ok && c.reply["message"].isString()) {
            EXPECT_EQ(listener->message, std::optional<std::string>(c.reply["message"].string()));
        } else if (c.ok) {
            EXPECT_FALSE(listener->message) << "a success carries no message";
        }
    }
}

TEST_F(BalanceServicesTest, TheSandboxAnswersTheSessionsOwnBalanceOnly)
{
    auto service = PayServicePaymentService::create();
    auto record = std::make_shared<PayServiceDTO>();
    service->beginGetPLumoroInfoWith(record);
    waitFor([&] { return !record->plumoroBalance.empty(); });
    EXPECT_EQ(record->plumoroBalance, "12888.50");
    const auto request = apptest::appServer().lastRequest(HostRole::BackEnd, BalanceHomeRole::kAvailablePath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->field("storeId"), "10052");
    EXPECT_EQ(request->field("service"), "accountBalance_query");
}

// ---- The three "responseCode" figures ----

TEST_F(BalanceServicesTest, TheUnavailableAmountWithoutAUsableCtrlAmtIsANoThroughSuccess)
{
    const Value replies[] = {
        Value::dictionary({ { "responseCode", "0000" }, { "responseMsg", "无数据" },
            { "responseData", Value::dictionary({ { "ctrlAmt", "" } }) } }),
        Value::dictionary({ { "responseCode", "0000" }, { "responseMsg", "无数据" } }),
        Value::dictionary({ { "responseCode", "0001" }, { "responseMsg", "无数据" } }),
    };
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.toJSON());
        answer("POST", BalanceHomeRole::kUnavailablePath, reply);
        int successes = 0, failures = 0;
        bool ok = true;
        std::optional<std::string> message, fen;
        KVBalanceService::requestFreezeFundSuccess(
            [&](bool answer, const std::optional<std::string>& text,
                const std::optional<std::string>& amount) {
                ++successes, ok = answer, message = text, fen = amount;
            },
            [&](long, const std::string&) { ++failures; });
        waitFor([&] { return successes + failures > 0; });
        EXPECT_EQ(successes, 1);
        EXPECT_EQ(failures, 0);
        EXPECT_FALSE(ok);
        EXPECT_EQ(message, std::optional<std::string>("无数据"));
        EXPECT_FALSE(fen);
    }
}

TEST_F(BalanceServicesTest, FrozenRecordsWithoutUsableDataFailWithoutAMessageAndATransportFailureLosesTheCode)
{
    answer("GET", BalanceHomeRole::kFreezePath,
        Value::dictionary(
            { { "responseCode", "0000" }, { "responseMsg", "成功" }, { "responseData", "(null)" } }));
    int successes = 0, failures = 0;
    std::optional<std::string> message = std::string("unset");
    KVBalanceService::requestFrozenRecordSucess([&](const Value&) { ++successes; },
        [&](bool, const std::optional<std::string>& text) { ++failures, message = text; });
    waitFor([&] { return successes + failures > 0; });
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(message) << "no message with an unusable responseData";

    apptest::appServer().setFault(HostRole::BackEnd, BalanceHomeRole::kFreezePath,
        { sandbox::SandboxServer::Fault::Kind::DropConnection, 0, 500, 1 });
    failures = 0;
    KVBalanceService::requestFrozenRecordSucess([&](const Value&) { ++successes; },
        [&](bool, const std::optional<std::string>& text) { ++failures, message = text; });
    waitFor([&] { return failures > 0; });
    EXPECT_EQ(successes, 0);
    ASSERT_TRUE(message);
    EXPECT_FALSE(message->empty()) << "the client's network text";
}

TEST_F(BalanceServicesTest, TheLevelRecordTakesTheTopLevelOnlyAndLeavesMissingKeysAbsent)
{
    answer("GET", BalanceHomeRole::kAuthLevelPath,
        Value::dictionary({ { "responseCode", "0000" }, { "level", "1" }, { "form43LimitMsg", "说明" },
            { "responseData", Value::dictionary({ { "tip43LimitMsg", "不在顶层" } }) } }));
    std::shared_ptr<UserAuthAndLevelDTO> record;
    KVBalanceService::requestUserAuthAndLevelSuccess(
        [&](bool, const std::optional<std::string>&, const std::shared_ptr<UserAuthAndLevelDTO>& got) {
            record = got;
        },
        [](long, const std::string&) {});
    waitFor([&] { return record != nullptr; });
    EXPECT_EQ(record->level, std::optional<std::string>("1"));
    EXPECT_EQ(record->form43LimitMsg, std::optional<std::string>("说明"));
    EXPECT_FALSE(record->tip43LimitMsg) << "absent, not the nested value and not empty text";
    EXPECT_FALSE(record->authFlag);
    EXPECT_EQ(UserAuthAndLevelDTO().tip43LimitMsg, std::optional<std::string>(""))
        << "a new record holds empty text";
}

// ---- The balance home's figure ----

TEST_F(BalanceServicesTest, TheHomeFigureGroupsLargeBalancesAtFortyPointsAndZeroDisablesWithdrawal)
{
    struct Case {
        long long fen;
        const char* shown;
        bool enabled;
        double fontSize;
    };
    const Case cases[] = { { 123456780, "1,234,567.80", true, 40 }, { 0, "0.00", false, 44 },
        { 150000, "1,500.00", true, 44 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        ASSERT_TRUE(store().execute(
            "UPDATE login_accounts SET balance_fen = ? WHERE alias = ?", { Value(c.fen), demo().loginName }));
        auto page = push(KVBanlanceViewController::create());
        EXPECT_EQ(page->balanceView().accountLabel()->text(), c.shown);
        EXPECT_EQ(page->balanceView().accountLabel()->font().pointSize(), c.fontSize);
        EXPECT_EQ(page->balanceView().takeCashBtn()->isEnabled(), c.enabled);
        (void)homeNavigation()->popViewControllerAnimated(false);
        settle(1);
    }
}

TEST_F(BalanceServicesTest, LimitDetailsBeforeAnyLevelReplyOpenTheHelpPage)
{
    apptest::appServer().setFault(HostRole::BackEnd, BalanceHomeRole::kAuthLevelPath,
        { sandbox::SandboxServer::Fault::Kind::DropConnection, 0, 500, -1 });
    auto page = push(KVBanlanceViewController::create());
    EXPECT_FALSE(page->authAndLevelSource());
    EXPECT_TRUE(page->balanceView().takeCashBtn()->isEnabled()) << "a failed level query changes nothing";
    page->gotoAuthAndLevelBtn();
    settle(2);
    auto web = std::dynamic_pointer_cast<KVWebViewController>(homeNavigation()->topViewController());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webUrlStr(), KVBanlanceViewController::helpURL());
    EXPECT_NE(web->webUrlStr().find("/qavClientApp/html/help/index.html?helpType=2#0"), std::string::npos);
    EXPECT_FALSE(page->authAndLevelAlterView());
}

TEST_F(BalanceServicesTest, TheWebUnitPlumoraAccountOpensTheBalanceHomeWithItsFigures)
{
    auto web = KVWebViewController::initWithUrl(
        apptest::appServer().baseURL(sandbox::HostRole::ContentHost, true) + "/h5/demo/index.html");
    homeNavigation()->pushViewController(web, false);
    settle();
    const std::size_t asked = requestsTo(BalanceHomeRole::kAvailablePath);
    web->openUnit("PlumoraAccount", "{\"accountNo\":\"8800010000002001\"}");
    settle(4);
    auto page = std::dynamic_pointer_cast<KVBanlanceViewController>(homeNavigation()->topViewController());
    ASSERT_TRUE(page) << driver().describeScreen();
    EXPECT_EQ(requestsTo(BalanceHomeRole::kAvailablePath), asked + 1);
    EXPECT_EQ(lastDataText(BalanceHomeRole::kAvailablePath), "accountNo=" + demo().accountNo)
        << "the session's account, never one from the unit's data";
    EXPECT_EQ(page->balanceView().accountLabel()->text(), "12,888.50");
}

// ---- Details paging ----

TEST_F(BalanceServicesTest, NineteenMovementsEndThePagingWithTheInformationFooter)
{
    seedMovements(19);
    auto page = push(KVDetailsViewController::create());
    EXPECT_EQ(KVPayDetailDTo::shareInstance().payDetailList.size(), 19u);
    EXPECT_EQ(page->footer()->state(), KVRefreshAutoStateFooter::NoMoreData);
    EXPECT_EQ(page->myTableView()->tableFooterView(), page->tableFooterView());
    EXPECT_TRUE(driver().findByText(KVDetailsViewController::informationFooterText()))
        << driver().describeScreen();
    EXPECT_EQ(requestsTo(BalanceHomeRole::kDetailPath), 1u);
    page->footer()->beginRefreshing();
    settle(2);
    EXPECT_EQ(requestsTo(BalanceHomeRole::kDetailPath), 1u) << "no page after the end";
}

TEST_F(BalanceServicesTest, AFullPageAsksForTheNextAndAnEmptyOneEndsThePagingKeepingTheRows)
{
    seedMovements(20);
    auto page = push(KVDetailsViewController::create());
    EXPECT_EQ(page->currentPage(), 2);
    EXPECT_NE(page->footer()->state(), KVRefreshAutoStateFooter::NoMoreData);
    page->footer()->beginRefreshing();
    waitFor([&] { return requestsTo(BalanceHomeRole::kDetailPath) == 2; });
    settle(2);
    EXPECT_EQ(lastDataText(BalanceHomeRole::kDetailPath), "pageSize=20&currentPage=2&trantype=0");
    EXPECT_EQ(KVPayDetailDTo::shareInstance().payDetailList.size(), 20u);
    EXPECT_EQ(page->footer()->state(), KVRefreshAutoStateFooter::NoMoreData);
    EXPECT_FALSE(page->footer()->stateLabel()->isHidden() == false) << "the state label is hidden again";
    ASSERT_TRUE(driver().saveScreenshot(outputPath("balance-details.png")));
}

TEST_F(BalanceServicesTest, ATabChangeDuringALoadMoreDropsTheLateReplyButEndsItsIndicators)
{
    seedMovements(25);
    ASSERT_TRUE(BalanceHomeRole::recordMovement(store(), demo().loginName, -300, "withdraw", ""));
    auto page = push(KVDetailsViewController::create());
    ASSERT_EQ(page->currentPage(), 2);
    apptest::appServer().setFault(HostRole::BackEnd, BalanceHomeRole::kDetailPath,
        { sandbox::SandboxServer::Fault::Kind::Delay, 1.0, 500, 1 });
    page->footer()->beginRefreshing();
    page->segmentBtn()->setSelectedSegmentIndex(2);
    page->changeBtn(2);
    waitFor([&] { return KVPayDetailDTo::shareInstance().payDetailList.size() == 1; });
    waitFor([&] { return page->footer()->state() != KVRefreshAutoStateFooter::Refreshing; });
    settle(2);
    const auto& list = KVPayDetailDTo::shareInstance().payDetailList;
    ASSERT_EQ(list.size(), 1u) << "page 2 of the old tab was not added";
    EXPECT_EQ(list[0]["trantype"], Value("提现"));
    EXPECT_TRUE(page->footer()->stateLabel()->isHidden());
}

TEST_F(BalanceServicesTest, AFailedFirstPageShowsTheErrorViewAndATapLoadsAgain)
{
    apptest::appServer().setFault(HostRole::BackEnd, BalanceHomeRole::kDetailPath,
        { sandbox::SandboxServer::Fault::Kind::DropConnection, 0, 500, 1 });
    seedMovements(2);
    auto page = push(KVDetailsViewController::create());
    ASSERT_TRUE(page->webErrorView()->superview()) << driver().describeScreen();
    page->tapErrorView();
    settle(4);
    EXPECT_FALSE(page->webErrorView()->superview());
    EXPECT_EQ(KVPayDetailDTo::shareInstance().payDetailList.size(), 2u);
}

// ---- Frozen records ----

TEST_F(BalanceServicesTest, FrozenRecordsPagesChooseTheFooterAndAFailureLaysTheErrorViewOver)
{
    struct Case {
        Value pages;
        std::string footer;
    };
    const Case cases[] = { { Value(1), KVFrozenRecordViewController::kNoMoreText },
        { Value("1"), KVFrozenRecordViewController::kNoMoreText },
        { Value(3), KVFrozenRecordViewController::webSiteFooterText() } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pages.toJSON());
        answer("GET", BalanceHomeRole::kFreezePath,
            Value::dictionary({ { "responseCode", "0000" },
                { "responseData", Value::dictionary({ { "pages", c.pages } }) } }));
        auto page = push(KVFrozenRecordViewController::create());
        EXPECT_EQ(page->labFoot()->text(), c.footer);
        EXPECT_TRUE(page->arrPage().empty()) << "no pageList: no rows and no error";
        EXPECT_FALSE(page->webErrorView()->superview());
        (void)homeNavigation()->popViewControllerAnimated(false);
    }
    apptest::appServer().setFault(HostRole::BackEnd, BalanceHomeRole::kFreezePath,
        { sandbox::SandboxServer::Fault::Kind::DropConnection, 0, 500, 1 });
    answer("GET", BalanceHomeRole::kFreezePath,
        Value::dictionary({ { "responseCode", "0000" },
            { "responseData",
                Value::dictionary({ { "pages", 1 },
                    { "pageList",
                        Value::array({ Value::dictionary({ { "businessType", "提现" }, { "amount", 5 },
                            { "createTime", "201605141000" } }) }) } }) } }));
    auto page = push(KVFrozenRecordViewController::create());
    ASSERT_TRUE(page->webErrorView()->superview());
    page->tapErrorView();
    settle(2);
    EXPECT_FALSE(page->webErrorView()->superview());
    ASSERT_EQ(page->arrPage().size(), 1u);
    EXPECT_TRUE(driver().findByText("0.05")) << "a number amount in fen";
    EXPECT_TRUE(driver().findByText("2016-05-14 10:00:")) << "twelve digits take all five insertions";
}

// ---- The purse bank service ----

TEST_F(BalanceServicesTest, ThePurseBankServiceListsChecksAndBindsForTheSessionsAccount)
{
    struct Listener : QueryBanksServiceDelegate {
        int lists = 0, checks = 0, binds = 0;
        bool result = false;
        std::optional<std::string> message;
        std::optional<BankGroupList> groups;
        void getBankInfoCompletionWithRequest(
            bool ok, const std::optional<std::string>& text, const std::optional<BankGroupList>& got) override
        {
            ++lists, result = ok, message = text, groups = got;
        }
        void getCheckBankBinWithRequest(bool ok, const std::optional<std::string>& text) override
        {
            ++checks, result = ok, message = text;
        }
        void getBindCardInfoWithRequest(bool ok, const std::optional<std::string>& text) override
        {
            ++binds, result = ok, message = text;
        }
    };
    auto listener = std::make_shared<Listener>();
    auto service = QueryBanksService::create();
    service->delegate = listener;
    service->beginQueryBindCardListInfoRequest();
    waitFor([&] { return listener->lists == 1; });
    ASSERT_TRUE(listener->result);
    ASSERT_TRUE(listener->groups);
    EXPECT_EQ(listener->groups->front()->firstLetter, QueryBanksService::kHotTitle);
    EXPECT_EQ(service->bankListArr()->size(), listener->groups->size());
    const auto list = apptest::appServer().lastRequest(HostRole::BackEnd, BalanceHomeRole::kPursePath);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->field("partner"), "QAV_FTIS");
    EXPECT_EQ(list->field("accountNo"), demo().accountNo);
    EXPECT_EQ(list->field("data"), "") << "plain parameters";

    struct CheckCase {
        std::optional<std::string> cardNo;
        std::optional<std::string> bankCode;
        bool ok;
        const char* message;
    };
    const CheckCase checks[] = { { "6222020200998877665", "ICBC", true, nullptr },
        { "6222020200998877665", "BOC", false, "卡号与所选银行不符" },
        { "6222020200998877665", std::nullopt, false, "暂不支持该银行" },
        { "62220202&bankCode=BOC", "BOC", false, "请输入正确的银行卡号" } };
    int expected = 0;
    for (const auto& c : checks) {
        SCOPED_TRACE(c.cardNo.value_or("-") + "/" + c.bankCode.value_or("-"));
        service->beginCheckCardBinInfoRequest(c.cardNo, c.bankCode);
        ++expected;
        waitFor([&] { return listener->checks == expected; });
        EXPECT_EQ(listener->result, c.ok);
        EXPECT_EQ(listener->message, c.message ? std::optional<std::string>(c.message) : std::nullopt);
        const auto sent = apptest::appServer().lastRequest(HostRole::BackEnd, BalanceHomeRole::kPursePath);
        EXPECT_EQ(sent->field("bankCode"), c.bankCode.value_or(""));
    }

    service->beginBindCardInfoRequest(std::string("6222020200998877665"), std::string("ICBC"));
    waitFor([&] { return listener->binds == 1; });
    EXPECT_TRUE(listener->result);
    EXPECT_EQ(
        apptest::appServer().lastRequest(HostRole::BackEnd, BalanceHomeRole::kPursePath)->field("userName"),
        UserCenter::defaultCenter().userInfoDTO()->userName());
    EXPECT_FALSE(store()
                     .queryRow("SELECT card_id FROM withdraw_cards WHERE alias = ? AND card_no = ?",
                         { demo().loginName, "6222020200998877665" })
                     .isNull());

    // A refusal without a "desc" is the localized server-busy text; a failed list keeps the groups.
    answer("GET", BalanceHomeRole::kPursePath, Value::dictionary({ { "isSuccess", "F" } }));
    service->beginCheckCardBinInfoRequest(std::string("6222020200998877665"), std::string("ICBC"));
    waitFor([&] { return listener->checks == expected + 1; });
    EXPECT_EQ(listener->message, std::optional<std::string>(WithdrawCashService::serverBusyText()));
    const std::size_t groups = service->bankListArr()->size();
    service->beginQueryBindCardListInfoRequest();
    waitFor([&] { return listener->lists == 2; });
    EXPECT_FALSE(listener->result);
    EXPECT_FALSE(listener->message);
    ASSERT_TRUE(listener->groups);
    EXPECT_EQ(listener->groups->size(), groups) << "the groups of the earlier success";
}

// ---- Rules the pages rely on ----

TEST(BalanceHomeRules, HotGroupsGoToTheFrontInReverseOrderOfArrival)
{
    auto group = [](const char* letter, const char* bank) {
        return Value::dictionary({ { "firstLetter", letter },
            { "banks",
                Value::array({ Value::dictionary({ { "bankCode", bank }, { "bankName", bank } }) }) } });
    };
    const Value reply = Value::dictionary({ { "isSuccess", "T" },
        { "response",
            Value::dictionary({ { "items",
                Value::array({ group("A", "a"), group("HOT", "hot1"), group("B", "b"),
                    group("HOT", "hot2") }) } }) } });
    const auto groups = QueryBanksService::parseQueryBindCardInfoList(reply);
    ASSERT_EQ(groups.size(), 4u);
    const char* const banks[] = { "hot2", "hot1", "a", "b" };
    const char* const letters[] = { "热门银行", "热门银行", "A", "B" };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(groups[i]->bankArray->at(0)->bankCode, banks[i]);
        EXPECT_EQ(groups[i]->firstLetter, letters[i]);
    }
}

TEST(BalanceHomeRules, TimeTextsTakeTheirSeparatorsOnlyWhenLongEnough)
{
    const std::pair<const char*, const char*> cases[] = {
        { "20160514100000", "2016-05-14 10:00:00" },
        { "201605141000", "2016-05-14 10:00:" },
        { "20160514", "20160514" },
        { "", "" },
    };
    for (const auto& [sent, shown] : cases)
        EXPECT_EQ(KVFrozenRecordViewController::stringConvertedTimeString(sent), shown) << sent;
}

TEST(BalanceHomeRules, ZeroLikeAmountsHideTheUnavailableRow)
{
    for (const char* zero : { "0.00", "0", "00.00", "null", "(null)", "" })
        EXPECT_TRUE(KVBanlanceViewController::isZeroAmount(std::string(zero))) << zero;
    EXPECT_TRUE(KVBanlanceViewController::isZeroAmount(std::nullopt));
    for (const char* amount : { "0.05", "123.45", "-1.00" })
        EXPECT_FALSE(KVBanlanceViewController::isZeroAmount(std::string(amount))) << amount;
}

TEST(BalanceHomeRules, TheDetailHeadSignsByTheFlagAndTheRowPrefersPay)
{
    EXPECT_EQ(IncomeEexpenseDetailViewController::amountHeadText(
                  Value::dictionary({ { "inOutFlag", "-1" }, { "amount", "100.50" } })),
        "-100.50");
    EXPECT_EQ(IncomeEexpenseDetailViewController::amountHeadText(
                  Value::dictionary({ { "inOutFlag", "1" }, { "amount", "20.00" } })),
        "+ 20.00");
    EXPECT_EQ(IncomeEexpenseDetailViewController::amountHeadText(Value::dictionary({ { "amount", "1.00" } })),
        "+ 1.00");
    EXPECT_EQ(PayDetailTableViewCell::amountText(Value::dictionary({ { "pay", "" }, { "income", "+5.00" } })),
        "+5.00");
    EXPECT_EQ(PayDetailTableViewCell::balanceText(Value::dictionary({})), "余额: ");
}

} // namespace
