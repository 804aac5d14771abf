/*
 * Drives the app's pay-password, bound-phone and payment-settings services as a signed-in demo
 * user and checks what a sandbox server receives, answers and stores. Requests are asynchronous: a
 * test starts one, its callbacks fill a local variable, and the main loop is pumped until that
 * variable changes or the wait limit of 30 runs out. The tests then look at the reply, the last
 * request recorded by the server, or the server's store. Steps inside a test build on each other,
 * because sent codes, wrong-entry counts, one-time keys and the sandbox clock carry over from one
 * call to the next.
 */
#include "Platform/Foundation/RunLoop.h"
#include "Tests/Sandbox/HandlerOverride.h"
#include "Tests/Src/Application/AppSandboxSupport.h"

#include "Platform/Net/URL.h"
#include "Sandbox/Backend/PayPassword/PayPasswordRole.h"
#include "Sandbox/Backend/Register/RegisterRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Src/More/BoundPhone/ModifyBoundPhoneService.h"
#include "Src/More/Model/PaymentSettingsService.h"
#include "Src/PhonePassword/Model/FindPayPasswordDTO.h"
#include "Src/PhonePassword/Model/FindPayPasswordService.h"
#include "Src/PhonePassword/Model/ResetPayPasswordService.h"
#include "Src/PhonePassword/Model/SimplePasswordService.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using apptest::appEnvelope;
using apptest::appServer;
using platform::Value;
using sandbox::HostRole;

// Result of sending or checking a code. `done` separates an answer from a timeout: if no callback
// runs, everything keeps its default, so the caller sees `ok` false with an empty message.
struct SmsOutcome {
    bool done = false;
    bool ok = false;
    std::string message;
};

// Records the delegate callback so that a test can wait on `done` and read the rest afterwards.
// `message` stays optional because a result may come without any text.
class QuestionOutcome : public FindPayPasswordServiceDelegate {
public:
    bool done = false;
    bool ok = false;
    std::optional<std::string> message;
    void getValidateSecurityQuestionInfoResult(
        bool result, const std::optional<std::string>& errorMsg) override
    {
        done = true;
        ok = result;
        message = errorMsg;
    }
};

// The registration role: a new bound phone's alias check is its operation.
sandbox::RegisterRole& phoneRegisterRole()
{
    // Built on the first call, then the same object serves every later test in the process; SetUp
    // installs it again for each of them.
    static sandbox::RegisterRole role(appServer(), appEnvelope(), apptest::appLoginRole());
    return role;
}

// The signed-in demo user against the sandbox's security operations, through the app's services.
class PayPasswordSandboxTest : public apptest::AppSandboxTest {
protected:
    // The order matters: the base fixture comes first, the registration role is installed before
    // the app launches, and sign-in needs a launched app. A failed launch ends SetUp here, and the
    // test body is then skipped. The final pump lets work started by the sign-in finish before a
    // test sends its own requests.
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        phoneRegisterRole().install();
        ASSERT_TRUE(launch());
        signInDemo();
        runMainUntilIdle();
    }
    // Turns the callback-style send into a blocking call. Both callbacks set `done`, so a refusal
    // ends the wait as quickly as a success and brings its message along.
    SmsOutcome send()
    {
        SmsOutcome outcome;
        ResetPayPasswordService::beginSendValidateCodeRequest(
            [&](bool, const Value&) {
                outcome = { true, true, "" };
            },
            [&](const std::string&, const std::string& message) {
                outcome = { true, false, message };
            });
        runMainUntil([&] { return outcome.done; }, 30);
        return outcome;
    }
    // Same blocking pattern as `send()`, for an entered code. The service keeps more than the
    // reply: after a success the validation key is found in `UserCenter`, where `reset()` depends
    // on it.
    SmsOutcome check(const std::string& code)
    {
        SmsOutcome outcome;
        ResetPayPasswordService::beginCheckValidateCodeRequestWith(
            code,
            [&](bool, const Value&) {
                outcome = { true, true, "" };
            },
            [&](const std::string&, const std::string& message) {
                outcome = { true, false, message };
            });
        runMainUntil([&] { return outcome.done; }, 30);
        return outcome;
    }
    // Reads the latest code for the demo's bound mobile straight from the server's store, standing
    // in for reading the text message. It gives an empty string when none is stored for this
    // scene.
    std::string code()
    {
        return sandbox::PaymentCashier::latestSmsCode(appServer().store(), demo_.bindMobile, "FTIS-M-005")
            .value_or("");
    }
    std::pair<bool, std::optional<std::string>> reset(
        const std::string& password, const FindPayPasswordDTO& record)
    {
        // The starting text "none" marks a reset that never answered. A success carries no message
        // and a refusal carries the server's, so a timeout cannot pass for either when a test
        // compares the whole pair.
        std::pair<bool, std::optional<std::string>> outcome { false, std::string("none") };
        bool done = false;
        FindPayPasswordService::beginSetNewPayPasswordRequest(
            password, record,
            [&](bool ok, const std::optional<std::string>& message) {
                done = true;
                outcome = { ok, message };
            },
            [&](long, const std::string& message) {
                done = true;
                outcome = { false, message };
            });
        runMainUntil([&] { return done; }, 30);
        return outcome;
    }
    QuestionOutcome answer(const std::string& text)
    {
        auto service = FindPayPasswordService::create();
        // The shared pointer held here keeps the delegate alive while the loop runs; the caller
        // gets a copy of what it recorded.
        auto outcome = std::make_shared<QuestionOutcome>();
        service->setDelegate(outcome);
        service->beginValidateSecurityQuestionRequest(text, "Q1");
        runMainUntil([&] { return outcome->done; }, 30);
        return *outcome;
    }

    // Set when the fixture is constructed, so it is ready before SetUp runs. The helpers and the
    // tests take the mobile, card and passwords from here and stay in step with the account the
    // sandbox seeds.
    const sandbox::LoginRole::Account demo_ = sandbox::LoginRole::demoAccount();
};

