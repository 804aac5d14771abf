#include "Sandbox/PaymentServer/PaymentCards.h"

#include "Platform/Foundation/ValueText.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/Store/SandboxStore.h"

#include <array>
#include <cctype>

namespace sandbox {

using platform::textOrWholeNumber;
using platform::Value;

namespace {

constexpr std::array<PaymentCards::Bin, 6> kBins = { {
    { "622202", "中国工商银行", "ICBC", 102, "01", "储蓄卡", "G" },
    { "622200", "中国工商银行", "ICBC", 102, "01", "储蓄卡", "G" },
    { "621700", "中国建设银行", "CCB", 105, "01", "储蓄卡", "J" },
    { "625965", "招商银行", "CMB", 308, "02", "信用卡", "Z" },
    { "622588", "招商银行", "CMB", 308, "01", "储蓄卡", "Z" },
    { "622848", "中国农业银行", "ABC", 103, "01", "储蓄卡", "N" },
} };

std::string cardsDigits(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
    return digits;
}

Value cardsReply(const std::string& code, const std::string& message, Value record = Value())
{
    Value body = Value::dictionary({ { "responseCode", code }, { "responseMsg", message } });
    if (!record.isNull())
        body.set("responseData", std::move(record));
    return body;
}

Value cardsInput(const char* key, Value defaultValue = Value(), const char* rule = nullptr)
{
    Value input = Value::dictionary({ { "elementKey", key }, { "elementKind", "text" } });
    input.set("defultVale", std::move(defaultValue));
    if (rule)
        input.set("validateRule", rule);
    return input;
}

// What a card of a bin may pay, in fen: per payment and per day; recommended banks head the 2.0 list.
struct CardsLimit {
    const char* prefix;
    long long singleFen;
    long long dayFen;
    bool recommended;
};
constexpr std::array<CardsLimit, 6> kLimits = { {
    { "622202", 5000000, 20000000, true },
    { "622200", 5000000, 20000000, true },
    { "621700", 5000000, 20000000, false },
    { "625965", 5000000, 0, false },
    { "622588", 5000000, 20000000, false },
    { "622848", 100, 500, false },
} };

const CardsLimit* cardsLimitOf(const PaymentCards::Bin& bin)
{
    for (const auto& limit : kLimits)
        if (std::string(limit.prefix) == bin.prefix)
            return &limit;
    return nullptr;
}

// The check of one typed number against the order it is to pay: the bank, what signing asks and, for
// the 2.0 and transfer cashiers, the quick-pay codes and the whole total as the amount to pay.
Value cardsCheck(SandboxStore& store, const std::string& plain, bool withPayCodes)
{
    auto request = Value::fromJSON(plain).value_or(Value::dictionary());
    const std::string number = textOrWholeNumber(request, "cardNo");
    const Value order = store.queryRow(
        "SELECT * FROM payment_orders WHERE pay_order_id = ?", { textOrWholeNumber(request, "payOrderId") });
    if (order.isNull())
        return cardsReply("0301", "订单不存在");
    if (number.size() < 12 || cardsDigits(number) != number)
        return cardsReply(PaymentCards::kWrongNumberCode, "银行卡号有误，请重新输入");
    const PaymentCards::Bin* bin = PaymentCards::binOf(number);
    if (!bin)
        return cardsReply(PaymentCards::kUnknownCardCode, "暂不支持该银行卡，请更换其他银行卡");
    if (std::string(bin->cardType) == "02"
        && PaymentCashier::debitCardsOnly(store, textOrWholeNumber(request, "payOrderId")))
        return cardsReply(PaymentCashier::kCreditCardRefusedCode, PaymentCashier::kDebitOnlyNotice);
    // The store keeps no holder's name or ID number, so the inputs start empty and stay editable.
    Value inputs = Value::array({ cardsInput("fullName"), cardsInput("credentialsNo") });
    if (std::string(bin->cardType) == "02") {
        inputs.append(cardsInput("CVV2"));
        inputs.append(cardsInput("expirationMonth"));
    }
    inputs.append(cardsInput("cellPhone"));
    inputs.append(cardsInput("phoneValidateCode", Value(), PaymentCards::kSmsCodeRule));
    Value record = Value::dictionary({ { "bankName", bin->bankName }, { "bankNameAbbr", bin->abbr },
        { "bankRescId", Value(bin->rescId) }, { "cardType", bin->cardType },
        { "cardTypeCn", bin->cardTypeCn }, { "readOnly", "false" }, { "bankPropertyInfoList", inputs } });
    if (withPayCodes) {
        // An amount over the card's single limit cannot be paid with it.
        if (const CardsLimit* limit = cardsLimitOf(*bin); limit && textOrWholeNumber(order, "total_fen") != ""
            && Value(textOrWholeNumber(order, "total_fen")).integerValue() > limit->singleFen)
            return cardsReply(PaymentCards::kOverSingleLimitCode, "支付金额超银行卡单笔限额");
        record.set("payTypeCode", "QAV_QUICKPAY");
        record.set("payChannelCode", std::string("QUICKPAY_") + bin->abbr);
        record.set("providerCode", bin->abbr);
        record.set("rcsCode", "RCS_QUICKPAY");
        record.set("finalPayAmount", textOrWholeNumber(order, "total_fen"));
    }
    return cardsReply("0000", "成功", std::move(record));
}

// The supported banks by card type and index letter, each name under the key of the asking cashier
// ("bankRescName" for the transfer cashier, "eBankName" for the others).
Value cardsBankList(const char* nameKey)
{
    Value credit = Value::dictionary();
    Value deposit = Value::dictionary();
    for (const auto& bin : kBins) {
        Value& list = std::string(bin.cardType) == "02" ? credit : deposit;
        const std::string letter = bin.indexLetter;
        Value banks = list[letter].isArray() ? list[letter] : Value::array();
        bool present = false;
        for (std::size_t i = 0; i < banks.size(); ++i)
            present = present || textOrWholeNumber(banks[i], nameKey) == bin.bankName;
        if (present)
            continue;
        banks.append(Value::dictionary({ { nameKey, bin.bankName }, { "bankIconUrl", "" } }));
        list.set(letter, banks);
    }
    return cardsReply(
        "0000", "成功", Value::dictionary({ { "creditBank", credit }, { "depositBank", deposit } }));
}

// The 2.0 cashier's supported banks with their limits in fen, and the recommended ones.
Value cardsSupportedBanks()
{
    Value credit = Value::dictionary();
    Value deposit = Value::dictionary();
    Value recommended = Value::array();
    for (const auto& bin : kBins) {
        const bool isCredit = std::string(bin.cardType) == "02";
        Value& list = isCredit ? credit : deposit;
        const std::string letter = bin.indexLetter;
        Value banks = list[letter].isArray() ? list[letter] : Value::array();
        bool present = false;
        for (std::size_t i = 0; i < banks.size(); ++i)
            present = present || textOrWholeNumber(banks[i], "bankRescName") == bin.bankName;
        if (present)
            continue;
        const CardsLimit* limit = cardsLimitOf(bin);
        Value entry = Value::dictionary({ { "bankFirstLetter", letter }, { "bankIconUrl", "" },
            { "bankRescCode", bin.abbr }, { "bankRescName", bin.bankName }, { "cardTypeCode", bin.cardType },
            { "cardTypeName", bin.cardTypeCn },
            { "singleLimit", std::to_string(limit ? limit->singleFen : 0) },
            { "dayLimit", std::to_string(limit ? limit->dayFen : 0) } });
        if (limit && limit->recommended && !isCredit)
            recommended.append(entry);
        banks.append(std::move(entry));
        list.set(letter, banks);
    }
    return cardsReply("0000", "成功",
        Value::dictionary(
            { { "creditBank", credit }, { "depositBank", deposit }, { "creditLimit", Value::dictionary() },
                { "depositLimit", Value::dictionary({ { "recommend", recommended } }) } }));
}

} // namespace

const PaymentCards::Bin* PaymentCards::binOf(const std::string& cardNumber)
{
    for (const auto& bin : kBins)
        if (cardNumber.rfind(bin.prefix, 0) == 0)
            return &bin;
    return nullptr;
}

bool PaymentCards::answers(const std::string& path)
{
    return path == kLegacyCardCheckPath || path == kTransCardBinPath || path == kCardBinPath
        || path == kLegacyBankListPath || path == kTransBankListPath || path == kBankListPath;
}

Value PaymentCards::answer(SandboxStore& store, const std::string& path, const std::string& plain)
{
    if (path == kLegacyCardCheckPath)
        return cardsCheck(store, plain, false);
    if (path == kTransCardBinPath || path == kCardBinPath)
        return cardsCheck(store, plain, true);
    if (path == kBankListPath)
        return cardsSupportedBanks();
    return cardsBankList(path == kTransBankListPath ? "bankRescName" : "eBankName");
}

} // namespace sandbox
