#include "Src/LoginAndUserInfo/Model/VerifyCodeDTO.h"

namespace {

std::string verifyCodeReplyText(const platform::Value& reply, const char* key)
{
    const auto text = EncodeStringFromDictionary(reply, key);
    return text ? *text : std::string();
}

} // namespace

void VerifyCodeDTO::getResponseVerifyCodeData(const platform::Value& reply)
{
    needVerifyCode = verifyCodeReplyText(reply, "needVerifyCode");
    verifyCodeType = verifyCodeReplyText(reply, "verifyCodeType");
    verifyCodeServiceUrl = verifyCodeReplyText(reply, "verifyCodeServiceUrl");
    verifyCodeUuid = verifyCodeReplyText(reply, "verifyCodeUuid");
    imageCodeVcsParam = verifyCodeReplyText(reply, "imageCodeVcsParam");
}
