#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <optional>
#include <string>

// One of the user's withdrawal cards, with the working fields of one withdrawal (the balance's
// withdrawal, the bank-card pages and the fund's redemption pass it around). Made by hand, every
// field is unset; filled from a card-list element, every mapped field holds text (empty for a missing
// or null-like value).
class WithdrawCashDTO : public CommonDTO {
public:
    using Text = std::optional<std::string>;
    Text cardNo, cardHideNo, bankCode, bankName, quickAuthId, cardType, bankType, cardId, cardHolderName,
        iconUrl, transactionLimit, available, unavailableMsg, supportQuickCard, quickCard, signTime,
        withdrawDesc, password, withdrawMoney, ipAdress, withdrawAmount, poundageAmount, payAmount;

    // The card list never fills "password": a reply's value there is ignored, so no secret of the
    // back end's lands in the record the pages keep.
    void encodeFromDictionary(const platform::Value& dictionary) override;
    // The text of a field, empty when unset.
    static std::string text(const Text& field) { return field.value_or(std::string()); }
    // The last four characters of the card number (all of it when shorter).
    std::string cardTail() const;
};

// The result of a withdrawal card's BIN check, read from the reply's "userBankCardDto".
class WithdrawDTO : public CommonDTO {
public:
    std::string accountNo, bankCity, bankCode, bankName, bankNameAbbr, bankNameAbbrErr, bankProvince,
        bindInfo, cardInfo, cardNo, cardNoErr, cardType, dayLimit, errCode, fobbidenCardNo, dtoID, isDefault,
        lastUpdateTime, memoInfo, monthLimit, orderInfo, outOrderNo, pfmBankNo, shortCardNo, singleLimit,
        status, userName, withdrawDesc, withdrawRate, withdrawType;

    void encodeFromDictionary(const platform::Value& dictionary) override;
};
