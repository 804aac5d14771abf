#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

namespace sandbox {

class SandboxStore;

// The payment server's new-card services: the card check of a number typed on a card-adding page
// (legacy "card/signCardCheck.do", transfer "card/quickPayTransCardBin.do", 2.0
// "card/quickPayCheckNewCardBin.do") and the supported-bank lists of the three cashiers. A card is known
// by its first six digits (kBins); its check answers the bank, the card type, the inputs its bank wants
// for signing (name, ID number, the credit card's CVV2 and expiry, the bank's phone and the code's rule)
// and, for the 2.0 and transfer cashiers, the quick-pay codes and the amount to pay. Records come back as
// the 2.0 reply; the server turns the legacy ones into the legacy form.
class PaymentCards {
public:
    static constexpr const char* kLegacyCardCheckPath = "card/signCardCheck.do";
    static constexpr const char* kTransCardBinPath = "card/quickPayTransCardBin.do";
    static constexpr const char* kCardBinPath = "card/quickPayCheckNewCardBin.do";
    static constexpr const char* kLegacyBankListPath = "card/queryBankCards.do";
    static constexpr const char* kTransBankListPath = "card/queryTransBankList.do";
    static constexpr const char* kBankListPath = "card/queryBankList.do";
    static constexpr const char* kUnknownCardCode = "CARD001";
    static constexpr const char* kWrongNumberCode = "CARD002";
    // The order's amount is over the single limit of the typed card (2.0 and transfer checks); the 2.0
    // bank list gives each bank's limits in fen ("singleLimit", "dayLimit") and the recommended banks.
    static constexpr const char* kOverSingleLimitCode = "0109";
    static constexpr const char* kSmsCodeRule = "^\\d{6}$";

    struct Bin {
        const char* prefix;
        const char* bankName;
        const char* abbr;
        long long rescId;
        const char* cardType; // "01" debit, "02" credit card
        const char* cardTypeCn;
        const char* indexLetter; // of the bank list
    };
    static const Bin* binOf(const std::string& cardNumber);

    static bool answers(const std::string& path);
    static platform::Value answer(SandboxStore& store, const std::string& path, const std::string& plain);
};

} // namespace sandbox
