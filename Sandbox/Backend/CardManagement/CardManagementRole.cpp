/*
 * Serves quick-pay card signing, the list of signed contracts, the real-name check of an identity
 * and transfers to bank cards. Signing runs in order: the BIN check names the inputs a card needs,
 * cmSendMessage stores an unused card_signings row with a text-message code, and cmSubmit matches
 * both and writes the card into the cashier's and the withdrawal tables. A transfer order is a
 * cashier order plus a card_transfer_orders row, joined by pay_order_id, and its paid state is
 * read from the cashier's side. Some paths are shared, so cmQuickPay, cmTransfer and cmRealAuthOf
 * hand on what these tables do not know.
 */
#include "Sandbox/Backend/CardManagement/CardManagementRole.h"

#include "Sandbox/Backend/Fund/FundRole.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/ValueText.h"
#include "Sandbox/Backend/BackendCaller.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/CardManagement/BankCardRole.h"
#include "Sandbox/Backend/CreditCardRepayment/CreditRepaymentRole.h"
#include "Sandbox/Backend/RealName/RealNameRole.h"
#include "Sandbox/Backend/Transfer/BalanceTransferRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/SandboxNumbers.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <cctype>
#include <set>

using platform::textOrNumber;
using platform::Value;

namespace sandbox {

namespace {

// card_signings.used is 0 while the code is awaited, 1 once submitted and 2 after the card is
// removed. Columns ending in _fen hold integers, while the limits and notices are texts passed on
// as they are. Except for card_signings, the tables are filled by position, so a changed column
// order must be followed in the inserts.
constexpr const char* kCardManagementTables = R"SQL(
CREATE TABLE IF NOT EXISTS card_bins(bin TEXT PRIMARY KEY NOT NULL, bank_name TEXT, bank_code TEXT,
  bank_abbr TEXT, prd_id TEXT, icon_url TEXT, card_type TEXT, view_info TEXT, deal_url TEXT,
  activity INTEGER NOT NULL DEFAULT 1, first_letter TEXT, transaction_limit TEXT, day_limit TEXT);
CREATE TABLE IF NOT EXISTS card_identities(id_no TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL,
  holder_alias TEXT, account_count INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS card_signings(quick_auth_id TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL,
  card_no TEXT NOT NULL, bin TEXT NOT NULL, sms_session_id TEXT NOT NULL, mobile TEXT NOT NULL, name TEXT,
  id_no TEXT, created_at REAL NOT NULL, used INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS transfer_products(prd_id TEXT PRIMARY KEY NOT NULL, notice_time TEXT,
  every_amount_notice TEXT, every_amount_limit TEXT, fee_fen INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS card_transfer_orders(out_order_no TEXT PRIMARY KEY NOT NULL, pay_order_id TEXT NOT NULL,
  alias TEXT NOT NULL, card_no TEXT NOT NULL, card_hold_name TEXT, prd_id TEXT, amount_fen INTEGER NOT NULL,
  fee_fen INTEGER NOT NULL, notice_num TEXT, notice_txt TEXT, created_at REAL NOT NULL);
)SQL";

constexpr const char* kServerBusy = "抱歉，服务器忙，请稍后重试。";

// Two lower-case hex digits per random byte: cmHex(8) gives sixteen characters, cmHex(4) eight.
std::string cmHex(std::size_t bytes)
{
    return platform::DataEncoding::hexString(
        platform::SecureRandom::bytes(bytes), platform::DataEncoding::HexCase::Lower);
}

// Takes the last decimal digit of each random byte: 137 gives "7", 40 gives "0". The code stays a
// text, so leading zeros survive.
std::string cmSixDigits()
{
    std::string code;
    for (unsigned char byte : platform::SecureRandom::bytes(6))
        code.push_back(static_cast<char>('0' + byte % 10));
    return code;
}

// Builds the plain JSON reply of the signing services; the transfer services use the encrypted
// envelope instead. Extras are laid over the two base fields, so one with the same name would win.
SandboxReply cmReply(const std::string& code, const std::string& message, Value extra = Value::dictionary())
{
    Value reply = Value::dictionary({ { "responseCode", code }, { "responseMsg", message } });
    for (const auto& [key, value] : extra.dictionaryItems())
        reply.set(key, value);
    return SandboxReply::json(reply);
}

// Compares whole pieces of a comma-separated list, so "CVV" is not found in "CVV2". In
// "expirationYear,CVV2,cellPhone" the pieces start at 0, 15 and 20.
bool cmHasKey(const std::string& keys, const std::string& key)
{
    std::size_t start = 0;
    while (start <= keys.size()) {
        const auto end = std::min(keys.find(',', start), keys.size());
        if (keys.substr(start, end - start) == key)
            return true;
        start = end + 1;
    }
    return false;
}

// The BIN row of the longest prefix (6 to 10 digits) of a number, or null.
Value cmBinOf(SandboxStore& store, const std::string& cardNo)
{
    // At least twelve digits are required, so the ten-digit prefix below is a full one. Anything
    // else, an empty text included, has no BIN.
    if (!isDigits(cardNo, 12, 19))
        return Value();
    // The longest prefix goes first, so an eight-digit BIN wins over a six-digit one with the same
    // start. A number of the six-digit demo BIN "621700" is found on the fifth query, after the
    // lengths 10, 9, 8 and 7.
    for (std::size_t length = 10; length >= 6; --length) {
        auto row = store.queryRow("SELECT * FROM card_bins WHERE bin = ?", { cardNo.substr(0, length) });
        if (!row.isNull())
            return row;
    }
    return Value();
}

// Turns the same comma-separated list that cmHasKey reads into the dictionary form the page gets,
// with "1" for each key.
Value cmViewInfo(const std::string& keys)
{
    Value info = Value::dictionary();
    std::size_t start = 0;
    while (start < keys.size()) {
        const auto end = std::min(keys.find(',', start), keys.size());
        // Empty pieces are skipped, so a doubled comma adds no empty key and an empty list gives
        // an empty dictionary.
        if (end > start)
            info.set(keys.substr(start, end - start), "1");
        start = end + 1;
    }
    return info;
}

// First step of signing: describes the card's bank and says which inputs the page must ask for.
// Nothing is stored; cmSendMessage checks the card anew.
SandboxReply cmCheckCardBin(
    SandboxStore& store, const BackendCaller& caller, const Value& fields, const Value& bin)
{
    if (textOrNumber(fields, "accountNo") != caller.accountNo)
        return cmReply("0002", "请求参数有误");
    const std::string business = textOrNumber(fields, "bussinessType");
    // Two uses are known: an empty type for plain signing and "withdraw" for adding a withdrawal
    // card. The second accepts savings cards alone.
    if (!business.empty() && business != "withdraw")
        return cmReply("0002", "请求参数有误");
    if (business == "withdraw" && textOrNumber(bin, "card_type") != "1")
        return cmReply("3009", "提现卡仅支持储蓄卡");
    (void)store;
    // "1" is the savings kind; any other value in the BIN row is described as a credit card.
    const bool debit = textOrNumber(bin, "card_type") == "1";
    // bankRescId is "R" and the bank code, for example "RCCB". viewInfo comes from the BIN's
    // view_info, the list cmSendMessage later uses to decide which inputs are required.
    Value reply = Value::dictionary({ { "bankRescId", "R" + textOrNumber(bin, "bank_code") },
        { "bankNameAbbr", textOrNumber(bin, "bank_abbr") }, { "bankName", textOrNumber(bin, "bank_name") },
        { "cardType", textOrNumber(bin, "card_type") }, { "cardTypeCn", debit ? "储蓄卡" : "信用卡" },
        { "cardNO", textOrNumber(fields, "cardNo") }, { "isSupport", "1" }, { "payChannelCode", "QP01" },
        { "rcsCode", "RCS01" }, { "providerCode", textOrNumber(bin, "bank_abbr") },
        { "payTypeCode", debit ? "DEBIT_QUICKPAYMENT" : "CREDIT_QUICKPAYMENT" },
        { "bankCardName", textOrNumber(bin, "bank_name") }, { "bankIconPath", textOrNumber(bin, "icon_url") },
        { "activity", Value(bin["activity"].integerValue()) }, { "authFlag", Value(0LL) },
        { "viewInfo", cmViewInfo(textOrNumber(bin, "view_info")) } });
    // dealInfo is left out altogether when the bank has no agreement page.
    if (!textOrNumber(bin, "deal_url").empty())
        reply.set("dealInfo", Value::dictionary({ { "dealURL", textOrNumber(bin, "deal_url") } }));
    return cmReply("0000", "成功", reply);
}

// The banks that can be signed, one entry per bank and card kind, grouped by the letter the bank is
// filed under; debit-only asks leave the credit map out.
SandboxReply cmSignableBanks(SandboxStore& store, const Value& fields)
{
    const std::string type = textOrNumber(fields, "payTypeCode");
    if (type != "ALL" && type != "DEBIT_QUICKPAYMENT")
        return cmReply("0002", "请求参数有误");
    Value credit = Value::dictionary();
    Value debit = Value::dictionary();
    // Holds the kind and bank already listed, such as "1/ICBC". The demo has two savings BINs of
    // that bank and shows it once; the row with the lower BIN, "622202", supplies the name and
    // limits.
    std::set<std::string> seen;
    for (const auto& row : store.query("SELECT * FROM card_bins ORDER BY first_letter, bank_code, bin")) {
        const std::string kind = textOrNumber(row, "card_type");
        // Rows of an unknown kind are dropped, and for a debit-only request the credit rows too.
        // This comes before the seen test, so dropped rows leave no mark there.
        if ((kind != "1" && kind != "2") || (type != "ALL" && kind != "1"))
            continue;
        if (!seen.insert(kind + "/" + textOrNumber(row, "bank_code")).second)
            continue;
        // Banks filed under no letter are gathered under "#".
        std::string letter = textOrNumber(row, "first_letter");
        if (letter.empty())
            letter = "#";
        Value& groups = kind == "1" ? debit : credit;
        // The group is taken out or started fresh, extended, and set back under its letter;
        // without the set, the new entry would stay in this local value.
        Value group = groups[letter].isArray() ? groups[letter] : Value::array();
        group.append(Value::dictionary(
            { { "iconUrl", textOrNumber(row, "icon_url") }, { "bankNameCn", textOrNumber(row, "bank_name") },
                { "transactionLimit", textOrNumber(row, "transaction_limit") },
                { "dayLimit", textOrNumber(row, "day_limit") } }));
        groups.set(letter, group);
    }
    // For a debit-only request the credit map is missing from the reply, not empty.
    Value extra = Value::dictionary({ { "debitRcsInfoList", debit } });
    if (type == "ALL")
        extra.set("creditRcsInfoList", credit);
    return cmReply("0000", "成功", extra);
}

// The account's quick-pay card contracts: every card of the account's card list (the one the bank-card
// pages show) that has quick pay open, whoever added it (the demo's cards, a card signed here, one bound
// through the cashier), with the bank's code, product and short name from the card-BIN table; a card of
// a BIN the table does not know keeps its bank's name and leaves the product to a later card-BIN lookup.
SandboxReply cmContracts(SandboxStore& store, const BackendCaller& caller, const Value& fields)
{
    // This service has its own reply shape: a refusal is a lone "desc", without the response code
    // that cmReply sends.
    if (textOrNumber(fields, "accountNo") != caller.accountNo || textOrNumber(fields, "isHide") != "0")
        return SandboxReply::json(Value::dictionary({ { "desc", "请求参数有误" } }));
    Value cards = Value::array();
    for (const auto& card : BankCardRole::cardList(store, caller.alias)) {
        // A card without a quick-pay id is a withdrawal-only card and has no contract to show.
        if (textOrNumber(card, "quickAuthId").empty())
            continue;
        const std::string cardNo = textOrNumber(card, "cardFullNo");
        // Looked up by the full number. Without a BIN row the bank's code, product and short name
        // come out empty, and the name falls back to the one in the card list.
        const Value bin = cmBinOf(store, cardNo);
        cards.append(Value::dictionary({ { "cardType", textOrNumber(card, "cardType") }, { "cardNo", cardNo },
            { "userName", textOrNumber(card, "userName") }, { "bankCode", textOrNumber(bin, "bank_code") },
            { "bankName", bin.isNull() ? textOrNumber(card, "bankName") : textOrNumber(bin, "bank_name") },
            { "prdId", textOrNumber(bin, "prd_id") }, { "bankNameAbbr", textOrNumber(bin, "bank_abbr") } }));
    }
    return SandboxReply::json(Value::dictionary({ { "success", true }, { "bankCardList", cards } }));
}

// Second step of signing: checks the holder's details against the account, the identity table and
// the BIN's list of inputs, then stores the signing and its code. The reply's quickAuthId and
// smsSessionId must both come back in cmSubmit.
SandboxReply cmSendMessage(
    SandboxStore& store, const BackendCaller& caller, const Value& fields, const Value& bin)
{
    static const char* const kMembers[]
        = { "cardNo", "payChannelCode", "rcsCode", "payTypeCode", "providerCode", "cardType",
              "cardHolderName", "certType", "certNo", "cvv", "mobileNo", "expYear", "expMonth", "currency" };
    // The fourteen members must be present as texts but may be empty. An empty cvv, for instance,
    // passes here and is judged further down, if the card's BIN asks for it.
    for (const char* member : kMembers)
        if (!fields[member].isString())
            return cmReply("0002", "请求参数有误");
    // The kind the page sends must agree with the BIN row, so a credit card cannot be sent as a
    // savings card to skip the expiry and CVV2 checks.
    if (textOrNumber(fields, "certType") != "01" || textOrNumber(fields, "currency") != "CNY"
        || textOrNumber(fields, "cardType") != textOrNumber(bin, "card_type"))
        return cmReply("0002", "请求参数有误");
    const std::string name = textOrNumber(fields, "cardHolderName");
    const std::string idNo = textOrNumber(fields, "certNo");
    if (name.empty() || idNo.size() != 18)
        return cmReply("3002", "持卡人信息不完整");
    // A verified account signs only cards in its own name.
    std::string onFile = textOrNumber(caller.login, "id_no");
    // An identity number may end in the letter X. The one on file is raised to capitals, so a
    // filed "x" matches a sent "X"; the sent number is compared as it came.
    for (auto& c : onFile)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!onFile.empty() && (onFile != idNo || textOrNumber(caller.login, "name") != name))
        return cmReply("3002", "持卡人信息与账户实名信息不一致");
    // An identity missing from the table, one without a holder and one held by this account go on;
    // one held by another alias is refused.
    auto identity = store.queryRow("SELECT * FROM card_identities WHERE id_no = ?", { idNo });
    if (!identity.isNull() && !textOrNumber(identity, "holder_alias").empty()
        && textOrNumber(identity, "holder_alias") != caller.alias)
        return cmReply("3003", "该身份已实名认证其他账户");
    const std::string keys = textOrNumber(bin, "view_info");
    std::string mobile = textOrNumber(fields, "mobileNo");
    // If the BIN asks for the phone, the number sent must have eleven digits and begin with 1. If
    // not, the sent number is ignored and the code goes to the mobile bound to the account.
    if (cmHasKey(keys, "cellPhone")) {
        if (!isDigits(mobile, 11, 11) || mobile[0] != '1')
            return cmReply("3004", "请输入正确的银行预留手机号");
    } else {
        mobile = textOrNumber(caller.login, "bind_mobile");
    }
    // Expiry and CVV2 matter for credit cards alone, and each just when the BIN's list names it.
    // Year and month are two digits each, the CVV2 three.
    if (textOrNumber(bin, "card_type") == "2") {
        if (cmHasKey(keys, "expirationYear")
            && (!isDigits(textOrNumber(fields, "expYear"), 2, 2)
                || !isDigits(textOrNumber(fields, "expMonth"), 2, 2)))
            return cmReply("3005", "有效期错误");
        if (cmHasKey(keys, "CVV2") && !isDigits(textOrNumber(fields, "cvv"), 3, 3))
            return cmReply("3006", "CVV2错误");
    }
    const std::string quickAuthId = "QC" + cmHex(8);
    const std::string smsSession = cmHex(8);
    // The signing is written first, and the code is stored when that worked. The time saved here
    // starts the code's lifetime in cmSubmit, and used begins at its default of 0.
    if (!store.execute(
            "INSERT INTO card_signings(quick_auth_id, alias, card_no, bin, sms_session_id, mobile, name, "
            "id_no, created_at) VALUES(?,?,?,?,?,?,?,?,?)",
            { quickAuthId, caller.alias, textOrNumber(fields, "cardNo"), textOrNumber(bin, "bin"), smsSession,
                mobile, name, idNo, platform::Clock::current().now() })
        || !PaymentCashier::storeSmsCode(store, mobile, CardManagementRole::kSignScene, cmSixDigits()))
        return cmReply("9999", kServerBusy);
    // An eleven-digit number keeps its first three and last two digits around six stars. Another
    // length, such as an empty bound mobile, is passed on unchanged.
    const std::string hidden
        = mobile.size() == 11 ? mobile.substr(0, 3) + "******" + mobile.substr(9) : mobile;
    return cmReply("0000", "成功",
        Value::dictionary({ { "quickAuthId", quickAuthId }, { "smsSessionId", smsSession },
            { "bankNameAbbr", textOrNumber(bin, "bank_abbr") }, { "hiddenPhone", hidden },
            { "bankCheckFlag", Value(1LL) }, { "phoneCodeCheckFlag", Value(1LL) } }));
}

// Last step of signing. cmQuickPay has already found the signing by quick-pay id and alias, so it
// belongs to the caller. The session and the code are checked first; then the card, the identity
// and the account's real name are written in that order.
SandboxReply cmSubmit(
    SandboxStore& store, const BackendCaller& caller, const Value& fields, const Value& signing)
{
    static const char* const kMembers[] = { "smsSessionId", "phoneCode", "quickAuthId", "isRealAuth",
        "deviceId", "platFormCode", "DeviceSysVersion", "terminal" };
    // As in cmSendMessage, the members must be texts; of the three tested next, deviceId must not
    // be empty and the other two have fixed values.
    for (const char* member : kMembers)
        if (!fields[member].isString())
            return cmReply("0002", "请求参数有误");
    if (textOrNumber(fields, "platFormCode") != "00" || textOrNumber(fields, "terminal") != "12"
        || textOrNumber(fields, "deviceId").empty())
        return cmReply("0002", "请求参数有误");
    // A signing is good for one submission: a mark of 1 (submitted) or 2 (card removed) is
    // refused, as is the session id of a different signing.
    if (signing["used"].integerValue() != 0
        || textOrNumber(signing, "sms_session_id") != textOrNumber(fields, "smsSessionId"))
        return cmReply("3007", "签约信息已失效，请重新获取校验码");
    // The code is looked up by mobile, not by signing, so a newer code for the same mobile
    // replaces the older one. The age is counted from the signing's own created_at.
    const auto code = CardManagementRole::latestCode(store, textOrNumber(signing, "mobile"));
    const double age = platform::Clock::current().now() - signing["created_at"].doubleValue();
    if (!code || *code != textOrNumber(fields, "phoneCode") || age > CardManagementRole::kCodeLifetime)
        return cmReply("3008", "校验码错误或已过期");
    // Marked before the card is written, so a repeated submit ends at the used test above instead
    // of adding the card again.
    if (!store.execute("UPDATE card_signings SET used = 1 WHERE quick_auth_id = ?",
            { textOrNumber(signing, "quick_auth_id") }))
        return cmReply("9999", "系统繁忙");
    // Reads the BIN row by the key saved with the signing, so no prefix search is needed.
    auto bin = store.queryRow("SELECT * FROM card_bins WHERE bin = ?", { textOrNumber(signing, "bin") });
    const std::string cardNo = textOrNumber(signing, "card_no");
    const std::string tail = cardNo.size() >= 4 ? cardNo.substr(cardNo.size() - 4) : cardNo;
    const bool debit = textOrNumber(bin, "card_type") == "1";
    const std::string quickAuthId = textOrNumber(signing, "quick_auth_id");
    // The cashier expects "01" or "02" where the BIN table has "1" or "2"; bcrList turns them
    // back. The limits are fixed amounts in fen, 5000000 being 50000 yuan for one payment.
    if (store.hasTables("payment.cashier")
        && !store.execute("INSERT OR REPLACE INTO payment_cards(alias, quik_auth_id, bank_name, card_type, "
                          "type_name, tail, "
                          "single_limit_fen, day_limit_fen, needs_sms) VALUES(?,?,?,?,?,?,?,?,0)",
            { caller.alias, quickAuthId, textOrNumber(bin, "bank_name"), debit ? "01" : "02",
                debit ? "储蓄卡" : "信用卡", tail, Value(5000000LL), Value(20000000LL) }))
        return cmReply("9999", "系统繁忙");
    // A withdrawal card of the account opens quick pay in place; any other savings card is added as one.
    const bool opened = debit && store.hasTables(BalanceTransferRole::kTables)
        && store.execute("UPDATE withdraw_cards SET quick_auth_id = ?, support_quick_card = '1' "
                         "WHERE alias = ? AND card_no = ?",
            { quickAuthId, caller.alias, cardNo })
        && !store
                .query("SELECT card_id FROM withdraw_cards WHERE alias = ? AND card_no = ?",
                    { caller.alias, cardNo })
                .empty();
    // An UPDATE that matches no row is no error in SQL, so opened also relies on a query that the
    // row exists. It is false when the account does not hold this card for withdrawals yet.
    if (debit && !opened && store.hasTables(BalanceTransferRole::kTables)) {
        BalanceTransferRole::WithdrawCard card;
        // "WQ" and eight hex digits; cards bound through the bank-card pages start with "WB"
        // instead.
        card.cardId = "WQ" + cmHex(4);
        card.cardNo = cardNo;
        card.bankCode = textOrNumber(bin, "bank_code");
        card.bankName = textOrNumber(bin, "bank_name");
        // This link lets bcrList see that the withdrawal card and the cashier's card are the same
        // one and show it once.
        card.quickAuthId = quickAuthId;
        card.holderName = textOrNumber(signing, "name");
        if (!BalanceTransferRole::addWithdrawCard(store, caller.alias, card))
            return cmReply("9999", "系统繁忙");
    }
    // Claims the identity if nobody holds it yet, and counts the account just then. For one
    // already held, or not in the table, no row matches and the count stays the same.
    if (!store.execute("UPDATE card_identities SET holder_alias = ?, account_count = account_count + 1 "
                       "WHERE id_no = ? AND (holder_alias IS NULL OR holder_alias = '')",
            { caller.alias, textOrNumber(signing, "id_no") }))
        return cmReply("9999", "系统繁忙");
    // The holder becomes the account's real name, verified through the bank card.
    if (textOrNumber(caller.login, "id_no").empty()
        && !store.execute("UPDATE login_accounts SET name = ?, id_no = ? WHERE alias = ?",
            { textOrNumber(signing, "name"), textOrNumber(signing, "id_no"), caller.alias }))
        return cmReply("9999", "系统繁忙");
    // Flags "2" and "3" are left as they are; any other value is raised to "3".
    const std::string flag = textOrNumber(caller.login, "auth_flag");
    if (flag != "2" && flag != "3"
        && !store.execute("UPDATE login_accounts SET auth_flag = '3' WHERE alias = ?", { caller.alias }))
        return cmReply("9999", "系统繁忙");
    // Level "02" is kept, so signing a card cannot lower it; any other level is set to "01".
    if (store.hasTables(RealNameRole::kTables) && RealNameRole::level(store, caller.alias) != "02"
        && !RealNameRole::setLevel(store, caller.alias, "01"))
        return cmReply("9999", "系统繁忙");
    return cmReply("0000", "成功");
}

// Reports whether the account can take this identity. The order of the tests decides the answer:
// the account count first, then a foreign holder, then the name.
SandboxReply cmRealAuth(
    SandboxStore& store, const BackendCaller& caller, const Value& fields, const Value& identity)
{
    if (textOrNumber(fields, "accountNo") != caller.accountNo
        || textOrNumber(fields, "idType") != "131000000010")
        return SandboxReply::json(
            Value::dictionary({ { "errorCode", "0002" }, { "errorInfo", "请求参数有误" } }));
    const std::string holder = textOrNumber(identity, "holder_alias");
    // Three or more accounts end the check whoever holds the identity; threeAccountsIdentity is
    // the demo's example, with a count of 3 and no holder.
    if (identity["account_count"].integerValue() >= 3)
        return SandboxReply::json(
            Value::dictionary({ { "idNoAuthStatus", "1" }, { "relatedRealAuthAble", "0" } }));
    // Held by another account: relatedRealAuthAble is "1" and the reply names the holder's alias.
    // An identity held by the caller itself goes on to the name check.
    if (!holder.empty() && holder != caller.alias)
        return SandboxReply::json(Value::dictionary(
            { { "idNoAuthStatus", "1" }, { "relatedRealAuthAble", "1" }, { "mainAuthUserAlias", holder } }));
    if (textOrNumber(identity, "name") != textOrNumber(fields, "name"))
        return SandboxReply::json(
            Value::dictionary({ { "errorInfo", "身份信息校验不通过，请核对姓名和身份证号" } }));
    (void)store;
    return SandboxReply::json(Value::dictionary({ { "idNoAuthStatus", "0" } }));
}

// The refusal form of the transfer queries: "F" and a code, which the callers put in the encrypted
// envelope.
Value cmTransferReply(const std::string& error)
{
    return Value::dictionary({ { "is_success", "F" }, { "error", error } });
}

// "%XX" escapes decoded; a broken escape is kept as it is.
std::string cmPercentDecoded(const std::string& text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both hex digits must exist, hence i + 2 < size: "%41" becomes "A", while "50%" and "%4"
        // at the end stay as written. A percent sign before other characters is kept too.
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1]))
            && std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            // The two characters are known to be hex digits, so stoi cannot throw here. The loop's
            // own step then adds one to the two skipped below.
            plain.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            plain.push_back(text[i]);
        }
    }
    return plain;
}

