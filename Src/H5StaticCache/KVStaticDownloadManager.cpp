/*
 * Carries one update run through a chain of steps: fetch the version list, compare it with the
 * local index, ask for package information, select downloads, and retry or finish. Network replies
 * and timers hold the manager weakly and hop to the serial queue, so a dropped manager ends the
 * chain without further work on the index. The records are shared with the index object and
 * changed in place, then written and mapped through savaStaticResource(). A process-wide slot owns
 * the manager until no local record is out of date. Numbered attempt series tell live downloads
 * from outdated ones.
 */
#include "Src/H5StaticCache/KVStaticDownloadManager.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Net/URLProtocol.h"
#include "Platform/Net/URLSessionTask.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/H5StaticCache/KVCacheFileManager.h"
#include "Src/H5StaticCache/KVDownloadService.h"
#include "Src/H5StaticCache/KVH5CacheDataHelper.h"
#include "Src/H5StaticCache/Model/KVStaticResourceDTO.h"

#include <algorithm>
#include <mutex>

using platform::Value;
using Records = std::vector<std::shared_ptr<KVStaticResourceDTO>>;

namespace {

// Guards only the slot below, which the main thread fills in create() and the cache's queue
// empties at the end of a run.
std::mutex& managerLock()
{
    static std::mutex lock;
    return lock;
}

std::shared_ptr<KVStaticDownloadManager>& managerSlot()
{
    static std::shared_ptr<KVStaticDownloadManager> slot;
    return slot;
}

// Joins the path without checking the identifier. Callers must have passed it through
// managerHasSafeId() before, since the result goes to calls that delete and create folders.
std::string managerFolder(const std::string& sourceId)
{
    return KVCacheFileManager::rootPath() + "/" + sourceId;
}

bool managerHasSafeId(const KVStaticResourceDTO& record)
{
    return record.sourceId() && KVCacheFileManager::isSafeName(*record.sourceId());
}

// Returns the first match, or null. A record without an identifier never matches.
std::shared_ptr<KVStaticResourceDTO> managerFind(const Records& records, const std::string& sourceId)
{
    for (const auto& record : records) {
        if (record->sourceId() && *record->sourceId() == sourceId)
            return record;
    }
    return nullptr;
}

// Compares whole comma-separated fields, without trimming spaces. With "a,bc" and "bc", the first
// round compares "a" and fails, then start is 2, no comma follows, end becomes 4 and "bc" matches;
// "b" alone would not. An empty limit allows every connection.
bool managerAllows(const KVStaticResourceDTO::Text& downLimit, const std::string& connectionType)
{
    if (KVStaticResourceDTO::isEmpty(downLimit))
        return true;
    std::size_t start = 0;
    const std::string& list = *downLimit;
    // The bound includes the list's size so that an empty last field is still examined. After the
    // last field start is size + 1, which ends the loop before compare() could be given a position
    // out of range.
    while (start <= list.size()) {
        auto end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        if (list.compare(start, end - start, connectionType) == 0 && end - start == connectionType.size())
            return true;
        start = end + 1;
    }
    return false;
}

// Runs `step` on the cache's queue while the manager lives.
void managerOnQueue(
    const std::weak_ptr<KVStaticDownloadManager>& weak, std::function<void(KVStaticDownloadManager&)> step)
{
    // The strong reference taken inside lasts for the whole step, so a step may empty the slot
    // without destroying the manager it is running on.
    KVH5CacheDataHelper::workQueue()->async([weak, step = std::move(step)] {
        if (auto self = weak.lock())
            step(*self);
    });
}

} // namespace

void KVStaticDownloadManager::beginCacheServiceWithVersion(const std::string& version)
{
    // The switch list is the main thread's, so the delay runs there and the update then moves to the
    // cache's own queue.
    platform::RunLoop::main().addTimer(kStartDelay, false, [version] {
        // Asked when the timer fires, not when the service is requested, so a switch list that
        // arrives during the delay still counts.
        if (!GlobalDataCenter::defaultCenter().isHtmlCacheOpen()) {
            platform::net::URLProtocol::unregisterClass(kURLProtocolClassName);
            return;
        }
        // The temporary pointer ends with this statement; the slot filled by create() is what
        // keeps the manager alive afterwards.
        create(version)->start();
    });
}

