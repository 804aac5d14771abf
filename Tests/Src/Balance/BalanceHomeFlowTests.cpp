// The balance home as a user walks it from the "我的" tab: the figures the sandbox holds before and
// after a recharge and a withdrawal, the limit alert, the unverified user's panel, the income and
// expense details with their tabs and the frozen records with their details.

#include "Tests/Src/Application/MineTabRoads.h"
#include "Tests/Src/Balance/WithdrawalAppTest.h"

#include "KVCommonLibs/KVBase/View/KVRefreshAutoStateFooter.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/SegmentedControl.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/TextField.h"
#include "Sandbox/Backend/Balance/BalanceHomeRole.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/TimeZone.h"
#include "Src/Balance/Controller/IncomeEexpenseDetailViewController.h"
#include "Src/Balance/Controller/KVBanlanceViewController.h"
#include "Src/Balance/Controller/KVDetailsViewController.h"
#include "Src/Balance/Controller/KVFrozenRecordViewController.h"
#include "Src/Balance/Controller/KVRechargeSuccessViewController.h"
#include "Src/Balance/Controller/RechargeViewController.h"
#include "Src/Balance/Model/KVPayDetailDTo.h"
#include "Src/Balance/View/KVBalanceView.h"
#include "Src/Balance/View/KVTakeCashRootView.h"
#include "Src/Balance/View/PayDetailTableViewCell.h"
#include "Src/HomePage/View/FunctionNoticeView.h"
#include "Src/LoginAndUserInfo/Controller/LoginViewController.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/Transfer/Controller/KVTransferToAccountWriteInfoViewController.h"
#include "Src/Transfer/Controller/TransferAccountsHomepageViewController.h"
#include "Src/UIWebView/KVWebViewController.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;

// The phone's time zone for one test.
struct ZoneScope {
    explicit ZoneScope(const platform::TimeZone& zone) { platform::TimeZone::setDefault(zone); }
    ~ZoneScope() { platform::TimeZone::resetDefault(); }
};
using sandbox::BalanceHomeRole;
using sandbox::BalanceTransferRole;

// 2016-05-14 10:00:00 in China time.
constexpr double kMay14Ten = 1463191200;

