/*
 * Runs the wallet back end on a real store while writes to a chosen table are made to fail, and
 * checks that the operation answers its own refusal and leaves the other rows as they were. The
 * fixture starts a server, installs the back end on it and calls handlers directly, opening
 * encrypted replies on the way back. A scoped trigger on the same store supplies the failure, so
 * each test seeds its rows first, then blocks, then calls. The same operation is also run
 * unblocked, which shows that the refusal came from the blocked write and not from a malformed
 * request.
 */
#include "KVCommonLibs/KVFoundation/RSA/KVRSACryptor.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Value.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Bills/BillListRole.h"
#include "Sandbox/Backend/CampusCard/CampusCardRole.h"
#include "Sandbox/Backend/Chat/ChatRole.h"
#include "Sandbox/Backend/Coupon/CouponRole.h"
#include "Sandbox/Backend/CreditCardRepayment/CreditRepaymentRole.h"
#include "Sandbox/Backend/Fund/FundRole.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/Backend/LifePay/LifePayRole.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/Backend/MobileRecharge/MobileRechargeRole.h"
#include "Sandbox/Backend/QRCode/QRCodeRole.h"
#include "Sandbox/Backend/Register/RegisterRole.h"
#include "Sandbox/Backend/Transfer/BalanceTransferRole.h"
#include "Sandbox/Backend/WalletBackEnd.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/RedPaper/RedPaperRole.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"
#include "Tests/Sandbox/SettlingOrders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

using namespace platform;
using namespace sandbox;

