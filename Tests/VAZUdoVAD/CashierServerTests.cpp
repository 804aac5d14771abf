// The 2.0 client's cashier operations against the sandbox's payment server over real HTTPS: the
// cashier data built from the store, the refusals, the submission with each password kind, the wrong
// password count and lock, the SMS step, the feedback coupon and the recovery rule.
#include "PaymentTestSupport.h"

#include "Platform/Foundation/Digest.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/Backend/PayPassword/PayPasswordRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/PaymentServer/PaymentPasswordReset.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/ChannelSalesModeOutCardStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMInstalmentInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMInstalmentResutl.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMOrderInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMQavAccountUserInfoList.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMQpayStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMSecurity.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQPromotion.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQQavSalesInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSmsInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSubmitPayDictionary.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSubmitPaysMode.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Order/WQOutOrder.h"

namespace {

using paymenttest::PaymentSandboxTest;
using platform::Value;
using sandbox::LoginRole;
using sandbox::PaymentCashier;
using sandbox::PaymentPasswordReset;
using sandbox::PaymentServer;
using sandbox::PayPasswordRole;

// Collects what the two callbacks of an operation deliver. Counting the calls, rather than keeping
// one flag, reveals a callback that fires twice or a success followed by a failure. The code stays
// empty on success, which is why the tables below use "" for a payment that goes through.
struct OperationOutcome {
    int successes = 0;
    int failures = 0;
    Value record;
    std::string code;
    std::optional<std::string> message;
};

// The usual order of a test is to change `account`, store it with seed(), create orders, open()
// the cashier and submit() one of its modes. Each step relies on the one before: the order carries
// the account's alias, and the submission reads the order ids from the model that open() leaves in
// the data center.
class CashierServerTest : public PaymentSandboxTest {
protected:
    void SetUp() override
    {
        PaymentSandboxTest::SetUp();
        account = LoginRole::paymentAccount(LoginRole::demoAccount());
    }

    // Stores the account as it is at this moment, so limits, cards and flags have to be changed
    // before the call. A failed assertion ends this helper only and not the test that called it,
    // though the test is still marked as failed.
    void seed() { ASSERT_TRUE(PaymentCashier::seedAccount(store(), account)); }

    void order(const std::string& id, long long total, bool overseas = false, bool aml = false)
    {
        // The merchant order id is derived from the pay order id, so P1 is also known as M-P1, and
        // several tests use that second name. The order is tied to the current account's alias.
        PaymentCashier::Order made;
        made.payOrderId = id;
        made.merchantOrderId = "M-" + id;
        made.alias = account.alias;
        made.totalFen = total;
        made.overseas = overseas;
        made.advancedRealName = aml;
        ASSERT_TRUE(PaymentCashier::createOrder(store(), made));
    }

    // The cashier initialisation of an order named by its id; the model, or the failure in `outcome`.
    std::shared_ptr<WQMCashierInitModel> open(
        const std::string& id, long kind = 0, OperationOutcome* outcome = nullptr)
    {
        // The request goes through the client's own order description, so the text sent to the
        // server is formed as it would be for a merchant's request.
        KVMPayRequest request;
        request.setMerchantAppId("A0001");
        request.setPayOrderId(id);
        const std::string description = WQOutOrder(request).description();
        std::shared_ptr<WQMCashierInitModel> model;
        // Either callback ends the wait, so a refusal comes back as a null model at once and does
        // not hang until the wait gives up.
        bool done = false;
        WQNetWorkClient::renderCashierDeskWithParameters(
            description, kind,
            [&](const auto& m) {
                model = m;
                done = true;
            },
            [&](const std::string& code, const std::optional<std::string>& message) {
                if (outcome) {
                    ++outcome->failures;
                    outcome->code = code;
                    outcome->message = message;
                }
                done = true;
            });
        EXPECT_TRUE(runMainUntil([&] { return done; }));
        // A submission takes its order ids from the data center, so the opened model is stored
        // there. After opening a second order, submissions go to that one. A failed opening leaves
        // the earlier model in place.
        if (model)
            WQDataCenter::sharedInstance().setCashierInitModel(model);
        return model;
    }

    using Operation = void (*)(const Value&, WQNetWorkClient::Success, WQNetWorkClient::Failure);
    OperationOutcome call(Operation operation, const Value& parameters)
    {
        // Both callbacks write into this local by reference, so the function has to wait for the
        // answer before it returns.
        OperationOutcome outcome;
        operation(
            parameters,
            [&](const Value& record) {
                ++outcome.successes;
                outcome.record = record;
            },
            [&](const std::string& code, const std::optional<std::string>& message) {
                ++outcome.failures;
                outcome.code = code;
                outcome.message = message;
            });
        EXPECT_TRUE(runMainUntil([&] { return outcome.successes + outcome.failures > 0; }));
        // The main queue is drained after the first answer, so that a second callback still
        // waiting there is counted and breaks the expectation of exactly one.
        runMainUntilIdle();
        EXPECT_EQ(outcome.successes + outcome.failures, 1);
        return outcome;
    }

    // Gives the first mode of that type, or null if there is none. It is the model's own object
    // and not a copy, so a changed amount or promotion also changes the model.
    std::shared_ptr<WQMPayModeStamp> modeOf(const WQMCashierInitModel& model, const char* typeCode)
    {
        for (const auto& mode : model.payModeStamp())
            if (mode->payTypeCode() == std::optional<std::string>(typeCode))
                return mode;
        return nullptr;
    }

    // The submission of a mode with a password of a kind.
    OperationOutcome submit(const WQMPayModeStamp& mode, const std::string& simplePass,
        const std::string& password, long installments = 1)
    {
        // The password kind has to be set before make(), which copies it into the dictionary as
        // simplePass.
        WQDataCenter::sharedInstance().setSimPassMode(simplePass);
        Value parameters = WQSubmitPayDictionary::make(mode, installments);
        // make() leaves the password empty, so it is filled in here, in whatever form the case
        // wants to try: hashed, as typed or plainly wrong.
        parameters.set("payPwd", password);
        return call(&WQNetWorkClient::doSubmitPaysWithParameters, parameters);
    }

    // The lower-case hexadecimal MD5 is the form in which the server expects the six digit
    // password. The same digits sent unhashed are refused.
    static std::string md5(const std::string& digits)
    {
        return platform::DataEncoding::hexString(
            platform::Digest::md5(digits), platform::DataEncoding::HexCase::Lower);
    }

