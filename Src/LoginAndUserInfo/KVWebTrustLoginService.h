#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <optional>
#include <string>

// The trust login of web pages: exchanges the wallet session's ticket (the cookie "QAVTGC") at the
// member passport for a service ticket of a target address. Stateless; each request stands alone and
// calls its block at most once, on the main queue.
class KVWebTrustLoginService {
public:
    // success, the address to load (on success), the code ("errorCode", or the network error number),
    // the message (on failure).
    using CallBack = std::function<void(
        bool success, const std::string& address, const std::string& code, const std::string& message)>;

    static constexpr const char* kTicketCookieName = "QAVTGC";
    static constexpr const char* kBusyMessage = "系统繁忙，请稍后再试。";

    void beginKVWebTrustLogin(const std::string& targetUrl, CallBack callBack);
    // The ticket, or nothing when the cookie is missing or empty.
    static std::optional<std::string> getQAVTCGCookieVaule();
    // The address to load: the decoded "service" followed by "&ticket=" and "st".
    static std::string parseResponseMsg(const platform::Value& reply);
    // The message for a refusal's "errorCode".
    static std::string messageForErrorCode(const std::string& code);
    // Settings: the member passport's base (an https address whose path is "/ids") and the
    // customer-service hot line of the messages.
    static std::string memberPassportBaseURL();
    static void setMemberPassportBaseURL(std::string url);
    static std::string hotLineNumber();
    static void setHotLineNumber(std::string number);
    static void resetSettings();
    // The request address (ticket and target percent-encoded as query values).
    static std::string trustLoginAddress(const std::string& ticket, const std::string& targetUrl);
};
