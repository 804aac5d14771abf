#pragma once

#include <optional>
#include <string>

namespace platform::net {
class HTTPCookie;
}

// The app's cookies, all of them in the shared cookie storage (web pages' cookies too): the sign-in,
// automatic sign-in and sign-out flows and the common network client empty it when a login is lost;
// the web trust login reads a session cookie by name. Any thread.
class KVCookiesManager {
public:
    // Deletes every cookie of the shared storage, one by one in the storage's order.
    static void clearAppCookies();
    // The first cookie of the shared storage (in its order) named exactly `name`; nothing for an absent
    // or empty name, without looking at the storage.
    static std::optional<platform::net::HTTPCookie> cookieWithName(const std::optional<std::string>& name);
};