std::shared_ptr<KVStaticDownloadManager> KVStaticDownloadManager::current()
{
    std::lock_guard lock(managerLock());
    return managerSlot();
}

std::shared_ptr<KVStaticDownloadManager> KVStaticDownloadManager::create(std::string version)
{
    // The constructor is private, so make_shared cannot reach it.
    std::shared_ptr<KVStaticDownloadManager> manager(new KVStaticDownloadManager(std::move(version)));
    // Cannot move into the constructor: weak_from_this() is empty until a shared_ptr owns the
    // object.
    manager->observeReachability();
    std::lock_guard lock(managerLock());
    managerSlot() = manager;
    return manager;
}

void KVStaticDownloadManager::releaseCurrent()
{
    // Declared outside the locked scope, so the manager's destructor, which cancels downloads,
    // runs after the lock is released.
    std::shared_ptr<KVStaticDownloadManager> dropped;
    {
        std::lock_guard lock(managerLock());
        dropped.swap(managerSlot());
    }
}

KVStaticDownloadManager::KVStaticDownloadManager(std::string version)
    : version_(std::move(version))
{
    // Made here so the index reads its files before the first step.
    (void)KVH5CacheDataHelper::sharedInstance();
}

KVStaticDownloadManager::~KVStaticDownloadManager()
{
    platform::NotificationCenter::defaultCenter().removeObserver(reachabilityToken_);
    for (auto& [sourceId, download] : downloading_) {
        // The cancelled tasks' callbacks hold only a weak pointer, so they find no manager and
        // schedule no retry.
        if (download.task)
            download.task->cancel();
    }
}

void KVStaticDownloadManager::observeReachability()
{
    // A strong pointer here would let the notification centre keep the manager alive, and the
    // destructor that removes the observer would not run.
    std::weak_ptr<KVStaticDownloadManager> weak = weak_from_this();
    reachabilityToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::net::Reachability::kReachabilityChangedNotification, nullptr,
        [weak](const platform::Notification&) {
            managerOnQueue(weak, [](KVStaticDownloadManager& self) { self.downloadResources(true); });
        });
}

Records& KVStaticDownloadManager::localSourceArray()
{
    return KVH5CacheDataHelper::sharedInstance().sourceInfoArray();
}

std::shared_ptr<KVStaticResourceDTO> KVStaticDownloadManager::localRecord(const std::string& sourceId) const
{
    return managerFind(KVH5CacheDataHelper::sharedInstance().sourceInfoArray(), sourceId);
}

void KVStaticDownloadManager::start()
{
    auto& queue = *KVH5CacheDataHelper::workQueue();
    // Off the queue this only schedules itself and returns, so a caller must not expect any step
    // to be done when start() comes back.
    if (!queue.isCurrent()) {
        managerOnQueue(weak_from_this(), [](KVStaticDownloadManager& self) { self.start(); });
        return;
    }
    KVH5CacheDataHelper::sharedInstance().ensureArraysLoaded();
    std::weak_ptr<KVStaticDownloadManager> weak = weak_from_this();
    // The two callbacks end differently: a reply with ok false stops here, while a failed request
    // goes on with the last version list kept on the device.
    KVDownloadService::requestMaxVersionListWithSuccess(
        [weak](bool ok, const Value& data, const std::string&) {
            if (!ok)
                return; // the run stops here; the manager stays
            managerOnQueue(weak, [data](KVStaticDownloadManager& self) {
                Records server;
                for (const Value& element : data.arrayItems()) {
                    if (!element.isDictionary())
                        continue;
                    auto record = CommonDTO::dtoFromDic<KVStaticResourceDTO>(element);
                    // An identifier that cannot name a folder is refused here, before it reaches a path.
                    if (managerHasSafeId(*record))
                        server.push_back(std::move(record));
                }
                auto& helper = KVH5CacheDataHelper::sharedInstance();
                // Stored before the comparison, so a later run whose request fails starts from
                // this list.
                helper.maxVersionArray() = server;
                (void)KVH5CacheDataHelper::saveMaxVersionArray();
                self.compareVersions(server);
            });
        },
        [weak](long, const std::string&) {
            managerOnQueue(weak, [](KVStaticDownloadManager& self) { self.loadMaxVersionList(); });
        });
}