    // The demo account as a working copy. Changing it has no effect on the server until seed()
    // stores it.
    PaymentCashier::Account account;
};

TEST_F(CashierServerTest, EveryOperationSendsItsPathAndHandsCodeAndMessageOnUnchanged)
{
    order("P1", 100);
    open("P1");
    // Each client function is paired with the path it must call. An operation added to the client
    // needs its own row here to be covered.
    const std::vector<std::pair<Operation, std::string>> operations = {
        { &WQNetWorkClient::doSubmitPaysWithParameters, "pays/submitPays.do" },
        { &WQNetWorkClient::doSendSmsWithParameters, "sdkSendSms/sendSms.do" },
        { &WQNetWorkClient::doValidateSmsAndPaysWithParameters, "pays/validateSmsAndPays.do" },
        { &WQNetWorkClient::doSignQuickPaysWithParameters, "pays/signQuickPays.do" },
        { &WQNetWorkClient::doQuickPayCheckCardBinWithParameters, "card/quickPayCheckNewCardBin.do" },
        { &WQNetWorkClient::doQueryBankListWithParameters, "card/queryBankList.do" },
        { &WQNetWorkClient::doCompleteUserInfoWithParameters, "user/sdkCompleteUserInfo.do" },
        { &WQNetWorkClient::queryCouponInfoWithParameters, "coupons/queryOfflineCoupon.do" },
        { &WQNetWorkClient::registSimplePwdWithParameters, "simpwd/registSimplePwd.do" },
        { &WQNetWorkClient::fetchInstallmentInfoWithParameters, "creditPay/queryCreditInfo.do" },
        { &WQNetWorkClient::apllyInstallmentInfoWithParameters, "creditPay/quertCurrentInstamentInfo.do" },
        { &WQNetWorkClient::queryResetPayPwdValidationRuleWithParameters, "sdkResetPwd/getValidateRule.do" },
        { &WQNetWorkClient::resetQuickCardPayPwdValidWithParameters, "sdkResetPwd/validateQuickCard.do" },
        { &WQNetWorkClient::resetPayPwdValidCertAndSMSWithParameters, "sdkResetPwd/validateCertNoAndSMS.do" },
        { &WQNetWorkClient::resetPayPwdSendSMSWithParameters, "sdkResetPwd/sendValidateSMS.do" },
        { &WQNetWorkClient::resetPayPwdSWithParameters, "sdkResetPwd/resetPwd.do" },
        { &WQNetWorkClient::validateMemberWithParameters, "showCashier/validateMemberID.do" },
        { &WQNetWorkClient::loginAndShowWithParameters, "showNewCashier/loginAndShowNewCashier.do" },
        { &WQNetWorkClient::bindQavUserParameters, "user/sdkBindQavUser.do" },
        { &WQNetWorkClient::sendBindValidateSMSWithParameters, "user/sendBindValidateSMS.do" },
    };
    for (const auto& [operation, path] : operations) {
        SCOPED_TRACE(path);
        // A prepared reply for this path replaces the server's normal answer, so no payment rule
        // decides the result. The path is part of the message, which shows that the answer came
        // from the expected address and was handed on without a change.
        ASSERT_TRUE(PaymentServer::setReply(store(), path,
            Value::dictionary({ { "responseCode", "0109" }, { "responseMsg", "卡号有误 " + path } })));
        // The probe differs for each operation, so a request that ended up under another path
        // would not match. Exactly one request may arrive, which also rules out a silent retry.
        const Value parameters = Value::dictionary({ { "probe", path } });
        auto outcome = call(operation, parameters);
        EXPECT_EQ(outcome.code, "0109");
        EXPECT_EQ(outcome.message, "卡号有误 " + path);
        const auto received = PaymentServer::receivedTexts(store(), path);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(Value::fromJSON(received[0]).value(), parameters) << "parameters go unchanged";
    }
}

TEST_F(CashierServerTest, OnlyThePaymentRepliesUpdateTheFeedbackSwitchesBeforeTheCaller)
{
    order("P1", 100);
    open("P1");
    // Both switches are sent as texts, "2" for activityIdentify and "1" for canBindQavUser, and
    // these values are ones that turn them on.
    const Value record = Value::dictionary({ { "activityIdentify", "2" }, { "canBindQavUser", "1" } });
    const std::vector<std::pair<Operation, bool>> cases = {
        { &WQNetWorkClient::doSubmitPaysWithParameters, true },
        { &WQNetWorkClient::doValidateSmsAndPaysWithParameters, true },
        { &WQNetWorkClient::doSignQuickPaysWithParameters, true },
        { &WQNetWorkClient::queryCouponInfoWithParameters, false },
    };
    // This list runs parallel to the cases by index, so a row added to one needs its partner in
    // the other.
    const std::vector<std::string> paths = { "pays/submitPays.do", "pays/validateSmsAndPays.do",
        "pays/signQuickPays.do", "coupons/queryOfflineCoupon.do" };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        auto& center = WQDataCenter::sharedInstance();
        // Both switches are cleared in each round. Otherwise the values left by the third payment
        // reply would make the coupon query look as if it had set them.
        center.setActivityIdentify(false);
        center.setIsCanBindQavUser(false);
        ASSERT_TRUE(PaymentServer::setReply(store(), paths[i],
            Value::dictionary({ { "responseCode", "0000" }, { "responseData", record } })));
        bool seenInBlock = false;
        bool done = false;
        cases[i].first(
            Value::dictionary(),
            [&](const Value&) {
                // The switches are read inside the success block and not after it, because the
                // point is the order: they must already be updated when the caller's code runs.
                // Reading them later could not tell the two orders apart.
                seenInBlock = center.activityIdentify() && center.isCanBindQavUser();
                done = true;
            },
            [&](const std::string&, const auto&) { done = true; });
        ASSERT_TRUE(runMainUntil([&] { return done; }));
        EXPECT_EQ(seenInBlock, cases[i].second);
    }
}