class BalanceHomeFlowTest : public moneytest::WithdrawalAppTest {
protected:
    void SetUp() override
    {
        WithdrawalAppTest::SetUp();
        KVBanlanceViewController::setEventRecorder(
            [this](const std::string& code) { clicks_.push_back(code); });
        // No recharge reward in the way of the balance page.
        sandbox::CouponRole::Activity recharge;
        recharge.kind = "recharge";
        recharge.running = false;
        ASSERT_TRUE(sandbox::CouponRole::setActivity(store(), recharge));
    }
    void TearDown() override
    {
        KVBanlanceViewController::setEventRecorder(nullptr);
        BBAlertView::reset();
        WithdrawalAppTest::TearDown();
    }
    void holdBalance(long long fen)
    {
        ASSERT_TRUE(store().execute(
            "UPDATE login_accounts SET balance_fen = ? WHERE alias = ?", { Value(fen), demo().loginName }));
        ASSERT_TRUE(store().execute(
            "UPDATE payment_accounts SET balance_fen = ? WHERE alias = ?", { Value(fen), demo().loginName }));
    }
    // The account tab, its row "账户余额", the sign-in, the balance home with its replies in.
    std::shared_ptr<KVBanlanceViewController> openBalancePage(bool signIn = true)
    {
        launchApp();
        EXPECT_TRUE(minetab::openTab(driver())) << driver().describeScreen();
        EXPECT_TRUE(minetab::tapBalanceRow(driver())) << driver().describeScreen();
        if (!signIn)
            return nullptr;
        signInThroughLoginPage();
        return reachBalancePage();
    }
    std::shared_ptr<KVBanlanceViewController> reachBalancePage()
    {
        navigation_ = selectedNavigation();
        EXPECT_TRUE(
            runMainUntil([&] { return topClass(navigation_) == KVBanlanceViewController::kClassName; }, 60))
            << driver().describeScreen();
        settle();
        return std::dynamic_pointer_cast<KVBanlanceViewController>(navigation_->topViewController());
    }
    std::string figure(KVBanlanceViewController& page) { return page.balanceView().accountLabel()->text(); }
    bool withdrawEnabled(KVBanlanceViewController& page)
    {
        return page.balanceView().takeCashBtn()->isEnabled();
    }
    template <class Page> std::shared_ptr<Page> waitForTop(double seconds = 30)
    {
        std::shared_ptr<Page> page;
        runMainUntil(
            [&] {
                return static_cast<bool>(
                    page = std::dynamic_pointer_cast<Page>(navigation_->topViewController()));
            },
            seconds);
        settle(2);
        return page;
    }
    void back()
    {
        (void)navigation_->popViewControllerAnimated(false);
        settle();
    }
    // The rows a details page shows now, as (type, amount).
    static std::vector<std::pair<std::string, std::string>> detailRows()
    {
        std::vector<std::pair<std::string, std::string>> rows;
        for (const auto& record : KVPayDetailDTo::shareInstance().payDetailList)
            rows.emplace_back(record["trantype"].string(), PayDetailTableViewCell::amountText(record));
        return rows;
    }
    void chooseTab(KVDetailsViewController& details, long segment)
    {
        details.segmentBtn()->setSelectedSegmentIndex(segment);
        details.segmentBtn()->sendActionsForControlEvents(platform::ui::ControlEventValueChanged);
        settle(4);
    }
    void addOtherFreeze(long long fen)
    {
        BalanceHomeRole::Freeze freeze;
        freeze.businessType = "风险冻结";
        freeze.amountFen = fen;
        freeze.requestId = "FZ20160514001";
        freeze.instructions = "账户存在风险，部分资金暂被冻结，完成实名认证后可解冻。";
        freeze.createdAt = kMay14Ten;
        ASSERT_TRUE(BalanceHomeRole::addFreeze(store(), demo().loginName, freeze));
    }

    std::vector<std::string> clicks_;
};

