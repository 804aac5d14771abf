#pragma once

#include <string>

// Settings of the real-name pages: the static-resource base address (its path ends in
// "/qavClientApp"; bank icons, agreements and help pages live under it) and the last year the card
// expiry wheel offers, counted from the current year. The host points the address at its content host.
class RealNameSettings {
public:
    static std::string staticResourceBaseURL();
    static void setStaticResourceBaseURL(std::string url);
    static int expiryYearSpan();
    static void setExpiryYearSpan(int years);
    static void reset();
};
