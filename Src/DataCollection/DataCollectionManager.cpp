/*
 * Records how modules start, succeed or fail, uploads these events through VQXIOSKVDataCollection,
 * and names web addresses by business. The static performanceStatistics calls go through the
 * shared instance to the module methods, which keep a Report in memory and then upload the event;
 * a failure first resolves the address of its host. Reports and the host table share one state
 * object and one mutex, which is held for short copies and changes but not during lookups or
 * uploads.
 */
#include "Src/DataCollection/DataCollectionManager.h"

#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/Thread.h"
#include "Platform/Foundation/Value.h"

#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <thread>

namespace {

struct DataCollectionState {
    std::mutex mutex;
    std::vector<DataCollectionManager::Report> reports;
    std::optional<DataCollectionManager::BusinessHosts> hosts;
};

DataCollectionState& dataCollectionState()
{
    static DataCollectionState state;
    return state;
}

void keepDataCollectionReport(DataCollectionManager::Report report)
{
    auto& state = dataCollectionState();
    std::lock_guard lock(state.mutex);
    // At most 100 reports are kept: when the list is full, the oldest goes before the new one is
    // added.
    if (state.reports.size() >= 100)
        state.reports.erase(state.reports.begin());
    state.reports.push_back(std::move(report));
}

// The status is "1" for a start, "2" for a success and "3" for a failure; only a failure passes an
// eif, its URL.
void sendModuleReport(const std::string& eif, const std::string& module, const char* status, double cost,
    const std::string& routerIP, const std::string& errorCode, const std::string& errorDetail)
{
    platform::Value report = platform::Value::dictionary({
        { "eif", eif },
        { "emodule", module },
        { "estatus", status },
        { "ecost", cost },
        { "erouterip", routerIP },
        { "eerrcode", errorCode },
        { "eerrdetail", errorDetail },
    });
    VQXIOSKVDataCollection::Qx_Pf_CustomInfo_Upload(
        DataCollectionManager::kModuleType, DataCollectionManager::kModuleKey, report, true);
}

// The host of a URL text ("https://user@host:8443/x" gives "host"); the text itself when it has no scheme.
std::string dataCollectionHostOf(const std::string& url)
{
    std::string rest = url;
    auto scheme = rest.find("://");
    if (scheme != std::string::npos)
        rest = rest.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    auto at = rest.rfind('@');
    if (at != std::string::npos)
        rest = rest.substr(at + 1);
    // An IPv6 address contains colons itself, so it is taken from its brackets, not cut at the
    // first colon: "[::1]:80" gives "::1". Without a closing bracket the result is empty.
    if (!rest.empty() && rest.front() == '[') {
        auto close = rest.find(']');
        return close == std::string::npos ? std::string() : rest.substr(1, close - 1);
    }
    return rest.substr(0, rest.find(':'));
}

} // namespace

DataCollectionManager& DataCollectionManager::sharedInstance()
{
    static DataCollectionManager* shared = new DataCollectionManager;
    return *shared;
}

void DataCollectionManager::startWithModule(const std::string& module)
{
    if (module.empty())
        return;
    keepDataCollectionReport({ "start", module, 0, {}, {}, {}, {} });
    sendModuleReport("", module, "1", 0.0, "", "", "");
}

void DataCollectionManager::successWithModule(const std::string& module, double time)
{
    if (module.empty())
        return;
    keepDataCollectionReport({ "success", module, time, {}, {}, {}, {} });
    sendModuleReport("", module, "2", time, "", "", "");
}

// Can block the caller for up to kResolveWaitSeconds, since the report is kept and sent only after
// the host lookup. If that fails or takes too long, the report still goes out, with an empty
// address.
void DataCollectionManager::failedWithModule(const std::string& module, const std::string& url,
    const std::string& errorCode, const std::string& errorDesc)
{
    // The address of the URL's host (the whole text would never resolve).
    std::string routerIP = url.empty() ? std::string() : getIPWithHostName(dataCollectionHostOf(url));
    keepDataCollectionReport({ "failed", module, 0, url, errorCode, errorDesc, routerIP });
    sendModuleReport(url, module, "3", 0.0, routerIP, errorCode, errorDesc);
}