namespace {

// While it lives, every write of one kind ("INSERT", "UPDATE") to one table fails, as a full or broken
// disk would; nothing when `on` is false.
class BlockedWrites {
public:
    // The trigger is named after its table and kind, for example "block_transfer_orders_INSERT".
    // An empty name records that nothing was created, and the destructor relies on that.
    BlockedWrites(SandboxStore& store, bool on, const std::string& kind, const std::string& table)
        : store_(store)
        , trigger_(on ? "block_" + table + "_" + kind : std::string())
    {
        // Table and kind are joined into the statement because SQL takes bound parameters for
        // values, not for names or keywords. Callers pass fixed words from the tests.
        if (on) {
            // RAISE(ABORT) undoes the failing statement but keeps what the same transaction wrote
            // before it, so undoing the rest is left to the code under test. SQLite triggers run
            // per row: a blocked UPDATE that matches no row does not fail. EXPECT is used since
            // googletest's ASSERT returns from the function, which a constructor does not allow.
            EXPECT_TRUE(store_.execute("CREATE TEMP TRIGGER " + trigger_ + " BEFORE " + kind + " ON " + table
                + " BEGIN SELECT RAISE(ABORT, 'blocked'); END"));
        }
    }
    // Leaving the scope lets writes through again, which is why the tests declare the object
    // inside the loop body or block that it should cover.
    ~BlockedWrites()
    {
        // With `on` false there is no trigger, and a DROP of an unnamed one would be a failed
        // statement.
        if (!trigger_.empty()) {
            EXPECT_TRUE(store_.execute("DROP TRIGGER " + trigger_));
        }
    }
    // A copy would drop the same trigger a second time when it ends.
    BlockedWrites(const BlockedWrites&) = delete;
    BlockedWrites& operator=(const BlockedWrites&) = delete;

private:
    // Held by reference, so the store has to outlive the block.
    SandboxStore& store_;
    // Empty when no trigger was created.
    std::string trigger_;
};

// What a case's reply says at `key`: `success` when its writes are kept, `refusal` when not.
struct Outcome {
    // Handlers report under different names ("ResponseCode", "errorCode", "is_success"), so the
    // case carries the key as well as both values.
    const char* key;
    const char* success;
    const char* refusal;
};

// The whole back end on a server, the demo user signed in, and the handlers called as the server calls
// them, for the operations that keep an order or a code: when what they write is not kept, they answer
// their own refusal and leave nothing half made.
class OrderWriteFailureTest : public ::testing::Test {
protected:
    // Each test gets a fresh server and back end, so rows and balances changed by one test are not
    // seen by the next.
    void SetUp() override
    {
        // Process id and test name together keep the folders apart when several tests run at the
        // same time.
        folder_ = std::filesystem::temp_directory_path()
            / ("order-write-failure-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        SandboxServer::Options options;
        // Handlers are looked up and called in the process, so no call in these tests needs TLS.
        options.https = false;
        server_ = std::make_unique<SandboxServer>(options);
        std::string error;
        ASSERT_TRUE(server_->start(&error)) << error;
        // Needs the server from the lines above: the back end is installed on it and keeps its
        // files in the test's folder.
        backEnd_ = WalletBackEnd::install(*server_, folder_.string(), &error);
        ASSERT_TRUE(backEnd_) << error;
    }
    // googletest runs this even after a fatal failure in SetUp. backEnd_ may then be null, which
    // reset() accepts, and server_ is assigned before the first assertion.
    void TearDown() override
    {
        // The back end turns the chat's demo agent on for the whole process.
        ChatRole::setDemoAgentReplies(false);
        // The back end goes first because it was installed on a server that must still exist at
        // that point.
        backEnd_.reset();
        server_->stop();
        std::error_code ignored;
        // The error_code overload reports a failed removal instead of throwing, so leftovers on
        // disk do not fail the test.
        std::filesystem::remove_all(folder_, ignored);
    }

    // The handlers write to this same store, so a trigger created through it reaches their writes
    // too.
    SandboxStore& store() { return server_->store(); }

    // Signs the demo user in; its session goes on every later signed-in call.
    void signIn()
    {
        // Takes the session id out of the sign-in reply's cookies and keeps it in session_. The
        // key handed over here is the one callSignedIn encrypts with and answer decrypts with, so
        // the three have to agree.
        SandboxRequest request;
        auto reply = backEnd_->login().signInReply(request, LoginRole::demoAccount().loginName, kKey, false);
        ASSERT_TRUE(reply);
        // The prefix is 11 characters long. "JSESSIONID=abc; Path=/" has its ';' at 14, so 14 - 11
        // = 3 characters are taken, "abc". Without a ';' the count becomes huge and substr stops
        // at the end of the line.
        for (const auto& line : reply->setCookies)
            if (line.rfind("JSESSIONID=", 0) == 0)
                session_ = line.substr(11, line.find(';') - 11);
        // A failed ASSERT leaves this helper but not the test that called it; later calls would
        // then go out without a usable session.
        ASSERT_FALSE(session_.empty());
    }

    // The reply of the handler of a signed-in operation whose `data` is the session's envelope, opened
    // when it came encrypted.
    Value callSignedIn(
        const char* method, const std::string& path, const std::string& service, const Value& fields)
    {
        // Builds the request by hand and passes it to answer, which finds the handler and opens
        // the reply.
        SandboxRequest request;
        request.method = method;
        request.path = path;
        request.formFields.set("service", service);
        // If encryption fails, an empty `data` is sent and the handler's answer shows the problem
        // in the caller's check.
        request.formFields.set("data", BackendEnvelope::encrypt(fields.toJSON(), kKey).value_or(""));
        request.headers.set("Cookie", "JSESSIONID=" + session_);
        return answer(request, service);
    }

    // The reply of the handler of an operation without session whose `data` is sealed with the wallet key.
    // (With the session when one is signed in, and any plain parameters in `extra`.)
    Value callSealed(const char* method, const std::string& path, const std::string& service,
        const std::string& pairs, const std::vector<std::pair<std::string, std::string>>& extra = {})
    {
        // The pairs are encrypted with the server's public wallet key, base64-encoded, escaped and
        // sent as `data`, while `extra` stays readable beside it.
        SandboxRequest request;
        request.method = method;
        request.path = path;
        request.formFields.set("service", service);
        // Taken from the running server, since a key pair made here would not match the private
        // half that opens the data.
        auto key = KVRSACryptor::publicKeyWithBase64(server_->walletKeys()->publicKeyBase64());
        EXPECT_TRUE(key);
        // The function returns a value, so googletest's ASSERT cannot be used; the failure is
        // recorded above and the null value ends the call.
        if (!key)
            return Value();
        auto cipher = KVRSACryptor::encryptWithPublicKey(
            *key, KVRSACryptor::kPKCS1Padding, platform::Data(pairs.begin(), pairs.end()));
        EXPECT_TRUE(cipher);
        // Three base64 characters are escaped: "a+b/=" becomes "a%2Bb%2F%3D". A bare '+' would be
        // read as a space by a form decoder and spoil the cipher text.
        std::string sealed;
        // As the client sends it: percent-escaped, since the server decodes it.
        for (char c : DataEncoding::base64(cipher.value_or(platform::Data())))
            sealed += c == '+' ? "%2B" : c == '/' ? "%2F" : c == '=' ? "%3D" : std::string(1, c);
        request.formFields.set("data", sealed);
        for (const auto& [name, value] : extra)
            request.formFields.set(name, value);
        // Registration runs without a session, the pay-password operations with one; the cookie is
        // left out until signIn has filled session_.
        if (!session_.empty())
            request.headers.set("Cookie", "JSESSIONID=" + session_);
        return answer(request, service);
    }

    // `sql` begins at the table name and may go on with a WHERE, as in "bills WHERE pay_order_id =
    // ?"; the parameters fill its marks in order.
    long long count(const std::string& sql, const std::vector<Value>& parameters = {})
    {
        return store().queryRow("SELECT COUNT(*) AS n FROM " + sql, parameters)["n"].integerValue();
    }

    // One key for sign-in, request envelopes and reply envelopes. Changing it in one place only
    // would make the envelopes unreadable.
    static constexpr const char* kKey = "0123456789abcdef";
    std::filesystem::path folder_;
    std::unique_ptr<SandboxServer> server_;
    // Declared after server_, so it is also destroyed before it if it is still held when the
    // fixture goes.
    std::unique_ptr<WalletBackEnd> backEnd_;
    // Empty until signIn succeeds, and callSealed reads that as "send no cookie".
    std::string session_;

private:
    // Finds the handler, calls it, checks that the reply is a 200 with JSON and hands back the
    // readable body. Any failure is recorded and gives a null value, so callers can go on to their
    // own checks.
    Value answer(const SandboxRequest& request, const std::string& service)
    {
        // A path can serve several operations told apart by `service`, so that lookup goes first;
        // the lookup by path alone covers handlers not registered under the service name.
        auto handler = server_->handlerFor(HostRole::BackEnd, request.method, request.path, service);
        if (!handler)
            handler = server_->handlerFor(HostRole::BackEnd, request.method, request.path);
        EXPECT_TRUE(handler) << request.path;
        if (!handler)
            return Value();
        // Refusals are expected with status 200 as well: what went wrong is said in the body, not
        // in the HTTP status.
        const SandboxReply reply = handler(request);
        EXPECT_EQ(reply.status, 200) << reply.body;
        auto body = Value::fromJSON(reply.body);
        EXPECT_TRUE(body) << reply.body;
        if (!body)
            return Value();
        // A body without this mark is already readable and is returned as it is. Spell the key
        // exactly so, because it is compared with what the handlers write.
        if ((*body)["encryptFalg"] != Value("1"))
            return *body;
        auto plain = BackendEnvelope::decrypt((*body)["responseContent"].string(), kKey);
        EXPECT_TRUE(plain) << reply.body;
        // Parsing is skipped when decryption failed, so `plain` is not dereferenced while empty.
        auto opened = plain ? Value::fromJSON(*plain) : std::nullopt;
        EXPECT_TRUE(opened) << plain.value_or("");
        return opened.value_or(Value());
    }
};

// Each of these orders is a cashier order and a row of the role's own; the two are kept together.
TEST_F(OrderWriteFailureTest, AnOrderWhoseOwnRowIsNotKeptIsRefusedAndLeavesNoCashierOrder)
{
    const std::string demo = LoginRole::demoAccount().loginName;
    const std::string accountNo = LoginRole::demoAccount().accountNo;
    // Holds one operation with its request, the write that is blocked and the reply expected
    // either way.
    struct Case {
        const char* operation;
        const char* path;
        const char* service;
        Value fields;
        // INSERT where the operation makes the role's row, UPDATE where the row is there already
        // and is only changed.
        const char* blockedKind;
        const char* blockedTable;
        Outcome outcome;
    };
    // The first three operations add a row to their own table. The card repayment works on a bill
    // seeded beforehand, so its write is an UPDATE of that bill.
    const Case cases[] = {
        { "balance transfer", BalanceTransferRole::kCreateOrderPath, "createMemtransOrder",
            Value::dictionary({ { "payerUserNo", accountNo }, { "channel", "11" }, { "transferType", "02" },
                { "orderFlag", "2" }, { "transferAmount", "100" },
                { "payeeUserNo", BalanceTransferRole::secondDemoAccount().accountNo } }),
            "INSERT", "transfer_orders", { "ResponseCode", "0000", "9999" } },
        { "fund purchase", FundRole::kCreateOrderPath, "purse_create_order",
            Value::dictionary({ { "channel", "01" }, { "accountNo", accountNo }, { "companyId", "1" },
                { "productId", "1" }, { "addAmount", "100" } }),
            "INSERT", "fund_orders", { "errorCode", "0000", "0005" } },
        { "merchant code", QRCodeRole::kMerchantOrderPath, "mcCode",
            Value::dictionary(
                { { "payerUserNo", accountNo }, { "salerMerchantNo", "M9001" }, { "orderAmount", "100" } }),
            "INSERT", "qr_merchant_orders", { "responseCode", "0000", "9999" } },
        { "card repayment", BalanceTransferRole::kTransferPath, "transfer_repay_order",
            Value::dictionary(
                { { "partner", "KV_IPHONE" }, { "userNo", accountNo }, { "orderNo", "R9001" } }),
            "UPDATE", "bill_orders", { "is_success", "T", "F" } },
    };
    signIn();
    // Its merchantNo is the "M9001" that the merchant code case names as salerMerchantNo.
    QRCodeRole::Merchant merchant;
    merchant.codeText = "merchant-9001";
    merchant.merchantNo = "M9001";
    merchant.shopName = "测试小店";
    ASSERT_TRUE(QRCodeRole::addMerchant(store(), merchant));
    // All cases run blocked first and then free. Success in the second round shows that the
    // requests were good and that the refusals left nothing that stops a later attempt.
    for (const bool blocked : { true, false }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.operation) + (blocked ? " blocked" : " free"));
            BillListRole::Bill bill;
            bill.alias = demo;
            bill.productType = 4;
            bill.orderName = "信用卡还款";
            bill.payFen = 100;
            bill.status = "01";
            bill.merOrderNo = "R9001";
            // The bill is remade for each of the eight rounds, so no round starts from a bill that
            // an earlier repayment changed, and there is one "R9001" at a time.
            ASSERT_TRUE(store().execute("DELETE FROM bill_orders WHERE mer_order_no = 'R9001'"));
            ASSERT_TRUE(BillListRole::seedBill(store(), bill));
            // Counted afresh in each round because the free rounds add orders; only the difference
            // matters.
            const long long orders = count("payment_orders WHERE alias = ?", { demo });
            // Comes after the seeding so that the handler's writes meet the trigger and the test's
            // own do not. It ends with the round, before the next DELETE and seed.
            const BlockedWrites blocking(store(), blocked, c.blockedKind, c.blockedTable);
            const Value reply = callSignedIn("GET", c.path, c.service, c.fields);
            EXPECT_EQ(reply[c.outcome.key].string(), blocked ? c.outcome.refusal : c.outcome.success)
                << reply.toJSON();
            // A blocked round must leave the count alone even if the cashier order was written
            // before the role's row failed; a free round adds exactly one.
            EXPECT_EQ(count("payment_orders WHERE alias = ?", { demo }), orders + (blocked ? 0 : 1));
        }
    }
}