// Creates a transfer to a bank card as two rows: an unpaid order for the cashier and the
// transfer's own details. The page gets both references, outOrderNo for later queries and
// orderInfo for the cashier.
SandboxReply cmCreateCardOrder(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const BackendCaller& caller)
{
    auto refuse
        = [&](const std::string& message) { return BackendCaller::failed(envelope, request, message); };
    const Value& fields = caller.fields;
    static const char* const kMembers[] = { "partner", "userNo", "name", "cardNo", "cardHoldName", "prdId",
        "channel", "payVersion", "transferAmount", "noticeNum", "noticeTxt" };
    // Asks just for presence; empty values pass here, and noticeNum for one is allowed to stay
    // empty.
    for (const char* member : kMembers)
        if (!fields.contains(member))
            return refuse("转账信息不完整");
    if (textOrNumber(fields, "partner") != "KV_IPHONE" || textOrNumber(fields, "channel") != "11"
        || textOrNumber(fields, "payVersion") != "2" || textOrNumber(fields, "userNo") != caller.accountNo)
        return refuse("账户信息不符");
    const std::string cardNo = textOrNumber(fields, "cardNo");
    auto bin = cmBinOf(store, cardNo);
    // The destination must be a savings card, and the product sent must be the one of its BIN,
    // since the fee below is read by that product.
    if (bin.isNull() || textOrNumber(bin, "card_type") != "1"
        || textOrNumber(bin, "prd_id") != textOrNumber(fields, "prdId"))
        return refuse("收款卡信息有误");
    const std::string amount = textOrNumber(fields, "transferAmount");
    const std::string notice = textOrNumber(fields, "noticeNum");
    // The digit test comes first because stoll throws on other text; twelve digits fit a long
    // long. The amount is in whole fen, so zero is refused. The notice number is optional but
    // needs eleven digits when given.
    if (!isDigits(amount, 1, 12) || std::stoll(amount) <= 0 || (!notice.empty() && !isDigits(notice, 11, 11)))
        return refuse("转账金额有误");
    const long long fen = std::stoll(amount);
    auto product = store.queryRow(
        "SELECT fee_fen FROM transfer_products WHERE prd_id = ?", { textOrNumber(fields, "prdId") });
    const long long fee = product["fee_fen"].integerValue();
    // One serial names both orders: the same sixteen hex digits follow "PC" in the cashier's id
    // and "TC" in the transfer's.
    const std::string serial = cmHex(8);
    PaymentCashier::Order order;
    order.payOrderId = "PC" + serial;
    order.merchantOrderId = "TC" + serial;
    order.orderText = "cardtrans:" + cmHex(16);
    order.alias = caller.alias;
    order.title = "转账到银行卡";
    // The payer bears the fee: 10000 fen with the demo product "P0105", whose fee is 200, makes an
    // order of 10200. The transfer's row keeps the two amounts apart.
    order.totalFen = fen + fee;
    // The cashier's order is written first, and the transfer's row follows when that worked. Its
    // eleven values are in the table's column order.
    if (!PaymentCashier::createOrder(store, order)
        || !store.execute("INSERT INTO card_transfer_orders VALUES(?,?,?,?,?,?,?,?,?,?,?)",
            { order.merchantOrderId, order.payOrderId, caller.alias, cardNo,
                textOrNumber(fields, "cardHoldName"), textOrNumber(fields, "prdId"), Value(fen), Value(fee),
                notice, cmPercentDecoded(textOrNumber(fields, "noticeTxt")),
                platform::Clock::current().now() }))
        return refuse("系统繁忙");
    return envelope.encryptedReply(request,
        Value::dictionary({ { "is_success", "T" },
            { "response",
                Value::dictionary(
                    { { "outOrderNo", order.merchantOrderId }, { "orderInfo", order.orderText } }) } }));
}