TEST_F(PayPasswordSandboxTest, TheSixDigitCheckSendsOnlyTheDigestInsideTheEncryptedData)
{
    const std::string path = "/ridozaze/paymentSimplepwd/validateSimplepwd.do";
    // The canned refusal replaces the sandbox's own password check for this path. Its text "X"
    // must come out of the service unchanged, while the request is still recorded for inspection
    // below.
    sandboxtest::overrideHandler(
        appServer(), HostRole::BackEnd, "GET", path, [](const sandbox::SandboxRequest&) {
            return sandbox::SandboxReply::json(
                Value::dictionary({ { "errorCode", "0001" }, { "errorMessage", "X" } }));
        });
    std::optional<std::pair<bool, std::optional<std::string>>> outcome;
    SimplePasswordService::validateSimplePassword(
        "123456",
        [&](bool ok, const std::optional<std::string>& message) {
            outcome = { ok, message };
        },
        nullptr);
    ASSERT_TRUE(runMainUntil([&] { return outcome.has_value(); }, 30));
    EXPECT_EQ(*outcome, std::make_pair(false, std::optional<std::string>("X")));
    auto request = appServer().lastRequest(HostRole::BackEnd, path);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->field("service"), "validate_simplepwd");
    // Neither the typed digits nor their digest may be readable in the query. The digest has to
    // appear only after the envelope is opened, next to the account number.
    EXPECT_EQ(request->query.find("123456"), std::string::npos);
    EXPECT_EQ(request->query.find("e10adc3949ba59abbe56e057f20f883e"), std::string::npos);
    auto fields = appEnvelope().openData(*request);
    ASSERT_TRUE(fields);
    EXPECT_EQ((*fields)["accountNo"].string(), demo_.accountNo);
    EXPECT_EQ((*fields)["paymentSimplepwd"].string(), "e10adc3949ba59abbe56e057f20f883e");
}