TEST_F(BalanceHomeFlowTest, EachAppearanceAsksTheThreeFiguresAndARechargeOfTwentyRaisesTheShownBalance)
{
    holdBalance(10000);
    auto page = openBalancePage();
    ASSERT_TRUE(page);
    EXPECT_EQ(requestsTo(BalanceHomeRole::kAuthLevelPath), 1u);
    EXPECT_EQ(requestsTo(BalanceHomeRole::kAvailablePath), 1u);
    // The Mine tab's list asks the unavailable amount for its balance row too, then the page.
    EXPECT_EQ(requestsTo(BalanceHomeRole::kUnavailablePath), 2u);
    const auto unavailable
        = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, BalanceHomeRole::kUnavailablePath);
    ASSERT_TRUE(unavailable);
    EXPECT_EQ(unavailable->method, "POST");
    EXPECT_EQ(unavailable->field("data"), "") << "the unavailable amount carries the service only";
    EXPECT_EQ(lastDataText(BalanceHomeRole::kAvailablePath), "accountNo=" + demo().accountNo);
    EXPECT_EQ(lastDataText(BalanceHomeRole::kAuthLevelPath), "{}");
    EXPECT_EQ(figure(*page), "100.00");
    EXPECT_EQ(page->balanceView().noticeLabel()->text(), "可用额度（元）");
    EXPECT_EQ(page->balanceView().authAndLevelLabel()->text(), "余额支付额度：年累计20万元");
    EXPECT_TRUE(withdrawEnabled(*page));
    EXPECT_FALSE(page->authAndLevelAlterView()) << "no alert for a level above 0";
    EXPECT_FALSE(driver().findByAccessibilityId("balance.unavailable")) << "nothing frozen: row 0 is empty";
    ASSERT_TRUE(driver().saveScreenshot(outputPath("balance-home.png")));

    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("balance.recharge")))
        << driver().describeScreen();
    auto recharge = waitForTop<RechargeViewController>();
    ASSERT_TRUE(recharge);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("recharge.amount")));
    ASSERT_TRUE(driver().typeText("20"));
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("recharge.next")));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("请输入普路摩支付密码") != nullptr; }, 60))
        << driver().describeScreen();
    settle(2);
    ASSERT_TRUE(driver().typeText(demo().simplePayPassword));
    ASSERT_TRUE(waitForTop<KVRechargeSuccessViewController>(60)) << driver().describeScreen();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("recharge.success.finish")))
        << driver().describeScreen();
    ASSERT_TRUE(waitForTop<KVBanlanceViewController>());
    EXPECT_EQ(requestsTo(BalanceHomeRole::kAvailablePath), 2u) << "the reappearance asked again";
    EXPECT_EQ(figure(*page), "120.00");
    EXPECT_EQ(clicks_, (std::vector<std::string> { "160004" }));

    // The recharge is one income movement with the balance after it.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("balance.details")));
    auto details = waitForTop<KVDetailsViewController>();
    ASSERT_TRUE(details);
    chooseTab(*details, 1);
    EXPECT_EQ(lastDataText(BalanceHomeRole::kDetailPath), "pageSize=20&currentPage=1&trantype=1");
    ASSERT_EQ(detailRows(), (std::vector<std::pair<std::string, std::string>> { { "充值", "+20.00" } }));
    EXPECT_EQ(KVPayDetailDTo::shareInstance().payDetailList[0]["ledgerbalance"], Value("120.00"));
    ASSERT_TRUE(driver().findByText("余额: 120.00")) << driver().describeScreen();
    chooseTab(*details, 2);
    EXPECT_EQ(lastDataText(BalanceHomeRole::kDetailPath), "pageSize=20&currentPage=1&trantype=-1");
    EXPECT_TRUE(detailRows().empty());
    EXPECT_TRUE(driver().findByText("近90天暂无记录")) << driver().describeScreen();
    EXPECT_EQ(clicks_.back(), "160001");
}