std::string DataCollectionManager::getIPWithHostName(const std::string& hostName) const
{
    if (hostName.empty())
        return std::string();
    // The resolver blocks without a bound of its own: it runs on a thread of its own, and the caller
    // waits for it at most kResolveWaitSeconds.
    struct Lookup {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::string address;
    };
    // Shared with the thread, because the caller may give up and return while the resolver is
    // still running; the thread then writes into memory it still owns.
    auto lookup = std::make_shared<Lookup>();
    platform::startThread("host-lookup", [lookup, hostName] {
        addrinfo hints {};
        // The family stays unspecified, so IPv4 and IPv6 addresses can both come back; the socket
        // type keeps an address from being listed once per type.
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        std::string first;
        if (::getaddrinfo(hostName.c_str(), nullptr, &hints, &found) == 0) {
            for (addrinfo* entry = found; entry; entry = entry->ai_next) {
                char text[INET6_ADDRSTRLEN] = "";
                const void* bytes = entry->ai_family == AF_INET
                    ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(entry->ai_addr)->sin_addr)
                    : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(entry->ai_addr)->sin6_addr);
                if (::inet_ntop(entry->ai_family, bytes, text, sizeof(text))) {
                    PLATFORM_LOG_VERBOSE("address:%s", text);
                    // The first address that converts is the answer; the loop goes on only to log
                    // the rest.
                    if (first.empty())
                        first = text;
                }
            }
            ::freeaddrinfo(found);
        }
        std::lock_guard lock(lookup->mutex);
        lookup->address = first;
        lookup->finished = true;
        lookup->done.notify_all();
    }).detach();
    std::unique_lock lock(lookup->mutex);
    // The predicate covers a lookup that finished before the wait began, as well as wake-ups
    // without a notification.
    lookup->done.wait_for(
        lock, std::chrono::duration<double>(kResolveWaitSeconds), [&] { return lookup->finished; });
    // Still under the lock, so the address is not read while the thread writes it. A timeout and a
    // failed lookup both give an empty string.
    return lookup->finished ? lookup->address : std::string();
}

std::string DataCollectionManager::secondH5TitleFor(const std::string& url) const
{
    auto slashes = url.find("//");
    if (slashes == std::string::npos)
        return kSecondLevelDomain;
    std::string rest = url.substr(slashes + 2);
    // The second piece of a split at "//" ends where the next "//" begins.
    rest = rest.substr(0, rest.find("//"));
    if (rest.empty())
        return kSecondLevelDomain;
    std::string host = rest.substr(0, rest.find('/'));
    // businessHosts returns a copy, so the lock is free during the search. An entry must equal the
    // host text exactly, letter case and any port included; the first match wins.
    for (const auto& [name, hosts] : businessHosts()) {
        for (const auto& candidate : hosts) {
            if (candidate == host)
                return name;
        }
    }
    return host;
}

DataCollectionManager::BusinessHosts DataCollectionManager::defaultBusinessHosts()
{
    return {
        { "理财",
            { "licai.plumorapay.com", "fund.plumorapay.com", "wealth.plumorapay.com", "lc.plumorapay.com",
                "finance.plumorapay.com", "licaiapp.plumorapay.com" } },
        { "众筹", { "zc.plumorapay.com", "crowd.plumorapay.com" } },
        { "保险", { "baoxian.plumorapay.com" } },
        { "青禾", { "qinghe.plumorapay.com" } },
        { "欣栈", { "xinzhan.plumorapay.com" } },
        { "火车票", { "train.plumorapay.com" } },
        { "促销", { "cuxiao.plumorapay.com" } },
        { "账号登陆", { "passport.plumorapay.com" } },
        { "wap收银台", { "cashier.plumorapay.com" } },
        { "普路摩静态资源", { "static.plumorapay.com" } },
        { "短链接", { "t.plumorapay.com" } },
        { "贸易加速器", { "trade.plumorapay.com" } },
    };
}

DataCollectionManager::BusinessHosts DataCollectionManager::businessHosts()
{
    auto& state = dataCollectionState();
    std::lock_guard lock(state.mutex);
    // The table is copied under the lock, so a later setBusinessHosts cannot change what a caller
    // is reading.
    return state.hosts ? *state.hosts : defaultBusinessHosts();
}

void DataCollectionManager::setBusinessHosts(BusinessHosts table)
{
    auto& state = dataCollectionState();
    std::lock_guard lock(state.mutex);
    // Replaces the whole table, built-in entries included; an empty table also counts as set and
    // does not bring the defaults back.
    state.hosts = std::move(table);
}

void DataCollectionManager::performanceStatisticsStartWithModule(const std::string& module)
{
    sharedInstance().startWithModule(module);
}

void DataCollectionManager::performanceStatisticsSuccessWithModule(const std::string& module, double time)
{
    sharedInstance().successWithModule(module, time);
}

void DataCollectionManager::performanceStatisticsFailedWithModule(const std::string& module,
    const std::string& url, const std::string& errorCode, const std::string& errorDesc)
{
    sharedInstance().failedWithModule(module, url, errorCode, errorDesc);
}

std::vector<DataCollectionManager::Report> DataCollectionManager::reports()
{
    auto& state = dataCollectionState();
    std::lock_guard lock(state.mutex);
    return state.reports;
}

void DataCollectionManager::clearReports()
{
    auto& state = dataCollectionState();
    std::lock_guard lock(state.mutex);
    // Drops only the copies kept in memory; events already handed over for upload are not
    // affected.
    state.reports.clear();
}