TEST_F(PayPasswordSandboxTest, CodesGoRsaSealedToTheBoundMobileTenADayAndAFourthWrongEntryEndsTheCode)
{
    ASSERT_TRUE(send().ok);
    auto request = appServer().lastRequest(HostRole::BackEnd, "/ridozaze/smsCode/sendSmsCode.do");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("service"), "send_sms_code");
    std::string sealed = request->field("data");
    // Base64 has no percent sign, so finding one means the field is still URL-escaped and must be
    // unescaped before decryption.
    if (sealed.find('%') != std::string::npos)
        sealed = platform::net::URL::percentDecode(sealed);
    auto plain = appServer().walletKeys()->decryptBase64(sealed);
    ASSERT_TRUE(plain);
    EXPECT_NE(plain->find("sceneid=FTIS-M-005"), std::string::npos) << *plain;
    EXPECT_NE(plain->find("mobileNo=" + demo_.bindMobile), std::string::npos) << *plain;

    // Picks a code that is certain to be wrong: if the issued one happens to be 999999, the test
    // enters 999998 instead.
    const std::string wrong = code() == "999999" ? "999998" : "999999";
    // Entries one to three are reported as merely wrong and the fourth ends the code. From then on
    // even the correct digits get the too-many text, as the check after the loop shows.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(check(wrong).message, ResetPayPasswordService::kWrongCodeText) << i;
    EXPECT_EQ(check(wrong).message, ResetPayPasswordService::kTooManyWrongText);
    EXPECT_EQ(check(code()).message, ResetPayPasswordService::kTooManyWrongText) << "that code is spent";

    // Starts at 1 because the send at the top of the test already counts: 1 + 9 = 10 accepted
    // sends, and the next one is the eleventh. Spending a code on wrong entries does not stop new
    // ones from being sent.
    for (int i = 1; i < 10; ++i)
        ASSERT_TRUE(send().ok) << i;
    auto eleventh = send();
    EXPECT_FALSE(eleventh.ok);
    EXPECT_EQ(eleventh.message, ResetPayPasswordService::kDailyLimitText);
    // Moves the sandbox clock just past midnight, which is when the daily count starts again.
    clock().setNow(sandbox::PayPasswordRole::nextMidnight(clock().now()) + 1);
    EXPECT_TRUE(send().ok) << "a new day, new codes";
}

TEST_F(PayPasswordSandboxTest, AResetNeedsTheFreshKeyOfThisAccountsValidationOnceAndTheProofOfItsRoute)
{
    FindPayPasswordDTO record;
    record.findPwdType = 1;
    record.findPwdMode = 2;
    record.quickCardNumber = demo_.cardNo;
    const std::string digest = "e10adc3949ba59abbe56e057f20f883e";
    // No code has been validated yet, so there is no key to send and the server answers that the
    // validation has expired.
    EXPECT_EQ(reset(digest, record).second, std::optional<std::string>("验证信息已失效，请重新获取验证码"))
        << "no key: the text null";

    ASSERT_TRUE(send().ok);
    ASSERT_TRUE(check(code()).ok);
    // The successful check left this 32-character key in `UserCenter`. `reset()` never receives it
    // as an argument, so the copy taken here is what allows a replay later.
    const auto key = UserCenter::defaultCenter().uuid();
    ASSERT_TRUE(key && key->size() == 32);
    // The two refusals that follow, a wrong card number and mode 0 without the card proof, must
    // not use up the key: the valid reset further down still succeeds with it.
    FindPayPasswordDTO wrongCard = record;
    wrongCard.quickCardNumber = "6217856100012340000";
    EXPECT_EQ(reset(digest, wrongCard), std::make_pair(false, std::optional<std::string>("身份验证未通过")));
    FindPayPasswordDTO idOnly = record;
    idOnly.findPwdMode = 0;
    EXPECT_FALSE(reset(digest, idOnly).first) << "an account with a card proves the card";
    // Locks the account directly in the store with five wrong tries, so that the reset has a
    // visible lock and count to clear.
    ASSERT_TRUE(appServer().store().execute(
        "UPDATE payment_accounts SET wrong_tries = 5, locked = 1 WHERE alias = ?", { demo_.loginName }));
    EXPECT_EQ(reset(digest, record), std::make_pair(true, std::optional<std::string>()));
    EXPECT_FALSE(UserCenter::defaultCenter().uuid());
    EXPECT_FALSE(sandbox::PaymentCashier::isLocked(appServer().store(), demo_.loginName))
        << "a reset clears the lock";
    EXPECT_EQ(sandbox::PaymentCashier::wrongTries(appServer().store(), demo_.loginName), 0);

    // The successful reset removed the key from the app, so it is put back by hand. The refusal
    // then comes from the key having been used, not from its absence.
    UserCenter::defaultCenter().setUuid(key);
    EXPECT_FALSE(reset("25d55ad283aa400af464c76d713c07ad", record).first) << "the key works once";
    // The digest stored by the accepted reset belongs to 123456, so these digits validate. Had the
    // replayed reset gone through, its different digest would have replaced it and this check
    // would fail.
    std::optional<bool> ok;
    SimplePasswordService::validateSimplePassword(
        "123456", [&](bool answer, auto) { ok = answer; }, nullptr);
    ASSERT_TRUE(runMainUntil([&] { return ok.has_value(); }, 30));
    EXPECT_TRUE(*ok) << "the reset six digits";
}

