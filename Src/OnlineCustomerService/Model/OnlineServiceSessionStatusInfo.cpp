#include "Src/OnlineCustomerService/Model/OnlineServiceSessionStatusInfo.h"

namespace {

// A reply value as it comes, read as text; an absent key (or one of another kind) empties the field.
std::string sessionText(const platform::Value& dictionary, const char* key)
{
    return EncodeStringFromDictionary(dictionary, key).value_or("");
}

} // namespace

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
    companyId_ = sessionText(dictionary, "companyId");
    to_ = sessionText(dictionary, "customerId");
    chatId_ = sessionText(dictionary, "chatId");
    channelId_ = sessionText(dictionary, "channelId");
    customerId_ = sessionText(dictionary, "customerId");
    nickName_ = sessionText(dictionary, "nickName");
    usermsg_ = sessionText(dictionary, "usermsg");
    waitQueueId_ = sessionText(dictionary, "waitQueueId");
    waringMsg_ = sessionText(dictionary, "warning");
    waringTime_ = sessionText(dictionary, "warnTime");
    endTime_ = sessionText(dictionary, "endTime");
    ending_ = sessionText(dictionary, "ending");
    status_ = !chatId_.empty() ? 2 : (!waitQueueId_.empty() ? 1 : 0);
    greeting_ = kWelcomeText;
}
