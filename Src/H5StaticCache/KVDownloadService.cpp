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

#include <mutex>

using platform::Value;

namespace {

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
void downloadSend(const std::string& url, const std::string& method, std::function<void(const Value&)> success,
    std::function<void(long, const std::string&)> failure)
{
    KVDownloadService::Sender sender;
    {
        std::lock_guard lock(downloadSenderLock());
        sender = downloadSender();
    }
    auto send = [url, method, success = std::move(success), failure = std::move(failure), sender]() mutable {
        if (sender) {
            sender(url, method, std::move(success), std::move(failure));
            return;
        }
        PlumoraNetworkClient::sendRequest(url, method, std::nullopt, std::move(success), std::move(failure));
    };
    // Posted even on the main thread, so the caller's own steps finish first.
    platform::RunLoop::main().post(std::move(send));
}

// The host's base and a path: refused (failure) unless the base is https.
bool downloadStaticAddress(const std::string& path, std::string& address, const KVDownloadService::Failure& failure)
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

void KVDownloadService::requestInfoForDTO(const KVStaticResourceDTO& record, InfoSuccess success, Failure failure)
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
    auto url = platform::net::URL::parse(address);
    if (!KVCacheFileManager::isSafeName(sourceId) || !KVCacheFileManager::isSafeName(packageType)
        || !isSecureAddress(address) || !url) {
        KVH5CacheDataHelper::workQueue()->async([failure] {
            if (failure)
                failure(kInsecureAddressCode, kBusyMessage);
        });
        return nullptr;
    }
    platform::net::URLRequest request(*url);
    // Every download has a session of its own; it reports on the cache's queue and ends with its task.
    auto session = platform::net::URLSession::create(
        platform::net::URLSessionConfiguration::defaultSessionConfiguration(), nullptr,
        KVH5CacheDataHelper::workQueue());
    const std::string target = archivePath(sourceId, packageType);
    const std::string folder = KVCacheFileManager::rootPath() + "/" + sourceId;
    auto task = session->downloadTask(request,
        [success, failure, target, folder, md5](const std::string& location,
            const std::shared_ptr<const platform::net::URLResponse>&, const platform::net::URLError* error) {
            if (error) {
                if (failure)
                    failure(error->code(), error->message());
                return;
            }
            bool ok = KVCacheFileManager::createDirectoryFromSandBox(folder);
            if (ok) {
                if (platform::FileManager::fileExists(target))
                    (void)platform::FileManager::removeItem(target);
                ok = static_cast<bool>(platform::FileManager::moveItem(location, target));
            }
            ok = ok && KVCacheFileManager::compareDownLoadResource(target, md5)
                && KVZipArchive::unzipFileAtPath(target, folder);
            if (success)
                success(ok, ok ? std::string() : std::string(kBusyMessage));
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
