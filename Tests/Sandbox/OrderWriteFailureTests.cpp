#include "KVCommonLibs/KVFoundation/RSA/KVRSACryptor.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Value.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Bills/BillListRole.h"
#include "Sandbox/Backend/Chat/ChatRole.h"
#include "Sandbox/Backend/Fund/FundRole.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/Backend/QRCode/QRCodeRole.h"
#include "Sandbox/Backend/Register/RegisterRole.h"
#include "Sandbox/Backend/Transfer/BalanceTransferRole.h"
#include "Sandbox/Backend/WalletBackEnd.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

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
    BlockedWrites(SandboxStore& store, bool on, const std::string& kind, const std::string& table)
        : store_(store)
        , trigger_(on ? "block_" + table + "_" + kind : std::string())
    {
        if (on) {
            EXPECT_TRUE(store_.execute("CREATE TEMP TRIGGER " + trigger_ + " BEFORE " + kind + " ON " + table
                + " BEGIN SELECT RAISE(ABORT, 'blocked'); END"));
        }
    }
    ~BlockedWrites()
    {
        if (!trigger_.empty()) {
            EXPECT_TRUE(store_.execute("DROP TRIGGER " + trigger_));
        }
    }
    BlockedWrites(const BlockedWrites&) = delete;
    BlockedWrites& operator=(const BlockedWrites&) = delete;

private:
    SandboxStore& store_;
    std::string trigger_;
};

// What a case's reply says at `key`: `success` when its writes are kept, `refusal` when not.
struct Outcome {
    const char* key;
    const char* success;
    const char* refusal;
};

// The whole back end on a server, the demo user signed in, and the handlers called as the server calls
// them, for the operations that keep an order or a code: when what they write is not kept, they answer
// their own refusal and leave nothing half made.
class OrderWriteFailureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path()
            / ("order-write-failure-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        SandboxServer::Options options;
        options.https = false;
        server_ = std::make_unique<SandboxServer>(options);
        std::string error;
        ASSERT_TRUE(server_->start(&error)) << error;
        backEnd_ = WalletBackEnd::install(*server_, folder_.string(), &error);
        ASSERT_TRUE(backEnd_) << error;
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

    SandboxStore& store() { return server_->store(); }

    // Signs the demo user in; its session goes on every later signed-in call.
    void signIn()
    {
        SandboxRequest request;
        auto reply = backEnd_->login().signInReply(request, LoginRole::demoAccount().loginName, kKey, false);
        ASSERT_TRUE(reply);
        for (const auto& line : reply->setCookies)
            if (line.rfind("JSESSIONID=", 0) == 0)
                session_ = line.substr(11, line.find(';') - 11);
        ASSERT_FALSE(session_.empty());
    }

    // The reply of the handler of a signed-in operation whose `data` is the session's envelope, opened
    // when it came encrypted.
    Value callSignedIn(
        const char* method, const std::string& path, const std::string& service, const Value& fields)
    {
        SandboxRequest request;
        request.method = method;
        request.path = path;
        request.formFields.set("service", service);
        request.formFields.set("data", BackendEnvelope::encrypt(fields.toJSON(), kKey).value_or(""));
        request.headers.set("Cookie", "JSESSIONID=" + session_);
        return answer(request, service);
    }

    // The reply of the handler of an operation without session whose `data` is sealed with the wallet key.
    // (With the session when one is signed in, and any plain parameters in `extra`.)
    Value callSealed(const char* method, const std::string& path, const std::string& service,
        const std::string& pairs, const std::vector<std::pair<std::string, std::string>>& extra = {})
    {
        SandboxRequest request;
        request.method = method;
        request.path = path;
        request.formFields.set("service", service);
        auto key = KVRSACryptor::publicKeyWithBase64(server_->walletKeys()->publicKeyBase64());
        EXPECT_TRUE(key);
        if (!key)
            return Value();
        auto cipher = KVRSACryptor::encryptWithPublicKey(
            *key, KVRSACryptor::kPKCS1Padding, platform::Data(pairs.begin(), pairs.end()));
        EXPECT_TRUE(cipher);
        std::string sealed;
        // As the client sends it: percent-escaped, since the server decodes it.
        for (char c : DataEncoding::base64(cipher.value_or(platform::Data())))
            sealed += c == '+' ? "%2B" : c == '/' ? "%2F" : c == '=' ? "%3D" : std::string(1, c);
        request.formFields.set("data", sealed);
        for (const auto& [name, value] : extra)
            request.formFields.set(name, value);
        if (!session_.empty())
            request.headers.set("Cookie", "JSESSIONID=" + session_);
        return answer(request, service);
    }

    long long count(const std::string& sql, const std::vector<Value>& parameters = {})
    {
        return store().queryRow("SELECT COUNT(*) AS n FROM " + sql, parameters)["n"].integerValue();
    }

    static constexpr const char* kKey = "0123456789abcdef";
    std::filesystem::path folder_;
    std::unique_ptr<SandboxServer> server_;
    std::unique_ptr<WalletBackEnd> backEnd_;
    std::string session_;

private:
    Value answer(const SandboxRequest& request, const std::string& service)
    {
        auto handler = server_->handlerFor(HostRole::BackEnd, request.method, request.path, service);
        if (!handler)
            handler = server_->handlerFor(HostRole::BackEnd, request.method, request.path);
        EXPECT_TRUE(handler) << request.path;
        if (!handler)
            return Value();
        const SandboxReply reply = handler(request);
        EXPECT_EQ(reply.status, 200) << reply.body;
        auto body = Value::fromJSON(reply.body);
        EXPECT_TRUE(body) << reply.body;
        if (!body)
            return Value();
        if ((*body)["encryptFalg"] != Value("1"))
            return *body;
        auto plain = BackendEnvelope::decrypt((*body)["responseContent"].string(), kKey);
        EXPECT_TRUE(plain) << reply.body;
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
    struct Case {
        const char* operation;
        const char* path;
        const char* service;
        Value fields;
        const char* blockedKind;
        const char* blockedTable;
        Outcome outcome;
    };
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
    QRCodeRole::Merchant merchant;
    merchant.codeText = "merchant-9001";
    merchant.merchantNo = "M9001";
    merchant.shopName = "测试小店";
    ASSERT_TRUE(QRCodeRole::addMerchant(store(), merchant));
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
            ASSERT_TRUE(store().execute("DELETE FROM bill_orders WHERE mer_order_no = 'R9001'"));
            ASSERT_TRUE(BillListRole::seedBill(store(), bill));
            const long long orders = count("payment_orders WHERE alias = ?", { demo });
            const BlockedWrites blocking(store(), blocked, c.blockedKind, c.blockedTable);
            const Value reply = callSignedIn("GET", c.path, c.service, c.fields);
            EXPECT_EQ(reply[c.outcome.key].string(), blocked ? c.outcome.refusal : c.outcome.success)
                << reply.toJSON();
            EXPECT_EQ(count("payment_orders WHERE alias = ?", { demo }), orders + (blocked ? 0 : 1));
        }
    }
}

