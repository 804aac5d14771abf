/*
 * Serves the my-bank-cards pages from the sandbox store: a member's cards are listed, removed, or
 * bound for withdrawals, and the pay password is checked. Most operations run through bcrSignedIn,
 * which resolves the session and the request's fields before handing over a BackendCaller. A card
 * can sit in withdraw_cards, payment_cards and bank_card_faces at once; the quick-pay id ties the
 * rows together, spelled quick_auth_id in the first and quik_auth_id in the second. Removing a
 * paying card takes two requests: bcrPayPassword stores a grant, then bcrCancelBind spends it. The
 * withdrawal and cashier tables may be absent, so hasTables is asked before they are read here.
 */
#include "Sandbox/Backend/CardManagement/BankCardRole.h"

#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Net/URL.h"
#include "Sandbox/Backend/BackendCaller.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/CardManagement/CardManagementRole.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/Backend/PayPassword/PayPasswordRole.h"
#include "Sandbox/Backend/Transfer/BalanceTransferRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/SandboxNumbers.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <cctype>
#include <set>
#include <utility>

using platform::textOrNumber;
using platform::Value;

namespace sandbox {

namespace {

// The key is card_key alone, without the alias, so a card key has at most one face in the store.
// setFace inserts by position, so a change to the column order here must be made there too.
constexpr const char* kBankCardTables = R"SQL(
CREATE TABLE IF NOT EXISTS bank_card_faces(card_key TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL,
  color TEXT, product_id TEXT, remind_id TEXT, holder_name TEXT);
)SQL";

// Fen as the yuan text the bank limits are shown in ("50000"); empty for none.
std::string bcrYuan(const Value& fen)
{
    // A withdrawal card without a cashier row brings a null limit here; it ends as an empty text,
    // as does a limit of zero or less.
    if (!fen.isNumber() || fen.integerValue() <= 0)
        return {};
    const long long value = fen.integerValue();
    // Whole yuan carry no decimals: 5000000 gives "50000". Otherwise two digits follow, padded
    // with a zero: 1205 gives "12.05" and 1250 gives "12.50".
    std::string text = std::to_string(value / 100);
    if (value % 100 != 0)
        text += "." + std::string(value % 100 < 10 ? "0" : "") + std::to_string(value % 100);
    return text;
}

// Keeps the first six and the last four digits and stars the rest, so the length stays readable:
// sixteen digits become six digits, six stars, four digits.
std::string bcrMasked(const std::string& cardNo)
{
    // Below ten characters the unsigned size() - 10 would wrap to a huge star count. A bare
    // four-digit tail therefore comes back as it is; exactly ten characters get no stars.
    if (cardNo.size() < 10)
        return cardNo;
    return cardNo.substr(0, 6) + std::string(cardNo.size() - 10, '*') + cardNo.substr(cardNo.size() - 4);
}

// "k=v" pairs split at "&" then at the first "="; values percent-decoded.
Value bcrPairs(const std::string& text)
{
    Value fields = Value::dictionary();
    std::size_t start = 0;
    // With "a=1&b=2" (seven characters) the first piece ends at 3 and the next starts at 4; its
    // end is 7, start becomes 8 and the loop stops. An empty text makes one pass with an empty
    // piece, which adds nothing.
    while (start <= text.size()) {
        const auto end = std::min(text.find('&', start), text.size());
        const std::string pair = text.substr(start, end - start);
        // A piece without "=" is dropped, while "k=" gives an empty value. Decoding comes after
        // both splits, so an escaped "&" or "=" inside a password cannot end its pair early.
        const auto equals = pair.find('=');
        if (equals != std::string::npos)
            fields.set(pair.substr(0, equals), platform::net::URL::percentDecode(pair.substr(equals + 1)));
        start = end + 1;
    }
    return fields;
}

// The key is either a quick-pay id or a withdrawal card id. Null means "no face", whether the key
// is empty, the table is absent or no row matches, and bcrRecord then falls back to plain values.
Value bcrFace(SandboxStore& store, const std::string& key)
{
    // Without the faces' table (a back end without the card pages) every card has the plain face.
    if (key.empty() || !store.hasTables(BankCardRole::kTables))
        return Value();
    return store.queryRow("SELECT * FROM bank_card_faces WHERE card_key = ?", { key });
}

// Builds one entry of the card list for both kinds of card. cardId is empty for a card that is
// bound for quick pay alone, and quickAuthId is empty for a withdrawal-only one; bound is the
// card's payment_cards row, or null when it has none.
Value bcrRecord(SandboxStore& store, const BackendCaller& caller, const std::string& cardId,
    const std::string& quickAuthId, const std::string& cardNo, const std::string& cardType,
    const std::string& bankName, const Value& bound)
{
    // The face filed under the quick-pay id wins; the one under the card id is the fallback, so a
    // withdrawal card keeps its colour after quick pay is opened on it, unless the new id gets a
    // face of its own.
    Value face = bcrFace(store, quickAuthId);
    if (face.isNull())
        face = bcrFace(store, cardId);
    // A face may carry a different holder name, as the demo's third extra card does. Without one
    // the card shows the account's name.
    std::string holder = textOrNumber(face, "holder_name");
    if (holder.empty())
        holder = textOrNumber(caller.login, "name");
    // The number goes out twice, masked for display and in full as cardFullNo. cmContracts depends
    // on the full one, because a starred number cannot be matched to a BIN.
    return Value::dictionary({ { "cardId", cardId }, { "quickAuthId", quickAuthId },
        { "cardNo", bcrMasked(cardNo) }, { "cardFullNo", cardNo }, { "cardType", cardType },
        { "bankName", bankName }, { "iconUrl", "" }, { "color", textOrNumber(face, "color") },
        { "cardHolderName", holder }, { "userName", holder },
        { "transactionLimit", bcrYuan(bound["single_limit_fen"]) },
        { "dayLimit", bcrYuan(bound["day_limit_fen"]) }, { "productId", textOrNumber(face, "product_id") },
        { "remindId", textOrNumber(face, "remind_id") } });
}

// Lists in two passes, withdrawal cards first and then the cashier's cards. A card held in both
// tables must show once, as its withdrawal entry, since that one has the card id the removal asks
// for.
std::vector<Value> bcrList(SandboxStore& store, const BackendCaller& caller)
{
    std::vector<Value> list;
    // Quick-pay ids already shown by the first pass; the second pass skips them.
    std::set<std::string> withdrawAuthIds;
    const bool withdrawals = store.hasTables(BalanceTransferRole::kTables);
    const bool cashier = store.hasTables("payment.cashier");
    if (withdrawals)
        for (const auto& row : store.query(
                 "SELECT * FROM withdraw_cards WHERE alias = ? ORDER BY sort, card_id", { caller.alias })) {
            const std::string authId = textOrNumber(row, "quick_auth_id");
            Value bound;
            // The cashier row supplies the two limits. Without quick pay or without the cashier's
            // tables, bound stays null and the limits come out empty.
            if (!authId.empty() && cashier) {
                withdrawAuthIds.insert(authId);
                bound = store.queryRow("SELECT * FROM payment_cards WHERE alias = ? AND quik_auth_id = ?",
                    { caller.alias, authId });
            }
            // A row with no card type counts as "1", the savings kind.
            const std::string type
                = textOrNumber(row, "card_type").empty() ? "1" : textOrNumber(row, "card_type");
            list.push_back(bcrRecord(store, caller, textOrNumber(row, "card_id"), authId,
                textOrNumber(row, "card_no"), type, textOrNumber(row, "bank_name"), bound));
        }
    // Rowid order lists the cashier's cards in the order of their rowids, which keeps the list
    // stable from one request to the next.
    if (cashier)
        for (const auto& row :
            store.query("SELECT * FROM payment_cards WHERE alias = ? ORDER BY rowid", { caller.alias })) {
            const std::string authId = textOrNumber(row, "quik_auth_id");
            if (withdrawAuthIds.count(authId) != 0)
                continue;
            // The cashier's row holds just the tail; the longer number is asked of the
            // pay-password role by the quick-pay id, with the tail handed along.
            const std::string cardNo = PayPasswordRole::cardNumber(store, authId, textOrNumber(row, "tail"));
            // The cashier writes card kinds as "01" and "02", the list as "1" and "2"; whatever is
            // not "02" becomes "1". The empty card id means this entry can be removed through its
            // quickAuthId alone.
            list.push_back(bcrRecord(store, caller, "", authId, cardNo,
                textOrNumber(row, "card_type") == "02" ? "2" : "1", textOrNumber(row, "bank_name"), row));
        }
    return list;
}

SandboxReply bcrCardList(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request,
    const BackendCaller& caller)
{
    // Starting from an array makes an account without cards answer with an empty bankCardInfoList
    // instead of a missing one.
    Value cards = Value::array();
    for (auto& card : bcrList(store, caller))
        cards.append(std::move(card));
    Value extra = Value::dictionary({ { "bankCardInfoList", cards } });
    extra.set("baoxianText", BankCardRole::kInsuranceText);
    extra.set("baoxianUrl", BankCardRole::kInsuranceURL);
    return BackendCaller::coded(envelope, request, "0000", "成功", extra);
}

// Removes one card of the caller's: a withdrawal card by its id (and its quick pay with it), or a bound
// quick-pay card by its contract. Both given must name the same card. A card that pays (one with a
// quick-pay contract) goes only after the member's own right answer to a pay-password check, which the
// removal spends in its transaction; a withdrawal-only card, which the page removes after a confirmation
// alone, needs none.
SandboxReply bcrCancelBind(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const BackendCaller& caller)
{
    const std::string cardId = textOrNumber(caller.fields, "cardId");
    const std::string authId = textOrNumber(caller.fields, "quickAuthId");
    // "(null)" is the text a nil object prints as in an Objective-C format string, so it counts as
    // a missing id. At least one real id is needed to name a card.
    if ((cardId.empty() && authId.empty()) || cardId == "(null)" || authId == "(null)")
        return BackendCaller::coded(envelope, request, "0002", "请求参数有误");
    // The transaction body can report no more than true or false. These two flags carry the reason
    // for a false out of it, so that the reply can tell a missing card, a missing password check
    // and a store failure apart.
    bool found = false;
    bool unchecked = false;
    const bool done = store.transaction([&](SandboxStore& s) -> bool {
        // Starts as the id the request gave; for a withdrawal card it is replaced below by the id
        // in the card's own row. A request with the card id alone thus still takes the card's
        // quick pay along.
        std::string contract = authId;
        if (!cardId.empty()) {
            if (!s.hasTables(BalanceTransferRole::kTables))
                return false;
            const Value card = s.queryRow(
                "SELECT * FROM withdraw_cards WHERE alias = ? AND card_id = ?", { caller.alias, cardId });
            // When the request gives both ids they must belong to the same row; a mismatch is
            // answered like an unknown card.
            if (card.isNull() || (!authId.empty() && textOrNumber(card, "quick_auth_id") != authId))
                return false;
            contract = textOrNumber(card, "quick_auth_id");
            if (!s.execute(
                    "DELETE FROM withdraw_cards WHERE alias = ? AND card_id = ?", { caller.alias, cardId }))
                return false;
        } else {
            // Without a card id the contract must be one of the caller's own in the cashier's
            // table, or nothing is touched.
            if (!s.hasTables("payment.cashier")
                || s.queryRow("SELECT quik_auth_id FROM payment_cards WHERE alias = ? AND quik_auth_id = ?",
                        { caller.alias, authId })
                       .isNull())
                return false;
            // A withdrawal card with this quick pay is removed through its own id only.
            if (s.hasTables(BalanceTransferRole::kTables)
                && !s.queryRow("SELECT card_id FROM withdraw_cards WHERE alias = ? AND quick_auth_id = ?",
                         { caller.alias, authId })
                        .isNull())
                return false;
        }
        // From here on the card is known to exist, so a later failure is answered with "9999"
        // instead of "0010".
        found = true;
        // An empty contract marks a withdrawal-only card, which skips the password grant and the
        // two contract tables.
        if (!contract.empty()) {
            // A store without the pay-password tables counts as having no grant. The
            // withdraw_cards row may already be deleted at this point, so this step has to stay
            // inside the transaction and end it with false.
            if (!s.hasTables(PayPasswordRole::kTables)
                || !PayPasswordRole::spendCheckGrant(s, caller.alias)) {
                unchecked = true;
                return false;
            }
            if (s.hasTables("payment.cashier")
                && !s.execute("DELETE FROM payment_cards WHERE alias = ? AND quik_auth_id = ?",
                    { caller.alias, contract }))
                return false;
            // The signing is kept and marked 2 instead of being deleted. cmSubmit accepts a
            // signing whose mark is 0, so the removed contract cannot be submitted again.
            if (s.hasTables(CardManagementRole::kTables)
                && !s.execute("UPDATE card_signings SET used = 2 WHERE alias = ? AND quick_auth_id = ?",
                    { caller.alias, contract }))
                return false;
        }
        // A face may be filed under either id, so both are tried. One of them can be empty, for a
        // card that has just the other.
        return s.execute("DELETE FROM bank_card_faces WHERE alias = ? AND card_key IN (?, ?)",
            { caller.alias, cardId, contract });
    });
    // Tested before done, which is false in this case too; the other way round the page would be
    // told "9999" and never asked for the password.
    if (unchecked)
        return BackendCaller::coded(envelope, request, BankCardRole::kPasswordNeededCode, "请先验证支付密码");
    if (!done)
        return found ? BackendCaller::coded(envelope, request, "9999", "系统繁忙")
                     : BackendCaller::coded(envelope, request, "0010", "银行卡不存在或已解绑");
    return BackendCaller::coded(envelope, request, "0000", "成功");
}

// Checks the complex pay password sent sealed in the "data" field. A right answer leaves a grant
// in the store, which bcrCancelBind looks for when it removes a paying card.
SandboxReply bcrPayPassword(SandboxServer& server, const BackendEnvelope& envelope,
    const SandboxRequest& request, PayPasswordRole& passwords)
{
    auto caller = BackendCaller::signedIn(server.store(), envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    // Refusals travel in the encrypted envelope, with success as the text "false"; the withdrawal
    // replies below use a boolean instead.
    auto refuse = [&](const std::string& message, const std::string& code) {
        return envelope.encryptedReply(request,
            Value::dictionary({ { "success", "false" }, { "message", message }, { "errorCode", code } }));
    };
    if (request.field("service") != "pay_password_validate")
        return refuse("服务不存在", "error.service");
    // "%" is no Base64 character, so finding one shows that the text is still percent-escaped. A
    // text without it is decrypted as it came.
    std::string sealed = request.field("data");
    if (sealed.find('%') != std::string::npos)
        sealed = platform::net::URL::percentDecode(sealed);
    const auto plain = server.walletKeys()->decryptBase64(sealed);
    if (!plain)
        return refuse("请求参数有误", "error.param");
    const Value fields = bcrPairs(*plain);
    // The account number inside the sealed text must be the session's own. This comes before the
    // password check, so a mismatch never reaches checkPayPassword.
    if (textOrNumber(fields, "accountNo") != caller->accountNo || textOrNumber(fields, "flag") != "bzo")
        return refuse("请求参数有误", "error.param");
    // An empty result means the password was right; otherwise it holds the error's code and
    // message. The code "4002" is passed to the page as kLockedErrorCode, other codes as
    // "error.password", with the message unchanged.
    if (auto wrong = passwords.checkPayPassword(caller->alias, 2, textOrNumber(fields, "password"))) {
        const bool locked = textOrNumber(*wrong, "errorCode") == "4002";
        return refuse(
            textOrNumber(*wrong, "errorMessage"), locked ? BankCardRole::kLockedErrorCode : "error.password");
    }
    // The right answer lets this member remove a card next (the page's road to the removal).
    if (!PayPasswordRole::grantCheck(server.store(), caller->alias))
        return refuse("系统繁忙", "error.system");
    return envelope.encryptedReply(request, Value::dictionary({ { "success", "true" } }));
}

// Lays the extra fields beside "success" in one flat dictionary. They are copied second, so an
// extra named "success" would replace the flag.
SandboxReply bcrWithdrawReply(const BackendEnvelope& envelope, const SandboxRequest& request, bool success,
    Value extra = Value::dictionary())
{
    Value reply = Value::dictionary({ { "success", success } });
    for (const auto& key : extra.dictionaryItems().keys())
        reply.set(key, extra[key]);
    return envelope.encryptedReply(request, reply);
}

// Looks the full number up among one account's withdrawal cards; the same number under another
// alias does not count. Null covers both "not bound" and "no withdrawal tables".
Value bcrOwnWithdrawCard(SandboxStore& store, const std::string& alias, const std::string& cardNo)
{
    if (!store.hasTables(BalanceTransferRole::kTables))
        return Value();
    return store.queryRow(
        "SELECT card_id FROM withdraw_cards WHERE alias = ? AND card_no = ?", { alias, cardNo });
}

// The look-up step before a bind: it writes nothing and tells the page which bank the number
// belongs to. bcrWithdrawBind repeats the checks, since it can be called without this step.
SandboxReply bcrWithdrawBin(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const BackendCaller& caller)
{
    const Value& fields = caller.fields;
    const std::string cardNo = textOrNumber(fields, "cardNo");
    // The length test also guards the substr for shortCardNo further down, which needs at least
    // four digits.
    if (request.field("service") != "withdraw_cardBin_query"
        || textOrNumber(fields, "accountNo") != caller.accountNo || !isDigits(cardNo, 14, 19))
        return bcrWithdrawReply(
            envelope, request, false, Value::dictionary({ { "message", "请输入正确的银行卡号" } }));
    if (!bcrOwnWithdrawCard(store, caller.alias, cardNo).isNull())
        return bcrWithdrawReply(
            envelope, request, false, Value::dictionary({ { "message", "该卡已绑定为提现卡" } }));
    const Value bin = CardManagementRole::cardBinOf(store, cardNo);
    if (bin.isNull())
        return bcrWithdrawReply(
            envelope, request, false, Value::dictionary({ { "message", "暂不支持该银行卡" } }));
    // A known card of the wrong kind is answered with success true and a failureReason, unlike the
    // refusals above, which use success false and a message.
    if (textOrNumber(bin, "card_type") != "1")
        return bcrWithdrawReply(
            envelope, request, true, Value::dictionary({ { "failureReason", "提现卡仅支持储蓄卡" } }));
    // The page has to send this bankCode back when it binds the card, where it is compared with
    // the BIN row again.
    return bcrWithdrawReply(envelope, request, true,
        Value::dictionary({ { "userBankCardDto",
            Value::dictionary({ { "cardNo", cardNo }, { "bankCode", textOrNumber(bin, "bank_code") },
                { "bankName", textOrNumber(bin, "bank_name") },
                { "bankNameAbbr", textOrNumber(bin, "bank_abbr") }, { "cardType", "1" },
                { "accountNo", caller.accountNo }, { "shortCardNo", cardNo.substr(cardNo.size() - 4) },
                { "status", "1" } }) } }));
}

// Binds a savings card for withdrawals without opening quick pay. Number, bank and holder are
// checked before the transaction; the duplicate check and the insert run inside it.
SandboxReply bcrWithdrawBind(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const BackendCaller& caller)
{
    const Value& fields = caller.fields;
    const std::string cardNo = textOrNumber(fields, "cardNo");
    auto refuse = [&](const std::string& message) {
        return bcrWithdrawReply(envelope, request, false, Value::dictionary({ { "message", message } }));
    };
    if (request.field("service") != "withdraw_bankCard_bind"
        || textOrNumber(fields, "accountNo") != caller.accountNo || !isDigits(cardNo, 14, 19))
        return refuse("请求参数有误");
    // The bank is taken from the number itself, and the bankCode in the request merely has to
    // agree with it. The values stored below come from the BIN row.
    const Value bin = CardManagementRole::cardBinOf(store, cardNo);
    if (bin.isNull() || textOrNumber(bin, "card_type") != "1"
        || textOrNumber(bin, "bank_code") != textOrNumber(fields, "bankCode"))
        return refuse("银行卡信息有误");
    // A withdrawal card is always in the account holder's own name.
    if (textOrNumber(fields, "userName") != textOrNumber(caller.login, "name"))
        return refuse("开户名与账户姓名不一致");
    // Needed before the transaction: without the tables bcrOwnWithdrawCard answers null, which
    // would read as "not bound yet" and lead on to the insert.
    if (!store.hasTables(BalanceTransferRole::kTables))
        return refuse("系统繁忙");
    // Tells a duplicate from a failed write, both of which leave bound false.
    bool already = false;
    const bool bound = store.transaction([&](SandboxStore& s) {
        if (!bcrOwnWithdrawCard(s, caller.alias, cardNo).isNull()) {
            already = true;
            return false;
        }
        BalanceTransferRole::WithdrawCard card;
        // Four random bytes make eight hex digits, so the id has ten characters. No quick-pay id
        // is set, which is why this card can later be removed without a password check.
        card.cardId = "WB"
            + platform::DataEncoding::hexString(
                platform::SecureRandom::bytes(4), platform::DataEncoding::HexCase::Lower);
        card.cardNo = cardNo;
        card.bankCode = textOrNumber(bin, "bank_code");
        card.bankName = textOrNumber(bin, "bank_name");
        card.holderName = textOrNumber(caller.login, "name");
        return BalanceTransferRole::addWithdrawCard(s, caller.alias, card);
    });
    if (!bound)
        return refuse(already ? "该卡已绑定为提现卡" : "系统繁忙");
    return bcrWithdrawReply(envelope, request, true);
}

using BcrOperation
    = SandboxReply (*)(SandboxStore&, const BackendEnvelope&, const SandboxRequest&, const BackendCaller&);

// An operation for the signed-in caller; a request without a session times out.
SandboxReply bcrSignedIn(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request,
    BcrOperation operation)
{
    // The caller is empty when the request has no usable session; the operations can therefore
    // rely on a valid caller and do not test for it.
    auto caller = BackendCaller::withFields(store, envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    return operation(store, envelope, request, *caller);
}

} // namespace

void BankCardRole::defineTables(SandboxStore& store)
{
    store.defineTables(kTables, kBankCardTables);
}

// Makes sure the tables exist before the handlers that read them are hooked up. The cashier's
// tables are defined here just when no other role has done so.
void BankCardRole::install(SandboxServer& server, BackendEnvelope& envelope, PayPasswordRole& passwords)
{
    if (!server.store().hasTables("payment.cashier"))
        PaymentCashier::defineTables(server.store());
    defineTables(server.store());
    // The handlers keep these plain pointers, so the server, the envelope and the password role
    // must outlive them.
    SandboxServer* s = &server;
    BackendEnvelope* e = &envelope;
    PayPasswordRole* p = &passwords;
    const auto B = HostRole::BackEnd;
    // Turns a plain operation into a request handler. The store is fetched from the server at each
    // request, not captured here.
    const auto signedIn = [s, e](BcrOperation operation) {
        return [s, e, operation](
                   const SandboxRequest& request) { return bcrSignedIn(s->store(), *e, request, operation); };
    };
    // The quick-pay path is shared: these are the card list's services there.
    server.handleService(B, "GET", kQuickPayPath, "bankCardListQuery", signedIn(bcrCardList));
    server.handleService(B, "GET", kQuickPayPath, "bankCardCancelBind", signedIn(bcrCancelBind));
    // Not wrapped in signedIn: this operation also needs the password role, and it resolves its
    // session itself.
    server.handle(B, "GET", kPayPasswordPath,
        [s, e, p](const SandboxRequest& request) { return bcrPayPassword(*s, *e, request, *p); });
    server.handle(B, "GET", kWithdrawBinPath, signedIn(bcrWithdrawBin));
    server.handle(B, "GET", kWithdrawBindPath, signedIn(bcrWithdrawBind));
}

// Writes the whole face; an existing row with the same card key is replaced, so fields left empty
// here clear the earlier ones.
bool BankCardRole::setFace(SandboxStore& store, const std::string& alias, const Face& face)
{
    return store.execute("INSERT OR REPLACE INTO bank_card_faces VALUES(?,?,?,?,?,?)",
        { face.cardKey, alias, face.color, face.productId, face.remindId, face.holderName });
}

bool BankCardRole::seedDemo(SandboxStore& store, const std::string& demoAlias)
{
    if (!store.hasTables(kTables))
        defineTables(store);
    // A face of this alias marks the store as seeded. The faces are written last, so a run that
    // failed among the cards below leaves no mark and can be repeated; the REPLACE inserts allow
    // that.
    if (!store.query("SELECT card_key FROM bank_card_faces WHERE alias = ?", { demoAlias }).empty())
        return true;
    if (!store.hasTables("payment.cashier"))
        PaymentCashier::defineTables(store);
    struct Extra {
        const char* authId;
        const char* bank;
        const char* type;
        const char* typeName;
        const char* cardNo;
    };
    for (const Extra& extra :
        { Extra { kDemoSavingsAuthId, "中国建设银行", "01", "储蓄卡", "6217001234565566" },
            Extra { kDemoCreditAuthId, "招商银行", "02", "信用卡", "6225881234567890" },
            Extra { kDemoOtherHolderAuthId, "中国银行", "01", "储蓄卡", "6013821234569911" } }) {
        const std::string cardNo = extra.cardNo;
        // The cashier's row gets the last four digits; the full number goes to the pay-password
        // role when its tables exist. The limits are in fen: 5000000 shows as "50000" and 20000000
        // as "200000".
        if (!store.execute(
                "INSERT OR REPLACE INTO payment_cards(alias, quik_auth_id, bank_name, card_type, "
                "type_name, tail, single_limit_fen, day_limit_fen, needs_sms) VALUES(?,?,?,?,?,?,?,?,0)",
                { demoAlias, extra.authId, extra.bank, extra.type, extra.typeName,
                    cardNo.substr(cardNo.size() - 4), Value(5000000LL), Value(20000000LL) })
            || (store.hasTables(PayPasswordRole::kTables)
                && !PayPasswordRole::setCardNumber(store, extra.authId, cardNo)))
            return false;
    }
    // The first two keys are card ids, the other three quick-pay ids. The last face sets a holder
    // name and no colour, so that card shows a name other than the account's.
    return setFace(store, demoAlias, { "WC0001", "1", "", "", "" })
        && setFace(store, demoAlias, { "WC0002", "3", "", "", "" })
        && setFace(store, demoAlias, { kDemoSavingsAuthId, "2", "", "", "" })
        && setFace(store, demoAlias, { kDemoCreditAuthId, "1", "P0308", "R7890", "" })
        && setFace(store, demoAlias, { kDemoOtherHolderAuthId, "", "", "", "王晓明" });
}

// Builds the list without a request. alias and login are the caller members bcrList reads, so the
// others stay unset; cmContracts takes its cards from here. Without a login row, cards whose face
// has no name show an empty holder.
std::vector<Value> BankCardRole::cardList(SandboxStore& store, const std::string& alias)
{
    BackendCaller caller;
    caller.alias = alias;
    caller.login = store.queryRow("SELECT * FROM login_accounts WHERE alias = ?", { alias });
    return bcrList(store, caller);
}

} // namespace sandbox
