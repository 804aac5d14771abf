/*
 * Keeps the one customer-service session record, fills it from a server reply and works out the
 * status from the ids found there.
 */
#include "Src/OnlineCustomerService/Model/OnlineServiceSessionStatusInfo.h"

#include "Platform/Foundation/ValueText.h"

OnlineServiceSessionStatusInfo& OnlineServiceSessionStatusInfo::sharedStatusInfo()
{
    static OnlineServiceSessionStatusInfo* instance = new OnlineServiceSessionStatusInfo();
    return *instance;
}

OnlineServiceSessionStatusInfo::OnlineServiceSessionStatusInfo()
{
    resetData();
}

void OnlineServiceSessionStatusInfo::resetData()
{
    status_ = 0;
    companyId_.clear();
    to_.clear();
    chatId_.clear();
    channelId_.clear();
    synckey_.clear();
}

void OnlineServiceSessionStatusInfo::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    companyId_ = platform::textOrNumber(dictionary, "companyId");
    // The same reply field fills to_ and customerId_. to_ can change later through setTo, when the
    // chat moves to another agent, while customerId_ keeps the reply's value.
    to_ = platform::textOrNumber(dictionary, "customerId");
    chatId_ = platform::textOrNumber(dictionary, "chatId");
    channelId_ = platform::textOrNumber(dictionary, "channelId");
    customerId_ = platform::textOrNumber(dictionary, "customerId");
    nickName_ = platform::textOrNumber(dictionary, "nickName");
    usermsg_ = platform::textOrNumber(dictionary, "usermsg");
    waitQueueId_ = platform::textOrNumber(dictionary, "waitQueueId");
    waringMsg_ = platform::textOrNumber(dictionary, "warning");
    waringTime_ = platform::textOrNumber(dictionary, "warnTime");
    endTime_ = platform::textOrNumber(dictionary, "endTime");
    ending_ = platform::textOrNumber(dictionary, "ending");
    // A chat id outweighs a queue number: with both the status is 2, with just waitQueueId "3" it
    // is 1, with neither 0. Status 3 does not come from a reply but through setStatus.
    status_ = !chatId_.empty() ? 2 : (!waitQueueId_.empty() ? 1 : 0);
    greeting_ = kWelcomeText;
}
