/*
 * Queries the notice for a function code and sorts the outcome. getFunctionNotice checks the shape
 * of the reply before initWithDictionary reads it, and a reply without a usable notice still goes
 * to success, which leaves failure to the request itself.
 */
#include "Src/HomePage/Model/FunctionnoticeService.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkRequestDefaults.h"
#include "Platform/Foundation/ValueText.h"
#include "Src/HomePage/Model/KVHomePageSettings.h"
#include "Src/KVHttpClient/KVHttpClient.h"

std::shared_ptr<Functionnotice> Functionnotice::initWithDictionary(const platform::Value& data)
{
    auto notice = std::make_shared<Functionnotice>();
    // Other kinds of value give a notice with its three texts unset, not a null pointer.
    if (!data.isDictionary())
        return notice;
    notice->noticeTitle = platform::presentTextOrDescription(data, "noticeTitle");
    notice->noticeInfo = platform::presentTextOrDescription(data, "noticeInfo");
    notice->url = platform::presentTextOrDescription(data, "url");
    return notice;
}

void FunctionnoticeService::getFunctionNotice(const std::string& function, Success success, Failure failure)
{
    const platform::Value parameters = platform::Value::dictionary({ { "plateformType", "00" },
        { "version", KVNetworkRequestDefaults::shortVersion() }, { "function", function } });
    KVHttpClient::sendRequest(
        KVHomePageSettings::backEndURL(kNoticePath), "GET", parameters,
        [success](const platform::Value& reply) {
            if (!success)
                return;
            const auto& code = reply["ResponseCode"];
            const auto& data = reply["ResponseData"];
            // The code has to be a string, so a numeric 0 does not pass; "0000" with an empty
            // dictionary is likewise reported as no notice.
            if (reply.isDictionary() && code.isString() && code.string() == "0000" && data.isDictionary()
                && data.size() > 0) {
                success(true, Functionnotice::initWithDictionary(data));
                return;
            }
            success(false, nullptr);
        },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}
