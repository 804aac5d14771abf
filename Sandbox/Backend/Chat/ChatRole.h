#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <vector>

namespace sandbox {

class BackendEnvelope;
class LoginRole;
class SandboxServer;
class SandboxStore;

// The customer-service chat server: the visitor commands ("/visitor/chat?cmd=" getB2CStatus, b2cChat,
// waitQueue, exitWaitQueue, endChat, opinion, quickAsk), the keep-alive "/chat/hold.do", the picture
// upload "/file/mupload.do" (pictures served back under "/file/picture/"), the robot ("/robot/askRobot.do",
// "/robot/getHotQuestions.do") and the message host's "/lumenmsg-web/msg/send.do", "/lumenmsg-web/msg/msg.do"
// and the long poll "/lumenmsg-web/comet.do". The chat and the message host are both this role.
//
// State in the store: agents (on duty or not), the queue (people ahead of a new visitor), sessions (ids,
// agent, `usermsg`, `warnTime`, `endTime`, status), messages each way (agent's ones new until fetched),
// the poll keys handed out, robot answers and hot questions, uploaded pictures.
//
// The visitor is the member of the wallet session cookie "JSESSIONID" (the chat and the message host
// read it as every wallet host does): every command but the agents' status and the quick questions,
// the send, the fetch, the poll, the keep-alive, the upload and the pictures answer only the member's
// own chat, and a customer number a request names must be the member's. Without a live session they
// answer the session time-out ("errorCode" "5015"; a picture: 404). The robot keeps nothing of anyone.
// A picture is kept for the member's open chat under an unguessable name, only when its bytes are a
// JPEG, PNG, GIF or WebP image (else 415), and is served only to that member, as the type its bytes
// show, with "X-Content-Type-Options: nosniff".
//
// The long poll is held on its worker thread (a condition variable, no polling) until an agent message
// or the end of the session is due ("1", "3" visitor end or idle end, "4" the agent ended), or until the
// hold time passes ("2"); every answer carries a new `synckey`. Test operations below play the agent's
// side and wake the held polls. With releasePolls(true) a poll that has nothing due is refused at once
// (status 503) instead of held, so a test's main loop is never left waiting for one.
class ChatRole {
public:
    static constexpr const char* kVisitorPath = "/visitor/chat";
    static constexpr const char* kHoldPath = "/chat/hold.do";
    static constexpr const char* kUploadPath = "/file/mupload.do";
    static constexpr const char* kPicturePrefix = "/file/picture/";
    static constexpr const char* kAskRobotPath = "/robot/askRobot.do";
    static constexpr const char* kHotQuestionsPath = "/robot/getHotQuestions.do";
    static constexpr const char* kSendPath = "/lumenmsg-web/msg/send.do";
    static constexpr const char* kFetchPath = "/lumenmsg-web/msg/msg.do";
    static constexpr const char* kCometPath = "/lumenmsg-web/comet.do";
    static constexpr const char* kChannelId = "13950";
    static constexpr const char* kCompanyId = "8001";
    // More people ahead than this and a new visitor is refused ("4").
    static constexpr int kQueueLimit = 50;
    // Below the client's 28-s request time-out.
    static constexpr double kDefaultHoldSeconds = 20;

    struct Agent {
        std::string customerId;
        std::string nickName;
    };
    static Agent demoAgent();

    // Handlers on HostRole::Chat and the tables; the visitor path replaces an earlier handler of it.
    // `envelope` (the wallet back end's) knows the live sessions; it must outlive the handlers.
    static void install(SandboxServer& server, const BackendEnvelope& envelope);
    // The demo agent on duty and the session settings, once per store.
    static bool seedDemo(SandboxStore& store);
    // The demo account without customer number: the chat sends it through the trust login first, which
    // gives it one (see WebPagesRole).
    static constexpr const char* kNoCustomerNumberAlias = "13900003333";
    static constexpr const char* kNoCustomerNumberPassword = "Wallet2026";
    static bool seedNoCustomerNumberAccount(SandboxStore& store, LoginRole& login);
    // The account's customer number as the next sign-in carries it ("" when none).
    static std::string customerNumber(SandboxStore& store, const std::string& alias);

    // Test operations (also the app host's demo agent).
    static bool setAgentsOnDuty(SandboxStore& store, bool onDuty);
    // People ahead of the next visitor; 0 lets an agent take a new chat at once.
    static bool setPeopleAhead(SandboxStore& store, int count);
    // What a new session carries: the agent's first words and the idle settings (texts as sent).
    static bool setSessionSettings(SandboxStore& store, const std::string& usermsg,
        const std::string& warnTime, const std::string& endTime, const std::string& warning);
    // Lets the demo agent take the oldest waiting visitor; answers the new chat id (empty when none waits).
    static std::string takeChat(SandboxStore& store);
    // A message of the agent: "100" text (or an emoji code), "101" a picture address, "102" a rating
    // request, "104" a hand-over (content the new agent's name). Wakes the held polls.
    static bool agentSend(SandboxStore& store, const std::string& chatId, const std::string& msgType,
        const std::string& content);
    // The agent ends the chat ("4" to the next poll).
    static bool endByAgent(SandboxStore& store, const std::string& chatId);
    // The app host's demo agent: answers every text the visitor sends, at once.
    static void setDemoAgentReplies(bool replies);
    static void setHoldSeconds(double seconds);
    static void releasePolls(bool release);
    // Wakes every held poll now (a test's clean end): each answers "2".
    static void wakePolls();

    // What tests read.
    static platform::Value session(SandboxStore& store, const std::string& chatId);
    static std::string latestChatId(SandboxStore& store);
    // A picture of the chat as its agent sees it: the bytes kept under the address's name, nothing
    // when the address names no picture of that chat.
    static std::optional<std::string> pictureOfChat(
        SandboxStore& store, const std::string& chatId, const std::string& address);
    // The visitor's messages of a chat, oldest first: {"msgType", "content", "to"}.
    static std::vector<platform::Value> visitorMessages(SandboxStore& store, const std::string& chatId);
    static std::size_t heldPolls();
};

} // namespace sandbox
