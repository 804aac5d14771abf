#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::net {
class URLSessionTask;
}

// The senior real-name operations: the account rules alert the tab bar raises after login, the
// certificate upload address, the server's time, one certificate photo upload and the senior, appeal
// or keep-on-file request that carries the uploaded photos. Stateless; every block runs on the main
// queue. A reply whose "responseCode" is not "0000" goes to the failure block with that code read as
// a number (0 when it is none) and the server's "responseMsg".
class SeniorRealNameService {
public:
    using Success = std::function<void(const platform::Value& reply)>;
    using Failure = std::function<void(long code, const std::string& message)>;
    using UploadResult
        = std::function<void(bool succeeded, const std::string& message, const platform::Value& data)>;

    static constexpr const char* kUploadAddressPath = "realAuthService/getMiasUploadFileUrl.do";
    static constexpr const char* kServerTimePath = "preview/querySystemInfo.do";
    static constexpr const char* kAdvancedPath = "realAuthService/requestAdvancedRealAuth.do";
    static constexpr const char* kAppealPath = "realAuthService/realAuthAppeal.do";
    static constexpr const char* kRemainPath = "realAuthService/remainCertPic.do";
    static constexpr const char* kLongTerm = "长期";
    static constexpr const char* kInvalidReply = "返回数据不合法";

    // "去实名" while primary verification is missing, else "去高级实名", with "取消"; nothing at all
    // when a senior application is already on record. The block gets YES when the user goes on and is
    // not called otherwise.
    static void analysisRiskInfo(std::function<void(bool)> block);
    // The integer is not used.
    static void getFileNameID(long unused, Success success, Failure failure);
    static void getCurrentTime(Success success, Failure failure);
    // A multipart POST ("sysName" "FTIS", file part "uploadFile" named "uploadFile.jpg").
    static std::shared_ptr<platform::net::URLSessionTask> uploadImage(
        const platform::Data& image, const std::string& fileUrl, UploadResult result, Failure failure);
    // `certPics`: [{"certPicType", "certPicFullName"}] in slot order. An end date "长期" is sent as
    // "-1". Service type 4 or 5 asks for senior verification, 3 appeals, any other keeps the
    // certificate on file.
    static void beginSeniorRealRequestWith(const platform::Value& certPics,
        const std::string& certValidityEnd, const std::string& certValidityStart,
        const std::string& isAdvancedRemain, int serviceType, Success success, Failure failure);
    // The path and service name the service type selects.
    static std::pair<std::string, std::string> requestFor(int serviceType);
};
