#include "Src/More/BoundPhone/Model/SetBoundPhoneService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/KVLoginSettings.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

using platform::Value;

namespace {

constexpr const char* kBusy = "抱歉，服务器忙，请稍后重试。";

} // namespace

std::shared_ptr<SetBoundPhoneService> SetBoundPhoneService::create()
{
    auto service = std::shared_ptr<SetBoundPhoneService>(new SetBoundPhoneService());
    service->self_ = service;
    return service;
}

std::string SetBoundPhoneService::bindText(const std::string& accountNo, const std::string& mobile)
{
    return "userNo=" + accountNo + "&mobile=" + mobile;
}

std::pair<bool, std::string> SetBoundPhoneService::judgeReply(const Value& reply)
{
    if (platform::withoutNullWord(platform::textOrNumber(reply, "is_success")) == "T")
        return { true, {} };
    const std::string message = platform::withoutNullWord(platform::textOrNumber(reply, "errorMsg"));
    return { false, message.empty() ? std::string(kBusy) : message };
}

void SetBoundPhoneService::beginSendBoundPhoneRequestWithStr(const std::string& mobile)
{
    auto record = UserCenter::defaultCenter().userInfoDTO();
    std::string accountNo = record ? record->qavAccoutNO() : std::string();
    if (accountNo == "null" || accountNo == "(null)")
        accountNo.clear();
    const auto sealed = KVPBEUtil::pbeEncodeString(bindText(accountNo, mobile));
    std::weak_ptr<SetBoundPhoneService> weak = self_;
    KVHttpClient::sendRequest(
        KVLoginSettings::backEndURL(kPath), "GET",
        Value::dictionary({ { "data", sealed.value_or("") }, { "service", kService } }),
        [weak](const Value& reply) {
            if (auto service = weak.lock()) {
                const auto [ok, text] = judgeReply(reply);
                service->QueryCompletionWithResult(ok, ok ? std::nullopt : std::optional<std::string>(text));
            }
        },
        [weak](long, const std::string& message) {
            if (auto service = weak.lock())
                service->QueryCompletionWithResult(false, message);
        });
}

void SetBoundPhoneService::QueryCompletionWithResult(bool result, const std::optional<std::string>& message)
{
    if (auto delegate = delegate_.lock())
        delegate->setBoundPhoneWithResult(result, message);
}
