#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Chat/ChatRole.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/Backend/Login/LoginVerification.h"
#include "Sandbox/Backend/MobileRecharge/MobileRechargeRole.h"
#include "Sandbox/Backend/RealName/RealNameRole.h"
#include "Sandbox/Backend/WalletBackEnd.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include "KVCommonLibs/KVFoundation/RSA/KVRSACryptor.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Net/URL.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <unistd.h>

using namespace platform;
using namespace sandbox;

namespace {

constexpr const char* kSignedInKey = "ABCDEFGHIJKLMNOP";

// The whole back end, its operations called in-process the way the server calls them, with the demo
// account signed in. A failed write a handler looks at is answered with the operation's own refusal;
// these tests check that refusal and that nothing of the operation stayed behind.
class BackEndWriteFailureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path()
            / ("sandbox-write-failure-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        SandboxServer::Options options;
        options.https = false;
        server_ = std::make_unique<SandboxServer>(options);
        std::string error;
        ASSERT_TRUE(server_->start(&error)) << error;
        backEnd_ = WalletBackEnd::install(*server_, folder_.string(), &error);
        ASSERT_TRUE(backEnd_) << error;
        SandboxRequest signIn;
        auto reply = backEnd_->login().signInReply(signIn, demo().loginName, kSignedInKey, false);
        ASSERT_TRUE(reply);
        ASSERT_FALSE(reply->setCookies.empty());
        const std::string& line = reply->setCookies.front();
        session_ = line.substr(line.find('=') + 1, line.find(';') - line.find('=') - 1);
    }
    void TearDown() override
    {
        // The back end turns the chat's demo agent on for the whole process.
        ChatRole::setDemoAgentReplies(false);
        backEnd_.reset();
        server_->stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    static LoginRole::Account demo() { return LoginRole::demoAccount(); }
    SandboxStore& store() { return server_->store(); }

    // Every later write of `table` of this kind ("INSERT", "UPDATE") fails, as a full disk would.
    void blockWrites(const std::string& kind, const std::string& table)
    {
        ASSERT_TRUE(store().execute("CREATE TEMP TRIGGER block_" + table + "_" + kind + " BEFORE " + kind
            + " ON " + table + " BEGIN SELECT RAISE(ABORT, 'blocked'); END"));
    }
    void unblockWrites(const std::string& kind, const std::string& table)
    {
        ASSERT_TRUE(store().execute("DROP TRIGGER IF EXISTS block_" + table + "_" + kind));
    }

    // What the handler of the path's service (or of the path, where no service claims it, or when
    // `pathOwn`) answers, and that it looked at every write that failed.
    SandboxReply call(const char* method, const std::string& path, Value queryFields, bool signedIn = true,
        bool pathOwn = false)
    {
        const std::string service = queryFields["service"].isString() ? queryFields["service"].string() : "";
        auto handler = pathOwn ? SandboxServer::Handler()
                               : server_->handlerFor(HostRole::BackEnd, method, path, service);
        if (!handler)
            handler = server_->handlerFor(HostRole::BackEnd, method, path);
        EXPECT_TRUE(handler) << path;
        if (!handler)
            return SandboxReply::notFound();
        SandboxRequest request;
        request.method = method;
        request.path = path;
        request.queryFields = std::move(queryFields);
        if (signedIn)
            request.headers.set("Cookie", std::string(LoginRole::kSessionCookie) + "=" + session_);
        const long long unseen = SandboxStore::unseenWriteFailures();
        SandboxReply reply = handler(request);
        EXPECT_EQ(SandboxStore::unseenWriteFailures(), unseen)
            << "a failed write went unseen: " << SandboxStore::lastFailedWrite();
        return reply;
    }
    // An operation of the session's envelope: `fields` encrypted with the session key.
    SandboxReply callEnveloped(const char* method, const std::string& path, const char* service,
        const Value& fields, bool pathOwn = false)
    {
        auto data = BackendEnvelope::encrypt(fields.toJSON(), kSignedInKey);
        EXPECT_TRUE(data);
        return call(method, path,
            Value::dictionary({ { "service", service }, { "data", data.value_or("") } }), true, pathOwn);
    }
    static Value json(const SandboxReply& reply)
    {
        auto value = Value::fromJSON(reply.body);
        EXPECT_TRUE(value) << reply.body;
        return value ? *value : Value();
    }
    // The content of an encrypted reply, opened with the session key.
    static Value opened(const SandboxReply& reply)
    {
        auto plain = BackendEnvelope::decrypt(json(reply)["responseContent"].string(), kSignedInKey);
        EXPECT_TRUE(plain) << reply.body;
        return plain ? Value::fromJSON(*plain).value_or(Value()) : Value();
    }
    // Base64 of `text` under a public key, percent-encoded as the client sends it.
    static std::string sealed(const std::string& publicKeyBase64, const std::string& text)
    {
        auto key = KVRSACryptor::publicKeyWithBase64(publicKeyBase64);
        EXPECT_TRUE(key);
        if (!key)
            return {};
        auto cipher = KVRSACryptor::encryptWithPublicKey(
            *key, KVRSACryptor::kPKCS1Padding, platform::dataFromString(text));
        EXPECT_TRUE(cipher);
        return cipher ? net::URL::percentEncode(DataEncoding::base64(*cipher)) : std::string();
    }
    long long count(const std::string& sql, const std::vector<Value>& parameters = {})
    {
        return store().queryRow(sql, parameters)["n"].integerValue();
    }

    std::filesystem::path folder_;
    std::unique_ptr<SandboxServer> server_;
    std::unique_ptr<WalletBackEnd> backEnd_;
    std::string session_;
};

// Signing a quick-pay card with the real-name role (the card management's signing hands it the cards it
// does not know): its message step keeps the signing and the code together, its submit binds
// the card, holds the identity and raises the level together; a write that fails undoes the step and
// answers the family's busy refusal.
TEST_F(BackEndWriteFailureTest, QuickPaySigningAnswersBusyAndKeepsNothingWhenAWriteFails)
{
    const auto card = RealNameRole::demoCard();
    const auto identity = RealNameRole::freeIdentity();
    const Value sendFields = Value::dictionary(
        { { "cardNo", card.cardNo }, { "cardHolderName", identity.name }, { "certNo", identity.idNo },
            { "certType", "01" }, { "mobileNo", card.reservedPhone }, { "currency", "CNY" } });
    const auto send = [&] {
        return json(
            callEnveloped("GET", RealNameRole::kQuickPayPath, "quickpaySignSendMsg", sendFields, true));
    };
    const auto signings = [&] {
        return count("SELECT COUNT(*) AS n FROM realname_signings WHERE alias = ?", { demo().loginName });
    };

    struct Blocked {
        const char* kind;
        const char* table;
    };
    for (const Blocked& blocked :
        { Blocked { "INSERT", "realname_signings" }, Blocked { "INSERT", "sms_codes" } }) {
        SCOPED_TRACE(std::string("send, blocked ") + blocked.table);
        blockWrites(blocked.kind, blocked.table);
        const Value refused = send();
        EXPECT_EQ(refused["responseCode"].string(), "9999");
        EXPECT_EQ(refused["responseMsg"].string(), "系统繁忙");
        EXPECT_EQ(signings(), 0);
        unblockWrites(blocked.kind, blocked.table);
    }
    const Value sent = send();
    ASSERT_EQ(sent["responseCode"].string(), "0000") << sent.toJSON();
    EXPECT_EQ(signings(), 1);

    const auto code = RealNameRole::latestCode(store(), card.reservedPhone);
    ASSERT_TRUE(code);
    const Value submitFields = Value::dictionary({ { "isRealAuth", "False" }, { "platFormCode", "00" },
        { "terminal ", "12" }, { "quickAuthId", sent["quickAuthId"] },
        { "smsSessionId", sent["smsSessionId"] }, { "phoneCode", *code } });
    const auto submit = [&] {
        return json(
            callEnveloped("GET", RealNameRole::kQuickPayPath, "quickpaySignSubmit", submitFields, true));
    };
    const auto held = [&] {
        return count("SELECT COUNT(*) AS n FROM realname_identities WHERE id_no = ? AND holder_alias = ?",
            { identity.idNo, demo().loginName });
    };
    const auto used = [&] {
        return count("SELECT COUNT(*) AS n FROM realname_signings WHERE quick_auth_id = ? AND used = 1",
            { sent["quickAuthId"] });
    };
    const auto bound = [&] {
        return count(
            "SELECT COUNT(*) AS n FROM payment_cards WHERE quik_auth_id = ?", { sent["quickAuthId"] });
    };
    // The first write of the step, one in its middle, and its last.
    for (const Blocked& blocked : { Blocked { "UPDATE", "realname_signings" },
             Blocked { "INSERT", "payment_cards" }, Blocked { "UPDATE", "login_accounts" } }) {
        SCOPED_TRACE(std::string("submit, blocked ") + blocked.table);
        blockWrites(blocked.kind, blocked.table);
        const Value refused = submit();
        EXPECT_EQ(refused["responseCode"].string(), "9999");
        EXPECT_EQ(used(), 0) << "the signing stays open for another try";
        EXPECT_EQ(bound(), 0);
        EXPECT_EQ(held(), 0);
        unblockWrites(blocked.kind, blocked.table);
    }
    EXPECT_EQ(submit()["responseCode"].string(), "0000");
    EXPECT_EQ(used(), 1);
    EXPECT_EQ(bound(), 1);
    EXPECT_EQ(held(), 1);
}

// A password login refuses with its own failure code when it cannot count a wrong password, reset the
// count or spend the verification code, so no try goes uncounted and no code is good twice.
TEST_F(BackEndWriteFailureTest, PasswordLoginAnswersItsFailureCodeWhenItCannotKeepItsCounts)
{
    const std::string rightPassword = sealed(backEnd_->loginKeys()->publicKeyBase64(), demo().password);
    const auto login = [&](const std::string& password, const Value& extra = Value::dictionary()) {
        Value fields = Value::dictionary(
            { { "userName", demo().loginName }, { "randomPwd", kSignedInKey }, { "password", password } });
        for (const auto& [key, value] : extra.dictionaryItems())
            fields.set(key, value);
        return json(call("POST", LoginRole::kPasswordLoginPath,
            Value::dictionary({ { "data", fields.toJSON() } }), false))["responseCode"]
            .string();
    };
    const auto tries = [&] { return backEnd_->login().wrongTries(demo().loginName); };

    struct Case {
        const char* what;
        bool right;
        bool blocked;
        const char* code;
        long triesAfter;
    };
    const Case cases[] = {
        { "wrong, blocked", false, true, "B0010", 0 },
        { "wrong", false, false, "B0004", 1 },
        { "right, blocked", true, true, "B0010", 1 },
        { "right", true, false, "0000", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.blocked)
            blockWrites("UPDATE", "login_accounts");
        EXPECT_EQ(login(c.right ? rightPassword : std::string()), c.code);
        EXPECT_EQ(tries(), c.triesAfter);
        unblockWrites("UPDATE", "login_accounts");
    }

    // An account that must type the picture's code: the code is spent before the password counts.
    backEnd_->login().verification().setPolicy(demo().loginName, { "image", 0 });
    const Value asked = json(call("POST", LoginVerification::kNeedVerifyCodePath,
        Value::dictionary({ { "data",
            sealed(server_->walletKeys()->publicKeyBase64(),
                Value::dictionary({ { "userName", demo().loginName } }).toJSON()) } }),
        false));
    ASSERT_EQ(asked["responseCode"].string(), "0000") << asked.toJSON();
    const std::string uuid = asked["verifyCodeUuid"].string();
    const Value withCode = Value::dictionary(
        { { "verifyCodeUuid", uuid }, { "verifyCode", backEnd_->login().verification().imageCode(uuid) } });
    blockWrites("UPDATE", "login_verify_codes");
    EXPECT_EQ(login(rightPassword, withCode), "B0010");
    unblockWrites("UPDATE", "login_verify_codes");
    EXPECT_EQ(login(rightPassword, withCode), "0000") << "the code was not spent by the refused login";
    EXPECT_EQ(login(rightPassword, withCode), "B0003") << "and is spent by the one that went through";

    // The code of a new question that cannot be kept is refused, as it could never be checked.
    blockWrites("INSERT", "login_verify_codes");
    const Value refused = json(call("POST", LoginVerification::kNeedVerifyCodePath,
        Value::dictionary({ { "data",
            sealed(server_->walletKeys()->publicKeyBase64(),
                Value::dictionary({ { "userName", demo().loginName } }).toJSON()) } }),
        false));
    EXPECT_EQ(refused["responseCode"].string(), "9999");
    EXPECT_EQ(refused["responseMsg"].string(), "系统繁忙");
}

// A top-up order is the cashier's order and the top-up's own row, made together or not at all.
TEST_F(BackEndWriteFailureTest, MobileTopUpOrderIsRefusedAsBusyAndLeavesNoCashierOrderWhenItsRowFails)
{
    const Value fields = Value::dictionary({ { "partner", "QAV_IPHONE" }, { "member_id", demo().accountNo },
        { "version", "1002" }, { "mobileNum", "13800138000" }, { "terminal_id", "T1" }, { "ispType", "1" },
        { "provinceId", "32" }, { "businessType", "0" }, { "amount", "1000" } });
    const auto order = [&] {
        return opened(callEnveloped(
            "GET", MobileRechargeRole::kCreateOrderPath, "mobile_newcreate_order_and_pay", fields));
    };
    const auto cashierOrders = [&] {
        return count("SELECT COUNT(*) AS n FROM payment_orders WHERE kind = ? AND alias = ?",
            { MobileRechargeRole::kOrderKind, demo().loginName });
    };

    blockWrites("INSERT", "mobile_orders");
    const Value refused = order();
    EXPECT_EQ(refused["is_success"].string(), "F");
    EXPECT_EQ(refused["error"].string(), "系统繁忙");
    EXPECT_EQ(cashierOrders(), 0);
    EXPECT_TRUE(MobileRechargeRole::orders(store(), demo().loginName).empty());
    unblockWrites("INSERT", "mobile_orders");

    const Value made = order();
    EXPECT_EQ(made["is_success"].string(), "T") << made.toJSON();
    EXPECT_EQ(cashierOrders(), 1);
    EXPECT_EQ(MobileRechargeRole::orders(store(), demo().loginName).size(), 1u);
}

} // namespace