// Filters the identifiers again because the stored list may come straight from the file, where
// readRecords() does not check them. compareVersions() dereferences them and builds folder paths
// from them.
void KVStaticDownloadManager::loadMaxVersionList()
{
    Records stored;
    for (const auto& record : KVH5CacheDataHelper::sharedInstance().maxVersionArray()) {
        if (managerHasSafeId(*record))
            stored.push_back(record);
    }
    compareVersions(stored);
}

// Removes, adds, saves and only then looks for outdated packages. Every server record must carry
// an identifier that passed managerHasSafeId(). An empty list means that nothing is offered, so
// every local package is removed.
void KVStaticDownloadManager::compareVersions(const Records& serverRecords)
{
    // A reference to the index's own array, so the erasing and appending below change the index
    // itself.
    Records& local = localSourceArray();
    bool changed = false;

    // Removal: packages the server no longer offers or has switched off.
    for (auto it = local.begin(); it != local.end();) {
        const auto& record = *it;
        // A local record without an identifier counts as not offered and is removed. After this
        // loop each remaining record has an identifier found in the server list, which the version
        // check below relies on when it dereferences it.
        std::shared_ptr<KVStaticResourceDTO> offered
            = record->sourceId() ? managerFind(serverRecords, *record->sourceId()) : nullptr;
        if (offered && !KVStaticResourceDTO::equals(offered->enableRce(), "0")) {
            ++it;
            continue;
        }
        // A record whose identifier is no safe name is dropped, but no path is made of it.
        if (managerHasSafeId(*record))
            (void)KVCacheFileManager::deleteFileFromSandBox(managerFolder(*record->sourceId()));
        it = local.erase(it);
        changed = true;
    }

    // Addition: offered packages not yet on the device.
    for (const auto& offered : serverRecords) {
        // The search in the local array also stops duplicates: when the server names one package
        // twice, the second entry finds the record just added by the first.
        if (KVStaticResourceDTO::equals(offered->enableRce(), "0")
            || managerFind(local, *offered->sourceId()))
            continue;
        (void)KVCacheFileManager::createDirectoryFromSandBox(managerFolder(*offered->sourceId()));
        auto added = std::make_shared<KVStaticResourceDTO>();
        added->setSourceId(offered->sourceId());
        added->setMaxversion(offered->maxversion());
        // Version "0" makes the new package older than an offered version such as "3", so the
        // check below picks it for download in the same run.
        added->setLocalVersion(std::string("0"));
        local.push_back(std::move(added));
        changed = true;
    }
    // Saving an empty index writes nothing, so the removal of the last package is written on its own.
    if (changed && local.empty())
        (void)KVH5CacheDataHelper::saveEmptySourceInfo();
    else if (changed)
        savaStaticResource();

    Records outOfDate;
    for (const auto& record : local) {
        auto offered = managerFind(serverRecords, *record->sourceId());
        if (!offered)
            continue;
        // Compared through versionNumber() and not as text, where "10" would sort before "9".
        if (KVStaticResourceDTO::versionNumber(record->localVersion())
            < KVStaticResourceDTO::versionNumber(offered->maxversion())) {
            // Later steps judge the record alone through isOutOfDate(), without the server list,
            // so the offered version has to be on it.
            record->setMaxversion(offered->maxversion());
            outOfDate.push_back(record);
        }
    }
    if (!outOfDate.empty())
        downloadInfosForChangedSourceID(outOfDate);
    else
        releaseStaticDownload();
}

