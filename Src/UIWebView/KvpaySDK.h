#pragma once

#include "Platform/Foundation/Value.h"

#include <string>
#include <vector>

// The payment component's entry for web pages, in its least form until the component offers it: the
// page's payment handlers ("getKVMPayRequest", "payForSDKV2", "openSDK2_business") hand their data
// here; each request is recorded for the component to pick up, and its result reaches the page
// through the container's payment result operations.
class KvpaySDK {
public:
    struct Request {
        std::string handlerName;
        platform::Value data;
    };
    static void record(const std::string& handlerName, const platform::Value& data);
    static std::vector<Request> requests();
    static void clearRequests();
};