TEST_F(PayPasswordSandboxTest, WrongAnswersCountDownTheDayAndTheEscapedAnswerArrivesIntact)
{
    // The answer contains `&`, `=` and `%` on purpose. Unescaped in a form body or query, they
    // would start a new field, split a name from a value or begin an escape, and the server would
    // compare a damaged answer.
    ASSERT_TRUE(sandbox::PayPasswordRole::setSecurity(
        appServer().store(), demo_.loginName, 1, "false", "Q1", "你的出生地？", "a&b=c%d"));
    // Each wrong answer lowers the number in the message: the first leaves 4 chances, the fourth
    // leaves 1. The fifth gets a fixed text instead of a zero.
    for (const char* remain : { "4", "3", "2", "1" }) {
        auto outcome = answer("wrong");
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(
            outcome.message, std::optional<std::string>(std::string("回答错误，还有") + remain + "次机会"));
    }
    EXPECT_EQ(
        answer("wrong").message, std::optional<std::string>(FindPayPasswordService::kFifthWrongAnswerText));
    EXPECT_EQ(
        answer("a&b=c%d").message, std::optional<std::string>(FindPayPasswordService::kFifthWrongAnswerText))
        << "after the fifth, even the right answer waits for tomorrow";
    clock().setNow(sandbox::PayPasswordRole::nextMidnight(clock().now()) + 1);
    runMainUntilIdle();
    EXPECT_TRUE(answer("a&b=c%d").ok);
}

TEST_F(PayPasswordSandboxTest, TheBoundPhoneMovesWithTheCurrentPhonesKeyAndTheNewPhonesCode)
{
    auto& store = appServer().store();
    // Puts the current phone's code straight into the store, so the test can validate a known
    // value without requesting a message first.
    ASSERT_TRUE(sandbox::PaymentCashier::storeSmsCode(store, demo_.bindMobile, "FTIS-M-007", "246810"));
    std::optional<Value> validated;
    std::string refusal;
    ModifyBoundPhoneService::validateVerifyCode(
        "246810", demo_.bindMobile, "FTIS-M-007", [&](const Value& reply) { validated = reply; },
        [&](const std::string&, const std::string& message) {
            // The wait below ends on a non-empty refusal, so an empty message gets a placeholder;
            // otherwise a refusal without text would look like no answer.
            refusal = message.empty() ? "refused" : message;
        });
    ASSERT_TRUE(runMainUntil([&] { return validated || !refusal.empty(); }, 30));
    ASSERT_TRUE(validated) << refusal;
    auto request = appServer().lastRequest(HostRole::BackEnd, "/ridozaze/smsCode/validateSmsCode.do");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->field("storeId"), "10052");
    // This key proves control of the current phone. The later update sends it together with the
    // new phone's own code.
    const std::string key = (*validated)["randomKey"].string();
    ASSERT_EQ(key.size(), 32u);

    std::optional<bool> free;
    ModifyBoundPhoneService::beginModifyPhoneVerifyUserAlias(
        "13900139000", [&](const Value&) { free = true; }, [&](long, const std::string&) { free = false; });
    ASSERT_TRUE(runMainUntil([&] { return free.has_value(); }, 30));
    EXPECT_TRUE(*free);
    // Here the refusal is the expected outcome, so the wait watches only the failure text. The
    // demo's login name already exists as an alias and must be reported as taken.
    std::string taken;
    ModifyBoundPhoneService::beginModifyPhoneVerifyUserAlias(
        demo_.loginName, nullptr, [&](long, const std::string& message) { taken = message; });
    ASSERT_TRUE(runMainUntil([&] { return !taken.empty(); }, 30));
    EXPECT_EQ(taken, ModifyBoundPhoneService::kPhoneTakenText);

    // The new phone's code is the binding scene's, and the update itself checks it.
    ASSERT_TRUE(sandbox::PaymentCashier::storeSmsCode(store, "13900139000", "FTIS-M-002", "135246"));
    // Holds either outcome in one value: "0000" set by the success callback, or the error code
    // passed to the failure callback.
    std::optional<std::string> updated;
    ModifyBoundPhoneService::beginModifyBoundPhone(
        "13900139000", demo_.bindMobile, key, "135246", true, [&](const Value&) { updated = "0000"; },
        [&](const std::string& code, const std::string&) { updated = code; });
    ASSERT_TRUE(runMainUntil([&] { return updated.has_value(); }, 30));
    EXPECT_EQ(*updated, "0000");
    // The demo's login name is its phone, so the name moves with the bound phone.
    ASSERT_EQ(demo_.loginName, demo_.bindMobile);
    // The row under the old alias must be gone, not just changed; the next query finds the account
    // under the new number.
    EXPECT_TRUE(store.queryRow("SELECT bind_mobile FROM login_accounts WHERE alias = ?", { demo_.loginName })
                    .isNull());
    EXPECT_EQ(store
                  .queryRow("SELECT bind_mobile FROM login_accounts WHERE alias = ?",
                      { "13900139000" })["bind_mobile"]
                  .string(),
        "13900139000");
    // Without this reset the next wait would end at once on the previous "0000" and the second
    // change would never be observed.
    updated.reset();
    ModifyBoundPhoneService::beginModifyBoundPhone(
        "13700137000", "13900139000", key, "135246", true, [&](const Value&) { updated = "0000"; },
        [&](const std::string& code, const std::string&) { updated = code; });
    ASSERT_TRUE(runMainUntil([&] { return updated.has_value(); }, 30));
    EXPECT_NE(*updated, "0000") << "the change key works once";
}

