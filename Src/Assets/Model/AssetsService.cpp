/*
 * Builds and sends the back-end requests and keeps two settings in the user defaults, the layout
 * choice and the hide flag. Each request first checks the session; the signed-out case is answered
 * through the main queue, and the others go through one shared sender that seals the fields and
 * sorts replies into success or failure. The layout request differs: it gets every reply as a
 * success and settles the stored choice before its caller is told.
 */
#include "Src/Assets/Model/AssetsService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"

using platform::Value;

namespace {

constexpr const char* kNotSignedIn = "请先登录";

std::string assetsURL(const char* file)
{
    return PayPasswordRequest::backEndURL(std::string("account/") + file);
}

bool signedIn()
{
    // Both the login flag and a user record are needed, since the request fields are read from the
    // record.
    return UserCenter::defaultCenter().isLogined() && UserCenter::defaultCenter().userInfoDTO();
}

std::string userName()
{
    auto record = UserCenter::defaultCenter().userInfoDTO();
    if (!record)
        return {};
    const std::string& name = record->logonId();
    // A name spelled "null" or "(null)" counts as missing and is sent as an empty text.
    return name == "null" || name == "(null)" ? std::string() : name;
}

std::string custNo()
{
    auto record = UserCenter::defaultCenter().userInfoDTO();
    // The customer number is optional, so its presence is checked before it is dereferenced below.
    if (!record || !record->custNum())
        return {};
    const std::string& number = *record->custNum();
    return number == "null" || number == "(null)" ? std::string() : number;
}

std::string replyCode(const Value& reply)
{
    return platform::stringOnly(reply, "responseCode");
}

void answerLater(std::function<void()> answer)
{
    // Queued rather than called directly, so a caller on the main queue gets its begin call back
    // before the failure block runs.
    platform::DispatchQueue::main().async(std::move(answer));
}

// Sends one operation; `fields` null means the request carries `service` only.
void sendAssets(const char* file, const char* service, const std::optional<Value>& fields,
    AssetsService::Success success, AssetsService::Failure failure, bool answerEveryReply = false)
{
    Value parameters = Value::dictionary({ { "service", service } });
    if (fields) {
        // The fields are sealed first and URL-encoded second; the receiver has to undo the steps
        // in the opposite order.
        const auto sealed = KVPBEUtil::pbeEncodeString(fields->toJSON(false));
        parameters.set("data", URLEncoding(sealed.value_or("")));
    }
    KVHttpClient::sendRequest(
        assetsURL(file), "POST", parameters,
        [success, failure, answerEveryReply](const Value& reply) {
            // With `answerEveryReply` a reply carrying a business error also goes to success, so
            // the caller must read the code itself. Otherwise only the string "0000" succeeds, and
            // the return below keeps failure from being called as well.
            if (answerEveryReply || replyCode(reply) == "0000") {
                success(reply);
                return;
            }
            failure(platform::presentTextOrNonBoolNumber(reply, "responseCode"),
                platform::presentTextOrNonBoolNumber(reply, "responseMsg"));
        },
        [failure](long, const std::string& message) { failure(std::nullopt, message); });
}

Value customerFields()
{
    return Value::dictionary({ { "custNo", custNo() }, { "channelId", "00" } });
}

// Returns true once it has taken over the answer. The caller must then return at once, or the
// request would still go out and a second answer could follow.
bool refuseSignedOut(const AssetsService::Failure& failure)
{
    if (signedIn())
        return false;
    answerLater([failure] { failure(std::nullopt, std::string(kNotSignedIn)); });
    return true;
}

} // namespace

void AssetsService::beginAssetsServiceHttpRequest(const std::string&, Success success, Failure failure)
{
    if (refuseSignedOut(failure))
        return;
    // The blocks may be moved here because the signed-out path, which copies the failure block,
    // has already returned.
    sendAssets("queryUserAccount.do", "queryUserAccount",
        Value::dictionary({ { "channelId", "00" }, { "userName", userName() }, { "custNo", custNo() } }),
        std::move(success), std::move(failure));
}

void AssetsService::beginBXServiceHttpRequest(Success success, Failure failure)
{
    if (refuseSignedOut(failure))
        return;
    sendAssets(
        "queryPolicyCount.do", "query_Policy_Count", std::nullopt, std::move(success), std::move(failure));
}

Value AssetsService::switchFields()
{
    const std::string stored = storedChoice();
    Value fields = Value::dictionary();
    // An empty choice is still sent, as an empty "project". A stored value such as "C" leaves the
    // key out altogether, so the fields are an empty dictionary.
    if (stored.empty() || stored == "A" || stored == "B")
        fields.set("project", stored);
    return fields;
}

void AssetsService::beginSwitchHeepRequest(Success success, Failure failure)
{
    // The shared refusal is not used here because a default layout has to be stored before the
    // failure block runs; that block can then read a settled choice.
    if (!signedIn()) {
        answerLater([failure] {
            generateAndom();
            failure(std::nullopt, std::string(kNotSignedIn));
        });
        return;
    }
    sendAssets(
        "queryAssetsABTest.do", "query_Assets_ABTest", switchFields(),
        [success](const Value& reply) {
            // Only a "0000" reply may change the stored choice. A "useProject" of "B" is stored;
            // "C", a non-string or a missing value keeps what is there, or stores "A" if there is
            // nothing. With any other code the store is left alone, even when empty.
            if (replyCode(reply) == "0000") {
                const Value& project = reply["responseData"]["useProject"];
                const std::string choice = project.isString() ? project.string() : std::string();
                if (choice == "A" || choice == "B")
                    storeChoice(choice);
                else
                    generateAndom();
            }
            success(reply);
        },
        [failure](const std::optional<std::string>& code, const std::optional<std::string>& message) {
            // The default comes first so that the failure block already sees a choice.
            generateAndom();
            failure(code, message);
        },
        true);
}

void AssetsService::beginAnalysisOfAssetsHttpRequest(Success success, Failure failure)
{
    if (refuseSignedOut(failure))
        return;
    sendAssets("queryPersonAssets.do", "query_Person_Assets", customerFields(), std::move(success),
        std::move(failure));
}

void AssetsService::beginAnalysisOfIncomeHttpRequest(Success success, Failure failure)
{
    if (refuseSignedOut(failure))
        return;
    sendAssets("queryIncomeAnalysis.do", "query_Income_Analysis", customerFields(), std::move(success),
        std::move(failure));
}

std::string AssetsService::storedChoice()
{
    const Value value = platform::UserDefaults::standard().objectForKey(kChoiceKey);
    // A stored value of another type reads as "", which the other methods treat as no choice.
    return value.isString() ? value.string() : std::string();
}

void AssetsService::storeChoice(const std::string& choice)
{
    // The value is not checked here, so callers pass only a known variant; the layout reply is
    // filtered before it gets this far.
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObject(Value(choice), kChoiceKey);
    (void)defaults.synchronize();
}

void AssetsService::generateAndom()
{
    if (storedChoice().empty())
        storeChoice("A");
}

bool AssetsService::isHidden()
{
    return platform::UserDefaults::standard().objectForKey(kHiddenKey).boolValue();
}

void AssetsService::setHidden(bool hidden)
{
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObject(Value(hidden), kHiddenKey);
    (void)defaults.synchronize();
}
