#include "Sandbox/Backend/Balance/BalanceHomeRole.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Sandbox/Backend/BackendCaller.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Transfer/BalanceTransferRole.h"
#include "Sandbox/SandboxCalendar.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <cstdio>
#include <optional>
#include "Platform/Foundation/ValueText.h"

namespace sandbox {

namespace {

using platform::Value;

constexpr const char* kBalanceHomeTables = R"SQL(
CREATE TABLE IF NOT EXISTS balance_ledger(id INTEGER PRIMARY KEY AUTOINCREMENT, alias TEXT NOT NULL,
  trantype TEXT NOT NULL, direction INTEGER NOT NULL, amount_fen INTEGER NOT NULL, ledger_fen INTEGER NOT NULL,
  serial_no TEXT, order_no TEXT, bill_type_name TEXT, pay_type_name TEXT, remark TEXT, created_at REAL);
CREATE TABLE IF NOT EXISTS balance_freezes(id INTEGER PRIMARY KEY AUTOINCREMENT, alias TEXT NOT NULL,
  business_type TEXT NOT NULL, amount_fen INTEGER NOT NULL, request_id TEXT, instructions TEXT,
  created_at REAL, releases_at REAL);
CREATE TABLE IF NOT EXISTS balance_auth_levels(alias TEXT PRIMARY KEY NOT NULL, level TEXT NOT NULL,
  tip TEXT, form TEXT);
)SQL";

constexpr int kDetailPageSize = 20;

double bhNow()
{
    return platform::Clock::current().now();
}

std::string bhYuan(long long fen)
{
    const bool negative = fen < 0;
    const long long magnitude = negative ? -fen : fen;
    char buffer[40];
    std::snprintf(
        buffer, sizeof buffer, "%s%lld.%02lld", negative ? "-" : "", magnitude / 100, magnitude % 100);
    return buffer;
}

std::string bhSerial(const char* prefix)
{
    static const char* const kDigits = "0123456789";
    std::string text = prefix;
    for (int i = 0; i < 14; ++i)
        text.push_back(kDigits[platform::SecureRandom::uniform(10)]);
    return text;
}

std::string bhReadableTime(double seconds)
{
    return civilTimeText(seconds);
}

// ---- Details ----

Value bhDetailRecord(const Value& row)
{
    const bool income = row["direction"].integerValue() > 0;
    const long long fen = row["amount_fen"].integerValue();
    const std::string time = bhReadableTime(row["created_at"].doubleValue());
    const std::string ledger = bhYuan(row["ledger_fen"].integerValue());
    Value detail = Value::dictionary({ { "accountSerialNo", platform::textOrDescription(row, "serial_no") },
        { "merOrderNo", platform::textOrDescription(row, "order_no") },
        { "billTypeName", platform::textOrDescription(row, "bill_type_name") },
        { "payTypeName", platform::textOrDescription(row, "pay_type_name") }, { "accountTime", time },
        { "balance", ledger }, { "remark", platform::textOrDescription(row, "remark") },
        { "inOutFlag", income ? "1" : "-1" }, { "amount", bhYuan(fen) } });
    return Value::dictionary({ { "trantype", platform::textOrDescription(row, "trantype") },
        { "trantime", time }, { "pay", income ? std::string() : "-" + bhYuan(fen) },
        { "income", income ? "+" + bhYuan(fen) : "" }, { "ledgerbalance", ledger },
        { "detailInfo", detail } });
}

long long bhPositive(const Value& fields, const char* key)
{
    const Value& value = fields[key];
    const std::string text = value.isString() ? value.string() : value.isNumber() ? value.description() : "";
    if (text.empty() || text.size() > 9)
        return -1;
    for (char c : text)
        if (c < '0' || c > '9')
            return -1;
    return std::stoll(text);
}

SandboxReply bhDetails(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto caller = BackendCaller::signedIn(store, envelope, request);
    auto fields = envelope.openData(request);
    if (!caller || !fields)
        return BackendEnvelope::sessionTimeout();
    if (request.field("service") != "queryPayDetailListByJH" || request.field("storeId") != "10052")
        return BackendCaller::coded(envelope, request, "0001", "参数错误");
    const long long size = bhPositive(*fields, "pageSize");
    const long long page = bhPositive(*fields, "currentPage");
    const Value& typeValue = (*fields)["trantype"];
    const std::string type = typeValue.isString() ? typeValue.string() : typeValue.description();
    if (size <= 0 || size > 100 || page <= 0 || (type != "0" && type != "1" && type != "-1"))
        return BackendCaller::coded(envelope, request, "0001", "参数错误");
    std::string sql = "SELECT * FROM balance_ledger WHERE alias = ?";
    std::vector<Value> parameters { Value(caller->alias) };
    if (type != "0") {
        sql += " AND direction = ?";
        parameters.push_back(Value(type == "1" ? 1LL : -1LL));
    }
    sql += " ORDER BY created_at DESC, id DESC LIMIT ? OFFSET ?";
    parameters.push_back(Value(size));
    parameters.push_back(Value((page - 1) * size));
    Value list = Value::array();
    for (const auto& row : store.query(sql, parameters))
        list.append(bhDetailRecord(row));
    return BackendCaller::coded(envelope, request, "0000", "成功",
        Value::dictionary({ { "page", std::to_string(page) }, { "payDetailDtoList", list } }));
}

// ---- Freezes ----

std::vector<Value> bhActiveFreezes(SandboxStore& store, const std::string& alias)
{
    return store.query(
        "SELECT * FROM balance_freezes WHERE alias = ? AND (releases_at IS NULL OR releases_at > ?) "
        "ORDER BY created_at DESC, id DESC",
        { alias, Value(bhNow()) });
}

SandboxReply bhUnavailable(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto caller = BackendCaller::signedIn(store, envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    if (request.field("service") != "query_Account_Balance")
        return BackendCaller::coded(envelope, request, "0001", "服务不存在");
    long long fen = 0;
    for (const auto& row : bhActiveFreezes(store, caller->alias))
        fen += row["amount_fen"].integerValue();
    return BackendCaller::coded(envelope, request, "0000", "成功",
        Value::dictionary({ { "responseData", Value::dictionary({ { "ctrlAmt", std::to_string(fen) } }) } }));
}

SandboxReply bhFreezes(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto caller = BackendCaller::signedIn(store, envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    if (request.field("service") != "queryAccountFreezeBalance")
        return BackendCaller::coded(envelope, request, "0001", "服务不存在");
    const auto rows = bhActiveFreezes(store, caller->alias);
    Value list = Value::array();
    for (std::size_t i = 0; i < rows.size() && i < static_cast<std::size_t>(BalanceHomeRole::kFreezePageSize);
         ++i)
        list.append(
            Value::dictionary({ { "businessType", platform::textOrDescription(rows[i], "business_type") },
                { "createTime", BalanceHomeRole::compactTime(rows[i]["created_at"].doubleValue()) },
                { "amount", platform::textOrDescription(rows[i], "amount_fen") },
                { "requestId", platform::textOrDescription(rows[i], "request_id") },
                { "instructions", platform::textOrDescription(rows[i], "instructions") } }));
    const long long pages = rows.empty()
        ? 1
        : static_cast<long long>(
            (rows.size() + BalanceHomeRole::kFreezePageSize - 1) / BalanceHomeRole::kFreezePageSize);
    return BackendCaller::coded(envelope, request, "0000", "成功",
        Value::dictionary(
            { { "responseData", Value::dictionary({ { "pageList", list }, { "pages", pages } }) } }));
}

// ---- Level and available balance ----

struct BhLevel {
    std::string level;
    std::string tip;
    std::string form;
};

BhLevel bhLevel(SandboxStore& store, const BackendCaller& caller)
{
    const Value set = store.queryRow("SELECT * FROM balance_auth_levels WHERE alias = ?", { caller.alias });
    if (!set.isNull())
        return { platform::textOrDescription(set, "level"), platform::textOrDescription(set, "tip"),
            platform::textOrDescription(set, "form") };
    const std::string flag = platform::textOrDescription(caller.login, "auth_flag");
    if (flag == "2")
        return { "2", "余额支付额度：年累计20万元",
            "您的账户已通过高级实名认证，余额支付与转账年累计额度为20万元。" };
    if (flag == "0" || flag == "3")
        return { "1", "余额支付额度：年累计10万元",
            "您的账户已通过初级实名认证，余额支付与转账年累计额度为10万元。" };
    return { "0", "余额支付额度：0元",
        "您的账户尚未实名认证，余额暂不能用于支付与提现，完成实名认证后即可提升额度。" };
}

SandboxReply bhAuthLevel(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto caller = BackendCaller::signedIn(store, envelope, request);
    auto fields = envelope.openData(request);
    if (!caller || !fields)
        return BackendEnvelope::sessionTimeout();
    if (request.field("service") != "queryUserAuthAndLevel")
        return BackendCaller::coded(envelope, request, "0001", "服务不存在");
    const BhLevel level = bhLevel(store, *caller);
    return BackendCaller::coded(envelope, request, "0000", "成功",
        Value::dictionary({ { "level", level.level },
            { "authFlag", platform::textOrDescription(caller->login, "auth_flag") },
            { "tip43LimitMsg", level.tip }, { "form43LimitMsg", level.form } }));
}

SandboxReply bhAvailable(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto caller = BackendCaller::signedIn(store, envelope, request);
    auto fields = envelope.openData(request);
    if (!caller || !fields)
        return BackendEnvelope::sessionTimeout();
    auto refuse = [&](const std::string& code, const std::string& message) {
        return envelope.encryptedReply(request,
            Value::dictionary({ { "errorCode", code }, { "message", message }, { "object", Value() } }));
    };
    if (request.field("service") != "accountBalance_query" || request.field("storeId") != "10052")
        return refuse("0001", "参数错误");
    // The balance of the session's account only.
    const Value& accountNo = (*fields)["accountNo"];
    if (!accountNo.isString()
        || accountNo.string() != platform::textOrDescription(caller->login, "account_no"))
        return refuse("0002", "账户信息不符");
    return envelope.encryptedReply(request,
        Value::dictionary({ { "errorCode", "" }, { "message", "" },
            { "object", bhYuan(caller->login["balance_fen"].integerValue()) } }));
}

// ---- Purse: banks, card check, binding ----

struct BhBank {
    const char* code;
    const char* name;
    const char* letter;
    bool hot;
    const char* bin; // the first six digits of its debit cards
};

constexpr BhBank kBanks[] = {
    { "ICBC", "中国工商银行", "G", true, "622202" },
    { "BOC", "中国银行", "Z", true, "621785" },
    { "CCB", "中国建设银行", "J", true, "621700" },
    { "ABC", "中国农业银行", "N", false, "622848" },
    { "CMB", "招商银行", "Z", false, "622588" },
};

const BhBank* bhBankByCode(const std::string& code)
{
    for (const auto& bank : kBanks)
        if (code == bank.code)
            return &bank;
    return nullptr;
}

SandboxReply bhPurseReply(bool ok, const std::string& desc, Value extra = Value::dictionary())
{
    Value reply = Value::dictionary({ { "isSuccess", ok ? "T" : "F" }, { "desc", desc } });
    for (const auto& key : extra.dictionaryItems().keys())
        reply.set(key, extra[key]);
    return SandboxReply::json(reply);
}

SandboxReply bhBankList()
{
    Value hot = Value::array();
    Value items = Value::array();
    std::vector<std::pair<std::string, Value>> groups;
    for (const auto& bank : kBanks) {
        const Value record = Value::dictionary({ { "bankCode", bank.code }, { "bankName", bank.name } });
        if (bank.hot)
            hot.append(record);
        bool placed = false;
        for (auto& [letter, banks] : groups)
            if (letter == bank.letter) {
                banks.append(record);
                placed = true;
            }
        if (!placed)
            groups.emplace_back(bank.letter, Value::array({ record }));
    }
    items.append(Value::dictionary({ { "firstLetter", "HOT" }, { "banks", hot } }));
    for (const auto& [letter, banks] : groups)
        items.append(Value::dictionary({ { "firstLetter", letter }, { "banks", banks } }));
    return bhPurseReply(
        true, "", Value::dictionary({ { "response", Value::dictionary({ { "items", items } }) } }));
}

// The card number's checks: digits only, 16 to 19 of them, the chosen bank's own.
std::string bhCardProblem(const std::string& cardNo, const std::string& bankCode)
{
    if (cardNo.size() < 16 || cardNo.size() > 19)
        return "请输入正确的银行卡号";
    for (char c : cardNo)
        if (c < '0' || c > '9')
            return "请输入正确的银行卡号";
    const BhBank* bank = bhBankByCode(bankCode);
    if (!bank)
        return "暂不支持该银行";
    if (cardNo.compare(0, 6, bank->bin) != 0)
        return "卡号与所选银行不符";
    return {};
}

SandboxReply bhPurse(SandboxStore& store, const SandboxRequest& request, const BackendCaller& caller)
{
    if (request.field("partner") != "QAV_FTIS"
        || request.field("accountNo") != platform::textOrDescription(caller.login, "account_no"))
        return bhPurseReply(false, "账户信息不符");
    const std::string service = request.field("service");
    if (service == "query_bank_card_list")
        return bhBankList();
    const std::string cardNo = request.field("cardNo");
    const std::string bankCode = request.field("bankCode");
    if (const std::string problem = bhCardProblem(cardNo, bankCode); !problem.empty())
        return bhPurseReply(false, problem);
    if (service == "check_card_bin")
        return bhPurseReply(true, "");
    // bind_card: the holder must be the account's own name.
    if (request.field("userName") != platform::textOrDescription(caller.login, "name"))
        return bhPurseReply(false, "持卡人与账户实名信息不符");
    if (!store
             .queryRow("SELECT card_id FROM withdraw_cards WHERE alias = ? AND card_no = ?",
                 { caller.alias, cardNo })
             .isNull())
        return bhPurseReply(false, "该卡已绑定");
    BalanceTransferRole::WithdrawCard card;
    card.cardId = "WC" + bhSerial("").substr(0, 8);
    card.cardNo = cardNo;
    card.bankCode = bankCode;
    card.bankName = bhBankByCode(bankCode)->name;
    card.holderName = platform::textOrDescription(caller.login, "name");
    card.supportQuickCard = "1";
    if (!BalanceTransferRole::addWithdrawCard(store, caller.alias, card))
        return bhPurseReply(false, "系统繁忙");
    return bhPurseReply(true, "");
}

struct BhKind {
    const char* kind;
    const char* trantype;
    const char* billTypeName;
    const char* payTypeName;
};

constexpr BhKind kKinds[] = {
    { "recharge", "充值", "账户充值", "银行卡" },
    { "transfer_in", "转账", "转账收款", "余额" },
    { "transfer_out", "转账", "转账付款", "余额支付" },
    { "withdraw", "提现", "提现到银行卡", "余额" },
    { "payment", "消费", "商户消费", "余额支付" },
    { "refund", "退款", "退款到余额", "余额" },
};

} // namespace

void BalanceHomeRole::defineTables(SandboxStore& store)
{
    store.defineTables(kTables, kBalanceHomeTables);
}

void BalanceHomeRole::install(SandboxServer& server, BackendEnvelope& envelope)
{
    defineTables(server.store());
    SandboxServer* s = &server;
    BackendEnvelope* e = &envelope;
    server.handle(HostRole::BackEnd, "GET", kDetailPath,
        [s, e](const SandboxRequest& request) { return bhDetails(s->store(), *e, request); });
    server.handle(HostRole::BackEnd, "POST", kUnavailablePath,
        [s, e](const SandboxRequest& request) { return bhUnavailable(s->store(), *e, request); });
    server.handle(HostRole::BackEnd, "GET", kAuthLevelPath,
        [s, e](const SandboxRequest& request) { return bhAuthLevel(s->store(), *e, request); });
    server.handle(HostRole::BackEnd, "GET", kFreezePath,
        [s, e](const SandboxRequest& request) { return bhFreezes(s->store(), *e, request); });
    server.handle(HostRole::BackEnd, "POST", kAvailablePath,
        [s, e](const SandboxRequest& request) { return bhAvailable(s->store(), *e, request); });
    // The purse path is shared: these are the withdrawal banks' services there.
    for (const char* service : { "query_bank_card_list", "check_card_bin", "bind_card" })
        server.handleService(
            HostRole::BackEnd, "GET", kPursePath, service, [s, e](const SandboxRequest& request) {
                auto caller = BackendCaller::signedIn(s->store(), *e, request);
                if (!caller)
                    return BackendEnvelope::sessionTimeout();
                return bhPurse(s->store(), request, *caller);
            });
}

bool BalanceHomeRole::recordMovement(SandboxStore& store, const std::string& alias, long long deltaFen,
    const std::string& kind, const std::string& orderNo, const std::string& title)
{
    if (!store.hasTables(kTables) || deltaFen == 0)
        return true;
    const BhKind* found = nullptr;
    for (const auto& candidate : kKinds)
        if (kind == candidate.kind)
            found = &candidate;
    if (!found)
        found = deltaFen > 0 ? &kKinds[5] : &kKinds[4];
    const long long ledger
        = store.queryRow("SELECT balance_fen FROM login_accounts WHERE alias = ?", { alias })["balance_fen"]
              .integerValue();
    const double now = bhNow();
    const long long fen = deltaFen < 0 ? -deltaFen : deltaFen;
    if (!store.execute("INSERT INTO balance_ledger(alias, trantype, direction, amount_fen, ledger_fen, "
                       "serial_no, order_no, "
                       "bill_type_name, pay_type_name, remark, created_at) VALUES(?,?,?,?,?,?,?,?,?,?,?)",
            { alias, std::string(found->trantype), Value(deltaFen > 0 ? 1LL : -1LL), Value(fen),
                Value(ledger), bhSerial("AS"), kind == "withdraw" ? std::string() : orderNo,
                title.empty() ? std::string(found->billTypeName) : title, std::string(found->payTypeName),
                std::string(), now }))
        return false;
    if (kind != "withdraw" || deltaFen > 0)
        return true;
    Freeze freeze;
    freeze.businessType = kWithdrawType;
    freeze.amountFen = fen;
    freeze.requestId = bhSerial("WD");
    freeze.instructions = "提现资金正在处理中，到账后自动解冻";
    freeze.createdAt = now;
    freeze.releasesAt = now + kWithdrawArrivalSeconds;
    return addFreeze(store, alias, freeze);
}

bool BalanceHomeRole::addFreeze(SandboxStore& store, const std::string& alias, const Freeze& freeze)
{
    defineTables(store);
    return store.execute(
        "INSERT INTO balance_freezes(alias, business_type, amount_fen, request_id, instructions, "
        "created_at, releases_at) VALUES(?,?,?,?,?,?,?)",
        { alias, freeze.businessType, Value(freeze.amountFen), freeze.requestId, freeze.instructions,
            Value(freeze.createdAt), freeze.releasesAt > 0 ? Value(freeze.releasesAt) : Value() });
}

bool BalanceHomeRole::setAuthLevel(SandboxStore& store, const std::string& alias, const std::string& level,
    const std::string& tip, const std::string& form)
{
    defineTables(store);
    return store.execute(
        "INSERT OR REPLACE INTO balance_auth_levels VALUES(?,?,?,?)", { alias, level, tip, form });
}

std::vector<Value> BalanceHomeRole::ledger(SandboxStore& store, const std::string& alias)
{
    return store.query("SELECT * FROM balance_ledger WHERE alias = ? ORDER BY id", { alias });
}

std::vector<Value> BalanceHomeRole::activeFreezes(SandboxStore& store, const std::string& alias)
{
    return bhActiveFreezes(store, alias);
}

std::string BalanceHomeRole::compactTime(double seconds)
{
    return civilTimeText(seconds, true);
}

} // namespace sandbox