TEST_F(BalanceHomeFlowTest, AWithdrawalOnItsWayIsFrozenAsWithdrawalWithoutUnfreezeUntilItArrives)
{
    // The session outlives the two hours the withdrawal takes to arrive.
    apptest::appLoginRole().setSessionLifetime(4 * 3600);
    auto withdrawal = openWithdrawal();
    ASSERT_TRUE(withdrawal);
    EXPECT_EQ(requestsTo(sandbox::RegisterRole::kUserInfoPath), 1u) << "提现 refreshed the user record first";
    EXPECT_EQ(clicks_, (std::vector<std::string> { "160003" }));
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("takecash.amount")));
    ASSERT_TRUE(driver().typeText("100.5"));
    ASSERT_TRUE(driver().tapText("完成"));
    ASSERT_TRUE(driver().tap(withdrawal->rootView()->takeCashBtn()));
    ASSERT_TRUE(runMainUntil([&] { return withdrawal->simplepwdView() != nullptr; }, 60));
    settle(2);
    ASSERT_TRUE(driver().typeText(demo().simplePayPassword));
    auto page = waitForTop<KVBanlanceViewController>(60);
    ASSERT_TRUE(page) << driver().describeScreen();
    settle();
    ASSERT_TRUE(driver().tapText("确定")) << "the arrival notice";
    settle();
    EXPECT_EQ(figure(*page), "12,788.00");
    EXPECT_EQ(page->yuan(), std::optional<std::string>("100.50"));
    auto row = driver().findByAccessibilityId("balance.unavailable");
    ASSERT_TRUE(row) << driver().describeScreen();
    auto cell = std::dynamic_pointer_cast<platform::ui::TableViewCell>(row);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), "不可用余额");
    EXPECT_EQ(cell->detailTextLabel()->text(), "100.50");
    ASSERT_TRUE(driver().saveScreenshot(outputPath("balance-withdrawn.png")));

    ASSERT_TRUE(driver().tap(row)) << driver().describeScreen();
    auto records = waitForTop<KVFrozenRecordViewController>();
    ASSERT_TRUE(records);
    ASSERT_EQ(records->arrPage().size(), 1u);
    EXPECT_EQ(records->arrPage()[0]["businessType"], Value("提现"));
    EXPECT_EQ(records->labFoot()->text(), KVFrozenRecordViewController::kNoMoreText);
    EXPECT_TRUE(driver().findByText("100.50")) << driver().describeScreen();
    ASSERT_TRUE(driver().saveScreenshot(outputPath("balance-frozen-records.png")));
    ASSERT_TRUE(driver().tapText("提现")) << driver().describeScreen();
    auto detail = waitForTop<KVFrozenDetailViewController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->amountLabel()->text(), "100.50");
    EXPECT_TRUE(driver().findByText("业务类型")) << driver().describeScreen();
    EXPECT_FALSE(driver().findByText(KVFrozenDetailViewController::kUnfreezeRow))
        << "a withdrawal has no unfreeze";
    ASSERT_TRUE(driver().tapText("交易时间"));
    settle();
    EXPECT_FALSE(delegate_->tabBarVC()->presentedViewController()) << "a detail row opens nothing";

    // The expense is listed with its sign in the head of its detail.
    back();
    back();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("balance.details")));
    auto details = waitForTop<KVDetailsViewController>();
    ASSERT_TRUE(details);
    chooseTab(*details, 2);
    ASSERT_EQ(detailRows(), (std::vector<std::pair<std::string, std::string>> { { "提现", "-100.50" } }));
    ASSERT_TRUE(driver().tapText("提现")) << driver().describeScreen();
    auto movement = waitForTop<IncomeEexpenseDetailViewController>();
    ASSERT_TRUE(movement);
    EXPECT_EQ(IncomeEexpenseDetailViewController::amountHeadText(movement->detailCotent()), "-100.50");
    EXPECT_TRUE(driver().findByText("-100.50")) << driver().describeScreen();
    EXPECT_EQ(movement->titleType(),
        (std::vector<std::string> { "交易号", "交易类型", "交易方式", "时间", "余额" }))
        << "no order number and no remark";
    ASSERT_TRUE(driver().saveScreenshot(outputPath("balance-movement-detail.png")));

    // Two hours later the money has arrived: nothing is frozen any more.
    back();
    back();
    advance(BalanceHomeRole::kWithdrawArrivalSeconds + 1);
    navigation_->pushViewController(KVDetailsViewController::create(), false);
    settle();
    back();
    EXPECT_EQ(page->yuan(), std::optional<std::string>("0.00"));
    EXPECT_FALSE(driver().findByAccessibilityId("balance.unavailable"));
}

// The back end writes its times in the phone's own zone: a freeze and a recharge show the time the
// phone's clock showed when they happened, whatever that zone is.
TEST_F(BalanceHomeFlowTest, FrozenRecordsAndDetailsShowThePhonesTime)
{
    const ZoneScope zone(platform::TimeZone::forSecondsFromGMT(3 * 3600));
    addOtherFreeze(5000);
    const double rechargedAt = platform::Clock::current().now();
    ASSERT_TRUE(BalanceHomeRole::recordMovement(store(), demo().loginName, 2000, "recharge", "R20160514"));
    auto phoneTime = [](double seconds) {
        return platform::DateFormatter::string(
            platform::Date::fromTimeIntervalSince1970(seconds), "yyyy-MM-dd HH:mm:ss");
    };
    ASSERT_EQ(phoneTime(kMay14Ten), "2016-05-14 05:00:00");
    auto page = openBalancePage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("balance.unavailable")))
        << driver().describeScreen();
    ASSERT_TRUE(waitForTop<KVFrozenRecordViewController>());
    EXPECT_TRUE(driver().findByText(phoneTime(kMay14Ten))) << driver().describeScreen();
    back();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("balance.details")));
    auto details = waitForTop<KVDetailsViewController>();
    ASSERT_TRUE(details);
    chooseTab(*details, 1);
    const auto& list = KVPayDetailDTo::shareInstance().payDetailList;
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0]["trantime"], Value(phoneTime(rechargedAt)));
}