// Whether the trade order the caller asks about is a card transfer's.
bool cmOwnsTradeOrder(SandboxStore& store, const BackendCaller& caller)
{
    // The alias is part of the search, so another member's transfer counts as "not owned" and
    // cmTransfer passes the question on.
    return !store
                .queryRow(
                    "SELECT out_order_no FROM card_transfer_orders WHERE out_order_no = ? AND alias = ?",
                    { textOrNumber(caller.fields, "out_order_no"), caller.alias })
                .isNull();
}

SandboxReply cmQueryTradeOrder(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const BackendCaller& caller)
{
    const Value& fields = caller.fields;
    // Searched with the alias again, so the answer stays within the caller's own orders without
    // relying on the check in cmTransfer.
    auto row = store.queryRow("SELECT * FROM card_transfer_orders WHERE out_order_no = ? AND alias = ?",
        { textOrNumber(fields, "out_order_no"), caller.alias });
    if (textOrNumber(fields, "partner") != "QAV" || row.isNull())
        return BackendCaller::failed(envelope, request, "订单不存在");
    // The payment's state is read from the cashier's row each time; the transfer's own row keeps
    // no copy of it.
    auto paid = store.queryRow(
        "SELECT * FROM payment_orders WHERE pay_order_id = ?", { textOrNumber(row, "pay_order_id") });
    // Until the order is paid both amounts are zero and the channel is empty.
    const bool done = textOrNumber(paid, "status") == "paid";
    const long long fen = done ? paid["paid_fen"].integerValue() : 0;
    const bool balance = textOrNumber(paid, "pay_type_code") == "BALANCE";
    // Two decimals in each case, unlike bcrYuan: 10200 gives "102.00", 5 gives "0.05" and 0 gives
    // "0.00".
    auto yuan = [](long long value) {
        return std::to_string(value / 100) + "." + (value % 100 < 10 ? "0" : "")
            + std::to_string(value % 100);
    };
    // The paid sum goes into one of two fields: pay_amount if the balance paid, pay_channel_amount
    // if another channel did. The other field shows "0.00".
    return envelope.encryptedReply(request,
        Value::dictionary({ { "is_success", "T" },
            { "response",
                Value::dictionary({ { "pay_amount", yuan(balance ? fen : 0) },
                    { "pay_channel", done ? textOrNumber(paid, "pay_type_code") : std::string() },
                    { "pay_channel_amount", yuan(balance ? 0 : fen) } }) } }));
}