// The registration's codes and keys: a code or key that is not kept is refused, never reported as sent
// or issued, and a registration whose login key is not kept makes no account.
TEST_F(OrderWriteFailureTest, ARegistrationCodeOrKeyThatIsNotKeptIsRefused)
{
    // Adds to the request whether a code has to exist beforehand, since checking a code and
    // registering both need one.
    struct Case {
        const char* operation;
        const char* path;
        const char* service;
        bool codeFirst; // a code is sent before the operation
        const char* blockedTable; // its INSERTs fail
        Outcome outcome;
    };
    // Check and registration block the same table, register_keys, yet report under different keys:
    // errorCode for the first, responseCode for the second.
    const Case cases[] = {
        { "send code", RegisterRole::kSendSmsPath, "send_sms_code", false, "sms_codes",
            { "errorCode", "0000", "9999" } },
        { "check code", RegisterRole::kValidateSmsPath, "validate_sms_code", true, "register_keys",
            { "errorCode", "0000", "9999" } },
        { "register", RegisterRole::kQuickRegisterPath, "quick_register", true, "register_keys",
            { "responseCode", "0000", "9999" } },
    };
    // No sign-in here: session_ stays empty and callSealed sends these requests without a cookie.
    int serial = 0;
    for (const bool blocked : { true, false }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.operation) + (blocked ? " blocked" : " free"));
            // Gives each of the six rounds its own number, "13911112001" to "13911112006", so that
            // no code or account from an earlier round can change the answer.
            const std::string mobile = "1391111" + std::to_string(2000 + ++serial);
            const std::string scene
                = std::string("mobileNo=") + mobile + "&sceneid=" + RegisterRole::kRegisterScene;
            std::string pairs = scene;
            // The code is sent before the block is set up, as a stored code is the starting point
            // of these cases and not what they test.
            if (c.codeFirst) {
                const Value sent = callSealed("GET", RegisterRole::kSendSmsPath, "send_sms_code", scene);
                ASSERT_EQ(sent["is_success"].string(), "T") << sent.toJSON();
                // Read from the back end, in place of the phone that would receive it.
                auto code = backEnd_->registration().latestCode(mobile, RegisterRole::kRegisterScene);
                ASSERT_TRUE(code);
                // Check and registration get the same pairs, alias and password included.
                pairs += "&smsCode=" + *code + "&alias=" + mobile + "&password=Wallet2026";
            }
            const BlockedWrites blocking(store(), blocked, "INSERT", c.blockedTable);
            // Handlers are looked up by method too, so the registration has to be asked for as
            // POST and the others as GET.
            const char* method = std::string(c.path) == RegisterRole::kQuickRegisterPath ? "POST" : "GET";
            const Value reply = callSealed(method, c.path, c.service, pairs);
            EXPECT_EQ(reply[c.outcome.key].string(), blocked ? c.outcome.refusal : c.outcome.success)
                << reply.toJSON();
            const bool registers = std::string(c.path) == RegisterRole::kQuickRegisterPath;
            // One account is expected in a single round out of six, the free registration. In its
            // blocked round the alias must still be absent although the code was right.
            EXPECT_EQ(count("login_accounts WHERE alias = ?", { mobile }), registers && !blocked ? 1 : 0);
        }
    }
}

