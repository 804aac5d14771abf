#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class KVStaticResourceDTO;

namespace platform::net {
class URLSessionTask;
}

// The three requests of the web-page package update, all to the static-resource host over https: the
// version list, one package's information and a package's zip archive. Replies are checked here, at
// the boundary: identifiers and archive names must be single safe names, archive addresses https.
//
// The list and information requests go through PlumoraNetworkClient on the main thread (they may be
// started from any thread); their callbacks run on the main queue. The archive download reports on
// the package cache's serial queue, where the digest check and the extraction run.
class KVDownloadService {
public:
    static constexpr const char* kListPath = "staticmanage/queryMaxVersionListByAppid_0_11.html";
    // Filled with the sourceId and the localVersion.
    static constexpr const char* kInfoPathFormat = "staticmanage/getStaticResByAppid_%@_%@_0_11.html";
    static constexpr const char* kBusyMessage = "抱歉，服务器忙，请稍后重试。";
    static constexpr const char* kReturnErrorMessage = "返回错误";
    static constexpr const char* kDataErrorMessage = "数据出错";
    // The platform's code for a load refused because it is not secure.
    static constexpr long kInsecureAddressCode = -1022;

    using ListSuccess = std::function<void(bool ok, const platform::Value& data, const std::string& message)>;
    using InfoSuccess = std::function<void(
        bool ok, const std::shared_ptr<KVStaticResourceDTO>& record, const std::string& message)>;
    using ResourceSuccess = std::function<void(bool ok, const std::string& message)>;
    using Failure = std::function<void(long code, const std::string& message)>;

    // The JSON request road: PlumoraNetworkClient unless a test or host sets another; called on the main
    // thread, answering on the main queue.
    using Sender = std::function<void(const std::string& url, const std::string& method,
        std::function<void(const platform::Value&)> success,
        std::function<void(long, const std::string&)> failure)>;
    static void setSender(Sender sender);

    static void requestMaxVersionListWithSuccess(ListSuccess success, Failure failure);
    static void requestInfoForDTO(const KVStaticResourceDTO& record, InfoSuccess success, Failure failure);
    // Downloads the archive to <root>/<sourceId>/<packageType>.zip with a new session, then checks its
    // digest against `md5Key` and extracts it into the package folder. Success (YES) only when the digest
    // matches and every entry was extracted; (NO, busy message) otherwise; failure for a transport
    // error, a cancel, or a record whose address is not https or whose names are unsafe (then nothing
    // was started and the answer is nothing).
    static std::shared_ptr<platform::net::URLSessionTask> requestResource(
        const std::shared_ptr<KVStaticResourceDTO>& record, ResourceSuccess success, Failure failure);

    // "wifi" on Wi-Fi; on a cellular connection "4g" for LTE, "2g" for EDGE or GPRS, "3g" for the other
    // radios; "" without a connection or when the radio cannot be told.
    static std::string currentConnectionType();
    // Whether an address is an https address (the scheme in any case).
    static bool isSecureAddress(const std::string& address);
    // The archive's place: <root>/<sourceId>/<packageType>.zip.
    static std::string archivePath(const std::string& sourceId, const std::string& packageType);
};
