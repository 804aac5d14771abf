#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::net {
class URLSessionTask;
}

// The frozen account's self-service appeal: the decision on the freeze information a login hands over
// (which alert the user sees and whether the appeal starts) and the appeal's four back-end operations
// (file identifiers, the upload address, the signed document upload and the submission). No state;
// main thread only, and every callback arrives on the main thread.
class UnfreezeDataManager {
public:
    using Finish = std::function<void(bool succeeded, const platform::Value& appealInfo)>;
    using Failure = std::function<void(long code, const std::string& message)>;
    using FileIDs = std::function<void(bool succeeded, const platform::Value& ids)>;
    using ServerAddress
        = std::function<void(bool succeeded, const std::string& url, const std::string& message)>;
    using Answer = std::function<void(bool succeeded, const std::string& message)>;

    static constexpr const char* kServicePath = "csiService";
    static constexpr const char* kBizType = "UP_UNFREEZE_APPLICATION";
    static constexpr const char* kUploadMimeType = "image/png/jpg/jpeg/bmp";
    static constexpr const char* kUnsafeValue = "资料信息不合法，请重新上传";
    static constexpr const char* kAddressRefused = "上传图片服务器地址获取失败，请稍后再试。";

    // The information {"freezeInfoJsonStr", "riskTypeJsonStr", "accountString", "accountNo"}. Shows
    // the alert the freeze information calls for; `finish` gets YES and the appeal information when
    // the user goes on to appeal, and is never called otherwise.
    static void analysisUnfreezeInfo(const platform::Value& unfreezeInfo, Finish finish);
    // Whether a document code is one of the supplementary documents.
    static bool isAddedFile(const std::string& code);

    static void getFileID(long count, FileIDs success, Failure failure);
    // An address that is not https or whose host is not allowed answers NO with kAddressRefused.
    static void getImageServer(ServerAddress success, Failure failure);
    static std::shared_ptr<platform::net::URLSessionTask> uploadImageTo(const std::string& url,
        const platform::Data& image, const std::string& fileID, const std::string& imageType, Answer success,
        Failure failure);
    // Records {"code", "file", "added"}. A value that would break the "k=v&k=v" text answers NO with
    // kUnsafeValue and sends nothing.
    static void sendFileInformations(
        const platform::Value& files, const std::string& accountNo, Answer success, Failure failure);

    // md5(MD5 of the image in upper-case hex + secret), lower-case hex.
    static std::string uploadSign(const platform::Data& image, const std::string& secret);
    // The "k=v&k=v" text of the pairs in order, or nothing when a key or value holds "&" or "=".
    static std::optional<std::string> plainPairs(
        const std::vector<std::pair<std::string, std::string>>& pairs);

    // Every click report of the alerts ("click", "clickno" = code) also goes here, for tests.
    static void setClickObserver(std::function<void(const std::string& code)> observer);
};
