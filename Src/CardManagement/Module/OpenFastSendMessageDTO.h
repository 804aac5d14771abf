#pragma once

#include <optional>
#include <string>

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
