#include "Src/H5StaticCache/KVDownloadService.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLError.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/Net/URLSession.h"
#include "PlumoraCommonLibs/Network/PlumoraNetworkClient.h"
#include "Src/H5StaticCache/KVCacheFileManager.h"
#include "Src/H5StaticCache/KVH5CacheDataHelper.h"
#include "Src/H5StaticCache/KVZipArchive.h"
#include "Src/H5StaticCache/Model/KVStaticResourceDTO.h"

#include <atomic>
#include <mutex>

using platform::Value;

namespace {

// A request of the update counts as work in flight from its start until its callbacks have run or been
// dropped: the transfer's own count ends a moment before its completion is posted, and a manual clock
// must not move on in between (a time-out would fire). Shared by the callbacks; the last one to go ends it.
struct DownloadInFlight {
    DownloadInFlight() { platform::RunLoop::beginBackgroundWork(); }
    ~DownloadInFlight() { end(); }
    DownloadInFlight(const DownloadInFlight&) = delete;
    DownloadInFlight& operator=(const DownloadInFlight&) = delete;
    // Called once the answer was handed on; later calls and the destructor do nothing more.
    void end()
    {
        if (!ended.exchange(true))
            platform::RunLoop::endBackgroundWork();
    }
    std::atomic<bool> ended { false };
};

std::mutex& downloadSenderLock()
{
    static std::mutex lock;
    return lock;
}

KVDownloadService::Sender& downloadSender()
{
    static KVDownloadService::Sender sender;
    return sender;
}

// Sends on the main thread, as the request road expects, through the set sender or the common client.
void downloadSend(const std::string& url, const std::string& method,
    std::function<void(const Value&)> success, std::function<void(long, const std::string&)> failure)
{
    KVDownloadService::Sender sender;
    {
        std::lock_guard lock(downloadSenderLock());
        sender = downloadSender();
    }
    auto inFlight = std::make_shared<DownloadInFlight>();
    auto answered = [success = std::move(success), inFlight](const Value& reply) {
        success(reply);
        inFlight->end();
    };
    auto failed = [failure = std::move(failure), inFlight](long code, const std::string& message) {
        failure(code, message);
        inFlight->end();
    };
    auto send = [url, method, answered = std::move(answered), failed = std::move(failed), sender]() mutable {
        if (sender) {
            sender(url, method, std::move(answered), std::move(failed));
            return;
        }
        PlumoraNetworkClient::sendRequest(url, method, std::nullopt, std::move(answered), std::move(failed));
    };
    // Posted even on the main thread, so the caller's own steps finish first.
    platform::RunLoop::main().post(std::move(send));
}

// The host's base and a path: refused (failure) unless the base is https.
bool downloadStaticAddress(
    const std::string& path, std::string& address, const KVDownloadService::Failure& failure)
{
    std::string base = KVNetworkSettings::staticBaseURL();
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    if (!KVDownloadService::isSecureAddress(base)) {
        platform::RunLoop::main().post([failure] {
            if (failure)
                failure(KVDownloadService::kInsecureAddressCode, KVDownloadService::kBusyMessage);
        });
        return false;
    }
    address = base + "/" + path;
    return true;
}

bool downloadCodeIsZero(const Value& reply)
{
    const Value& code = reply["code"];
    if (!reply.contains("code") || isNullLikeValue(code))
        return false;
    auto text = EncodeStringFromDictionary(reply, "code");
    return text && *text == "0";
}

std::string downloadFill(std::string format, const std::string& first, const std::string& second)
{
    auto at = format.find("%@");
    format.replace(at, 2, first);
    at = format.find("%@", at + first.size());
    format.replace(at, 2, second);
    return format;
}

// The package information as the update may use it: its own identifier, a safe archive name and, when it
// names an archive, an https address.
bool downloadInfoIsUsable(const KVStaticResourceDTO& reply, const std::string& requestedId)
{
    if (!reply.sourceId() || *reply.sourceId() != requestedId || !KVCacheFileManager::isSafeName(requestedId))
        return false;
    if (!reply.packageType() || !KVCacheFileManager::isSafeName(*reply.packageType()))
        return false;
    if (!KVStaticResourceDTO::isEmpty(reply.resourceAddress())
        && !KVDownloadService::isSecureAddress(*reply.resourceAddress()))
        return false;
    return true;
}

} // namespace

void KVDownloadService::setSender(Sender sender)
{
    std::lock_guard lock(downloadSenderLock());
    downloadSender() = std::move(sender);
}