// The card transfer's queries on "transferService/transfer.do"; nothing for another service.
// The banks a card transfer can go to: those of a savings-card BIN with a configured transfer product,
// one entry per bank, in letter groups of the reply's nested form.
Value cmTransferBanks(SandboxStore& store)
{
    Value groups = Value::array();
    std::string letter;
    Value banks = Value::array();
    std::set<std::string> seen;
    // Ends the group of the current letter and starts an empty one. With no banks collected it
    // does nothing, so the first row's change of letter adds no empty group.
    auto close = [&] {
        if (banks.size() == 0)
            return;
        groups.append(Value::dictionary({ { "bank",
            Value::dictionary({ { "firstLetter", letter },
                { "letterBanks", Value::array({ Value::dictionary({ { "letterBank", banks } }) }) } }) } }));
        banks = Value::array();
    };
    // The join drops BINs whose product has no row in transfer_products: the demo's "P0102" has
    // none, so that bank is not offered. The order by letter is required, as a group is closed as
    // soon as the letter changes.
    for (const auto& row :
        store.query("SELECT b.* FROM card_bins b JOIN transfer_products p ON p.prd_id = b.prd_id "
                    "WHERE b.card_type = '1' ORDER BY b.first_letter, b.bank_code, b.bin")) {
        // Further BINs of a bank already listed are skipped, so the entry shows the product of the
        // bank's first row.
        if (!seen.insert(textOrNumber(row, "bank_code")).second)
            continue;
        const std::string rowLetter
            = textOrNumber(row, "first_letter").empty() ? "#" : textOrNumber(row, "first_letter");
        // The old group must be closed before letter changes, because close reads letter by
        // reference and would file the banks under the new one.
        if (rowLetter != letter)
            close();
        letter = rowLetter;
        banks.append(Value::dictionary(
            { { "bankName", textOrNumber(row, "bank_name") }, { "bankCode", textOrNumber(row, "bank_code") },
                { "prdId", textOrNumber(row, "prd_id") }, { "iconUrl", textOrNumber(row, "icon_url") } }));
    }
    // The last group has no following row to close it; with no rows at all this adds nothing.
    close();
    return Value::dictionary({ { "is_success", "T" }, { "response", groups } });
}

