#include "KVCommonLibs/KVCommon/KVNetwork/KVCookiesManager.h"

#include "Platform/Net/HTTPCookie.h"
#include "Platform/Net/HTTPCookieStorage.h"

void KVCookiesManager::clearAppCookies()
{
    auto& storage = platform::net::HTTPCookieStorage::shared();
    for (const auto& cookie : storage.cookies())
        storage.deleteCookie(cookie);
}

std::optional<platform::net::HTTPCookie> KVCookiesManager::cookieWithName(
    const std::optional<std::string>& name)
{
    if (!name || name->empty())
        return std::nullopt;
    for (const auto& cookie : platform::net::HTTPCookieStorage::shared().cookies()) {
        if (cookie.name() == *name)
            return cookie;
    }
    return std::nullopt;
}
