#pragma once

#include <memory>
#include <optional>
#include <string>

class CardSignRequireInfoBackDTO;

// The signing SMS request's form, filled by the card information pages and sent again by the SMS code
// page for a new code. It holds the holder's data in the clear: it lives in memory only, with the flow.
struct OpenFastSendMessageDTO {
    std::string cardNO;
    std::string cardType;
    std::string cardName;
    std::string certType;
    std::string certNO;
    std::string mobileNO;
    std::string validYear;
    std::string validMonth;
    std::optional<std::string> cvv2; // sent as "" when unset
    std::string payChannelCode;
    std::string rcsCode;
    std::string providerCode;
    std::string payTypeCode;
    std::string bankCardName;
    std::string identifier;
    std::string bankRescId;
    std::string scene;
    std::string isRealCert;
    std::string accountNO;
};

// A quick-pay signing form (identity card "01", scene "QUICK_SIGN") holding the card as the card check
// answered it: bank, card number and type, and the signing channel's codes. The bank card's name, the
// holder, the expiry, the CVV2 and the phone are the sending page's to fill.
std::shared_ptr<OpenFastSendMessageDTO> quickSignFormForCard(const CardSignRequireInfoBackDTO& card);