// Sends each transfer service to its answer. An empty result means the service is not one of the
// six known here.
std::optional<SandboxReply> cmTransferQuery(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const BackendCaller& caller)
{
    const Value& fields = caller.fields;
    const std::string service = request.field("service");
    // These two services leave before the shared partner test below, because each checks its own
    // partner value.
    if (service == "query_trade_order")
        return cmQueryTradeOrder(store, envelope, request, caller);
    if (service == "transfer_sdk_create_order")
        return cmCreateCardOrder(store, envelope, request, caller);
    if (service != "transfer_cardbin_query" && service != "transfer_config_query"
        && service != "transfer_fee_query" && service != "transfer_bank_query")
        return std::nullopt;
    if (textOrNumber(fields, "partner") != "KV_IPHONE")
        return envelope.encryptedReply(request, cmTransferReply("0001"));
    // Answered before the product look-up, as a request for the bank list names no product.
    if (service == "transfer_bank_query")
        return envelope.encryptedReply(request, cmTransferBanks(store));
    // An unknown BIN and a card that is no savings card get different codes, "0003" and "0004".
    if (service == "transfer_cardbin_query") {
        auto bin = cmBinOf(store, textOrNumber(fields, "cardNo"));
        if (bin.isNull())
            return envelope.encryptedReply(request, cmTransferReply("0003"));
        if (textOrNumber(bin, "card_type") != "1")
            return envelope.encryptedReply(request, cmTransferReply("0004"));
        return envelope.encryptedReply(request,
            Value::dictionary({ { "is_success", "T" },
                { "response",
                    Value::dictionary({ { "cardType", "T" }, { "bankName", textOrNumber(bin, "bank_name") },
                        { "bankCode", textOrNumber(bin, "bank_code") },
                        { "prdId", textOrNumber(bin, "prd_id") },
                        { "iconUrl", textOrNumber(bin, "icon_url") } }) } }));
    }
    // The two services left, settings and fee, both describe one product, so an unknown product
    // ends them with "0005".
    auto product = store.queryRow(
        "SELECT * FROM transfer_products WHERE prd_id = ?", { textOrNumber(fields, "prdId") });
    if (product.isNull())
        return envelope.encryptedReply(request, cmTransferReply("0005"));
    if (service == "transfer_config_query")
        return envelope.encryptedReply(request,
            Value::dictionary({ { "is_success", "T" },
                { "response",
                    Value::dictionary({ { "noticeTime", textOrNumber(product, "notice_time") },
                        { "everyAmountNotice", textOrNumber(product, "every_amount_notice") },
                        { "everyAmountLimit", textOrNumber(product, "every_amount_limit") } }) } }));
    // The fee service also checks the partner outside the caller's fields, and the amount's form:
    // one to twelve digits.
    if (request.field("partner") != "KV_IPHONE" || !isDigits(textOrNumber(fields, "transferAmount"), 1, 12))
        return envelope.encryptedReply(request, cmTransferReply("0002"));
    // The fee is the product's fixed fen amount, written as a text; the transfer amount does not
    // change it.
    return envelope.encryptedReply(request,
        Value::dictionary({ { "is_success", "T" },
            { "response",
                Value::dictionary(
                    { { "transferFee", std::to_string(product["fee_fen"].integerValue()) } }) } }));
}