// Asks for the information of all given packages at once and goes on when the last reply has been
// handled. A failed reply does not hold up the others: its package just stays out of infoArrived_
// and is not downloaded.
void KVStaticDownloadManager::downloadInfosForChangedSourceID(const Records& records)
{
    requestSourceInfoArray_.clear();
    auto group = std::make_shared<platform::DispatchGroup>();
    std::weak_ptr<KVStaticDownloadManager> weak = weak_from_this();
    // All packages are listed and entered before the first request goes out. Entering each one
    // just before its own request could let an early reply bring the group to zero while others
    // are still to be sent.
    for (const auto& record : records) {
        const std::string sourceId = record->sourceId().value_or("");
        requestSourceInfoArray_.push_back(sourceId);
        group->enter();
    }
    for (const auto& record : records) {
        const std::string sourceId = record->sourceId().value_or("");
        auto leave = [group] { group->leave(); };
        KVDownloadService::requestInfoForDTO(
            *record,
            [weak, sourceId, leave](
                bool ok, const std::shared_ptr<KVStaticResourceDTO>& info, const std::string&) {
                managerOnQueue(weak, [sourceId, ok, info](KVStaticDownloadManager& self) {
                    auto& pending = self.requestSourceInfoArray_;
                    // Removed on success and on failure alike, because an identifier left here
                    // would block downloadResources().
                    pending.erase(std::remove(pending.begin(), pending.end(), sourceId), pending.end());
                    if (!ok || !info)
                        return;
                    // Looked up again by identifier, since the index may have changed while the
                    // request was under way; a package removed meanwhile is ignored.
                    auto local = self.localRecord(sourceId);
                    if (!local)
                        return;
                    local->setPackageType(info->packageType());
                    // Replaces the version taken from the version list. A successful download
                    // later copies this value into the local version.
                    local->setMaxversion(info->maxversion());
                    local->setDownLimit(info->downLimit());
                    local->setResourceAddress(info->resourceAddress());
                    local->setMd5Key(info->md5Key());
                    local->setSourceForceFlag(info->sourceForceFlag());
                    local->setUrlList(info->urlList());
                    self.infoArrived_.insert(sourceId);
                    // Packages of type "0" start from an emptied folder, while other types keep
                    // the files already there.
                    if (KVStaticResourceDTO::equals(info->packageType(), "0")) {
                        (void)KVCacheFileManager::deleteFileFromSandBox(managerFolder(sourceId));
                        (void)KVCacheFileManager::createDirectoryFromSandBox(managerFolder(sourceId));
                    }
                });
                // Left after the queue handled the reply, so the group's end sees it.
                KVH5CacheDataHelper::workQueue()->async(leave);
            },
            [weak, sourceId, leave](long, const std::string&) {
                managerOnQueue(weak, [sourceId](KVStaticDownloadManager& self) {
                    auto& pending = self.requestSourceInfoArray_;
                    pending.erase(std::remove(pending.begin(), pending.end(), sourceId), pending.end());
                });
                KVH5CacheDataHelper::workQueue()->async(leave);
            });
    }
    group->notify(*KVH5CacheDataHelper::workQueue(), [weak] {
        auto self = weak.lock();
        // Every reply of this round has removed its identifier by now, so anything left belongs to
        // a newer round, which makes its own selection when it ends.
        if (!self || !self->requestSourceInfoArray_.empty())
            return;
        // Before the downloads, so that the new addresses and force flags are on disk and in the
        // URL map while the archives are still being fetched.
        self->savaStaticResource();
        // The default argument matters: passing true would ask again for information that has just
        // failed, round after round, without waiting for a reachability change.
        self->downloadResources();
    });
}

