#pragma once

#include "Platform/Net/HTTPCookie.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::net {

// The cookie jar: filled from replies, read for requests, and shared by every session by default
// (and by the web view). Expiry is judged on platform::Clock. Thread-safe: the transport writes to it
// on the main thread, and any thread may read it meanwhile.
//
// The shared jar keeps its cookies that carry an expiry date across launches: each change to them is
// written at once to "Library/Cookies/Cookies.json" of the home folder, owner-only (folder 0700, file
// 0600), and the jar reads that file when first used. Session cookies stay in memory. Like the user
// defaults, it follows the home folder: after Home::setRoot it reads the new home's file at its next
// use (session cookies of the old home are dropped). Other jars never touch the disk.
class HTTPCookieStorage {
public:
    enum class AcceptPolicy { Always, Never, OnlyFromMainDocumentDomain };

    HTTPCookieStorage() = default;
    static HTTPCookieStorage& shared();
    static std::shared_ptr<HTTPCookieStorage> sharedPointer();
    // Forgets the shared jar's cookies in memory and reads the kept ones again from the current home,
    // as a new launch of the program would (tests of a relaunch in one process).
    static void reloadShared();
    // Where the shared jar keeps its cookies in the current home folder.
    static std::string persistentFilePath();

    AcceptPolicy cookieAcceptPolicy() const;
    void setCookieAcceptPolicy(AcceptPolicy policy);

    // Stores a cookie, replacing one of the same name, domain and path; an expired cookie removes it.
    void setCookie(const HTTPCookie& cookie);
    // Stores the cookies of a reply's Set-Cookie values, received from `url`, under the accept policy.
    // From a plain-HTTP `url`, a cookie marked Secure is refused, as is one that would replace a stored
    // Secure cookie.
    void setCookiesFromHeaders(const std::vector<std::string>& setCookieValues, const URL& url);
    // Every live cookie, in storing order.
    std::vector<HTTPCookie> cookies() const;
    // The live cookies that go with a request to `url`, longer paths first.
    std::vector<HTTPCookie> cookiesForURL(const URL& url) const;
    // "a=1; b=2" for a request to `url`, or nullopt when no cookie goes with it.
    std::optional<std::string> cookieHeaderForURL(const URL& url) const;
    // The first live cookie of that name, or nullopt.
    std::optional<HTTPCookie> cookieNamed(std::string_view name) const;
    void deleteCookie(const HTTPCookie& cookie);
    void deleteAllCookies();

    // Called after each store or deletion, on the thread that made it and outside the jar's lock, so
    // a copy of the jar elsewhere (the web engine's) can follow it. Answers an id for the removal.
    std::uint64_t addChangeObserver(std::function<void()> observer);
    void removeChangeObserver(std::uint64_t id);

private:
    struct PersistentTag { };
    explicit HTTPCookieStorage(PersistentTag);
    void removeExpiredLocked() const;
    // For the shared jar: reads the home's file when the home changed since the last read.
    void followHomeLocked() const;
    void loadLocked() const;
    void saveLocked() const;
    void setCookieLocked(const HTTPCookie& cookie);
    void notifyChange() const;
    mutable std::mutex mutex_;
    mutable std::mutex observerMutex_;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> observers_;
    std::uint64_t nextObserver_ = 1;
    mutable std::vector<HTTPCookie> cookies_;
    AcceptPolicy policy_ = AcceptPolicy::Always;
    bool persistent_ = false;
    mutable bool loaded_ = false;
    mutable std::string loadedRoot_;
};

} // namespace platform::net
