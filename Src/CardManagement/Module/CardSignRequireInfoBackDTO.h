#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

// The card check's answer: how a card can be signed for quick pay (bank, card type, the signing
// channel codes and the holder fields the bank's contract asks for), carried through the add-card pages.
// Texts read as empty when the reply lacks them or holds a null-like value.
class CardSignRequireInfoBackDTO {
public:
    std::string bankRescID;
    std::string bankNameAbbr;
    std::string eAccountType;
    platform::Value contractTemplate = platform::Value::dictionary(); // `viewInfo`
    std::string activity;
    std::string authFlag;
    std::string balancePayAmount;
    std::string bankServiceAgreement;
    std::string cardNO;
    std::string bankName;
    std::string cardType; // "1" debit, "2" credit
    std::string cardTypeCN;
    std::string errorBin;
    std::string errorCode;
    std::string matchCertTypeFlag;
    std::string otherPayAmount;
    std::string isSupport;
    std::string payChannelCode;
    std::string rcsCode;
    std::string providerCode;
    std::string bankCardName;
    std::string payTypeCode;
    std::string bankIconPath;
    // `dealInfo`, kept only when it is a dictionary; its "dealURL" is the bank's agreement.
    std::optional<platform::Value> bankProtocolDict;

    void encodeFromDictionary(const platform::Value& reply);
    // The template asks for the field: the key is there with a value that is not null-like.
    bool templateAsks(const std::string& key) const;
    // The bank agreement's address, empty when there is none.
    std::string dealURL() const;
};
