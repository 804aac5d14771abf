#include "Src/Fund/FundDetail/Model/FundRedempionService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+MD5.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Value.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/Fund/FundDetail/Model/FundRedemptionDTO.h"
#include "Src/Fund/Model/FundRequest.h"

using platform::Value;

Value FundRedempionService::businessFields(
    const FundRedemptionDTO& form, const std::string& accountNo, const std::string& userName)
{
    return Value::dictionary(
        { { "partner", FundRequest::kPartner }, { "accountNo", accountNo }, { "userName", userName },
            { "redemptionAmount", form.redemptionAmount }, { "transWay", form.transWay },
            { "cardId", form.cardId }, { "way", "02" }, { "redemptionChannel", "01" },
            { "msg", md5HexDigest(form.password) }, { "productId", form.productId },
            { "deviceId", InsureValidate::keychainDevice() }, { "terminal", "12" } });
}

std::optional<std::string> FundRedempionService::queryStringFromDictionary(const Value& fields)
{
    return FundRequest::unencodedPairs(fields);
}

void FundRedempionService::getFundRedempionOk(
    bool ok, const std::string& returnCode, const std::optional<std::string>& errorMsg)
{
    if (auto delegate = delegate_.lock())
        delegate->getFundRedempionCompletionWithRequest(ok, errorMsg, returnCode);
}

void FundRedempionService::getFeeInfoCompletion(const Value& reply, const std::string& isSuccess)
{
    const bool ok = isSuccess == "T";
    getFundRedempionOk(ok, FundRequest::replyText(reply, "returnCode"),
        ok ? std::nullopt : FundRequest::replyOptionalText(reply, "returnMsg"));
}

void FundRedempionService::beginGetFundRedempionRequest(FundRedemptionDTO& form)
{
    auto text
        = queryStringFromDictionary(businessFields(form, FundRequest::accountNo(), FundRequest::logonId()));
    // The typed password is not kept once its digest is in the request.
    form.password.clear();
    std::weak_ptr<FundRedempionService> weak = shared_from_this();
    if (!text) {
        platform::DispatchQueue::main().async([weak] {
            if (auto self = weak.lock())
                self->getFundRedempionOk(false, "", std::string(FundRequest::kServerBusy));
        });
        return;
    }
    Value parameters = Value::dictionary(
        { { "service", "buyoutWithdraw" }, { "data", KVPBEUtil::pbeEncodeString(*text).value_or("") } });
    text->assign(text->size(), '\0');
    // The reply holds the service until it has answered; the page stays a weak delegate.
    auto self = shared_from_this();
    FundRequest::send(
        FundRequest::fundServiceURL("buyoutWithdraw.do"), "GET", parameters,
        [self](const Value& reply) {
            self->getFeeInfoCompletion(reply, FundRequest::replyText(reply, "isSuccess"));
        },
        [self](const std::string& message) { self->getFundRedempionOk(false, "", message); });
}