TEST_F(BalanceHomeFlowTest, AnotherFreezeShowsItsTimeAndItsUnfreezeFlowReturnsToTheSecondPage)
{
    // A phone in China time.
    const ZoneScope china(*platform::TimeZone::named("Asia/Shanghai"));
    addOtherFreeze(5000);
    auto page = openBalancePage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("balance.unavailable")))
        << driver().describeScreen();
    auto records = waitForTop<KVFrozenRecordViewController>();
    ASSERT_TRUE(records);
    EXPECT_TRUE(driver().findByText("2016-05-14 10:00:00")) << driver().describeScreen();
    // The push moves the row away inside the tap.
    ASSERT_TRUE(driver().tapText("风险冻结")) << driver().describeScreen();
    auto detail = waitForTop<KVFrozenDetailViewController>();
    ASSERT_TRUE(detail);
    EXPECT_TRUE(driver().findByText("FZ20160514001"));
    ASSERT_TRUE(driver().saveScreenshot(outputPath("balance-frozen-detail.png")));
    ASSERT_TRUE(driver().tapText(KVFrozenDetailViewController::kUnfreezeRow));
    settle();
    auto flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(
        delegate_->tabBarVC()->presentedViewController());
    ASSERT_TRUE(flow) << driver().describeScreen();
    EXPECT_EQ(flow->userInfo()[KVProtocolNavigationController::kRealNameTypeKey], Value("PrimaryRealname"));
    // The flow's last page closes it and reports the end.
    flow->dismissViewControllerAnimated(false, [] {});
    flow->reportRealNameResult(true, Value());
    settle();
    EXPECT_EQ(navigation_->viewControllers().size(), 2u);
    EXPECT_EQ(topClass(navigation_), KVBanlanceViewController::kClassName) << "the stack's second page";
}

TEST_F(BalanceHomeFlowTest, LevelZeroDisablesWithdrawalAndItsAlertComesOncePerPage)
{
    ASSERT_TRUE(BalanceHomeRole::setAuthLevel(store(), demo().loginName, "0", "余额支付额度：0元",
        "您的账户尚未实名认证，余额暂不能用于支付与提现。"));
    auto page = openBalancePage();
    ASSERT_TRUE(page);
    EXPECT_FALSE(withdrawEnabled(*page)) << "level 0 disables it even with a balance";
    EXPECT_EQ(figure(*page), "12,888.50");
    ASSERT_TRUE(page->authAndLevelAlterView());
    EXPECT_TRUE(driver().findByText("提示"));
    EXPECT_TRUE(driver().findByText("您的账户尚未实名认证，余额暂不能用于支付与提现。"));
    EXPECT_TRUE(driver().findByText("申请提额"));
    ASSERT_TRUE(driver().saveScreenshot(outputPath("balance-level-alert.png")));
    ASSERT_TRUE(driver().tapText("暂不提升"));
    settle();
    EXPECT_FALSE(page->authAndLevelAlterView());
    EXPECT_FALSE(driver().findByText("申请提额"));

    // Back from the details: asked again, but the alert does not come by itself a second time.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("balance.details")));
    ASSERT_TRUE(waitForTop<KVDetailsViewController>());
    back();
    EXPECT_EQ(requestsTo(BalanceHomeRole::kAuthLevelPath), 2u);
    EXPECT_FALSE(page->authAndLevelAlterView());
    EXPECT_FALSE(withdrawEnabled(*page));

    // On demand it comes again; "申请提额" opens the upgrade page.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("balance.limitDetail")));
    settle();
    ASSERT_TRUE(driver().tapText("申请提额"));
    auto web = waitForTop<KVWebViewController>();
    ASSERT_TRUE(web) << driver().describeScreen();
    EXPECT_EQ(web->webUrlStr(), KVBanlanceViewController::upgradeURL());
}

