/*
 * Copies a verify-code reply into the fields, reading each as text or number; afterwards
 * needVerifyCode is present even if the reply lacked its key.
 */
#include "Src/LoginAndUserInfo/Model/VerifyCodeDTO.h"

#include "Platform/Foundation/ValueText.h"

void VerifyCodeDTO::getResponseVerifyCodeData(const platform::Value& reply)
{
    needVerifyCode = platform::textOrNumber(reply, "needVerifyCode");
    verifyCodeType = platform::textOrNumber(reply, "verifyCodeType");
    verifyCodeServiceUrl = platform::textOrNumber(reply, "verifyCodeServiceUrl");
    verifyCodeUuid = platform::textOrNumber(reply, "verifyCodeUuid");
    imageCodeVcsParam = platform::textOrNumber(reply, "imageCodeVcsParam");
}