// Starts the selection afresh: stops what is running and begins a new series for each package that
// qualifies. While an information round is pending it does nothing, as that round calls it at its
// end.
void KVStaticDownloadManager::downloadResources(bool afterReachabilityChange)
{
    if (!requestSourceInfoArray_.empty())
        return;
    Records& local = localSourceArray();

    if (afterReachabilityChange) {
        // Packages still out of date whose information never arrived ask for it again first; the
        // information round then selects the downloads.
        Records missing;
        for (const auto& record : local) {
            if (record->isOutOfDate() && managerHasSafeId(*record)
                && !infoArrived_.count(*record->sourceId()))
                missing.push_back(record);
        }
        if (!missing.empty()) {
            downloadInfosForChangedSourceID(missing);
            // Running downloads are left alone here; they are stopped and selected again when the
            // information round ends.
            return;
        }
    }

    const std::string connectionType = KVDownloadService::currentConnectionType();
    // Running downloads stop; their series end here, so their cancellation schedules no retry.
    auto running = std::move(downloading_);
    // A moved-from map has no specified content, so it is emptied explicitly before new downloads
    // are entered.
    downloading_.clear();
    for (auto& [sourceId, download] : running) {
        // Series numbers start at 1, so 0 matches no attempt. It is set before cancel(), so a
        // failure reported by the cancellation already finds its series ended.
        generation_[sourceId] = 0;
        if (download.task)
            download.task->cancel();
    }
    // Chosen are records that are out of date, have an address and a usable identifier, got their
    // information in this run and allow the present connection type.
    for (const auto& record : local) {
        if (!record->isOutOfDate() || KVStaticResourceDTO::isEmpty(record->resourceAddress())
            || !managerHasSafeId(*record) || !infoArrived_.count(*record->sourceId())
            || !managerAllows(record->downLimit(), connectionType))
            continue;
        // Each selection gets the full number of retries, whatever an earlier series used up.
        record->setDownloadCount(0);
        downloadResourcesForDTO(record);
    }
    // Ends the run when nothing is out of date. Otherwise it returns at once, and the manager
    // stays for the next reachability change.
    releaseStaticDownload();
}

void KVStaticDownloadManager::downloadResourcesForDTO(const std::shared_ptr<KVStaticResourceDTO>& record)
{
    if (KVStaticResourceDTO::isEmpty(record->resourceAddress()) || !managerHasSafeId(*record))
        return;
    // A new number outdates the package's earlier series. If a retry timer still carries 4 and
    // this selection stores 5, isCurrentAttempt() refuses the timer's attempt.
    const std::uint64_t generation = nextGeneration_++;
    generation_[*record->sourceId()] = generation;
    downloadAttempt(record, generation);
}

// A package without an entry has no valid series either; success erases the entry, so leftover
// retries end there.
bool KVStaticDownloadManager::isCurrentAttempt(const std::string& sourceId, std::uint64_t generation) const
{
    auto found = generation_.find(sourceId);
    return found != generation_.end() && found->second == generation;
}