TEST_F(PayPasswordSandboxTest, ASavedPayOrderFollowsTheCardsTheAccountHasNow)
{
    // Fetches the current order of pay types. It uses EXPECT because a fatal ASSERT cannot be used
    // in a lambda that returns a value; without a reply it returns an empty `Value`, and the
    // comparison in the caller fails.
    auto query = [&] {
        std::optional<Value> types;
        PaymentSettingsService::queryUserPayTypes([&](const Value& reply) { types = reply; }, nullptr);
        EXPECT_TRUE(runMainUntil([&] { return types.has_value(); }, 30));
        return types ? (*types)["responseData"]["sortpayTypes"] : Value();
    };
    // Flattens each entry to code, colon and card tail, so order and identity can be compared
    // together. The balance has no tail and becomes "QAV_BALANCE:", while the added credit card
    // becomes "CREDIT_QUICKPAYMENT:4321".
    auto codes = [](const Value& list) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < list.size(); ++i)
            out.push_back(list[i]["rcrCode"].string() + ":" + list[i]["cardNoLater"].string());
        return out;
    };
    // The default order is balance, then debit card. The assertion on it also guarantees the two
    // elements that are swapped below.
    const Value first = query();
    ASSERT_EQ(
        codes(first), (std::vector<std::string> { "QAV_BALANCE:", "DEBIT_QUICKPAYMENT:" + demo_.cardTail }));
    // The member puts the card first.
    std::optional<bool> defined;
    PaymentSettingsService::defineUserPayTypes(
        Value::array({ first[1], first[0] }), "00", "", "", [&](const Value&) { defined = true; },
        [&](const std::optional<std::string>&, const std::string&) { defined = false; });
    ASSERT_TRUE(runMainUntil([&] { return defined.has_value(); }, 30));
    ASSERT_TRUE(*defined);
    // A credit card bound since comes after the saved order.
    auto& store = appServer().store();
    // Adds the card behind the settings service's back, so the saved order knows nothing of it.
    // The next query must keep card, balance as saved and append the new card last.
    ASSERT_TRUE(store.execute(
        "INSERT INTO payment_cards(alias, quik_auth_id, bank_name, card_type, type_name, "
        "tail, single_limit_fen, day_limit_fen, needs_sms) VALUES(?,?,?,?,?,?,?,?,0)",
        { demo_.loginName, "QC4321", "招商银行", "02", "信用卡", "4321", Value(100000LL), Value(100000LL) }));
    EXPECT_EQ(codes(query()),
        (std::vector<std::string> {
            "DEBIT_QUICKPAYMENT:" + demo_.cardTail, "QAV_BALANCE:", "CREDIT_QUICKPAYMENT:4321" }));
    // A card removed since is gone from the order.
    ASSERT_TRUE(store.execute("DELETE FROM payment_cards WHERE alias = ? AND quik_auth_id = ?",
        { demo_.loginName, "QA" + demo_.cardTail }));
    // Dropping the debit card from the saved card, balance, credit sequence leaves the other two
    // in their relative order.
    EXPECT_EQ(codes(query()), (std::vector<std::string> { "QAV_BALANCE:", "CREDIT_QUICKPAYMENT:4321" }));
}

