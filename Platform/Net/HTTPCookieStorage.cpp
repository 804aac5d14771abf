/*
 * Holds cookies in a vector and, for the shared jar, mirrors the ones with an expiry date to a
 * sealed JSON file. Methods whose names end in Locked expect the caller to hold mutex_, which is
 * not recursive, so they must not call the public methods. A use of the jar first goes through
 * followHomeLocked, which loads the file when the home folder is new, and a change then runs
 * saveLocked. Observers sit under a mutex of their own and are called after mutex_ is released.
 * The loading state is mutable because const readers may trigger the load.
 */
#include "Platform/Net/HTTPCookieStorage.h"

#include "Platform/Foundation/Cipher.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/Keychain.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/Value.h"

#include <algorithm>

namespace platform::net {

namespace {

Date nowOnClock()
{
    return Date::fromTimeIntervalSince1970(Clock::current().now());
}

constexpr const char* kCookieFolder = "/Cookies";
constexpr const char* kCookieFileName = "/Cookies.json";

// Kept cookies carry sign-in tokens: the file holds them sealed (AES-256-GCM) under a key of the
// keychain, as "WCK1" + nonce + cipher text and tag. A file that does not open counts as no cookies.
constexpr char kSealedMagic[] = { 'W', 'C', 'K', '1' };
constexpr const char* kCookieKeyService = "platform.net.cookies";
constexpr const char* kCookieKeyAccount = "file-key";

// The file key of the current home's keychain; made on first use when `make`.
std::optional<Data> cookieFileKey(bool make)
{
    auto& keychain = Keychain::standard();
    // A stored key of another length counts as absent: the cipher is later handed a bare pointer
    // to the key, with no length beside it.
    if (auto read = keychain.read(kCookieKeyService, kCookieKeyAccount);
        read && read.data.size() == Cipher::kGCMKeySize)
        return read.data;
    // Reading passes false here: a fresh key could not open a file sealed under an earlier one, so
    // making it would be pointless.
    if (!make)
        return std::nullopt;
    Data key = SecureRandom::bytes(Cipher::kGCMKeySize);
    // The key is used only once the keychain has taken it. Otherwise a file would be sealed under
    // a key that no later launch could find.
    if (key.size() != Cipher::kGCMKeySize || !keychain.addOrUpdate(kCookieKeyService, kCookieKeyAccount, key))
        return std::nullopt;
    return key;
}

// Builds the whole file content: magic, then nonce, then cipher text with tag. Answers nullopt
// when no key can be had or sealing fails, and the caller then leaves the file as it was.
std::optional<Data> sealCookies(const std::string& json)
{
    auto key = cookieFileKey(true);
    if (!key)
        return std::nullopt;
    // A fresh nonce for each save, because GCM loses its protection when one key meets the same
    // nonce twice.
    Data nonce = SecureRandom::bytes(Cipher::kGCMNonceSize);
    // The magic is also the associated data, so the tag covers it although it is stored in the
    // clear. openCookies must pass the same bytes or the tag will not verify.
    const Data associated(std::begin(kSealedMagic), std::end(kSealedMagic));
    auto sealed = Cipher::seal(key->data(), nonce.data(), associated, Data(json.begin(), json.end()));
    Cipher::cleanse(key->data(), key->size());
    if (!sealed || nonce.size() != Cipher::kGCMNonceSize)
        return std::nullopt;
    Data out(associated);
    out.insert(out.end(), nonce.begin(), nonce.end());
    out.insert(out.end(), sealed->begin(), sealed->end());
    return out;
}

std::optional<Data> openCookies(const Data& bytes)
{
    constexpr std::size_t head = sizeof kSealedMagic + Cipher::kGCMNonceSize;
    // The shortest acceptable input is magic, nonce and tag around an empty text. This check comes
    // first because the pointer offsets below and the size subtraction rely on it.
    if (bytes.size() < head + Cipher::kGCMTagSize
        || !std::equal(std::begin(kSealedMagic), std::end(kSealedMagic), bytes.begin()))
        return std::nullopt;
    auto key = cookieFileKey(false);
    if (!key)
        return std::nullopt;
    const Data associated(std::begin(kSealedMagic), std::end(kSealedMagic));
    // The nonce starts right after the four magic bytes, and the cipher text with its tag starts
    // at head and runs to the end.
    auto plain = Cipher::open(key->data(), bytes.data() + sizeof kSealedMagic, associated,
        bytes.data() + head, bytes.size() - head);
    Cipher::cleanse(key->data(), key->size());
    return plain;
}

// Needs a cookie with an expiry date, since the optional is dereferenced unchecked; saveLocked
// filters out session cookies before calling. The keys must stay in step with cookieFromRecord.
Value cookieRecord(const HTTPCookie& cookie)
{
    return Value(Value::Dictionary {
        { "name", Value(cookie.name()) },
        { "value", Value(cookie.value()) },
        { "domain", Value(cookie.domain()) },
        { "path", Value(cookie.path()) },
        { "expires", Value(cookie.expiresDate()->timeIntervalSince1970()) },
        { "secure", Value(cookie.isSecure()) },
        { "httpOnly", Value(cookie.isHTTPOnly()) },
        { "hostOnly", Value(cookie.isHostOnly()) },
    });
}

// Refuses a record without a name, a domain or a numeric expiry, so what comes from the file is
// never a session cookie. A missing or empty path becomes "/".
std::optional<HTTPCookie> cookieFromRecord(const Value& record)
{
    if (!record.isDictionary() || !record["name"].isString() || !record["domain"].isString()
        || !record["expires"].isNumber())
        return std::nullopt;
    const std::string name = record["name"].string();
    const std::string domain = record["domain"].string();
    if (name.empty() || domain.empty())
        return std::nullopt;
    std::string path = record["path"].isString() ? record["path"].string() : "/";
    return HTTPCookie(name, record["value"].string(), domain, path.empty() ? "/" : path,
        Date::fromTimeIntervalSince1970(record["expires"].doubleValue()), record["secure"].boolValue(),
        record["httpOnly"].boolValue(), record["hostOnly"].boolValue());
}

} // namespace

HTTPCookieStorage::HTTPCookieStorage(PersistentTag)
    : persistent_(true)
{
}

// The static is built once, even when several threads ask first. It uses new because the tagged
// constructor is private and make_shared could not reach it.
std::shared_ptr<HTTPCookieStorage> HTTPCookieStorage::sharedPointer()
{
    static std::shared_ptr<HTTPCookieStorage> storage(new HTTPCookieStorage(PersistentTag {}));
    return storage;
}

std::string HTTPCookieStorage::persistentFilePath()
{
    return Home::library() + kCookieFolder + kCookieFileName;
}

void HTTPCookieStorage::reloadShared()
{
    auto& storage = shared();
    std::lock_guard lock(storage.mutex_);
    // Clearing the flag forces a read even though the home folder is still the same.
    storage.loaded_ = false;
    storage.followHomeLocked();
}

void HTTPCookieStorage::followHomeLocked() const
{
    if (!persistent_)
        return;
    // Compares the root at each use instead of being told of a change, so a new home is noticed by
    // the next call that touches the cookies.
    if (loaded_ && loadedRoot_ == Home::root())
        return;
    loadLocked();
}

void HTTPCookieStorage::loadLocked() const
{
    // Marked as loaded before anything can fail, so a missing or unreadable file is not tried
    // again on every call. The old home's cookies are cleared at the same point, before the early
    // returns.
    loaded_ = true;
    loadedRoot_ = Home::root();
    cookies_.clear();
    const std::string path = persistentFilePath();
    if (!FileManager::fileExists(path))
        return;
    std::string error;
    auto bytes = FileManager::contentsAtPath(path, &error);
    auto plain = bytes ? openCookies(*bytes) : std::nullopt;
    if (bytes && !plain)
        error = "the file does not open with this home's key";
    auto contents = plain ? Value::fromJSON(*plain, &error) : std::nullopt;
    if (!contents || !contents->isArray()) {
        PLATFORM_LOG_WARNING("kept cookies not read: %s", error.empty() ? "not a list" : error.c_str());
        return;
    }
    const Date now = nowOnClock();
    for (const auto& record : contents->arrayItems()) {
        auto cookie = cookieFromRecord(record);
        // Cookies that expired while the program was not running are left out of memory; the file
        // itself changes only at the next save.
        if (cookie && !cookie->isExpired(now))
            cookies_.push_back(std::move(*cookie));
    }
}

void HTTPCookieStorage::saveLocked() const
{
    if (!persistent_)
        return;
    Value::Array records;
    for (const auto& cookie : cookies_) {
        if (!cookie.isSessionOnly())
            records.push_back(cookieRecord(cookie));
    }
    const std::string path = persistentFilePath();
    // With nothing to keep and no file, nothing is written. If a file exists, an empty list must
    // still replace it, or deleted cookies would return at the next launch.
    if (records.empty() && !FileManager::fileExists(path))
        return;
    const std::string folder = FileManager::directoryOf(path);
    // A removed home (a finished test's) is not made again.
    if (!FileManager::isDirectory(Home::library()))
        return;
    if (auto made = FileManager::createDirectory(folder, true, 0700); !made) {
        PLATFORM_LOG_ERROR("kept cookies not written: %s", made.message.c_str());
        return;
    }
    (void)FileManager::setPosixPermissions(folder, 0700);
    std::string json = Value(std::move(records)).toJSON();
    auto sealed = sealCookies(json);
    // The plain JSON holds the cookie values, so it is wiped as soon as it is sealed, and also
    // when sealing failed.
    Cipher::cleanse(json.data(), json.size());
    if (!sealed) {
        PLATFORM_LOG_ERROR("kept cookies not written: no key in the keychain");
        return;
    }
    if (auto written = FileManager::writeAtomically(path, *sealed, 0600); !written)
        PLATFORM_LOG_ERROR("kept cookies not written: %s", written.message.c_str());
}

HTTPCookieStorage& HTTPCookieStorage::shared()
{
    return *sharedPointer();
}

HTTPCookieStorage::AcceptPolicy HTTPCookieStorage::cookieAcceptPolicy() const
{
    std::lock_guard lock(mutex_);
    return policy_;
}

void HTTPCookieStorage::setCookieAcceptPolicy(AcceptPolicy policy)
{
    std::lock_guard lock(mutex_);
    policy_ = policy;
}

// Follows the home first, so the filter works on the current home's cookies. Only memory changes
// here, with neither a save nor a notification.
void HTTPCookieStorage::removeExpiredLocked() const
{
    followHomeLocked();
    Date now = nowOnClock();
    cookies_.erase(std::remove_if(cookies_.begin(), cookies_.end(),
                       [&](const HTTPCookie& c) { return c.isExpired(now); }),
        cookies_.end());
}

void HTTPCookieStorage::setCookie(const HTTPCookie& cookie)
{
    {
        std::lock_guard lock(mutex_);
        setCookieLocked(cookie);
    }
    // Called after the inner scope has released mutex_, so an observer can read the jar without
    // locking the same mutex twice.
    notifyChange();
}

void HTTPCookieStorage::setCookieLocked(const HTTPCookie& cookie)
{
    followHomeLocked();
    auto it = std::find_if(
        cookies_.begin(), cookies_.end(), [&](const HTTPCookie& c) { return c.sameIdentity(cookie); });
    // Worked out before the vector changes, while the old entry can still be read. A session
    // cookie that replaces a dated one must rewrite the file too, or the dated one would come
    // back; a session cookie replacing another session cookie leaves the disk alone.
    const bool touchesDisk = !cookie.isSessionOnly() || (it != cookies_.end() && !it->isSessionOnly());
    if (cookie.isExpired(nowOnClock())) {
        if (it != cookies_.end())
            cookies_.erase(it);
    } else if (it != cookies_.end()) {
        *it = cookie;
    } else {
        cookies_.push_back(cookie);
    }
    if (touchesDisk)
        saveLocked();
}

void HTTPCookieStorage::setCookiesFromHeaders(const std::vector<std::string>& setCookieValues, const URL& url)
{
    if (cookieAcceptPolicy() == AcceptPolicy::Never)
        return;
    // One moment for the whole reply, so equal Max-Age values in it give equal expiry dates.
    Date now = nowOnClock();
    const bool secureOrigin = url.scheme() == "https";
    for (const auto& header : setCookieValues) {
        auto cookie = HTTPCookie::fromSetCookieHeader(header, url, now);
        // A header that cannot be read is skipped and the remaining ones are still stored.
        if (!cookie)
            continue;
        if (!secureOrigin) {
            // Only a secure connection may set a Secure cookie, or replace one: otherwise anyone on
            // the path of a plain request could plant or overwrite what secure pages rely on.
            if (cookie->isSecure())
                continue;
            // This lock ends with the enclosing block, as it must: setCookie below takes the same
            // mutex.
            std::lock_guard lock(mutex_);
            followHomeLocked();
            const bool shadowsSecure = std::any_of(cookies_.begin(), cookies_.end(),
                [&](const HTTPCookie& stored) { return stored.isSecure() && stored.sameIdentity(*cookie); });
            if (shadowsSecure)
                continue;
        }
        setCookie(*cookie);
    }
}

std::vector<HTTPCookie> HTTPCookieStorage::cookies() const
{
    std::lock_guard lock(mutex_);
    removeExpiredLocked();
    return cookies_;
}

std::vector<HTTPCookie> HTTPCookieStorage::cookiesForURL(const URL& url) const
{
    std::vector<HTTPCookie> result;
    {
        std::lock_guard lock(mutex_);
        removeExpiredLocked();
        for (const auto& cookie : cookies_) {
            if (cookie.matches(url))
                result.push_back(cookie);
        }
    }
    // Sorts the local copy, after the lock is released. Path "/docs" (5 characters) comes before
    // "/" (1), and equal lengths keep their storing order because the sort is stable.
    std::stable_sort(result.begin(), result.end(),
        [](const HTTPCookie& a, const HTTPCookie& b) { return a.path().size() > b.path().size(); });
    return result;
}

std::optional<std::string> HTTPCookieStorage::cookieHeaderForURL(const URL& url) const
{
    auto list = cookiesForURL(url);
    if (list.empty())
        return std::nullopt;
    std::string header;
    for (const auto& cookie : list) {
        if (!header.empty())
            header += "; ";
        header += cookie.name() + "=" + cookie.value();
    }
    return header;
}

// Compares names exactly, including case, and ignores domain and path. When several sites use the
// name, the earliest stored one is answered.
std::optional<HTTPCookie> HTTPCookieStorage::cookieNamed(std::string_view name) const
{
    std::lock_guard lock(mutex_);
    removeExpiredLocked();
    for (const auto& cookie : cookies_) {
        if (cookie.name() == name)
            return cookie;
    }
    return std::nullopt;
}

void HTTPCookieStorage::deleteCookie(const HTTPCookie& cookie)
{
    {
        std::lock_guard lock(mutex_);
        followHomeLocked();
        const auto before = cookies_.size();
        cookies_.erase(std::remove_if(cookies_.begin(), cookies_.end(),
                           [&](const HTTPCookie& c) { return c.sameIdentity(cookie); }),
            cookies_.end());
        // An unchanged size means that nothing matched, so there is no write and no notification.
        // The match is by identity alone, so the given cookie's value need not equal the stored
        // one.
        if (cookies_.size() == before)
            return;
        saveLocked();
    }
    notifyChange();
}

void HTTPCookieStorage::deleteAllCookies()
{
    {
        std::lock_guard lock(mutex_);
        followHomeLocked();
        cookies_.clear();
        saveLocked();
    }
    notifyChange();
}

std::uint64_t HTTPCookieStorage::addChangeObserver(std::function<void()> observer)
{
    std::lock_guard lock(observerMutex_);
    // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
    // observer.
    const std::uint64_t id = nextObserver_++;
    observers_.emplace_back(id, std::move(observer));
    return id;
}

void HTTPCookieStorage::removeChangeObserver(std::uint64_t id)
{
    std::lock_guard lock(observerMutex_);
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                         [id](const auto& entry) { return entry.first == id; }),
        observers_.end());
}

void HTTPCookieStorage::notifyChange() const
{
    // The functions are copied under the lock and called without it, so an observer may add or
    // remove observers. One removed after the copy is taken still gets this round's call.
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard lock(observerMutex_);
        for (const auto& [id, observer] : observers_)
            calls.push_back(observer);
    }
    for (auto& call : calls)
        call();
}

} // namespace platform::net