namespace {

// Completing the account marks it complete and gives it its pay password together: a second write
// that fails undoes the first and answers busy, so no account is complete without a password to pay
// with; with both writes kept it is complete and active.
TEST_F(BackEndWriteFailureTest, CompletingTheAccountKeepsBothWritesOrNeither)
{
    ASSERT_TRUE(store().execute(
        "UPDATE login_accounts SET is_user_info_full = '0' WHERE alias = ?", { demo().loginName }));
    auto complete = [&] {
        auto data = BackendEnvelope::encrypt(
            Value::dictionary({ { "idNo", "110101199003071234" }, { "paymentPassword", "Pay2026pwd" },
                                  { "userName", "张三" } })
                .toJSON(),
            kSignedInKey);
        EXPECT_TRUE(data);
        return json(call("GET", RealNameRole::kCompleteInfoPath,
            Value::dictionary({ { "service", "completeUserInfoByFull" }, { "storeId", "10052" },
                { "data", data.value_or("") } })))["responseCode"]
            .string();
    };
    auto isComplete = [&] {
        return store()
                   .queryRow("SELECT is_user_info_full FROM login_accounts WHERE alias = ?",
                       { demo().loginName })["is_user_info_full"]
                   .string()
            == "1";
    };
    blockWrites("UPDATE", "payment_accounts");
    EXPECT_EQ(complete(), "9999");
    EXPECT_FALSE(isComplete()) << "marked complete without its pay password";
    unblockWrites("UPDATE", "payment_accounts");
    EXPECT_EQ(complete(), "0000");
    EXPECT_TRUE(isComplete());
}

} // namespace