void KVDownloadService::requestMaxVersionListWithSuccess(ListSuccess success, Failure failure)
{
    std::string address;
    if (!downloadStaticAddress(kListPath, address, failure))
        return;
    downloadSend(
        address, "POST",
        [success](const Value& reply) {
            if (!success)
                return;
            if (!reply.isDictionary()) {
                success(false, Value(), kBusyMessage);
                return;
            }
            if (!downloadCodeIsZero(reply)) {
                success(false, Value(), kReturnErrorMessage);
                return;
            }
            const Value& data = reply["data"];
            // Only a list of records is a version list: anything else would read as "no package offered"
            // and remove every package.
            if (data.isArray() && data.size() > 0) {
                success(true, data, std::string());
                return;
            }
            success(false, Value(), kDataErrorMessage);
        },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

void KVDownloadService::requestInfoForDTO(
    const KVStaticResourceDTO& record, InfoSuccess success, Failure failure)
{
    const std::string sourceId = record.sourceId().value_or("");
    if (!KVCacheFileManager::isSafeName(sourceId)) {
        platform::RunLoop::main().post([success] {
            if (success)
                success(false, nullptr, kBusyMessage);
        });
        return;
    }
    std::string address;
    const std::string path = downloadFill(kInfoPathFormat, platform::net::URL::percentEncode(sourceId),
        platform::net::URL::percentEncode(record.localVersion().value_or("0")));
    if (!downloadStaticAddress(path, address, failure))
        return;
    downloadSend(
        address, "GET",
        [success, sourceId](const Value& reply) {
            if (!success)
                return;
            if (!reply.isDictionary() || !downloadCodeIsZero(reply) || !reply["data"].isDictionary()) {
                success(false, nullptr, kBusyMessage);
                return;
            }
            auto info = CommonDTO::dtoFromDic<KVStaticResourceDTO>(reply["data"]);
            if (!downloadInfoIsUsable(*info, sourceId)) {
                success(false, nullptr, kBusyMessage);
                return;
            }
            success(true, info, std::string());
        },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

std::shared_ptr<platform::net::URLSessionTask> KVDownloadService::requestResource(
    const std::shared_ptr<KVStaticResourceDTO>& record, ResourceSuccess success, Failure failure)
{
    const std::string sourceId = record->sourceId().value_or("");
    const std::string packageType = record->packageType().value_or("");
    const std::string address = record->resourceAddress().value_or("");
    const auto md5 = record->md5Key();
    // Spaces and non-ASCII letters of the address are escaped as UTF-8; what is escaped already stays.
    auto url = platform::net::URL::parse(
        platform::net::URL::percentEncode(address, platform::net::URL::kURLAllowed));
    if (!KVCacheFileManager::isSafeName(sourceId) || !KVCacheFileManager::isSafeName(packageType)
        || !isSecureAddress(address) || !url) {
        KVH5CacheDataHelper::workQueue()->async([failure] {
            if (failure)
                failure(kInsecureAddressCode, kBusyMessage);
        });
        return nullptr;
    }
    platform::net::URLRequest request(*url);
    // Every download has a session of its own, ended with its task. It reports on the main queue, where
    // the file is moved out of the transfer's place before that goes; the digest check and the
    // extraction then run on the cache's queue.
    auto session = platform::net::URLSession::create(
        platform::net::URLSessionConfiguration::defaultSessionConfiguration());
    const std::string target = archivePath(sourceId, packageType);
    const std::string folder = KVCacheFileManager::rootPath() + "/" + sourceId;
    auto inFlight = std::make_shared<DownloadInFlight>();
    auto task = session->downloadTask(request,
        [success, failure, target, folder, md5, inFlight](const std::string& location,
            const std::shared_ptr<const platform::net::URLResponse>&, const platform::net::URLError* error) {
            auto queue = KVH5CacheDataHelper::workQueue();
            if (error) {
                const long code = error->code();
                const std::string message = error->message();
                queue->async([failure, code, message] {
                    if (failure)
                        failure(code, message);
                });
                inFlight->end();
                return;
            }
            bool moved = KVCacheFileManager::createDirectoryFromSandBox(folder);
            if (moved) {
                if (platform::FileManager::fileExists(target))
                    (void)platform::FileManager::removeItem(target);
                moved = static_cast<bool>(platform::FileManager::moveItem(location, target));
            }
            inFlight->end();
            queue->async([success, target, folder, md5, moved] {
                const bool ok = moved && KVCacheFileManager::compareDownLoadResource(target, md5)
                    && KVZipArchive::unzipFileAtPath(target, folder);
                if (success)
                    success(ok, ok ? std::string() : std::string(kBusyMessage));
            });
        });
    session->finishTasksAndInvalidate();
    task->resume();
    return task;
}

std::string KVDownloadService::currentConnectionType()
{
    using platform::net::Reachability;
    auto& reachability = Reachability::shared();
    switch (reachability.currentStatus()) {
    case Reachability::Status::ReachableViaWiFi:
        return "wifi";
    case Reachability::Status::ReachableViaWWAN:
        switch (reachability.radioTechnology()) {
        case Reachability::RadioTechnology::LTE:
            return "4g";
        case Reachability::RadioTechnology::Edge:
        case Reachability::RadioTechnology::GPRS:
            return "2g";
        case Reachability::RadioTechnology::Unknown:
            return "";
        default:
            return "3g";
        }
    case Reachability::Status::NotReachable:
    default:
        return "";
    }
}

bool KVDownloadService::isSecureAddress(const std::string& address)
{
    if (address.size() < 8)
        return false;
    std::string scheme = address.substr(0, 8);
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "https://" && address.size() > 8;
}

std::string KVDownloadService::archivePath(const std::string& sourceId, const std::string& packageType)
{
    return KVCacheFileManager::rootPath() + "/" + sourceId + "/" + packageType + ".zip";
}
