#pragma once

#include "Platform/Foundation/NotificationCenter.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class KVStaticResourceDTO;

namespace platform::net {
class URLSessionTask;
}

// Brings the web-page packages up to date once per launch: posts for the version list, drops packages
// the server no longer offers or has switched off, adds new ones, fetches the information of each
// out-of-date package, downloads its archive when the connection type allows it, checks the digest,
// extracts it and updates the local index and the URL map, retrying failed downloads up to three times
// 1 s apart and again at each reachability change.
//
// Every step runs on the package cache's serial queue (KVH5CacheDataHelper::workQueue()), so the local
// index, the records and the package folders have one writer and one extraction runs at a time. Only
// packages whose information arrived in this run are downloaded and marked as current; a package whose
// information did not arrive has its information asked again at the next reachability change.
class KVStaticDownloadManager : public std::enable_shared_from_this<KVStaticDownloadManager> {
public:
    static constexpr double kStartDelay = 5.0;
    static constexpr double kRetryInterval = 1.0;
    // Attempts after the first for one trigger.
    static constexpr unsigned long kMaxRetries = 3;
    static constexpr const char* kCacheSwitchName = "htmlCache";
    static constexpr const char* kURLProtocolClassName = "KVURLProtocol";

    // The launch's call: 5 s later, when the switch list's "htmlCache" entry is "open", makes a manager
    // and starts it; otherwise unregisters the web container's URL interception for the run. `version`
    // plays no part.
    static void beginCacheServiceWithVersion(const std::string& version);
    // The manager of the running update (held from its creation until the run ends), or nothing.
    static std::shared_ptr<KVStaticDownloadManager> current();
    // Makes a manager and holds it as the current one (beginCacheServiceWithVersion does this).
    static std::shared_ptr<KVStaticDownloadManager> create(std::string version = {});
    // Drops the current manager at once (a test's teardown); its late callbacks find nothing.
    static void releaseCurrent();

    ~KVStaticDownloadManager();

    // The steps; each runs on the cache's queue (start() may be called from anywhere and hops there).
    void start();
    void loadMaxVersionList();
    void compareVersions(const std::vector<std::shared_ptr<KVStaticResourceDTO>>& serverRecords);
    void downloadInfosForChangedSourceID(const std::vector<std::shared_ptr<KVStaticResourceDTO>>& records);
    // `afterReachabilityChange`: also asks again for the information that has not arrived.
    void downloadResources(bool afterReachabilityChange = false);
    void downloadResourcesForDTO(const std::shared_ptr<KVStaticResourceDTO>& record);
    void releaseStaticDownload();
    void savaStaticResource();

    // The local index (the index object's very array), the identifiers whose information is being
    // asked, and the running downloads. Read on the cache's queue.
    std::vector<std::shared_ptr<KVStaticResourceDTO>>& localSourceArray();
    const std::vector<std::string>& requestSourceInfoArray() const { return requestSourceInfoArray_; }
    std::size_t downloadingCount() const { return downloading_.size(); }
    const std::string& version() const { return version_; }

private:
    explicit KVStaticDownloadManager(std::string version);
    void observeReachability();
    void downloadAttempt(const std::shared_ptr<KVStaticResourceDTO>& record, std::uint64_t generation);
    void retryLater(const std::shared_ptr<KVStaticResourceDTO>& record, std::uint64_t generation);
    bool isCurrentAttempt(const std::string& sourceId, std::uint64_t generation) const;
    std::shared_ptr<KVStaticResourceDTO> localRecord(const std::string& sourceId) const;

    struct Download {
        std::shared_ptr<platform::net::URLSessionTask> task;
        std::uint64_t generation = 0;
    };

    std::string version_;
    std::vector<std::string> requestSourceInfoArray_;
    std::map<std::string, Download> downloading_;
    // sourceIds whose information arrived in this run: only these are downloaded and marked.
    std::set<std::string> infoArrived_;
    // Per package, the attempt series now valid: a new selection starts a new series, so the retries
    // and cancelled downloads of an older one do nothing.
    std::map<std::string, std::uint64_t> generation_;
    std::uint64_t nextGeneration_ = 1;
    platform::ObserverToken reachabilityToken_;
};
