#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "Platform/Foundation/Value.h"

#include <string>
#include <vector>

// A second session record of the customer service, kept for the chat's older form: a state, a queue
// number and the session's and the waiting messages. Nothing reads or writes it today. One instance,
// made on first use and never released; main thread only.
class KVOSSessionDTO : public CommonDTO {
public:
    static KVOSSessionDTO& sharedManager();

    long sessionState() const { return sessionState_; }
    void setSessionState(long state) { sessionState_ = state; }
    const std::string& waitQueueNum() const { return waitQueueNum_; }
    void setWaitQueueNum(std::string number) { waitQueueNum_ = std::move(number); }
    std::vector<platform::Value>& sessionMsgs() { return sessionMsgs_; }
    std::vector<platform::Value>& waitSendMsgs() { return waitSendMsgs_; }

    KVOSSessionDTO(const KVOSSessionDTO&) = delete;
    KVOSSessionDTO& operator=(const KVOSSessionDTO&) = delete;

private:
    KVOSSessionDTO() = default;

    long sessionState_ = 0;
    std::string waitQueueNum_;
    std::vector<platform::Value> sessionMsgs_;
    std::vector<platform::Value> waitSendMsgs_;
};
