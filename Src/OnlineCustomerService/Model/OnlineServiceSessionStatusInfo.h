#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "Platform/Foundation/Value.h"

#include <string>

// The one record of the current customer-service session: the server's ids, the agent, the queue
// position, the greeting texts, the idle-warning settings, the long poll's key and the status (0 none,
// 1 queueing, 2 chatting, 3 ended). Made on first use and never released; only the main thread
// touches it.
class OnlineServiceSessionStatusInfo : public CommonDTO {
public:
    static constexpr const char* kWelcomeText
        = "尊敬的用户您好，欢迎使用特萨罗普路摩，普路摩钱包，会花会赚会生活。";

    static OnlineServiceSessionStatusInfo& sharedStatusInfo();

    // Status 0 and empty server ids and poll key; names, greetings and idle settings stay.
    void resetData();
    // Fills the record from a session reply (creation, waitQueue "1") and derives the status.
    void encodeFromDictionary(const platform::Value& dictionary) override;

    const std::string& companyId() const { return companyId_; }
    void setCompanyId(std::string value) { companyId_ = std::move(value); }
    const std::string& to() const { return to_; }
    void setTo(std::string value) { to_ = std::move(value); }
    const std::string& chatId() const { return chatId_; }
    void setChatId(std::string value) { chatId_ = std::move(value); }
    const std::string& channelId() const { return channelId_; }
    void setChannelId(std::string value) { channelId_ = std::move(value); }
    const std::string& synckey() const { return synckey_; }
    void setSynckey(std::string value) { synckey_ = std::move(value); }
    const std::string& customerId() const { return customerId_; }
    const std::string& nickName() const { return nickName_; }
    void setNickName(std::string value) { nickName_ = std::move(value); }
    const std::string& greeting() const { return greeting_; }
    const std::string& usermsg() const { return usermsg_; }
    const std::string& waitQueueId() const { return waitQueueId_; }
    void setWaitQueueId(std::string value) { waitQueueId_ = std::move(value); }
    const std::string& waringMsg() const { return waringMsg_; }
    const std::string& waringTime() const { return waringTime_; }
    const std::string& endTime() const { return endTime_; }
    const std::string& ending() const { return ending_; }
    long status() const { return status_; }
    void setStatus(long status) { status_ = status; }

    OnlineServiceSessionStatusInfo(const OnlineServiceSessionStatusInfo&) = delete;
    OnlineServiceSessionStatusInfo& operator=(const OnlineServiceSessionStatusInfo&) = delete;

private:
    OnlineServiceSessionStatusInfo();

    std::string companyId_;
    std::string to_;
    std::string chatId_;
    std::string channelId_;
    std::string synckey_;
    std::string customerId_;
    std::string nickName_;
    std::string greeting_;
    std::string usermsg_;
    std::string waitQueueId_;
    std::string waringMsg_;
    std::string waringTime_;
    std::string endTime_;
    std::string ending_;
    long status_ = 0;
};