// The registration's codes and keys: a code or key that is not kept is refused, never reported as sent
// or issued, and a registration whose login key is not kept makes no account.
TEST_F(OrderWriteFailureTest, ARegistrationCodeOrKeyThatIsNotKeptIsRefused)
{
    struct Case {
        const char* operation;
        const char* path;
        const char* service;
        bool codeFirst; // a code is sent before the operation
        const char* blockedTable; // its INSERTs fail
        Outcome outcome;
    };
    const Case cases[] = {
        { "send code", RegisterRole::kSendSmsPath, "send_sms_code", false, "sms_codes",
            { "errorCode", "0000", "9999" } },
        { "check code", RegisterRole::kValidateSmsPath, "validate_sms_code", true, "register_keys",
            { "errorCode", "0000", "9999" } },
        { "register", RegisterRole::kQuickRegisterPath, "quick_register", true, "register_keys",
            { "responseCode", "0000", "9999" } },
    };
    int serial = 0;
    for (const bool blocked : { true, false }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.operation) + (blocked ? " blocked" : " free"));
            const std::string mobile = "1391111" + std::to_string(2000 + ++serial);
            const std::string scene
                = std::string("mobileNo=") + mobile + "&sceneid=" + RegisterRole::kRegisterScene;
            std::string pairs = scene;
            if (c.codeFirst) {
                const Value sent = callSealed("GET", RegisterRole::kSendSmsPath, "send_sms_code", scene);
                ASSERT_EQ(sent["is_success"].string(), "T") << sent.toJSON();
                auto code = backEnd_->registration().latestCode(mobile, RegisterRole::kRegisterScene);
                ASSERT_TRUE(code);
                pairs += "&smsCode=" + *code + "&alias=" + mobile + "&password=Wallet2026";
            }
            const BlockedWrites blocking(store(), blocked, "INSERT", c.blockedTable);
            const char* method = std::string(c.path) == RegisterRole::kQuickRegisterPath ? "POST" : "GET";
            const Value reply = callSealed(method, c.path, c.service, pairs);
            EXPECT_EQ(reply[c.outcome.key].string(), blocked ? c.outcome.refusal : c.outcome.success)
                << reply.toJSON();
            const bool registers = std::string(c.path) == RegisterRole::kQuickRegisterPath;
            EXPECT_EQ(count("login_accounts WHERE alias = ?", { mobile }), registers && !blocked ? 1 : 0);
        }
    }
}

