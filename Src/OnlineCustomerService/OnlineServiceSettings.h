#pragma once

#include <string>

// The outside addresses of the customer-service chat: the chat host (visitor commands, keep-alive,
// upload, robot) and the message host (sending, fetching, the long poll), each with a trailing "/",
// and the service hotline the no-agent message names. Unset hosts follow the request client's message
// server, so one setting points both at a single server; an unset hotline is the wallet's one hotline
// (KVServiceHotline). Thread-safe.
class OnlineServiceSettings {
public:
    static std::string chatHostBaseURL();
    static void setChatHostBaseURL(std::string url);
    static std::string messageHostBaseURL();
    static void setMessageHostBaseURL(std::string url);
    static std::string hotline();
    static void setHotline(std::string number);
    static void reset();
};