// The pay-password role's code checks hand out one-time keys, and the bound-phone change spends one:
// a key that is not kept is refused, never handed out, and a key that cannot be spent changes nothing.
TEST_F(OrderWriteFailureTest, APayPasswordKeyThatIsNotKeptOrSpentIsRefused)
{
    // The demo account's bound phone, which the last round of this test replaces.
    const std::string mobile = LoginRole::demoAccount().bindMobile;
    // Codes belong to a scene: `recovery` is used for the two code checks, `boundPhone` for the
    // code to the old number and `binding` for the code to the new one.
    const char* const recovery = "FTIS-M-005";
    const char* const boundPhone = "FTIS-M-007";
    const char* const binding = "FTIS-M-002";
    signIn();
    // Sends a code of the scene to the number and answers it as the phone shows it.
    auto sentCode = [&](const std::string& to, const std::string& scene) {
        // Sends a new code on each call and then reads the latest one for that number and scene
        // from the store. It returns a string, so its check is an EXPECT, and a missing code turns
        // into an empty one.
        const Value sent = callSealed(
            "GET", RegisterRole::kSendSmsPath, "send_sms_code", "mobileNo=" + to + "&sceneid=" + scene);
        EXPECT_EQ(sent["is_success"].string(), "T") << sent.toJSON();
        return PaymentCashier::latestSmsCode(store(), to, scene).value_or("");
    };
    struct Case {
        const char* operation;
        const char* method;
        const char* path;
        // INSERT stands for a key being issued, UPDATE for a key being spent.
        const char* blockedKind; // of pay_random_keys
        Outcome outcome;
    };
    // The first two cases share a path and differ by method: GET answers under is_success, POST
    // under errorCode.
    const Case cases[] = {
        { "check code", "GET", RegisterRole::kValidateSmsPath, "INSERT", { "is_success", "T", "F" } },
        { "cashier's code check", "POST", RegisterRole::kValidateSmsPath, "INSERT",
            { "errorCode", "0000", "9999" } },
        { "bound-phone change", "POST", "/ridozaze/userWithoutLogin/updateMobileOfQAVWithMobile.do", "UPDATE",
            { "responseCode", "0000", "9999" } },
    };
    int serial = 0;
    // The free change comes last: it moves the demo user to the new number.
    for (const auto& c : cases) {
        for (const bool blocked : { true, false }) {
            SCOPED_TRACE(std::string(c.operation) + (blocked ? " blocked" : " free"));
            // The bound-phone change is the one case with a path other than the code check.
            const bool change = std::string(c.path) != RegisterRole::kValidateSmsPath;
            std::string pairs;
            if (change) {
                // The change needs a one-time key first, earned with a code sent to the old
                // number. This check runs before the block, so the key is stored and only the
                // spending of it can fail.
                const std::string key = callSealed("GET", RegisterRole::kValidateSmsPath, "validate_sms_code",
                    "mobileNo=" + mobile + "&sceneid=" + boundPhone
                        + "&smsCode=" + sentCode(mobile, boundPhone))["randomKey"]
                                            .string();
                ASSERT_FALSE(key.empty());
                // "13700004001" in the blocked round and "13700004002" in the free one, so the two
                // attempts do not share a number or a code.
                const std::string newMobile = "1370000" + std::to_string(4000 + ++serial);
                // Two proofs travel together: the key stands for the old number, the smsCode for
                // the new one.
                pairs = "randomKey=" + key + "&oldMobile=" + mobile + "&newMobile=" + newMobile
                    + "&smsCode=" + sentCode(newMobile, binding);
            } else {
                pairs = "mobileNo=" + mobile + "&sceneid=" + recovery
                    + "&smsCode=" + sentCode(mobile, recovery);
            }
            // Set up after keys and codes have been obtained; otherwise the preparation could fail
            // in place of the operation.
            const BlockedWrites blocking(store(), blocked, c.blockedKind, "pay_random_keys");
            // The service name is the same in all cases. Where no handler is registered under it
            // for the path, answer falls back to the path alone.
            const Value reply
                = callSealed(c.method, c.path, "validate_sms_code", pairs, { { "storeId", "10052" } });
            EXPECT_EQ(reply[c.outcome.key].string(), blocked ? c.outcome.refusal : c.outcome.success)
                << reply.toJSON();
            // Looks for the account with the old number both as alias and as bound phone. It stays
            // at 1 in five rounds and drops to 0 when the free change has moved the number.
            EXPECT_EQ(count("login_accounts WHERE alias = ? AND bind_mobile = ?", { mobile, mobile }),
                change && !blocked ? 0 : 1);
        }
    }
}