TEST_F(BalanceHomeFlowTest, AFrozenAccountsWithdrawalLeadsToTheFrozenLoginNotTheWithdrawalPage)
{
    auto page = openBalancePage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(store().execute(
        "UPDATE login_accounts SET freeze_status = '1' WHERE alias = ?", { demo().loginName }));
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("balance.takeCash")));
    settle(6);
    EXPECT_EQ(requestsTo(sandbox::RegisterRole::kUserInfoPath), 1u);
    EXPECT_NE(topClass(navigation_), KVTakeCashViewController::kClassName);
    EXPECT_TRUE(runMainUntil([&] { return presentedLoginPage(delegate_->tabBarVC()) != nullptr; }, 10))
        << driver().describeScreen();
    EXPECT_TRUE(clicks_.empty()) << "no 160003 for a frozen account";
}

TEST_F(BalanceHomeFlowTest, TheTransferAndWithdrawalPagesShowTheirFunctionsNoticeWhenTheyComeIntoSight)
{
    ASSERT_TRUE(
        sandbox::HomePageRole::setNotice(apptest::appServer(), "transfer", "维护公告", "转账通道今晚维护"));
    ASSERT_TRUE(
        sandbox::HomePageRole::setNotice(apptest::appServer(), "withdraw", "维护公告", "提现今晚暂停"));
    auto withdrawal = openWithdrawal();
    ASSERT_TRUE(withdrawal);
    ASSERT_TRUE(runMainUntil([&] { return driver().findByClass<FunctionNoticeView>() != nullptr; }, 30))
        << driver().describeScreen();
    EXPECT_TRUE(waitForText("提现今晚暂停", 5)) << driver().describeScreen();
    EXPECT_FALSE(driver().findByText("转账通道今晚维护"));

    navigation_->popToRootViewControllerAnimated(false);
    settle();
    ASSERT_TRUE(driver().tapText("首页")) << driver().describeScreen();
    settle();
    ASSERT_TRUE(tapHomeTile("转账"));
    navigation_ = homeNavigation();
    ASSERT_TRUE(waitForTop<TransferAccountsHomepageViewController>(60)) << driver().describeScreen();
    EXPECT_TRUE(waitForText("转账通道今晚维护", 30)) << driver().describeScreen();
}

