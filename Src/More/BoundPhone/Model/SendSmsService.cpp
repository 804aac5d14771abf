#include "Src/More/BoundPhone/Model/SendSmsService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/RSA/PlumoraRSAWrapper.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"

using platform::Value;

namespace {

std::string smsBackEndURL(const std::string& path)
{
    return KVHttpClientSettings::backEndOperationURL(path);
}

} // namespace

std::pair<bool, std::string> SendSmsService::judgeReply(const Value& reply)
{
    if (platform::presentWithoutNullWord(platform::presentTextOrNumber(reply, "is_success"))
        == std::optional<std::string>("T"))
        return { true, {} };
    static const std::pair<const char*, const char*> known[] = {
        { "MemberConstants.QAVMBR_ERR003", "参数错误" },
        { "QAVMBR_ERR212", "账户不存在" },
        { "MemberConstants.QAVMBR_ERR0007", "支付服务用户不存在" },
        { "01002", "短信发送过于频繁,请稍后再试" },
        { "01001", "验证码发送超过当日最大次数，请明日零点后重试或者通过电脑更换绑定手机" },
    };
    const auto code = platform::presentWithoutNullWord(platform::presentTextOrNumber(reply, "errorCode"));
    for (const auto& [key, text] : known)
        if (code == std::optional<std::string>(key))
            return { false, text };
    // An empty server message is passed on as it is; only a missing or null-like one falls back.
    if (auto message = platform::presentWithoutNullWord(platform::presentTextOrNumber(reply, "errorMsg")))
        return { false, *message };
    return { false, "抱歉，服务器忙，请稍后重试。" };
}

void SendSmsService::beginsendSmsRequestWithStr(const std::string& mobileNo, const std::string& actionType)
{
    auto sealed = PlumoraRSAWrapper::shareInstance().encryptForData(
        "mobileNo=" + mobileNo + "&sceneid=" + actionType);
    const std::string data = sealed ? URLEncoding(*sealed) : std::string();
    std::weak_ptr<SendSmsService> weak = weak_from_this();
    KVHttpClient::sendRequest(
        smsBackEndURL(kPath), "GET", Value::dictionary({ { "data", data }, { "service", "send_sms_code" } }),
        [weak](const Value& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            auto [ok, message] = judgeReply(reply);
            self->QueryCompletionWithResult(ok, ok ? std::nullopt : std::optional<std::string>(message));
        },
        [weak](long, const std::string& message) {
            if (auto self = weak.lock())
                self->QueryCompletionWithResult(false, message);
        });
}

void SendSmsService::QueryCompletionWithResult(bool result, const std::optional<std::string>& message)
{
    if (auto target = delegate_.lock())
        target->sendSmsWithResult(result, message);
}