// The quick-pay path's card signing services. Cards of banks not in the card-BIN table, and signings not
// made here, are answered as the real-name role answers them.
SandboxReply cmQuickPay(SandboxServer& server, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto& store = server.store();
    const std::string service = request.field("service");
    // Hands the unchanged request to the real-name role, which answers the same path for cards and
    // signings that are unknown here.
    auto passOn = [&]() { return RealNameRole::answerQuickPay(store, envelope, request); };
    // Without a usable session the request is passed on too, unlike the other entry points here
    // that answer with a session timeout themselves.
    auto caller = BackendCaller::withFields(store, envelope, request);
    if (!caller)
        return passOn();
    const Value& fields = caller->fields;
    // Handled before the BIN look-up because the bank list carries no card number; the lookup
    // would find nothing and pass the request on.
    if (service == "querySignableRcsInfoList")
        return cmSignableBanks(store, fields);
    if (service == "quickpaySignSubmit") {
        // A submission is recognised by its quick-pay id. Searching with the alias as well keeps
        // one member from submitting another's signing.
        auto signing = store.queryRow("SELECT * FROM card_signings WHERE quick_auth_id = ? AND alias = ?",
            { textOrNumber(fields, "quickAuthId"), caller->alias });
        return signing.isNull() ? passOn() : cmSubmit(store, *caller, fields, signing);
    }
    auto bin = cmBinOf(store, textOrNumber(fields, "cardNo"));
    if (bin.isNull())
        return passOn();
    // install registers four services for this function and two are done above, so whatever is not
    // the BIN check is the request for a code. A fifth service would need its own branch before
    // this line.
    return service == "quickpayCheckCardBin" ? cmCheckCardBin(store, *caller, fields, bin)
                                             : cmSendMessage(store, *caller, fields, bin);
}