TEST_F(CashierServerTest, TheCashierDataComesFromTheAccountTheOrderAndItsPromotions)
{
    // A second card with a single limit of 5000 fen, which is 50 yuan. It has to be added before
    // seed() to reach the server.
    account.cards.push_back({ "QA9999", "招商银行", "02", "信用卡", "9999", 5000, 10000, false });
    seed();
    order("P1", 10000);
    // The second field names the method a promotion is for. Left empty, it applies to the whole
    // order, so the 500 fen come off the balance and the card alike, whereas the balance coupon
    // and the instalment coupon each stay with their own method.
    ASSERT_TRUE(PaymentCashier::addPromotion(store(), { "P1", "", "sale", "S1", "满100减5", 500, "" }));
    ASSERT_TRUE(
        PaymentCashier::addPromotion(store(), { "P1", "BALANCE", "coupon", "N1", "余额券", 200, "" }));
    ASSERT_TRUE(PaymentCashier::addPromotion(
        store(), { "P1", "CREDIT", "instalmentCoupon", "IC6", "6期券", 300, "6" }));
    // The kind selects the path of the initialisation request, and the next check looks for the
    // request under that path.
    auto model = open("P1", 2);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(PaymentServer::receivedTexts(store(), WQNetWorkClient::cashierInitPath(2)).size(), 1u);

    // The modes come in a fixed order, which the indexes below rely on: balance, the account's two
    // cards in the order they were added, then credit.
    ASSERT_EQ(model->payModeStamp().size(), 4u);
    auto balance = model->payModeStamp()[0];
    EXPECT_EQ(balance->payTypeCode(), "QAV_BALANCE");
    EXPECT_EQ(balance->finalPayAmount(), "9300") << "10000 - 500 sale - 200 coupon";
    EXPECT_TRUE(balance->isUsable());
    EXPECT_TRUE(balance->isChecked()) << "the first usable mode is the default";
    EXPECT_EQ(balance->balance(), std::to_string(account.balanceFen));
    EXPECT_EQ(balance->promotion()->qavSalesInfo()->totalAmount(), "500");

    auto card = model->payModeStamp()[1];
    EXPECT_EQ(card->payModeTitle(), "中国银行储蓄卡(6688)");
    EXPECT_EQ(card->qpayStamp()->quikAuthId(), "QA6688");
    // Only the sale for the whole order counts here: 10000 - 500 = 9500. The coupon of 200 belongs
    // to the balance.
    EXPECT_EQ(card->finalPayAmount(), "9500");
    EXPECT_FALSE(card->isChecked());

    auto small = model->payModeStamp()[2];
    EXPECT_EQ(small->singleLimit(), "50");
    // The limit is compared with what is left to pay after the sale, 9500 fen, against a limit of
    // 5000 fen. The row stays in the list with a tip that gives the reason and is not removed.
    EXPECT_FALSE(small->isUsable()) << "a single limit of 50 yuan does not cover 95";
    EXPECT_TRUE(small->tips().has_value());

    auto credit = model->payModeStamp()[3];
    EXPECT_TRUE(credit->isInstallMentPay());
    EXPECT_EQ(credit->name(), "青禾");
    EXPECT_TRUE(credit->canInstallment());
    ASSERT_TRUE(credit->promotion()->couponInfos().has_value());
    // The instalment coupon is listed with the credit method here, before any number of periods
    // has been chosen.
    EXPECT_EQ(credit->promotion()->couponInfos()->size(), 1u);

    auto user = model->qavAccountUserInfo();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->memberId(), account.memberId);
    EXPECT_TRUE(user->isActivate());
    EXPECT_EQ(user->aliasType(), 2);
    EXPECT_EQ(model->orderInfo()->totalFee(), Value("10000"));
    // The order id can also be read through the data center, because open() stored the model
    // there.
    EXPECT_EQ(WQDataCenter::sharedInstance().orderInfo_payOrderId(), "P1");
    EXPECT_EQ(model->currentViewScheme(), 0) << "the demo account pays with its six digits";
}

TEST_F(CashierServerTest, AnOrdersOwnNotesReachTheCardPageDataAndOnlyThatOrders)
{
    seed();
    PaymentCashier::Order noted;
    noted.payOrderId = "N1";
    noted.merchantOrderId = "M-N1";
    noted.alias = account.alias;
    noted.totalFen = 900;
    // The flag arrives at the client as supportPayChannel "00", while an order without it gets
    // "01".
    noted.debitCardsOnly = true;
    noted.notice = "本订单为储值类商品，信用卡暂不可用";
    noted.cardPromotions = { "工行卡立减5元", "建行卡满减" };
    ASSERT_TRUE(PaymentCashier::createOrder(store(), noted));
    // A second order of the same account without notes, to prove that the notes belong to the
    // order and not to the account.
    order("N2", 900);

    auto model = open("N1");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->orderInfo()->supportPayChannel(), std::optional<std::string>("00"));
    EXPECT_EQ(model->noticeList(), std::optional<std::string>(noted.notice));
    ASSERT_EQ(model->channelSalesModeOutCardStampList().size(), 2u);
    EXPECT_EQ(
        model->channelSalesModeOutCardStampList()[0]->desc(), std::optional<std::string>("工行卡立减5元"));
    EXPECT_EQ(model->channelSalesModeOutCardStampList()[1]->desc(), std::optional<std::string>("建行卡满减"));
    EXPECT_TRUE(PaymentCashier::debitCardsOnly(store(), "N1"));

    auto plain = open("N2");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->orderInfo()->supportPayChannel(), std::optional<std::string>("01"));
    // A missing notice and an empty one are both accepted here, since neither shows the customer
    // anything.
    EXPECT_EQ(plain->noticeList().value_or(""), "");
    EXPECT_TRUE(plain->channelSalesModeOutCardStampList().empty());
    EXPECT_FALSE(PaymentCashier::debitCardsOnly(store(), "N2"));
}

TEST_F(CashierServerTest, OverTheCategorysLimitTheBalanceRowIsUnusableAndItsTipLinksToTheCategoryPage)
{
    seed();
    struct Case {
        const char* id;
        long long totalFen;
        long long limitFen;
        bool usable;
    };
    // The limit itself is still allowed: 1000 against 1000 is usable, 1288 against 1000 is not. A
    // limit of 0 means that there is none, so 1288 passes in the last row.
    for (const Case& c :
        { Case { "L1", 1288, 1000, false }, Case { "L2", 1000, 1000, true }, Case { "L3", 1288, 0, true } }) {
        SCOPED_TRACE(c.id);
        PaymentCashier::Order made;
        made.payOrderId = c.id;
        made.merchantOrderId = std::string("M-") + c.id;
        made.alias = account.alias;
        made.totalFen = c.totalFen;
        made.categoryBalanceLimitFen = c.limitFen;
        ASSERT_TRUE(PaymentCashier::createOrder(store(), made));
        auto model = open(c.id);
        ASSERT_NE(model, nullptr);
        // The modes are shared pointers from the model's list, so the loop below can leave out the
        // balance row by comparing pointers.
        auto balance = modeOf(*model, "QAV_BALANCE");
        ASSERT_NE(balance, nullptr);
        EXPECT_EQ(balance->isUsable(), c.usable);
        if (c.usable) {
            EXPECT_FALSE(balance->highlightTips().has_value());
        } else {
            EXPECT_EQ(balance->tips(), std::optional<std::string>(PaymentCashier::kCategoryLimitTips));
            EXPECT_EQ(
                balance->highlightTips(), std::optional<std::string>(PaymentCashier::kCategoryLimitLink));
        }
        for (const auto& mode : model->payModeStamp()) {
            if (mode != balance) {
                EXPECT_FALSE(mode->highlightTips().has_value()) << "only the balance row is limited";
            }
        }
    }
}

