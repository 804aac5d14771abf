#include "Src/Global/Model/WithdrawCashDTO.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"

using platform::Value;

void WithdrawCashDTO::encodeFromDictionary(const Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    struct Field {
        const char* key;
        Text WithdrawCashDTO::*field;
    };
    static const Field kFields[] = { { "cardNo", &WithdrawCashDTO::cardNo },
        { "cardHideNo", &WithdrawCashDTO::cardHideNo }, { "bankCode", &WithdrawCashDTO::bankCode },
        { "bankName", &WithdrawCashDTO::bankName }, { "quickAuthId", &WithdrawCashDTO::quickAuthId },
        { "cardType", &WithdrawCashDTO::cardType }, { "bankType", &WithdrawCashDTO::bankType },
        { "cardId", &WithdrawCashDTO::cardId }, { "cardHolderName", &WithdrawCashDTO::cardHolderName },
        { "iconUrl", &WithdrawCashDTO::iconUrl }, { "transactionLimit", &WithdrawCashDTO::transactionLimit },
        { "available", &WithdrawCashDTO::available }, { "unavailableMsg", &WithdrawCashDTO::unavailableMsg },
        { "supportQuickCard", &WithdrawCashDTO::supportQuickCard },
        { "quickCard", &WithdrawCashDTO::quickCard }, { "signTime", &WithdrawCashDTO::signTime },
        { "withdrawDesc", &WithdrawCashDTO::withdrawDesc },
        { "withdrawMoney", &WithdrawCashDTO::withdrawMoney }, { "ipAdress", &WithdrawCashDTO::ipAdress },
        { "withdrawAmount", &WithdrawCashDTO::withdrawAmount } };
    for (const auto& f : kFields)
        this->*(f.field) = platform::withoutNullWord(platform::textOrNumber(dictionary, f.key));
}

std::string WithdrawCashDTO::cardTail() const
{
    const std::string number = text(cardNo);
    const long length = platform::Text::length(number);
    return length <= 4 ? number : platform::Text::substringFrom(number, length - 4);
}

void WithdrawDTO::encodeFromDictionary(const Value& dictionary)
{
    const Value& card = dictionary["userBankCardDto"];
    struct Field {
        const char* key;
        std::string WithdrawDTO::*field;
    };
    static const Field kFields[] = { { "accountNo", &WithdrawDTO::accountNo },
        { "bankCity", &WithdrawDTO::bankCity }, { "bankCode", &WithdrawDTO::bankCode },
        { "bankName", &WithdrawDTO::bankName }, { "bankNameAbbr", &WithdrawDTO::bankNameAbbr },
        { "bankNameAbbrErr", &WithdrawDTO::bankNameAbbrErr }, { "bankProvince", &WithdrawDTO::bankProvince },
        { "bindInfo", &WithdrawDTO::bindInfo }, { "cardInfo", &WithdrawDTO::cardInfo },
        { "cardNo", &WithdrawDTO::cardNo }, { "cardNoErr", &WithdrawDTO::cardNoErr },
        { "cardType", &WithdrawDTO::cardType }, { "dayLimit", &WithdrawDTO::dayLimit },
        { "errCode", &WithdrawDTO::errCode }, { "fobbidenCardNo", &WithdrawDTO::fobbidenCardNo },
        { "id", &WithdrawDTO::dtoID }, { "isDefault", &WithdrawDTO::isDefault },
        { "lastUpdateTime", &WithdrawDTO::lastUpdateTime }, { "memoInfo", &WithdrawDTO::memoInfo },
        { "monthLimit", &WithdrawDTO::monthLimit }, { "orderInfo", &WithdrawDTO::orderInfo },
        { "outOrderNo", &WithdrawDTO::outOrderNo }, { "pfmBankNo", &WithdrawDTO::pfmBankNo },
        { "shortCardNo", &WithdrawDTO::shortCardNo }, { "singleLimit", &WithdrawDTO::singleLimit },
        { "status", &WithdrawDTO::status }, { "userName", &WithdrawDTO::userName },
        { "withdrawDesc", &WithdrawDTO::withdrawDesc }, { "withdrawRate", &WithdrawDTO::withdrawRate },
        { "withdrawType", &WithdrawDTO::withdrawType } };
    for (const auto& f : kFields)
        this->*(f.field) = card.isDictionary()
            ? platform::withoutNullWord(platform::textOrNumber(card, f.key))
            : std::string();
}