SandboxReply cmContract(SandboxServer& server, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto caller = BackendCaller::withFields(server.store(), envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    // The contract path is handled as a whole, not service by service, so an unknown service has
    // to be turned away here.
    if (request.field("service") != "quickpay_bankCard_query")
        return SandboxReply::json(Value::dictionary({ { "desc", "服务不存在" } }));
    return cmContracts(server.store(), *caller, caller->fields);
}

// The transfer path's card transfer order services. A trade order that is no card transfer is answered
// as the credit-card repayment answers it.
SandboxReply cmTransfer(SandboxServer& server, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto caller = BackendCaller::withFields(server.store(), envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    // query_trade_order is shared with the credit-card repayment: an order that is not a card
    // transfer of this caller is answered there.
    if (request.field("service") == "query_trade_order" && !cmOwnsTradeOrder(server.store(), *caller))
        return CreditRepaymentRole::answerTradeOrder(server, envelope, request);
    // The result can be dereferenced because install registers just the services cmTransferQuery
    // answers. A service added in one place must be added in the other, or this would read an
    // empty optional.
    return *cmTransferQuery(server.store(), envelope, request, *caller);
}

// Identities not in the card tables are answered as the real-name role answers them.
SandboxReply cmRealAuthOf(
    SandboxServer& server, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto& store = server.store();
    auto caller = BackendCaller::withFields(store, envelope, request);
    // Stays null without a session, so such a request leaves through the real-name role and the
    // dereference of caller at the end is reached with a caller alone.
    Value identity;
    if (caller)
        identity = store.queryRow(
            "SELECT * FROM card_identities WHERE id_no = ?", { textOrNumber(caller->fields, "idNo") });
    if (identity.isNull())
        return RealNameRole::answerRealAuth(store, envelope, request);
    return cmRealAuth(store, *caller, caller->fields, identity);
}

} // namespace

// A product with the same id is replaced. The fee is stored as a number in fen, the notice and
// limit fields as the texts given.
bool CardManagementRole::addTransferProduct(SandboxStore& store, const TransferProduct& product)
{
    return store.execute("INSERT OR REPLACE INTO transfer_products VALUES(?,?,?,?,?)",
        { product.prdId, product.noticeTime, product.everyAmountNotice, product.everyAmountLimit,
            Value(product.feeFen) });
}

void CardManagementRole::defineTables(SandboxStore& store)
{
    store.defineTables(kTables, kCardManagementTables);
}

void CardManagementRole::install(SandboxServer& server, BackendEnvelope& envelope)
{
    // Signing and card transfers both write to the cashier's tables, so these are defined first
    // when no other role has done it.
    if (!server.store().hasTables("payment.cashier"))
        PaymentCashier::defineTables(server.store());
    defineTables(server.store());
    // The handlers hold these pointers for as long as the server calls them, so both objects must
    // live at least that long.
    SandboxServer* s = &server;
    BackendEnvelope* e = &envelope;
    const auto B = HostRole::BackEnd;
    using Operation = SandboxReply (*)(SandboxServer&, const BackendEnvelope&, const SandboxRequest&);
    // Gives the operations one handler form. They take the whole server, not just the store,
    // because answerTradeOrder needs it.
    const auto card = [s, e](Operation operation) {
        return [s, e, operation](const SandboxRequest& request) { return operation(*s, *e, request); };
    };
    // The quick-pay path is shared: these are the card signing's services there.
    for (const char* service :
        { "quickpayCheckCardBin", "querySignableRcsInfoList", "quickpaySignSendMsg", "quickpaySignSubmit" })
        server.handleService(B, "GET", kQuickPayPath, service, card(cmQuickPay));
    // Takes over the whole path, while the services around it are registered one by one on paths
    // shared with other roles.
    server.handle(B, "GET", kContractPath, card(cmContract));
    // The transfer path is shared: these are the card transfer's order services there.
    for (const char* service : { "query_trade_order", "transfer_sdk_create_order", "transfer_cardbin_query",
             "transfer_config_query", "transfer_fee_query", "transfer_bank_query" })
        server.handleService(B, "GET", kTransferPath, service, card(cmTransfer));
    server.handleService(B, "GET", kRealAuthPath, "realAuth", card(cmRealAuthOf));
}

// The thirteen values follow the column order of card_bins. A BIN that is already present is
// replaced as a whole, so fields left empty overwrite the earlier ones.
bool CardManagementRole::addCardBin(SandboxStore& store, const CardBin& bin)
{
    return store.execute("INSERT OR REPLACE INTO card_bins VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)",
        { bin.bin, bin.bankName, bin.bankCode, bin.bankAbbr, bin.prdId, bin.iconUrl, bin.cardType,
            bin.viewInfo, bin.dealURL, Value(bin.activity), bin.firstLetter, bin.transactionLimit,
            bin.dayLimit });
}

// Replaces the row of the same identity number, including its holder and account count.
bool CardManagementRole::addIdentity(SandboxStore& store, const Identity& identity)
{
    return store.execute("INSERT OR REPLACE INTO card_identities VALUES(?,?,?,?)",
        { identity.idNo, identity.name, identity.holderAlias, Value(identity.accountCount) });
}

// Kept as a thin pass to the fund role, which owns the state; nothing about funds is stored in
// this role's tables.
bool CardManagementRole::setFundOpen(SandboxStore& store, const std::string& alias, bool open)
{
    return FundRole::setAnyOpen(store, alias, open);
}

bool CardManagementRole::isFundOpen(SandboxStore& store, const std::string& alias)
{
    return FundRole::isAnyOpen(store, alias);
}

// Limited to the signing scene, the one cmSendMessage stores its code under, so a code sent to the
// same mobile for another scene is not accepted in cmSubmit.
std::optional<std::string> CardManagementRole::latestCode(SandboxStore& store, const std::string& mobile)
{
    return PaymentCashier::latestSmsCode(store, mobile, kSignScene);
}

// Opens the prefix search to other roles: BankCardRole uses it to check a card before binding it
// for withdrawals.
Value CardManagementRole::cardBinOf(SandboxStore& store, const std::string& cardNo)
{
    return cmBinOf(store, cardNo);
}

// The cashier's raw rows, with its own column names and "01"/"02" kinds. BankCardRole::cardList
// gives the merged list that also has the withdrawal cards.
std::vector<Value> CardManagementRole::boundCards(SandboxStore& store, const std::string& alias)
{
    if (!store.hasTables("payment.cashier"))
        return {};
    return store.query("SELECT * FROM payment_cards WHERE alias = ? ORDER BY rowid", { alias });
}

bool CardManagementRole::seedDemo(SandboxStore& store)
{
    // Any BIN in the table counts as seeded, so adding one before this call keeps the demo rows
    // out.
    if (!store.query("SELECT bin FROM card_bins LIMIT 1").empty())
        return true;
    CardBin boc;
    boc.bin = "601382";
    boc.bankName = "中国银行";
    boc.bankCode = "BOC";
    boc.bankAbbr = "BOC";
    boc.prdId = "P0104";
    // With no inputs listed, signing a card of this BIN asks for no phone and sends the code to
    // the account's bound mobile.
    boc.viewInfo = "";
    boc.firstLetter = "Z";
    boc.transactionLimit = "10000";
    CardBin icbc;
    icbc.bin = "622230";
    icbc.bankName = "中国工商银行";
    icbc.bankCode = "ICBC";
    icbc.bankAbbr = "ICBC";
    icbc.prdId = "P0102";
    icbc.firstLetter = "G";
    icbc.transactionLimit = "5000";
    icbc.dayLimit = "20000";
    // The BIN of the withdrawal card the demo user holds without quick pay.
    CardBin icbcWithdraw = icbc;
    icbcWithdraw.bin = "622202";
    // The chain stops at the first failed write and reports false. Products are added for "P0105"
    // and "P0104" alone, so of the demo's savings BINs just those two can be reached by the bank
    // list and the fee query.
    return addCardBin(store, demoDebitBin()) && addCardBin(store, demoCreditBin()) && addCardBin(store, boc)
        && addCardBin(store, icbc) && addCardBin(store, icbcWithdraw)
        && addTransferProduct(store, { "P0105", "预计2小时内到账", "单笔限额5万元", "5000000", 200 })
        && addTransferProduct(store, { "P0104", "预计次日到账", "单笔限额2万元", "2000000", 0 })
        && addIdentity(store, freeIdentity()) && addIdentity(store, threeAccountsIdentity())
        && addIdentity(store, heldIdentity());
}

CardManagementRole::CardBin CardManagementRole::demoDebitBin()
{
    CardBin bin;
    bin.bin = "621700";
    bin.bankName = "中国建设银行";
    bin.bankCode = "CCB";
    bin.bankAbbr = "CCB";
    bin.prdId = "P0105";
    // Makes the phone number the one extra input that cmSendMessage requires for this card.
    bin.viewInfo = "cellPhone";
    bin.dealURL = "https://127.0.0.1/bank/CCB/quickpay.htm";
    bin.firstLetter = "J";
    bin.transactionLimit = "50000";
    bin.dayLimit = "50000";
    return bin;
}

CardManagementRole::CardBin CardManagementRole::demoCreditBin()
{
    CardBin bin;
    bin.bin = "622588";
    bin.bankName = "招商银行";
    bin.bankCode = "CMB";
    bin.bankAbbr = "CMB";
    bin.prdId = "P0308";
    // The credit kind, which turns on the expiry and CVV2 checks in cmSendMessage and keeps the
    // card out of withdrawals and card transfers.
    bin.cardType = "2";
    // These spellings are compared exactly by cmHasKey; "expirationYear" stands for the year and
    // the month together.
    bin.viewInfo = "expirationYear,CVV2,cellPhone";
    bin.firstLetter = "Z";
    bin.transactionLimit = "20000";
    bin.dayLimit = "100000";
    return bin;
}

// Starts with the prefix of demoDebitBin; the two must be changed together, or the number no
// longer finds that row.
std::string CardManagementRole::demoDebitCardNo()
{
    return "6217001234567890123";
}

// Starts with the prefix of demoCreditBin, and is the same number BankCardRole::seedDemo stores
// for its credit card.
std::string CardManagementRole::demoCreditCardNo()
{
    return "6225881234567890";
}

// No holder and a count of zero: with the right name, cmRealAuth answers that it is free, and the
// first signing claims it for the account.
CardManagementRole::Identity CardManagementRole::freeIdentity()
{
    return { "11010519900101103X", "李小红", "", 0 };
}

// The count of three alone blocks it in cmRealAuth; the holder is empty, so cmSendMessage does not
// refuse it on that ground.
CardManagementRole::Identity CardManagementRole::threeAccountsIdentity()
{
    return { "320102198001011238", "赵三户", "", 3 };
}

// Already held by one account: any other alias gets the holder named by cmRealAuth and "3003" from
// cmSendMessage.
CardManagementRole::Identity CardManagementRole::heldIdentity()
{
    return { "440101198501011235", "钱有主", "13900001111", 1 };
}

} // namespace sandbox

namespace sandbox {

// The member's transfers, oldest first. These rows hold the order details; whether an order was
// paid has to be read from the cashier's row with the same pay_order_id.
std::vector<Value> CardManagementRole::cardTransferOrders(SandboxStore& store, const std::string& alias)
{
    return store.query("SELECT * FROM card_transfer_orders WHERE alias = ? ORDER BY created_at", { alias });
}

} // namespace sandbox
