#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// One notice the back end publishes for a function of the app. A missing key leaves its text unset.
class Functionnotice {
public:
    static std::shared_ptr<Functionnotice> initWithDictionary(const platform::Value& data);
    std::optional<std::string> noticeTitle;
    std::optional<std::string> noticeInfo;
    std::optional<std::string> url;
};

// The notice query of a function code: GET "/ridozaze/preview/getFunctionNotice.do" with the plain
// parameters "plateformType" "00", "version" (the app's short version) and "function". A reply whose
// "ResponseCode" is "0000" with a non-empty object under "ResponseData" gives success(true, notice);
// any other reply success(false, none); a transport failure calls failure. Blocks on the main queue.
class FunctionnoticeService {
public:
    static constexpr const char* kNoticePath = "preview/getFunctionNotice.do";
    using Success = std::function<void(bool hasNotice, std::shared_ptr<Functionnotice> notice)>;
    using Failure = std::function<void(long code, const std::string& message)>;

    static void getFunctionNotice(const std::string& function, Success success, Failure failure);
};