TEST_F(BalanceHomeFlowTest, ATransferPaidFromTheBalanceIsAnExpenseOfThePayerAndAnIncomeOfThePayee)
{
    launchApp();
    ASSERT_TRUE(tapHomeTile("转账"));
    signInThroughLoginPage();
    navigation_ = homeNavigation();
    ASSERT_TRUE(waitForTop<TransferAccountsHomepageViewController>(60)) << driver().describeScreen();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.home.account")));
    auto transfer = waitForTop<KVTransferToAccountWriteInfoViewController>();
    ASSERT_TRUE(transfer);
    const auto second = BalanceTransferRole::secondDemoAccount();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.account")));
    ASSERT_TRUE(driver().typeText(second.alias));
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.amount")));
    ASSERT_TRUE(runMainUntil([&] { return transfer->isCheckAccountSuccess(); }, 30));
    settle();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.amount")));
    ASSERT_TRUE(driver().typeText("0.5"));
    ASSERT_TRUE(driver().tapText("完成"));
    settle(2);
    ASSERT_TRUE(driver().tap(transfer->transferBtn()));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("确认支付") != nullptr; }, 60))
        << driver().describeScreen();
    settle(2);
    ASSERT_TRUE(driver().tapText("确认支付"));
    settle(2);
    ASSERT_TRUE(driver().typeText(demo().simplePayPassword));
    settle(8);
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("转账成功") != nullptr; }, 60))
        << driver().describeScreen();

    const auto payer = BalanceHomeRole::ledger(store(), demo().loginName);
    ASSERT_EQ(payer.size(), 1u);
    EXPECT_EQ(payer[0]["trantype"], Value("转账"));
    EXPECT_EQ(payer[0]["direction"].integerValue(), -1);
    EXPECT_EQ(payer[0]["amount_fen"].integerValue(), 50);
    EXPECT_EQ(payer[0]["ledger_fen"].integerValue(), sandboxBalance(demo().loginName));
    const auto payee = BalanceHomeRole::ledger(store(), second.alias);
    ASSERT_EQ(payee.size(), 1u);
    EXPECT_EQ(payee[0]["direction"].integerValue(), 1);
    EXPECT_EQ(payee[0]["ledger_fen"].integerValue(), sandboxBalance(second.alias));
}

class UnverifiedBalanceTest : public BalanceHomeFlowTest {
protected:
    void SetUp() override
    {
        BalanceHomeFlowTest::SetUp();
        settleDeviceLock({ BalanceTransferRole::unverifiedAccount().alias });
    }
    void signInUnverified()
    {
        std::shared_ptr<LoginViewController> login;
        ASSERT_TRUE(runMainUntil(
            [&] { return static_cast<bool>(login = presentedLoginPage(delegate_->tabBarVC())); }, 10));
        advance(1);
        runMainUntilIdle();
        ASSERT_TRUE(logintest::signInWithSlide(
            environment(), driver(), login, BalanceTransferRole::unverifiedAccount().alias, "Wallet2026"));
        settle(4);
    }
};

TEST_F(UnverifiedBalanceTest, OnlyTheUnavailableAmountIsAskedAndShownOverTheRealNamePanel)
{
    BalanceHomeRole::Freeze freeze;
    freeze.businessType = "风险冻结";
    freeze.amountFen = 12345;
    freeze.createdAt = kMay14Ten;
    ASSERT_TRUE(BalanceHomeRole::addFreeze(store(), BalanceTransferRole::unverifiedAccount().alias, freeze));
    openBalancePage(false);
    signInUnverified();
    auto page = reachBalancePage();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->isVerifiedUser());
    // One for the Mine tab's balance row, one for the page.
    EXPECT_EQ(requestsTo(BalanceHomeRole::kUnavailablePath), 2u);
    EXPECT_EQ(requestsTo(BalanceHomeRole::kAvailablePath), 0u);
    EXPECT_EQ(requestsTo(BalanceHomeRole::kAuthLevelPath), 0u);
    EXPECT_EQ(page->balanceView().noticeLabel()->text(), "不可用余额（元）");
    EXPECT_EQ(figure(*page), "123.45");
    EXPECT_FALSE(driver().findByAccessibilityId("balance.recharge"));
    EXPECT_FALSE(driver().findByAccessibilityId("balance.takeCash"));
    EXPECT_TRUE(driver().findByText("进一步完善身份验证信息"));
    ASSERT_TRUE(driver().saveScreenshot(outputPath("balance-unverified.png")));

    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("balance.realName")));
    settle();
    auto flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(
        delegate_->tabBarVC()->presentedViewController());
    ASSERT_TRUE(flow) << driver().describeScreen();
    EXPECT_EQ(flow->userInfo()[KVProtocolNavigationController::kRealNameTypeKey],
        Value(KVProtocolNavigationController::kPrimaryRealnameFromBankCardClicked));
}

} // namespace
