#include "Src/More/ServiceCenter/KVUserFeedbackService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Device/Device.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UI/Screen.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/KVLoginSettings.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <cstdio>

using platform::Value;

namespace {

std::string fbInfoText(const char* key)
{
    const Value value = platform::Bundle::main().objectForInfoDictionaryKey(key);
    return value.isString() ? value.string() : std::string();
}

} // namespace

std::string KVUserFeedbackService::userAgent()
{
    std::string executable = fbInfoText("CFBundleExecutable");
    if (executable.empty())
        executable = platform::Bundle::main().bundleIdentifier();
    std::string version = fbInfoText("CFBundleShortVersionString");
    if (version.empty())
        version = fbInfoText("CFBundleVersion");
    const auto& device = platform::device::Device::current();
    char scale[32];
    std::snprintf(scale, sizeof scale, "%0.2f", platform::ui::Screen::mainScreen().scale());
    return executable + "/" + version + " (" + device.model() + "; iOS " + device.systemVersion() + "; Scale/"
        + scale + ")";
}

Value KVUserFeedbackService::feedbackFields(const std::string& comment, const std::string& phoneNum)
{
    std::string customerId;
    if (const auto& user = UserCenter::defaultCenter().userInfoDTO(); user && user->custNum())
        customerId = *user->custNum();
    Value fields = Value::dictionary({ { "customerId", customerId } });
    if (!phoneNum.empty())
        fields.set("contact", phoneNum);
    fields.set("useragent", userAgent());
    fields.set("content", comment);
    return fields;
}

void KVUserFeedbackService::userFeedbackRequestWithSuccess(
    const std::optional<std::string>& comment, const std::string& phoneNum, Success success, Failure failure)
{
    if (!comment || comment->empty())
        return;
    const Value fields = feedbackFields(*comment, phoneNum);
    const auto sealed = KVPBEUtil::pbeEncodeString(URLEncoding(fields.toJSON()));
    KVHttpClient::sendRequest(
        KVLoginSettings::backEndURL("user/feedback.do"), "POST",
        Value::dictionary({ { "service", "feedback" }, { "data", sealed.value_or("") } }),
        [success, failure](const Value& reply) {
            const Value& code = reply["responseCode"];
            if (code.isString() && code.string() == "0000") {
                if (success)
                    success(reply);
                return;
            }
            const Value& message = reply["responseMsg"];
            if (failure)
                failure(std::nullopt, message.isString() ? message.string() : std::string());
        },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(std::to_string(static_cast<unsigned long>(code)), message);
        });
}

std::string KVUserFeedbackService::cutToLength(const std::string& text, long limit)
{
    if (platform::Text::length(text) <= limit)
        return text;
    long cut = limit;
    const char16_t last = platform::Text::characterAt(text, cut - 1);
    if (last >= 0xD800 && last <= 0xDBFF)
        --cut;
    return platform::Text::substringTo(text, cut);
}

std::string KVUserFeedbackService::counterText(const std::string& text)
{
    return std::to_string(platform::Text::length(text)) + "/" + std::to_string(kLongestComment);
}

bool KVUserFeedbackService::isAcceptablePhone(const std::string& phoneNumber)
{
    if (phoneNumber.empty())
        return true;
    return platform::Text::length(phoneNumber) == kPhoneLength && phoneNumber.front() == '1';
}
