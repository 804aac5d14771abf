#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <string>

// The customer-service chat server's status query, in the least form the item dispatcher needs: POST
// "visitor/chat?cmd=getB2CStatus" with "channelId" "13950" and "custNo" (the signed-in user's customer
// number, or empty). Success gets the reply ("code" "1" agents on line, "0" none, else no channel);
// failure runs when the request fails or the reply is empty. Blocks run on the main thread.
class OnlineServiceIntelligentService {
public:
    static constexpr const char* kStatusPath = "/visitor/chat?cmd=getB2CStatus";
    static constexpr const char* kChannelId = "13950";

    static void getB2CStatusWithSuccess(std::function<void(const platform::Value& reply)> success,
        std::function<void(long code, const std::string& message)> failure);
};