// A payment code that is not kept is never shown, and a code is taken once: a take whose "used" mark
// is not kept is refused and leaves the code to take again, never an order beside a live code.
TEST_F(OrderWriteFailureTest, APaymentCodeIsShownOnlyWhenKeptAndTakenOnce)
{
    const std::string demo = LoginRole::demoAccount().loginName;
    signIn();
    ASSERT_TRUE(QRCodeRole::setState(store(), demo, "1"));
    for (const bool blocked : { true, false }) {
        SCOPED_TRACE(blocked ? "blocked" : "free");
        // Existing codes of the user are taken into account, so the check below works whatever was
        // there before.
        const long long codes = count("qr_codes WHERE alias = ?", { demo });
        // Covers one request; at the end of the round the trigger is gone, and the free round can
        // store the code that is taken further down.
        const BlockedWrites blocking(store(), blocked, "INSERT", "qr_codes");
        const Value reply = callSignedIn(
            "GET", QRCodeRole::kOnlineCodePath, "create_online_payqrcode", Value::dictionary());
        EXPECT_EQ(reply["responseCode"].string(), blocked ? "9999" : "0000") << reply.toJSON();
        EXPECT_EQ(count("qr_codes WHERE alias = ?", { demo }), codes + (blocked ? 0 : 1));
    }
    // The newest online code is the one the free round stored. takeCode is given it with an "8" in
    // front, which the stored value does not have.
    const std::string code = "8"
        + store()
              .queryRow("SELECT code FROM qr_codes WHERE alias = ? AND kind = 'online' ORDER BY created_at "
                        "DESC LIMIT 1",
                  { demo })["code"]
              .string();
    // Taken once, before all the takes, so the takes below are compared with this one starting
    // point.
    const long long orders = count("payment_orders WHERE alias = ?", { demo });
    struct Take {
        bool blocked;
        const char* answer;
        // Counted from the start and not per take, so the last row still says 1.
        long long newOrders;
    };
    // The order of the rows matters: the blocked take must leave the code usable for the second,
    // and the second must use it up so that the third is refused with "E015".
    const Take takes[] = { { true, "9999", 0 }, { false, "0000", 1 }, { false, "E015", 1 } };
    for (const auto& take : takes) {
        SCOPED_TRACE(std::string(take.answer) + (take.blocked ? " blocked" : " free"));
        // Taking a code marks its row as used, so UPDATE is the write to block here.
        const BlockedWrites blocking(store(), take.blocked, "UPDATE", "qr_codes");
        EXPECT_EQ(QRCodeRole::takeCode(store(), code, 100).code, take.answer);
        // After the three takes the difference reads 0, 1 and 1: no order from the refused take
        // and none from the repeated one.
        EXPECT_EQ(count("payment_orders WHERE alias = ?", { demo }), orders + take.newOrders);
    }
}

