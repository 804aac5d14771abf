#include "Src/Coupon/Model/CouponRequestSupport.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"

using platform::Value;

namespace CouponRequestSupport {

std::string operationURL(const std::string& path)
{
    return KVHttpClientSettings::backEndOperationURL(path);
}

std::string sealedData(const Value& fields)
{
    const auto cipher = KVPBEUtil::pbeEncodeString(queryStringNoEncodeFromDictionary(fields));
    return cipher.value_or("");
}

std::string text(const Value& value)
{
    return platform::withoutNullWord(platform::textOrShortNumber(value));
}

std::string text(const Value& reply, const char* key)
{
    return reply.isDictionary() ? text(reply[key]) : std::string();
}

std::string plain(const std::optional<std::string>& value)
{
    if (!value || *value == "null" || *value == "(null)")
        return {};
    return *value;
}

bool isTrue(const Value& value)
{
    if (value.isBool())
        return value.boolValue();
    if (value.isString())
        return value.string() == "true";
    if (value.isNumber())
        return value.doubleValue() != 0;
    return false;
}

void send(const std::string& url, const std::string& method, const std::string& service, const Value& fields,
    std::function<void(const Value&)> success, std::function<void(long, const std::string&)> failure)
{
    KVHttpClient::sendRequest(
        url, method, Value::dictionary({ { "service", service }, { "data", sealedData(fields) } }),
        [success = std::move(success)](const Value& reply) {
            if (success)
                success(reply);
        },
        [failure = std::move(failure)](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

} // namespace CouponRequestSupport