TEST_F(CashierServerTest, RefusalsFollowTheOrderAndTheAccountState)
{
    struct Case {
        const char* name;
        // Each case changes the account and three switches by reference: an overseas order, an
        // order that demands the advanced real name, and whether the account is stored at all. The
        // empty code in the last row stands for a cashier that opens.
        std::function<void(PaymentCashier::Account&, bool&, bool&, bool&)> setUp;
        const char* code;
    };
    // The same state can be refused with different codes, depending on the order: without an
    // account an overseas order gives 0029 and an ordinary one 0405. The advanced real name check
    // needs level "2"; a level of "1" gives 0052 and "0" gives 0053.
    const std::vector<Case> cases = {
        { "overseas, not activated",
            [](auto& a, bool& overseas, bool&, bool&) {
                a.activated = false;
                overseas = true;
            },
            "0027" },
        { "overseas, no real name",
            [](auto& a, bool& overseas, bool&, bool&) {
                a.realName = "0";
                overseas = true;
            },
            "0028" },
        { "overseas, no account",
            [](auto&, bool& overseas, bool&, bool& seedIt) {
                overseas = true;
                seedIt = false;
            },
            "0029" },
        { "advanced real name, verified",
            [](auto& a, bool&, bool& aml, bool&) {
                a.realName = "1";
                aml = true;
            },
            "0052" },
        { "advanced real name, none",
            [](auto& a, bool&, bool& aml, bool&) {
                a.realName = "0";
                aml = true;
            },
            "0053" },
        { "no account", [](auto&, bool&, bool&, bool& seedIt) { seedIt = false; }, "0405" },
        { "advanced account",
            [](auto& a, bool&, bool& aml, bool&) {
                a.realName = "2";
                aml = true;
            },
            "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store and the account start afresh in each round, because the case before may have
        // changed the real name or the activation. The changes then have to come before seed() and
        // order(), which write them to the store.
        resetStore();
        account = LoginRole::paymentAccount(LoginRole::demoAccount());
        bool overseas = false, aml = false, seedIt = true;
        c.setUp(account, overseas, aml, seedIt);
        if (seedIt)
            seed();
        order("P1", 100, overseas, aml);
        OperationOutcome outcome;
        auto model = open("P1", 0, &outcome);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(model != nullptr, std::string(c.code).empty());
    }
    // The store now holds neither an account nor an order, and it is the missing order that gets
    // reported.
    resetStore();
    OperationOutcome unknown;
    EXPECT_EQ(open("NOPE", 0, &unknown), nullptr);
    EXPECT_EQ(unknown.code, PaymentCashier::kUnknownOrderCode);
    EXPECT_EQ(unknown.message, "订单不存在");
}

TEST_F(CashierServerTest, EveryInitialisationFindsTheOrderByItsIdsOrItsText)
{
    seed();
    // This order has no merchant order id, and the request below names no id at all, so the signed
    // text is the only way to find it.
    PaymentCashier::Order byText;
    byText.payOrderId = "P9";
    byText.orderText = "merchant-signed-order";
    byText.alias = account.alias;
    byText.totalFen = 321;
    ASSERT_TRUE(PaymentCashier::createOrder(store(), byText));
    KVMPayRequest request;
    request.setMerchantAppId("A0001");
    request.setOrderString("merchant-signed-order");
    std::shared_ptr<WQMCashierInitModel> model;
    WQNetWorkClient::renderCashierDeskWithParameters(
        WQOutOrder(request).description(), 0, [&](const auto& m) { model = m; }, nullptr);
    // Only a success fills the model, so a refusal would show up here as a wait that ran out.
    ASSERT_TRUE(runMainUntil([&] { return model != nullptr; }));
    EXPECT_EQ(model->orderInfo()->payOrderId(), Value("P9"));

    order("P1", 100);
    // The six kinds take turns between the two names of the same order: even kinds use P1, odd
    // ones M-P1. This covers both ways of finding it without running every kind twice.
    for (long kind = 0; kind <= 5; ++kind) {
        SCOPED_TRACE(kind);
        auto opened = open(kind % 2 ? "M-P1" : "P1", kind);
        ASSERT_NE(opened, nullptr) << "by the pay or the merchant order id";
        EXPECT_EQ(opened->orderInfo()->totalFee(), Value("100"));
        // Kind 0 has two requests on record because the opening by order text above used it as
        // well.
        EXPECT_EQ(PaymentServer::receivedTexts(store(), WQNetWorkClient::cashierInitPath(kind)).size(),
            kind == 0 ? 2u : 1u);
    }

    // The loop left the model of P1 in the data center. The model of P9 has to be put back first,
    // or the submission would pay P1.
    WQDataCenter::sharedInstance().setCashierInitModel(model);
    ASSERT_EQ(submit(*modeOf(*model, "QAV_BALANCE"), "1", md5(account.simplePassword)).successes, 1);
    EXPECT_EQ(PaymentCashier::orderStatus(store(), "P9"), "paid");
    OperationOutcome paid;
    EXPECT_EQ(open("P9", 0, &paid), nullptr);
    EXPECT_EQ(paid.code, PaymentCashier::kPaidOrderCode) << "a paid order opens no cashier";
}

TEST_F(CashierServerTest, ASixDigitPaymentDebitsTheBalanceWritesABillAndRefusesASecondPayment)
{
    seed();
    order("P1", 1250);
    auto model = open("P1");
    ASSERT_NE(model, nullptr);
    auto balance = modeOf(*model, "QAV_BALANCE");
    // The six digits go out as their MD5 with kind "1".
    auto outcome = submit(*balance, "1", md5(account.simplePassword));
    ASSERT_EQ(outcome.successes, 1) << outcome.code << " " << outcome.message.value_or("");
    WQSubmitPaysMode reply(outcome.record);
    EXPECT_EQ(reply.payOrderId(), "P1");
    EXPECT_TRUE(reply.uuid().has_value());
    EXPECT_FALSE(reply.needSms());
    // The debit, the order status and the bill are checked together, since a payment has to change
    // all three: the balance falls by 1250, the order is paid and one bill of 1250 exists.
    EXPECT_EQ(PaymentCashier::balanceFen(store(), account.alias), account.balanceFen - 1250);
    EXPECT_EQ(PaymentCashier::orderStatus(store(), "P1"), "paid");
    auto bills = PaymentCashier::bills(store(), account.alias);
    ASSERT_EQ(bills.size(), 1u);
    EXPECT_EQ(bills[0]["amount_fen"].integerValue(), 1250);
    EXPECT_EQ(bills[0]["pay_type_code"], Value("QAV_BALANCE"));

    const auto received = PaymentServer::receivedTexts(store(), "pays/submitPays.do");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].find(md5(account.simplePassword)), std::string::npos) << "no password is kept";
    // The server records the request with the password replaced by stars, so its log can be read
    // without giving away even the hash.
    EXPECT_EQ(Value::fromJSON(received[0]).value()["payPwd"], Value("******"));

    // The same mode is submitted once more for the paid order. The refusal must come before any
    // change, so the balance and the number of bills stay as they were after the first payment.
    auto again = submit(*balance, "1", md5(account.simplePassword));
    EXPECT_EQ(again.code, PaymentCashier::kPaidOrderCode);
    EXPECT_EQ(PaymentCashier::balanceFen(store(), account.alias), account.balanceFen - 1250);
    EXPECT_EQ(PaymentCashier::bills(store(), account.alias).size(), 1u);
}