void KVStaticDownloadManager::downloadAttempt(
    const std::shared_ptr<KVStaticResourceDTO>& record, std::uint64_t generation)
{
    // Copied now because an information round may rewrite the record before the reply arrives, and
    // the archive's path must be built from the values of this request.
    const std::string sourceId = *record->sourceId();
    const std::string packageType = record->packageType().value_or("");
    std::weak_ptr<KVStaticDownloadManager> weak = weak_from_this();
    // Both callbacks run on the cache's queue.
    auto task = KVDownloadService::requestResource(
        record,
        [weak, record, sourceId, packageType, generation](bool ok, const std::string&) {
            // Tested only after the archive is deleted, so the file goes even when the manager no
            // longer exists.
            auto self = weak.lock();
            // The archive goes before the index is saved, so the URL map never lists it.
            if (KVCacheFileManager::isSafeName(packageType))
                (void)KVCacheFileManager::deleteFileFromSandBox(
                    KVDownloadService::archivePath(sourceId, packageType));
            if (!self)
                return;
            auto found = self->downloading_.find(sourceId);
            // A newer attempt may already hold this package's entry. Erasing without comparing the
            // number would lose its task, and nothing could cancel it any more.
            if (found != self->downloading_.end() && found->second.generation == generation)
                self->downloading_.erase(found);
            if (ok) {
                // The fields needed for the download are cleared and the local version catches up,
                // which takes the record off the outdated ones. Clearing the force flag lets the
                // map rebuilt by the save below list the package again. The address list stays, as
                // the map is made from it.
                record->setPackageType(std::nullopt);
                record->setLocalVersion(record->maxversion());
                record->setDownLimit(std::nullopt);
                record->setResourceAddress(std::nullopt);
                record->setMd5Key(std::nullopt);
                record->setSourceForceFlag(std::nullopt);
                self->generation_.erase(sourceId);
                self->savaStaticResource();
                self->releaseStaticDownload();
                return;
            }
            if (!self->isCurrentAttempt(sourceId, generation))
                return;
            // The count is 0 on the first attempt and grows with each retry: failures at 0, 1 and
            // 2 schedule another, the failure at 3 stops, so a series makes at most four attempts.
            // The record is still out of date then, so the release call leaves the manager
            // waiting.
            if (record->downloadCount() >= kMaxRetries) {
                self->releaseStaticDownload();
                return;
            }
            self->retryLater(record, generation);
        },
        [weak, record, sourceId, generation](long, const std::string&) {
            auto self = weak.lock();
            if (!self)
                return;
            auto found = self->downloading_.find(sourceId);
            if (found != self->downloading_.end() && found->second.generation == generation)
                self->downloading_.erase(found);
            // With the retries used up nothing more happens here; the package stays out of date
            // until a reachability change selects it again.
            if (self->isCurrentAttempt(sourceId, generation) && record->downloadCount() < kMaxRetries)
                self->retryLater(record, generation);
        });
    if (task)
        downloading_[sourceId] = Download { task, generation };
}

void KVStaticDownloadManager::retryLater(
    const std::shared_ptr<KVStaticResourceDTO>& record, std::uint64_t generation)
{
    // Counted when the retry is scheduled, not when it runs, so the limit check at the next
    // failure already includes it.
    record->setDownloadCount(record->downloadCount() + 1);
    std::weak_ptr<KVStaticDownloadManager> weak = weak_from_this();
    // The retry waits on the main run loop, as the platform's download completions do, and the attempt
    // then runs on the cache's queue.
    platform::RunLoop::main().addTimer(kRetryInterval, false, [weak, record, generation] {
        managerOnQueue(weak, [record, generation](KVStaticDownloadManager& self) {
            // Checked again after the wait, since a reachability change during that second may
            // have started a newer series for the package.
            if (record->sourceId() && self.isCurrentAttempt(*record->sourceId(), generation))
                self.downloadAttempt(record, generation);
        });
    });
}

// Ends the run once no local record is out of date; an empty index counts as finished as well. It
// must be the last thing a step does, because it empties the array that callers hold by reference.
void KVStaticDownloadManager::releaseStaticDownload()
{
    const Records& local = localSourceArray();
    const bool anyOutOfDate
        = std::any_of(local.begin(), local.end(), [](const auto& record) { return record->isOutOfDate(); });
    if (anyOutOfDate)
        return;
    // The save has to come before the clearing: afterwards the array is empty and
    // saveSourceInfoArray() would write nothing.
    savaStaticResource();
    KVH5CacheDataHelper::clearMemoryData();
    // The run ends: the process-wide reference goes (when it still names this manager).
    std::shared_ptr<KVStaticDownloadManager> dropped;
    {
        std::lock_guard lock(managerLock());
        // create() may have put a newer manager in the slot, and the end of this run must not drop
        // that one.
        if (managerSlot().get() == this)
            dropped.swap(managerSlot());
    }
    // `dropped` may be the last owner: the manager then goes when this step returns to its caller's
    // weak lock, never in the middle of it.
    if (dropped)
        KVH5CacheDataHelper::workQueue()->async([dropped] {});
}

void KVStaticDownloadManager::savaStaticResource()
{
    // The map is rebuilt only after a successful save, so a failed write leaves the previous map
    // in use. With an empty index both calls change nothing, which is why compareVersions()
    // handles that case through saveEmptySourceInfo().
    if (KVH5CacheDataHelper::saveSourceInfoArray())
        KVH5CacheDataHelper::sharedInstance().updateStaticResList();
}