namespace {

// Handlers that answered success although a write of theirs was not kept: each now answers its own
// refusal (and the server sees no failed write let go), and nothing of it stays behind.
TEST_F(BackEndWriteFailureTest, AHandlerWhoseWriteIsNotKeptAnswersItsRefusalNeverSuccess)
{
    ASSERT_TRUE(MobileRechargeRole::addHistory(store(), demo().loginName, "H-kept", "13900139000", "家"));
    const std::string rightSimple = PaymentCashier::simpleWireForm(demo().simplePayPassword);
    struct Case {
        const char* what;
        const char* kind;
        const char* table;
        std::function<Value()> send;
        const char* codeField;
        const char* refusal;
        std::function<bool()> nothingKept;
    };
    const Case cases[] = {
        { "a top-up history row removed", "DELETE", "mobile_history",
            [&] {
                return json(call("GET", MobileRechargeRole::kRemoveHistoryPath,
                    Value::dictionary({ { "service", "removeHistory" },
                        { "data", Value::dictionary({ { "historyId", "H-kept" } }).toJSON() } })));
            },
            "responseCode", "9999",
            [&] {
                return count("SELECT COUNT(*) AS n FROM mobile_history WHERE history_id = ?", { "H-kept" })
                    == 1;
            } },
        { "the right six-digit password's check kept for a card's removal", "INSERT", "pay_check_grants",
            [&] {
                auto data = BackendEnvelope::encrypt(
                    "accountNo=" + demo().accountNo + "&paymentSimplepwd=" + rightSimple, kSignedInKey);
                return json(call("GET", "/ridozaze/paymentSimplepwd/validateSimplepwd.do",
                    Value::dictionary(
                        { { "service", "validate_simplepwd" }, { "data", data.value_or("") } })));
            },
            "errorCode", "9999", [&] { return count("SELECT COUNT(*) AS n FROM pay_check_grants") == 0; } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        blockWrites(c.kind, c.table);
        const Value answer = c.send();
        unblockWrites(c.kind, c.table);
        EXPECT_EQ(answer[c.codeField], Value(c.refusal)) << answer.toJSON();
        EXPECT_TRUE(c.nothingKept());
    }
}

} // namespace

namespace {

// A database that takes no write at all (a read-only file, a full disk): every operation that must
// keep something answers its own refusal, never its success, and keeps nothing; the same request
// succeeds once the database takes writes again, so the refusal was the write's.
TEST_F(BackEndWriteFailureTest, OperationsOnAReadOnlyDatabaseAnswerTheirRefusalNeverSuccess)
{
    ASSERT_TRUE(
        MobileRechargeRole::addHistory(store(), demo().loginName, "H-read-only", "13900139000", "家"));
    ASSERT_TRUE(store().execute(
        "UPDATE login_accounts SET is_user_info_full = '0' WHERE alias = ?", { demo().loginName }));
    const auto card = RealNameRole::demoCard();
    const auto identity = RealNameRole::freeIdentity();
    struct Case {
        const char* what;
        std::function<Value()> send;
        const char* codeField;
        const char* success;
        const char* refusal;
        std::function<long long()> kept;
    };
    const Case cases[] = {
        { "completing the account",
            [&] {
                auto data = BackendEnvelope::encrypt(
                    Value::dictionary({ { "idNo", "110101199003071234" }, { "paymentPassword", "Pay2026pwd" },
                                          { "userName", "张三" } })
                        .toJSON(),
                    kSignedInKey);
                return json(call("GET", RealNameRole::kCompleteInfoPath,
                    Value::dictionary({ { "service", "completeUserInfoByFull" }, { "storeId", "10052" },
                        { "data", data.value_or("") } })));
            },
            "responseCode", "0000", "9999",
            [&] {
                return count(
                    "SELECT COUNT(*) AS n FROM login_accounts WHERE alias = ? AND is_user_info_full = '1'",
                    { demo().loginName });
            } },
        { "removing a top-up history row",
            [&] {
                return json(call("GET", MobileRechargeRole::kRemoveHistoryPath,
                    Value::dictionary({ { "service", "removeHistory" },
                        { "data", Value::dictionary({ { "historyId", "H-read-only" } }).toJSON() } })));
            },
            "responseCode", "0000", "9999",
            [&] {
                return 1
                    - count(
                        "SELECT COUNT(*) AS n FROM mobile_history WHERE history_id = ?", { "H-read-only" });
            } },
        { "a top-up order",
            [&] {
                return opened(callEnveloped("GET", MobileRechargeRole::kCreateOrderPath,
                    "mobile_newcreate_order_and_pay",
                    Value::dictionary({ { "partner", "QAV_IPHONE" }, { "member_id", demo().accountNo },
                        { "version", "1002" }, { "mobileNum", "13800138000" }, { "terminal_id", "T1" },
                        { "ispType", "1" }, { "provinceId", "32" }, { "businessType", "0" },
                        { "amount", "1000" } })));
            },
            "is_success", "T", "F",
            [&] {
                return static_cast<long long>(MobileRechargeRole::orders(store(), demo().loginName).size());
            } },
        { "the message step of a quick-pay card signing",
            [&] {
                return json(callEnveloped("GET", RealNameRole::kQuickPayPath, "quickpaySignSendMsg",
                    Value::dictionary({ { "cardNo", card.cardNo }, { "cardHolderName", identity.name },
                        { "certNo", identity.idNo }, { "certType", "01" }, { "mobileNo", card.reservedPhone },
                        { "currency", "CNY" } }),
                    true));
            },
            "responseCode", "0000", "9999",
            [&] {
                return count(
                    "SELECT COUNT(*) AS n FROM realname_signings WHERE alias = ?", { demo().loginName });
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(store().execute("PRAGMA query_only = ON"));
        const Value refused = c.send();
        ASSERT_TRUE(store().execute("PRAGMA query_only = OFF"));
        EXPECT_EQ(refused[c.codeField], Value(c.refusal)) << refused.toJSON();
        EXPECT_EQ(c.kept(), 0);
        const Value answered = c.send();
        EXPECT_EQ(answered[c.codeField], Value(c.success)) << answered.toJSON();
        EXPECT_EQ(c.kept(), 1);
    }
}

} // namespace
