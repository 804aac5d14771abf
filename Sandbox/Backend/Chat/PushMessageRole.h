#pragma once

#include "Platform/Foundation/Value.h"

#include <string>
#include <vector>

namespace sandbox {

class BackendEnvelope;
class SandboxServer;
class SandboxStore;

// The back end's push messages under "/ridozaze/pushmsg/": the device binding
// "regDeviceMemberNoP.do" (plain JSON "data": token, deviceid, devicetype "1", userid), the unbinding
// "unregDeviceMember.do", the new-message count "getMessageNumberMember.do" and the new-message list
// "getMessageListMember.do" (the last three with encrypted "k=v" data). Messages belong to a member
// (the account number) and stay new until fetched; "pubtime" is the sandbox clock's.
class PushMessageRole {
public:
    static constexpr const char* kBasePath = "/ridozaze/pushmsg";
    static constexpr const char* kBindPath = "/ridozaze/pushmsg/regDeviceMemberNoP.do";
    static constexpr const char* kUnbindPath = "/ridozaze/pushmsg/unregDeviceMember.do";
    static constexpr const char* kCountPath = "/ridozaze/pushmsg/getMessageNumberMember.do";
    static constexpr const char* kListPath = "/ridozaze/pushmsg/getMessageListMember.do";

    struct Message {
        std::string title;
        std::string message;
        std::string opttype = "1";
        std::string optcontent;
        std::string messagetitle;
        std::string messagecontent;
    };

    static void install(SandboxServer& server, const BackendEnvelope& envelope);
    // Publishes a message to a member; answers its push payload {"aps": {"alert", "badge"}, "opttype",
    // "optcontent", "messageid"} (null when it could not be stored).
    // `typeimg`: the type icon's address (empty: the app's own icon).
    static platform::Value publish(SandboxStore& store, const std::string& userid, const Message& message,
        const std::string& typeimg = {});
    // The device bindings: {"token", "deviceid", "userid"}, oldest first.
    static std::vector<platform::Value> bindings(SandboxStore& store);
};

} // namespace sandbox