// The pay-password role's code checks hand out one-time keys, and the bound-phone change spends one:
// a key that is not kept is refused, never handed out, and a key that cannot be spent changes nothing.
TEST_F(OrderWriteFailureTest, APayPasswordKeyThatIsNotKeptOrSpentIsRefused)
{
    const std::string mobile = LoginRole::demoAccount().bindMobile;
    const char* const recovery = "FTIS-M-005";
    const char* const boundPhone = "FTIS-M-007";
    const char* const binding = "FTIS-M-002";
    signIn();
    // Sends a code of the scene to the number and answers it as the phone shows it.
    auto sentCode = [&](const std::string& to, const std::string& scene) {
        const Value sent = callSealed(
            "GET", RegisterRole::kSendSmsPath, "send_sms_code", "mobileNo=" + to + "&sceneid=" + scene);
        EXPECT_EQ(sent["is_success"].string(), "T") << sent.toJSON();
        return PaymentCashier::latestSmsCode(store(), to, scene).value_or("");
    };
    struct Case {
        const char* operation;
        const char* method;
        const char* path;
        const char* blockedKind; // of pay_random_keys
        Outcome outcome;
    };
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
            const bool change = std::string(c.path) != RegisterRole::kValidateSmsPath;
            std::string pairs;
            if (change) {
                const std::string key = callSealed("GET", RegisterRole::kValidateSmsPath, "validate_sms_code",
                    "mobileNo=" + mobile + "&sceneid=" + boundPhone
                        + "&smsCode=" + sentCode(mobile, boundPhone))["randomKey"]
                                            .string();
                ASSERT_FALSE(key.empty());
                const std::string newMobile = "1370000" + std::to_string(4000 + ++serial);
                pairs = "randomKey=" + key + "&oldMobile=" + mobile + "&newMobile=" + newMobile
                    + "&smsCode=" + sentCode(newMobile, binding);
            } else {
                pairs = "mobileNo=" + mobile + "&sceneid=" + recovery
                    + "&smsCode=" + sentCode(mobile, recovery);
            }
            const BlockedWrites blocking(store(), blocked, c.blockedKind, "pay_random_keys");
            const Value reply
                = callSealed(c.method, c.path, "validate_sms_code", pairs, { { "storeId", "10052" } });
            EXPECT_EQ(reply[c.outcome.key].string(), blocked ? c.outcome.refusal : c.outcome.success)
                << reply.toJSON();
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
        const long long codes = count("qr_codes WHERE alias = ?", { demo });
        const BlockedWrites blocking(store(), blocked, "INSERT", "qr_codes");
        const Value reply = callSignedIn(
            "GET", QRCodeRole::kOnlineCodePath, "create_online_payqrcode", Value::dictionary());
        EXPECT_EQ(reply["responseCode"].string(), blocked ? "9999" : "0000") << reply.toJSON();
        EXPECT_EQ(count("qr_codes WHERE alias = ?", { demo }), codes + (blocked ? 0 : 1));
    }
    const std::string code = "8"
        + store()
              .queryRow("SELECT code FROM qr_codes WHERE alias = ? AND kind = 'online' ORDER BY created_at "
                        "DESC LIMIT 1",
                  { demo })["code"]
              .string();
    const long long orders = count("payment_orders WHERE alias = ?", { demo });
    struct Take {
        bool blocked;
        const char* answer;
        long long newOrders;
    };
    const Take takes[] = { { true, "9999", 0 }, { false, "0000", 1 }, { false, "E015", 1 } };
    for (const auto& take : takes) {
        SCOPED_TRACE(std::string(take.answer) + (take.blocked ? " blocked" : " free"));
        const BlockedWrites blocking(store(), take.blocked, "UPDATE", "qr_codes");
        EXPECT_EQ(QRCodeRole::takeCode(store(), code, 100).code, take.answer);
        EXPECT_EQ(count("payment_orders WHERE alias = ?", { demo }), orders + take.newOrders);
    }
}

} // namespace
