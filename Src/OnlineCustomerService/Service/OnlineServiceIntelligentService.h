#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::net {
class URLSessionTask;
}
class OnlineServiceReviceMessageDTO;

// The one client of the customer-service chat server, class operations only: the robot, the human-agent
// session (creation, queue, long poll, fetch, send, end, rating, keep-alive), the picture upload and
// the agents' duty. What the protocol remembers between requests lives in
// OnlineServiceSessionStatusInfo. Each operation answers its success at most once and its failure at
// most once (the session creation may answer a failure and then a success for one reply); a missing
// precondition sends nothing and answers nothing. Failures carry an error code text and a message, either
// possibly empty. Main thread; blocks run on the main queue.
class OnlineServiceIntelligentService {
public:
    using Success = std::function<void(const platform::Value& result)>;
    using Failure = std::function<void(const std::string& code, const std::string& message)>;
    using MessagesSuccess
        = std::function<void(const std::vector<std::shared_ptr<OnlineServiceReviceMessageDTO>>&)>;

    static constexpr const char* kChannelId = "13950";
    static constexpr const char* kTerminalType = "00";
    static constexpr const char* kPlatformType = "00";
    static constexpr const char* kRobotPlatformType = "app";
    static constexpr const char* kDeviceType = "3";
    static constexpr const char* kNoAgentText = "很抱歉，当前没有客服在线,请致电";
    static constexpr const char* kQueueFullText = "亲，当前排队人数太多啦，您可稍后再试";
    static constexpr const char* kRobotMaintenanceText = "系统正在维护中....\n给您带来不便,敬请谅解....";
    static constexpr const char* kFAQResource = "OnlineServiceFAQ";

    // The default questions of the app's resources ("OnlineServiceFAQ", array under "Question").
    static platform::Value defaultFAQListArray();
    static void sendGetFAQListRequsetWithSuccess(Success success, Failure failure);
    static void createOnlineServiceSessionWithSuccess(Success success, Failure failure);
    static void sendMessageToServerWithSuccess(
        const std::string& content, const std::string& messageType, Success success, Failure failure);
    static void receiveMessageFromServerWithSuccess(MessagesSuccess success, Failure failure);
    static void terminateCurrentSessionWithSuccess(Success success, Failure failure);
    static void waitForServiceInQueueWithSuccess(Success success, Failure failure);
    static void quitWaittingForServiceQueueWithSuccess(Success success, Failure failure);
    static void holdOnSessionWithSuccess(Success success, Failure failure);
    // The started poll, for the caller to keep and cancel; none when nothing was sent. A failure's code
    // is the request client's (1001 a time-out), so the caller can tell a time-out from other failures.
    static std::shared_ptr<platform::net::URLSessionTask> cometSessionWithSuccess(
        Success success, Failure failure);
    static void uploadFileWithSuccess(const platform::Data& imageData, Success success, Failure failure);
    static void evaluatOnlineServiceWithSuccess(
        const std::string& opinion, const std::string& reason, Success success, Failure failure);
    static void askRobotAndGetAnswerWithSuccess(
        const std::string& question, Success success, Failure failure);
    static void getHotQuestionsWithSuccess(long count, Success success, Failure failure);
    static void getB2CStatusWithSuccess(Success success, Failure failure);

    // The no-agent message with the hotline.
    static std::string noAgentMessage();
};
