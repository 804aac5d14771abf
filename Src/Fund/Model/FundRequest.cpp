/*
 * Builds and sends the fund services' requests and reads their reply texts. A caller hands its
 * fields to `encryptedParameters`, which joins them through `unencodedPairs`, seals the text and
 * pairs it with the service name; the result then goes to `send` with an address from one of the
 * URL helpers. Replies are read through `replyText` or `replyOptionalText`, which differ in how
 * they report a missing value. The functions keep no state between calls.
 */
#include "Src/Fund/Model/FundRequest.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"

using platform::Value;

namespace FundRequest {

std::string fundServiceURL(const std::string& file)
{
    return PayPasswordRequest::backEndURL("fundService/" + file);
}
std::string purseURL(const std::string& file)
{
    return PayPasswordRequest::backEndURL("purse/" + file);
}
std::string changeCreditURL(const std::string& file)
{
    return PayPasswordRequest::backEndURL("changeCredit/" + file);
}

bool isNullLike(const std::string& text)
{
    // The match is exact, so "NULL" or " null" counts as ordinary text.
    return text == "null" || text == "(null)";
}

std::string serverBusyText()
{
    return platform::Bundle::main().localizedString("ServerBusy", kServerBusy);
}

std::string messageOrBusy(const std::optional<std::string>& message)
{
    // A missing message becomes "" first, so the test below covers missing and empty alike.
    const std::string text = message.value_or("");
    return text.empty() || isNullLike(text) ? std::string(kServerBusy) : text;
}

std::string replyText(const Value& dictionary, const char* key)
{
    return platform::withoutNullWord(platform::textOrNonBoolNumber(dictionary, key));
}

std::optional<std::string> replyOptionalText(const Value& dictionary, const char* key)
{
    return platform::presentWithoutNullWord(platform::presentTextOrNonBoolNumber(dictionary, key));
}

std::optional<std::string> unencodedPairs(const Value& dictionary)
{
    // Anything but a dictionary gives an empty text, which callers still see as a result; a
    // refused value gives nothing.
    std::string text;
    if (!dictionary.isDictionary())
        return text;
    for (const auto& [key, value] : dictionary.dictionaryItems()) {
        std::string item;
        if (value.isString())
            item = value.string();
        else if (value.isNumber() && !value.isBool())
            item = value.description();
        else
            continue;
        if (item.find_first_of("&=%+") != std::string::npos)
            return std::nullopt;
        if (!text.empty())
            text += "&";
        // { "partner": "QAV-MOBILE", "accountNo": "12" } in that order gives
        // "partner=QAV-MOBILE&accountNo=12".
        text += key + "=" + item;
    }
    return text;
}

std::optional<Value> encryptedParameters(const std::string& service, const Value& fields)
{
    auto text = unencodedPairs(fields);
    if (!text)
        return std::nullopt;
    const auto sealed = KVPBEUtil::pbeEncodeString(*text);
    return Value::dictionary({ { "service", service }, { "data", sealed.value_or("") } });
}

std::string accountNo()
{
    return PayPasswordRequest::accountNo();
}
std::string logonId()
{
    return PayPasswordRequest::logonId();
}

void send(const std::string& url, const std::string& method, const Value& parameters, Success success,
    Failure failure)
{
    // The client's numeric code is dropped here, so callers can tell failures apart by the message
    // alone.
    KVHttpClient::sendRequest(
        url, method, parameters, [success](const Value& reply) { success(reply); },
        [failure](long, const std::string& message) { failure(message); });
}

} // namespace FundRequest