// A paid order of a kind that settles more than the charge: when the store does not keep the kind's own
// effect (or a spent coupon), the whole payment is undone and answered as the cashier's busy refusal,
// never a charge without its effect; the same payment sent again once the store keeps writes pays once.
TEST_F(OrderWriteFailureTest, APaymentWhoseKindsEffectIsNotKeptChargesNothingAndPaysOnceLater)
{
    const std::string payer = LoginRole::demoAccount().loginName;
    const std::string payee = BalanceTransferRole::secondDemoAccount().alias;
    const std::string wire = PaymentCashier::simpleWireForm(LoginRole::demoAccount().simplePayPassword);
    const std::string card = "QA" + LoginRole::demoAccount().cardTail;
    // Receives the money in the merchant receivables case, whose order row names "M9101".
    QRCodeRole::Merchant merchant;
    merchant.codeText = "merchant-9101";
    merchant.merchantNo = "M9101";
    merchant.shopName = "测试小店";
    ASSERT_TRUE(QRCodeRole::addMerchant(store(), merchant));
    // The holding has to exist before the fund case: that case blocks UPDATE on fund_accounts, and
    // the trigger fires only for a row that is being changed.
    FundRole::Holding holding;
    holding.companyId = "F9101";
    ASSERT_TRUE(FundRole::setHolding(store(), payer, holding));
    using Prepare = std::function<void(SandboxStore&, const std::string& payOrderId, long long fen)>;
    // Describes one kind of order: how its rows are made, which write of its settlement fails and
    // how to measure what the payment brought about.
    struct Case {
        const char* name;
        std::string kind;
        // Empty for the recharge, which needs no rows besides the cashier order.
        Prepare prepare; // the kind's own rows beside the cashier order
        const char* blockedKind;
        const char* blockedTable; // a table the kind's effect writes
        // The kind's effect, from the pay order id as `?`: it grows by `grows` when the order is paid.
        const char* effect;
        // An amount where `effect` reads a balance, 1 where it counts rows that reached their
        // final state.
        long long grows;
        bool byCard = false; // a recharge is paid from the card
        // In fen; 0 means that the whole total is paid by the balance or the card.
        long long couponFen = 0; // a coupon of the wallet takes this off
    };
    const long long fen = 300;
    const Case cases[] = {
        { "transfer", BalanceTransferRole::kTransferKind,
            [&](SandboxStore& s, const std::string& id, long long f) {
                // The effect is the payee's balance, which the transfer raises by the full 300.
                settlingorders::seedTransfer(s, id, f, payer, payee);
            },
            "INSERT", "balance_movements",
            "SELECT balance_fen AS n FROM payment_accounts WHERE alias = (SELECT payee FROM transfer_orders "
            "WHERE pay_order_id = ?)",
            fen },
        { "recharge", PaymentCashier::kRechargeKind, nullptr, "INSERT", "balance_movements",
            "SELECT COUNT(*) AS n FROM balance_movements WHERE order_no = ?", 1, true },
        { "red-packet join", RedPaperRole::kOrderKind,
            [&](SandboxStore& s, const std::string& id, long long f) {
                settlingorders::seedRedPacketJoin(s, id, f, payer, payee);
            },
            "UPDATE", "redpaper_subtasks",
            "SELECT COUNT(*) AS n FROM redpaper_subtasks WHERE pay_order_id = ? AND status = '11'", 1 },
        { "merchant receivables", QRCodeRole::kReceivablesKind,
            [&](SandboxStore& s, const std::string& id, long long f) {
                // An ASSERT inside these lambdas ends the lambda and not the test; the checks
                // after it would then also report the missing row.
                ASSERT_TRUE(s.execute("INSERT INTO qr_merchant_orders VALUES(?, ?, 'M9101', ?, ?, '', 0)",
                    { "QM" + id, id, payer, Value(f) }));
            },
            "UPDATE", "qr_merchants",
            "SELECT balance_fen AS n FROM qr_merchants WHERE merchant_no = (SELECT merchant_no FROM "
            "qr_merchant_orders WHERE pay_order_id = ?)",
            fen },
        { "campus-card top-up", CampusCardRole::kOrderKind,
            [&](SandboxStore& s, const std::string& id, long long f) {
                // The blocked table is campus_history while the effect reads campus_orders, so the
                // check catches an order marked as topped up although its history row was lost.
                ASSERT_TRUE(s.execute(
                    "INSERT INTO campus_orders VALUES(?, ?, '', ?, '2026001', 'S1001', ?, 0, '', '00', 0)",
                    { "CO" + id, id, payer, Value(f) }));
            },
            "INSERT", "campus_history",
            "SELECT COUNT(*) AS n FROM campus_orders WHERE pay_order_id = ? AND status = '03'", 1 },
        { "bill repayment", BillListRole::kRepayKind,
            [&](SandboxStore& s, const std::string& id, long long f) {
                // The bill carries the pay order id from the start, which is how the effect query
                // finds it again.
                ASSERT_TRUE(s.execute("INSERT INTO bill_orders(alias, product_type, pay_fen, status, "
                                      "pay_order_id) VALUES(?, 4, ?, '01', ?)",
                    { payer, Value(f), id }));
            },
            "UPDATE", "bill_orders",
            "SELECT COUNT(*) AS n FROM bill_orders WHERE pay_order_id = ? AND status = '00'", 1 },
        { "fund purchase", FundRole::kOrderKind,
            [&](SandboxStore& s, const std::string& id, long long f) {
                // Names the company "F9101" of the holding set above, so the purchase raises an
                // existing row.
                ASSERT_TRUE(s.execute("INSERT INTO fund_orders VALUES(?, ?, ?, 'F9101', '1', ?, 'unpaid')",
                    { "FO" + id, id, payer, Value(f) }));
            },
            "UPDATE", "fund_accounts",
            "SELECT holding_fen AS n FROM fund_accounts WHERE company_id = 'F9101' AND alias = (SELECT alias "
            "FROM fund_orders WHERE pay_order_id = ?)",
            fen },
        { "mobile top-up", MobileRechargeRole::kOrderKind,
            [&](SandboxStore& s, const std::string& id, long long f) {
                // The number is "1390" and the last seven characters of the id: "SW1000008" gives
                // "13901000008", 11 digits and different for each id.
                ASSERT_TRUE(s.execute("INSERT INTO mobile_orders VALUES(?, ?, ?, '', ?, '0', ?, ?, '00', 0)",
                    { "MO" + id, payer, id, "1390" + id.substr(id.size() - 7), std::to_string(f),
                        Value(f) }));
            },
            "INSERT", "mobile_history",
            "SELECT COALESCE(SUM(n.credit_fen), 0) AS n FROM mobile_numbers n JOIN mobile_orders o ON "
            "o.mobile_no = n.mobile_no WHERE o.pay_order_id = ?",
            fen },
        { "utility payment", LifePayRole::kOrderKind,
            [&](SandboxStore& s, const std::string& id, long long f) {
                ASSERT_TRUE(s.execute("INSERT INTO life_bills(company_code, charge_account, pay_amount_fen) "
                                      "VALUES('NJSW', ?, ?)",
                    { "A" + id, Value(f) }));
                // Refers to the bill with the highest id, the one inserted just above, so the two
                // statements have to stay in this order.
                ASSERT_TRUE(s.execute("INSERT INTO life_orders VALUES(?, ?, ?, '', (SELECT MAX(id) FROM "
                                      "life_bills), ?, 'unpaid', 0)",
                    { "LO" + id, payer, id, Value(f) }));
            },
            "UPDATE", "life_bills",
            "SELECT COUNT(*) AS n FROM life_orders WHERE pay_order_id = ? AND status = 'paid'", 1 },
        { "credit-card repayment", CreditRepaymentRole::kOrderKind,
            [&](SandboxStore& s, const std::string& id, long long f) {
                ASSERT_TRUE(s.execute("INSERT INTO repay_orders(order_no, alias, pay_order_id, amount_fen, "
                                      "fee_fen, status, created_at) VALUES(?, ?, ?, ?, 0, '00', 0)",
                    { "RO" + id, payer, id, Value(f) }));
            },
            "UPDATE", "repay_orders",
            "SELECT COUNT(*) AS n FROM repay_orders WHERE pay_order_id = ? AND status = '01'", 1 },
        { "merchant order with a wallet coupon", "merchant",
            [&](SandboxStore& s, const std::string& id, long long) {
                // The coupon exists twice under one code: as a promotion on this order and as a
                // coupon in the payer's wallet. 50 fen here and "0.50" below are the same amount
                // and must match couponFen.
                PaymentCashier::Promotion promotion;
                promotion.payOrderId = id;
                promotion.kind = "coupon";
                promotion.code = "CP" + id;
                promotion.name = "满减券";
                promotion.amountFen = 50;
                ASSERT_TRUE(PaymentCashier::addPromotion(s, promotion));
                CouponRole::Coupon coupon;
                coupon.couponNo = promotion.code;
                coupon.alias = payer;
                coupon.name = promotion.name;
                coupon.amount = "0.50";
                coupon.endAt = 1e10;
                ASSERT_TRUE(CouponRole::addCoupon(s, coupon));
            },
            "UPDATE", "wallet_coupons",
            "SELECT COUNT(*) AS n FROM wallet_coupons WHERE coupon_no = 'CP' || ? AND status = 'used'", 1,
            false, 50 },
    };
    int serial = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives "SW1000001", "SW1000002" and so on, always with seven digits, which the mobile
        // top-up case cuts off the end for its number.
        const std::string id = "SW" + std::to_string(1000000 + ++serial);
        PaymentCashier::Order order;
        order.payOrderId = id;
        order.merchantOrderId = "M" + id;
        order.kind = c.kind;
        order.alias = payer;
        order.title = c.name;
        order.totalFen = fen;
        // Only a transfer names another wallet that receives the money.
        if (c.kind == BalanceTransferRole::kTransferKind)
            order.payee = payee;
        ASSERT_TRUE(PaymentCashier::createOrder(store(), order));
        if (c.prepare)
            c.prepare(store(), id, fen);
        // The balance or card pays the total less the coupon: 300 in most cases, 300 - 50 = 250
        // with the coupon.
        Value part = Value::dictionary(
            { { "payTypeCode",
                  c.byCard ? PaymentCashier::kQuickPayTypeCode : PaymentCashier::kBalanceTypeCode },
                { "payMoney", Value(fen - c.couponFen) } });
        if (c.byCard)
            part.set("quickAuthId", card);
        Value parts = Value::array({ part });
        // A second part brings the sum back to the order's total, 250 + 50 = 300.
        if (c.couponFen > 0)
            parts.append(
                Value::dictionary({ { "couponNumber", "CP" + id }, { "payMoney", Value(c.couponFen) } }));
        // Built once and sent three times unchanged, so the replies can differ only because of the
        // state of the store.
        const std::string submission = Value::dictionary(
            { { "payOrderId", id }, { "simplePass", "1" }, { "payPwd", wire }, { "installment", "1" },
                { "payMode", parts } }).toJSON();
        // The payer's balance is kept by the cashier and again in login_accounts. Reading both as
        // a pair shows a payment that moved just one of them.
        auto balances = [&] {
            return std::pair(PaymentCashier::balanceFen(store(), payer),
                store()
                    .queryRow(
                        "SELECT balance_fen FROM login_accounts WHERE alias = ?", { payer })["balance_fen"]
                    .integerValue());
        };
        auto effect = [&] { return store().queryRow(c.effect, { id })["n"].integerValue(); };
        // Read after the order's rows are prepared, so the differences below come from the payment
        // alone.
        const auto before = balances();
        const long long effectBefore = effect();
        // A running count for the process, so it is compared with its value here and not with
        // zero.
        const long long unseen = SandboxStore::unseenWriteFailures();
        {
            // The inner block ends the failure before the checks and before the second submission,
            // which must find the store writing again.
            const BlockedWrites blocking(store(), true, c.blockedKind, c.blockedTable);
            const Value refused
                = PaymentCashier::answer(store(), "pays/submitPays.do", submission, "S" + id, payer);
            EXPECT_EQ(refused["responseCode"], Value("9999")) << refused.toJSON();
            EXPECT_EQ(refused["responseMsg"], Value("系统繁忙")) << refused.toJSON();
        }
        // The refusal alone would not show a write whose failure nobody looked at; an unchanged
        // count does.
        EXPECT_EQ(SandboxStore::unseenWriteFailures(), unseen) << "a failed write went unchecked";
        EXPECT_EQ(balances(), before) << "the payer was charged";
        EXPECT_EQ(PaymentCashier::orderStatus(store(), id), "unpaid");
        // Neither the payer's bill nor a ledger row may survive, even if it was written before the
        // blocked statement.
        EXPECT_EQ(count("bills WHERE pay_order_id = ?", { id }), 0);
        EXPECT_EQ(count("balance_ledger WHERE order_no = ?", { id }), 0);
        EXPECT_EQ(effect(), effectBefore);

        // Same submission, same session: it goes through because the refused attempt left the
        // order unpaid and, in the coupon case, the coupon unspent.
        const Value paid = PaymentCashier::answer(store(), "pays/submitPays.do", submission, "S" + id, payer);
        EXPECT_EQ(paid["responseCode"], Value("0000")) << paid.toJSON();
        // A third send finds the order paid and gets its own code; the balances below show that it
        // did not charge again.
        const Value again
            = PaymentCashier::answer(store(), "pays/submitPays.do", submission, "S" + id, payer);
        EXPECT_EQ(again["responseCode"], Value(PaymentCashier::kPaidOrderCode)) << again.toJSON();
        // A recharge adds to the balance, so its charge is negative: before - (-300) is 300 more.
        // Other kinds give 300, or 250 with the coupon.
        const long long charged = c.byCard ? -fen : fen - c.couponFen;
        EXPECT_EQ(balances(), std::pair(before.first - charged, before.second - charged));
        EXPECT_EQ(PaymentCashier::orderStatus(store(), id), "paid");
        EXPECT_EQ(count("bills WHERE alias = ? AND pay_order_id = ?", { payer, id }), 1);
        // Grows by one payment's worth although the order was submitted three times.
        EXPECT_EQ(effect(), effectBefore + c.grows);
    }
}

} // namespace