TEST_F(CashierServerTest, PasswordKindsByScheme)
{
    struct Case {
        const char* name;
        std::function<void(PaymentCashier::Account&)> setUp;
        std::string simplePass;
        std::string password;
        const char* code; // "" pays
    };
    const std::string simple = LoginRole::demoAccount().simplePayPassword;
    const std::string complex = LoginRole::demoAccount().payPassword;
    // Kind "1" takes the MD5 of the six digits, and kind "2" takes the complex password as typed;
    // each refuses the form of the other with PAY004. An empty kind means no password and needs
    // both the small payment switch and a limit that covers the amount. Kind "3" needs the
    // face-free flag. A kind that the account does not allow, or one that is unknown, gives
    // PAY011.
    const std::vector<Case> cases = {
        { "six digits", [](auto&) {}, "1", md5(simple), "" },
        { "six digits unhashed", [](auto&) {}, "1", simple, "PAY004" },
        { "complex as typed", [](auto&) {}, "2", complex, "" },
        { "complex hashed", [](auto&) {}, "2", md5(complex), "PAY004" },
        { "none above the limit",
            [](auto& a) {
                a.openJotPay = true;
                a.jotAmountFen = 1000;
            },
            "", "", "PAY011" },
        { "none within the limit",
            [](auto& a) {
                a.openJotPay = true;
                a.jotAmountFen = 5000;
            },
            "", "", "" },
        { "none when switched off", [](auto& a) { a.jotAmountFen = 5000; }, "", "", "PAY011" },
        { "face-free", [](auto& a) { a.faceFree = true; }, "3", "", "" },
        { "face-free not set", [](auto&) {}, "3", "", "PAY011" },
        { "unknown kind", [](auto&) {}, "9", md5(simple), "PAY011" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetStore();
        account = LoginRole::paymentAccount(LoginRole::demoAccount());
        c.setUp(account);
        seed();
        // The amount is chosen to lie between the two limits in the table: 2000 fen is more than
        // 1000 and less than 5000.
        order("P1", 2000);
        auto model = open("P1");
        ASSERT_NE(model, nullptr);
        auto outcome = submit(*modeOf(*model, "QAV_BALANCE"), c.simplePass, c.password);
        EXPECT_EQ(outcome.code, c.code) << outcome.message.value_or("");
        // The order status is checked as well as the code, so that a refusal that still took the
        // money would be noticed.
        EXPECT_EQ(
            PaymentCashier::orderStatus(store(), "P1"), std::string(c.code).empty() ? "paid" : "unpaid");
    }
}

TEST_F(CashierServerTest, WrongPasswordsCountDownThenLockForBothKinds)
{
    seed();
    order("P1", 100);
    auto model = open("P1");
    auto balance = modeOf(*model, "QAV_BALANCE");
    // The loop stops one short of the limit and switches between the two kinds, so the count
    // reaches its last step only if both add to the same number. The message names the tries that
    // are left: after the first wrong one, kMaxPayTries - 1.
    for (int i = 1; i < PaymentCashier::kMaxPayTries; ++i) {
        auto outcome = submit(*balance, i % 2 ? "1" : "2", "wrong");
        EXPECT_EQ(outcome.code, "PAY004");
        EXPECT_NE(
            outcome.message->find(std::to_string(PaymentCashier::kMaxPayTries - i) + "次"), std::string::npos)
            << *outcome.message;
        EXPECT_EQ(PaymentCashier::wrongTries(store(), account.alias), i) << "one count for both kinds";
    }
    // This wrong try is the one that reaches the limit. From here on the answer is PAY003 instead
    // of PAY004, and the right password no longer helps.
    EXPECT_EQ(submit(*balance, "1", "wrong").code, "PAY003");
    EXPECT_TRUE(PaymentCashier::isLocked(store(), account.alias));
    EXPECT_EQ(submit(*balance, "1", md5(account.simplePassword)).code, "PAY003") << "locked even when right";
    EXPECT_EQ(PaymentCashier::orderStatus(store(), "P1"), "unpaid");

    // The account is locked now, so the second half needs a fresh store.
    resetStore();
    seed();
    order("P2", 100);
    // The model and its balance row are fetched again, because submissions must now name P2, and
    // open() is what puts that order into the data center.
    model = open("P2");
    balance = modeOf(*model, "QAV_BALANCE");
    EXPECT_EQ(submit(*balance, "1", "wrong").code, "PAY004");
    EXPECT_EQ(submit(*balance, "1", md5(account.simplePassword)).successes, 1);
    EXPECT_EQ(PaymentCashier::wrongTries(store(), account.alias), 0) << "a right password clears the count";
}

TEST_F(CashierServerTest, PartsMustAddUpToTheTotalWithOnlyOfferedDiscounts)
{
    seed();
    order("P1", 1000);
    // The sale of 100 fen for the whole order leaves 900 for the balance, so the correct parts are
    // 100 and 900.
    ASSERT_TRUE(PaymentCashier::addPromotion(store(), { "P1", "", "sale", "S1", "立减", 100, "" }));
    auto model = open("P1");
    auto balance = modeOf(*model, "QAV_BALANCE");
    EXPECT_EQ(balance->finalPayAmount(), "900");

    struct Case {
        const char* name;
        std::function<void(Value&)> change;
    };
    // Part 0 is the sale and part 1 the mode, which is the order make() writes them in. The first
    // two changes break the sum: 100 + 800 = 900 and 200 + 900 = 1100, instead of 1000. The
    // unknown sale S9 adds up correctly but was not offered. Without the sale only 900 is left.
    const std::vector<Case> cases = {
        { "mode pays too little", [](Value& p) { p.mutableArray()[1].set("payMoney", "800"); } },
        { "sale inflated", [](Value& p) { p.mutableArray()[0].set("payMoney", 200); } },
        { "sale unknown", [](Value& p) { p.mutableArray()[0].set("salesId", "S9"); } },
        { "sale dropped", [](Value& p) { p.mutableArray().erase(p.mutableArray().begin()); } },
    };
    // These cases build the dictionary themselves and do not go through submit(), so the password
    // kind has to be set here.
    WQDataCenter::sharedInstance().setSimPassMode(std::string("1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The dictionary is built anew in each round, so one change does not carry over into the
        // next case.
        Value parameters = WQSubmitPayDictionary::make(*balance, 1);
        Value parts = parameters["payMode"];
        c.change(parts);
        parameters.set("payMode", parts);
        parameters.set("payPwd", md5(account.simplePassword));
        auto outcome = call(&WQNetWorkClient::doSubmitPaysWithParameters, parameters);
        EXPECT_EQ(outcome.code, PaymentCashier::kAmountMismatchCode);
    }
    // The password was right each time, so the refusals came from the amounts and must not count
    // towards the lock. The untouched submission afterwards succeeds and takes 900 from the
    // balance, not 1000.
    EXPECT_EQ(PaymentCashier::wrongTries(store(), account.alias), 0);
    EXPECT_EQ(submit(*balance, "1", md5(account.simplePassword)).successes, 1);
    EXPECT_EQ(PaymentCashier::balanceFen(store(), account.alias), account.balanceFen - 900);
}

TEST_F(CashierServerTest, ACardNeedingSmsPaysWithTheStoredCode)
{
    // The flag has to be set on the card before seed() stores the account.
    account.cards.front().needsSms = true;
    seed();
    order("P1", 3000);
    auto model = open("P1");
    auto card = modeOf(*model, "QAV_QUICKPAY");
    ASSERT_NE(card, nullptr);
    auto first = submit(*card, "1", md5(account.simplePassword));
    // This step succeeds as a request although nothing has been paid: the reply asks for an SMS
    // code and the order stays unpaid until the code is confirmed.
    ASSERT_EQ(first.successes, 1) << first.code;
    WQSubmitPaysMode reply(first.record);
    EXPECT_TRUE(reply.needSms());
    EXPECT_EQ(reply.smsInfo()->hidePhone(), "138****8000");
    EXPECT_EQ(PaymentCashier::orderStatus(store(), "P1"), "unpaid");
    // The code is read from the store, where a customer would read it on the phone. The scene
    // keeps payment codes apart from those sent for other purposes.
    const auto code = PaymentCashier::latestSmsCode(store(), account.mobile, PaymentCashier::kPaySmsScene);
    EXPECT_EQ(store().queryRow("SELECT request FROM payment_pending")["request"].string().find(
                  md5(account.simplePassword)),
        std::string::npos)
        << "the waiting payment keeps no password";
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(code->size(), 6u);

    // The second step repeats the payment parts and returns the values of the first reply, such as
    // uuidStr, signature, signTime and the SMS session, which tie the code to the waiting payment.
    // The password is not sent again.
    auto validate = [&](const std::string& smsCode) {
        Value parameters
            = Value::dictionary({ { "payOrderId", "P1" }, { "orderType", "00" }, { "installment", "1" },
                { "uuidStr", reply.uuidStr().value_or("") }, { "signature", reply.signature().value_or("") },
                { "simplePass", "1" }, { "signTime", reply.signTime().value_or("") },
                { "payMode", WQSubmitPayDictionary::payModeParts(*card, 1) },
                { "smsInfo",
                    Value::dictionary({ { "smsType", reply.smsType().value_or("") }, { "smsCode", smsCode },
                        { "smsSessionId", reply.smsInfo()->smsSessionId().value_or("") },
                        { "paySerialNum", reply.smsInfo()->paySerialNum().value_or("") } }) } });
        return call(&WQNetWorkClient::doValidateSmsAndPaysWithParameters, parameters);
    };
    // A wrong code that cannot be right by accident: if the real one happens to be 000000, 111111
    // is used.
    const std::string wrong = *code == "000000" ? "111111" : "000000";
    EXPECT_EQ(validate(wrong).code, PaymentCashier::kWrongSmsCode);
    auto resent = call(&WQNetWorkClient::doSendSmsWithParameters,
        Value::dictionary({ { "payOrderId", "P1" }, { "orderType", "00" }, { "payMode", Value::array() } }));
    ASSERT_EQ(resent.successes, 1) << resent.code;
    const auto newCode = PaymentCashier::latestSmsCode(store(), account.mobile, PaymentCashier::kPaySmsScene);
    // Sending again adds a second code next to the first, which stays in the table, so the server
    // has to pick the newest one.
    EXPECT_EQ(store().query("SELECT id FROM sms_codes").size(), 2u);
    ASSERT_TRUE(newCode);
    // Two random codes can turn out the same. In that case the old code would be accepted and pay
    // the order here, so the check is left out.
    if (*newCode != *code) {
        EXPECT_EQ(validate(*code).code, PaymentCashier::kWrongSmsCode) << "only the latest code counts";
    }
    auto paid = validate(*newCode);
    ASSERT_EQ(paid.successes, 1) << paid.code;
    EXPECT_TRUE(paid.record["uuid"].isString());
    EXPECT_EQ(PaymentCashier::orderStatus(store(), "P1"), "paid");
    // The balance is untouched and the bill names the card's type, which shows that the money was
    // taken from the chosen method.
    EXPECT_EQ(PaymentCashier::balanceFen(store(), account.alias), account.balanceFen) << "the card paid";
    EXPECT_EQ(PaymentCashier::bills(store(), account.alias)[0]["pay_type_code"], Value("QAV_QUICKPAY"));
}

TEST_F(CashierServerTest, CreditPaysWithItsInstalmentCouponAndUsesTheLimit)
{
    WQDataCenter::sharedInstance().setIsOpenInatallMentCoupon(true);
    seed();
    order("P1", 6000);
    ASSERT_TRUE(PaymentCashier::addPromotion(
        store(), { "P1", "CREDIT", "instalmentCoupon", "IC3", "3期券", 100, "3" }));
    auto model = open("P1");
    // The switch is set once more after the cashier has opened, so that the parts below are built
    // with the coupon in them.
    WQDataCenter::sharedInstance().setIsOpenInatallMentCoupon(true);
    auto credit = modeOf(*model, "QAV_CREDITPAYMENT");
    ASSERT_NE(credit, nullptr);
    // The coupon lowers the plan's fees (3 x 36 fen at the sandbox rate), not the amount.
    credit->setFinalPayAmount(std::string("5900"));
    // 5900 is the total minus the coupon's 100, as if the coupon lowered the price. The server
    // refuses it because the parts no longer make up the order's 6000.
    auto short_ = submit(*credit, "1", md5(account.simplePassword), 3);
    EXPECT_EQ(short_.code, PaymentCashier::kAmountMismatchCode);
    credit->setFinalPayAmount(std::string("6000")); // as the confirmed instalment row sets it
    auto outcome = submit(*credit, "1", md5(account.simplePassword), 3);
    ASSERT_EQ(outcome.successes, 1) << outcome.code << " " << outcome.message.value_or("");
    // The full 6000 counts against the credit limit, and the wallet balance stays the same.
    EXPECT_EQ(PaymentCashier::creditUsedFen(store(), account.alias), 6000);
    EXPECT_EQ(PaymentCashier::balanceFen(store(), account.alias), account.balanceFen);
    // The fee is 0.6 % of 6000, which is 36 fen for each period and 3 x 36 = 108 in all. The
    // coupon's 100 is kept as a separate discount on that fee.
    auto plan = PaymentCashier::creditPlan(store(), "P1");
    EXPECT_EQ(plan["instalments"], Value(3LL));
    EXPECT_EQ(plan["fee_fen"], Value(108LL));
    EXPECT_EQ(plan["fee_discount_fen"], Value(100LL));
    EXPECT_EQ(plan["coupon_code"], Value("IC3"));
}

TEST_F(CashierServerTest, TheFeedbackCouponAndTheRecoveryRuleAnswerFromState)
{
    seed();
    order("P1", 100);
    // The coupon is prepared before the payment, so the first refusal below is due to the unpaid
    // order and not to a missing coupon.
    ASSERT_TRUE(PaymentCashier::setOfflineCoupon(store(), "P1", 500, "1"));
    auto model = open("P1");
    const Value query = Value::dictionary({ { "memberId", account.memberId }, { "payOrderId", "P1" },
        { "payMoney", "100" }, { "deviceId", "D" } });
    EXPECT_EQ(
        call(&WQNetWorkClient::queryCouponInfoWithParameters, query).code, PaymentCashier::kNoCouponCode)
        << "nothing before the order is paid";
    ASSERT_EQ(submit(*modeOf(*model, "QAV_BALANCE"), "1", md5(account.simplePassword)).successes, 1);
    // The same query as before is sent again. The payment in between is the only thing that
    // changed, and the amount and type set above now come back as texts.
    auto coupon = call(&WQNetWorkClient::queryCouponInfoWithParameters, query);
    ASSERT_EQ(coupon.successes, 1) << coupon.code;
    EXPECT_EQ(coupon.record["discountAmount"], Value("500"));
    EXPECT_EQ(coupon.record["couponType"], Value("1"));

    auto rule = call(&WQNetWorkClient::queryResetPayPwdValidationRuleWithParameters,
        Value::dictionary({ { "payOrderId", "P1" }, { "merchantOrderIds", Value::array({ "M-P1" }) } }));
    ASSERT_EQ(rule.successes, 1) << rule.code;
    EXPECT_EQ(rule.record["quickCard"], Value(true));
    // The recovery rule names the bank of the account's first card, because a customer may prove a
    // known card to set a new password.
    EXPECT_EQ(rule.record["quickPayAuthInfo"][0]["bankName"], Value("中国银行"));
}

TEST_F(CashierServerTest, RecoveryProvesTheCardThenTheIdentityAndSetsOnePassword)
{
    seed();
    order("P1", 100);
    ASSERT_NE(open("P1"), nullptr);
    // Recovery later compares the typed identity number with this one, so it has to be stored
    // first.
    ASSERT_TRUE(PaymentPasswordReset::setCertNo(store(), account.alias, "11010119900307231X"));
    const std::string cardNo = PayPasswordRole::cardNumber(store(), "QA6688", "6688");
    const Value reset = Value::dictionary({ { "passWord", md5("246810") }, { "pwdType", "1" } });
    // The new password is tried before any proof, to show that the server keeps track of the steps
    // and does not rely on the client to call them in order.
    EXPECT_EQ(
        call(&WQNetWorkClient::resetPayPwdSWithParameters, reset).code, PaymentPasswordReset::kNotProvedCode)
        << "no password without a proof";

    auto rule = call(&WQNetWorkClient::queryResetPayPwdValidationRuleWithParameters,
        Value::dictionary({ { "payOrderId", "P1" } }));
    ASSERT_EQ(rule.successes, 1) << rule.code;
    EXPECT_EQ(rule.record["sendSMS"], Value(false)) << "the card comes first";
    // The card number is shown with its first and last four digits only, so the customer has to
    // supply the digits in between.
    EXPECT_EQ(rule.record["quickPayAuthInfo"][0]["cardNo"],
        Value(cardNo.substr(0, 4) + "****" + cardNo.substr(cardNo.size() - 4)));

    auto card = [&](const std::string& number) {
        return call(&WQNetWorkClient::resetQuickCardPayPwdValidWithParameters,
            Value::dictionary({ { "payOrderId", "P1" }, { "cardNo", number } }));
    };
    // A card the account does not hold is refused, and the attempt does not prevent the right card
    // from being accepted next.
    EXPECT_EQ(card("6222000000000000").code, PaymentPasswordReset::kWrongCardCode);
    auto held = card(cardNo);
    ASSERT_EQ(held.successes, 1) << held.code;
    // sendSMS was false in the rule and is true now: proving the card is what opens the SMS step.
    EXPECT_EQ(held.record["sendSMS"], Value(true));
    // No parameters are needed, since the server already knows which recovery is running from the
    // card step.
    auto resent = call(&WQNetWorkClient::resetPayPwdSendSMSWithParameters, Value::dictionary());
    EXPECT_EQ(resent.successes, 1) << resent.code << " " << resent.message.value_or("");
    // The code is read after the second sending, so it is the newest one and the one that the
    // identity step will accept.
    const auto code = PaymentCashier::latestSmsCode(store(), account.mobile, PaymentPasswordReset::kSmsScene);
    ASSERT_TRUE(code);

    struct IdentityCase {
        std::string cardNo;
        std::string certNo;
        std::string smsCode;
        std::string expectedCode;
    };
    // The card has to be the one proved before, or the step counts as not proved even with the
    // right identity and code. A wrong last character of the identity number and a wrong SMS code
    // share one refusal. The row that passes comes last, writes the final x in lower case and uses
    // the same code, so the failures before it did not use the code up.
    const std::vector<IdentityCase> cases = {
        { "6222000000000000", "11010119900307231X", *code, PaymentPasswordReset::kNotProvedCode },
        { cardNo, "110101199003072310", *code, PaymentPasswordReset::kWrongIdentityCode },
        { cardNo, "11010119900307231X", "000000" == *code ? "111111" : "000000",
            PaymentPasswordReset::kWrongIdentityCode },
        { cardNo, "11010119900307231x", *code, "" },
    };
    for (const auto& c : cases) {
        auto outcome = call(&WQNetWorkClient::resetPayPwdValidCertAndSMSWithParameters,
            Value::dictionary({ { "cardNo", c.cardNo }, { "payOrderId", "P1" }, { "certNo", c.certNo },
                { "smsCode", c.smsCode } }));
        EXPECT_EQ(outcome.code, c.expectedCode) << c.certNo << " " << c.cardNo;
    }
    // The proof is given by now, so this refusal concerns the form of the password alone. It does
    // not spend the proof either, because the next call sets the password with it.
    EXPECT_EQ(call(&WQNetWorkClient::resetPayPwdSWithParameters,
                  Value::dictionary({ { "passWord", "246810" }, { "pwdType", "1" } }))
                  .code,
        PaymentPasswordReset::kBadPasswordCode)
        << "six digits travel as their MD5 only";
    EXPECT_EQ(call(&WQNetWorkClient::resetPayPwdSWithParameters, reset).successes, 1);
    // The successful change used up the proof, so another password needs the whole recovery from
    // the card onwards.
    EXPECT_EQ(call(&WQNetWorkClient::resetPayPwdSWithParameters,
                  Value::dictionary({ { "passWord", md5("111111") }, { "pwdType", "1" } }))
                  .code,
        PaymentPasswordReset::kNotProvedCode)
        << "one proof sets one password";

    auto model = open("P1");
    ASSERT_NE(model, nullptr);
    // The old six digits have to fail and the new ones have to pay, which shows that the password
    // was replaced and not added beside the first.
    EXPECT_EQ(submit(*modeOf(*model, "QAV_BALANCE"), "1", md5(account.simplePassword)).code,
        PaymentCashier::kWrongPasswordCode);
    EXPECT_EQ(submit(*modeOf(*model, "QAV_BALANCE"), "1", md5("246810")).successes, 1);
}

TEST_F(CashierServerTest, AnEndedWalletSessionSetsTheLoginFlag)
{
    seed();
    order("P1", 100);
    ASSERT_NE(open("P1"), nullptr);
    // The cashier was opened while the session was still valid. The session ends only now, so it
    // is the next operation that runs into it.
    ASSERT_TRUE(PaymentCashier::setWalletSessionEnded(store(), account.alias, true));
    auto outcome = call(&WQNetWorkClient::queryResetPayPwdValidationRuleWithParameters,
        Value::dictionary({ { "payOrderId", "P1" } }));
    EXPECT_EQ(outcome.code, "404501") << "the client ends the session on the flag";
}

TEST_F(CashierServerTest, TheCreditOfferListsTheOrdersPeriodsAndPaysOnlyAnOfferedOne)
{
    WQDataCenter::sharedInstance().setIsOpenInatallMentCoupon(true);
    // The limit is chosen for the end of the test: it covers the first order, but what is left
    // afterwards does not cover the second.
    account.creditLimitFen = 20000;
    seed();
    order("P1", 12000);
    ASSERT_TRUE(PaymentCashier::setInstalmentPeriods(store(), "P1", "1,3,6"));
    // Both offers are bound to 6 periods but act differently. The channel sale takes 600 fen off
    // the amount, while the coupon takes 200 off the fees.
    ASSERT_TRUE(
        PaymentCashier::addPromotion(store(), { "P1", "CREDIT", "channelSale", "CS6", "6期立减", 600, "6" }));
    ASSERT_TRUE(PaymentCashier::addPromotion(
        store(), { "P1", "CREDIT", "instalmentCoupon", "IC6", "6期免息券", 200, "6" }));
    auto model = open("P1");
    ASSERT_NE(model, nullptr);
    const Value query
        = Value::dictionary({ { "payOrderId", "P1" }, { "merchantOrderIds", Value::array({ "M-P1" }) } });
    auto offer = call(&WQNetWorkClient::fetchInstallmentInfoWithParameters, query);
    ASSERT_EQ(offer.successes, 1) << offer.code;
    WQMInstalmentResutl result(offer.record);
    EXPECT_TRUE(result.canInstalment());
    ASSERT_TRUE(result.instalmentInfos().has_value());
    ASSERT_EQ(result.instalmentInfos()->size(), 3u);

    // The amounts and fees per period are texts in yuan, whereas finalPayAmount is a text in fen,
    // as the pay mode expects it.
    struct RowCase {
        long instalments;
        const char* each;
        const char* fee;
        const char* finalFee;
        const char* finalPayAmount;
        long salseType;
        bool coupon;
    };
    // 120 yuan; 6 periods: 6 yuan off, then 114.00 / 6 = 19.00 plus 0.68 fee (0.6 %), the coupon's 2 yuan
    // spread over the periods.
    const RowCase rows[] = {
        { 1, "120.00", "0.00", "0.00", "12000", 2, false },
        { 3, "40.72", "0.72", "0.72", "12000", 2, false },
        { 6, "19.68", "0.68", "0.34", "11400", 1, true },
    };
    // For 3 periods the row works out as 12000 / 3 = 4000 plus a fee of 0.6 % of 12000, which is
    // 72, so 40.72. One period has no fee. For 6 the fee is taken on the lowered 11400 and gives
    // 68, and the coupon changes finalEachWareFee only: eachWareAmount still contains the full
    // 0.68.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].instalments);
        const auto& row = *(*result.instalmentInfos())[i];
        EXPECT_EQ(row.instalments(), rows[i].instalments);
        EXPECT_EQ(row.eachWareAmount(), std::optional<std::string>(rows[i].each));
        EXPECT_EQ(row.eachWareFee(), std::optional<std::string>(rows[i].fee));
        EXPECT_EQ(row.finalEachWareFee(), std::optional<std::string>(rows[i].finalFee));
        EXPECT_EQ(row.finalPayAmount(), std::optional<std::string>(rows[i].finalPayAmount));
        EXPECT_EQ(row.salseType(), rows[i].salseType);
        EXPECT_EQ(row.hasCoupon(), rows[i].coupon);
    }
    // The default is given as a number of periods and looked up among the rows. "6" is the third
    // row, so the index is 2.
    result.setDefaultInstalments(std::string("6"));
    EXPECT_EQ(result.defaultSelectIndex(), 2);

    auto credit = modeOf(*model, "QAV_CREDITPAYMENT");
    ASSERT_NE(credit, nullptr);
    // The full amount is set so that the parts are right for an order without discount, which
    // leaves the number of periods as the reason for the refusal.
    credit->setFinalPayAmount(std::string("12000"));
    EXPECT_EQ(submit(*credit, "1", md5(account.simplePassword), 12).code, PaymentCashier::kAmountMismatchCode)
        << "twelve periods are not offered";
    // This refers to a row inside `result`, so `result` has to stay alive while the row is used.
    const auto& six = *(*result.instalmentInfos())[2];
    // Choosing a row means copying both its amount and its promotion to the mode. The amount alone
    // would not match, because the sale that lowers 12000 to 11400 has to be sent as a part of its
    // own.
    credit->setFinalPayAmount(six.finalPayAmount());
    credit->setPromotion(six.promotion());
    auto paid = submit(*credit, "1", md5(account.simplePassword), 6);
    ASSERT_EQ(paid.successes, 1) << paid.code << " " << paid.message.value_or("");
    // Credit is used for what is really financed, 11400, not for the order's total. The coupon's
    // 200 shows up only as a fee discount in the plan.
    EXPECT_EQ(PaymentCashier::creditUsedFen(store(), account.alias), 11400);
    auto plan = PaymentCashier::creditPlan(store(), "P1");
    EXPECT_EQ(plan["instalments"], Value(6LL));
    EXPECT_EQ(plan["principal_fen"], Value(11400LL));
    EXPECT_EQ(plan["fee_discount_fen"], Value(200LL));

    // A limit that no longer covers the order refuses instalments.
    order("P2", 10000);
    // Opening the second order succeeds even though instalments are no longer possible, because
    // the limit concerns the credit offer and not the whole cashier.
    ASSERT_NE(open("P2"), nullptr);
    auto refused = call(&WQNetWorkClient::fetchInstallmentInfoWithParameters,
        Value::dictionary({ { "payOrderId", "P2" }, { "merchantOrderIds", Value::array({ "M-P2" }) } }));
    // Too little credit is not an error of the operation. The request succeeds and the record says
    // that instalments are not possible, so a caller has to look at canInstalment() and not only
    // at the failure callback. The limit of 20000 less the 11400 used leaves 8600, which is below
    // the 10000 of this order.
    ASSERT_EQ(refused.successes, 1);
    EXPECT_FALSE(WQMInstalmentResutl(refused.record).canInstalment()) << "8,600 fen of credit left";
}

} // namespace