TEST_F(PayPasswordSandboxTest, PaymentSettingsReadAndWriteTheCashiersAccount)
{
    std::optional<Value> types;
    PaymentSettingsService::queryUserPayTypes([&](const Value& reply) { types = reply; }, nullptr);
    ASSERT_TRUE(runMainUntil([&] { return types.has_value(); }, 30));
    const Value list = (*types)["responseData"]["sortpayTypes"];
    ASSERT_EQ(list.size(), 2u) << types->toJSON();
    EXPECT_EQ(list[0]["rcrCode"].string(), "QAV_BALANCE");
    // Starts as "01". The define call below passes "00" together with the new order, and the
    // second query must return both changes.
    EXPECT_EQ((*types)["responseData"]["isAvailable"].string(), "01");

    std::optional<bool> defined;
    const Value reversed = Value::array({ list[1], list[0] });
    PaymentSettingsService::defineUserPayTypes(
        reversed, "00", "", "", [&](const Value&) { defined = true; },
        [&](const std::optional<std::string>&, const std::string&) { defined = false; });
    ASSERT_TRUE(runMainUntil([&] { return defined.has_value(); }, 30));
    ASSERT_TRUE(*defined);
    // Clears the first reply so that the wait really waits for the second query.
    types.reset();
    PaymentSettingsService::queryUserPayTypes([&](const Value& reply) { types = reply; }, nullptr);
    ASSERT_TRUE(runMainUntil([&] { return types.has_value(); }, 30));
    EXPECT_EQ((*types)["responseData"]["sortpayTypes"], reversed);
    EXPECT_EQ((*types)["responseData"]["isAvailable"].string(), "00");

    // Face-to-face with the complex password as typed (escaped on the way), then small payments.
    std::optional<bool> face;
    PaymentSettingsService::sendFaceToFaceNoSecretSetting(
        "20", demo_.payPassword, "10", [&](const Value&) { face = true; },
        [&](const std::optional<std::string>&, const std::string&) { face = false; });
    ASSERT_TRUE(runMainUntil([&] { return face.has_value(); }, 30));
    EXPECT_TRUE(*face);
    std::optional<Value> query;
    PaymentSettingsService::queryFaceToFaceNoSecret([&](const Value& reply) { query = reply; }, nullptr);
    ASSERT_TRUE(runMainUntil([&] { return query.has_value(); }, 30));
    // The value read back is the "10" given as the third argument of the setting call, not the
    // "20" given first.
    EXPECT_EQ((*query)["configureFileValue"].string(), "10");

    std::optional<bool> set;
    // The amount is written and read in different units: 50000 goes in and 500 comes back, a
    // factor of 100.
    SmallPayService::setupSmallPayWithInfo(
        Value::dictionary({ { "status", "1" }, { "passwordType", "00" },
            { "password", demo_.simplePayPassword }, { "amount", "50000" } }),
        [&](bool ok, auto, auto) { set = ok; }, nullptr);
    ASSERT_TRUE(runMainUntil([&] { return set.has_value(); }, 30));
    EXPECT_TRUE(*set);
    std::optional<Value> status;
    SmallPayService::querySmallPayStatusSuccess(
        [&](bool ok, auto, const std::optional<Value>& record) {
            // A failed query stores an empty `Value`, which still ends the wait; the checks on
            // `open` and `amount` then report the failure.
            status = ok ? record.value_or(Value()) : Value();
        },
        nullptr);
    ASSERT_TRUE(runMainUntil([&] { return status.has_value(); }, 30));
    EXPECT_TRUE((*status)["open"].boolValue());
    EXPECT_EQ((*status)["amount"].string(), "500");
}

} // namespace
