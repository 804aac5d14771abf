#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <optional>
#include <string>

// The passport's answer whether the next login of a name needs a verification, and which: "image" (a
// typed image code) or "siller" (the slide record). The login page keeps one for its whole life and
// refills it after every change of the name; `verifyCodeUuid` changes with every answer.
class VerifyCodeDTO : public CommonDTO {
public:
    // Absent until the first answer (a page that never got one treats it as "no verification").
    std::optional<std::string> needVerifyCode;
    std::string verifyCodeType;
    std::string verifyCodeServiceUrl;
    std::string verifyCodeUuid;
    std::string imageCodeVcsParam;

    // Replaces all five fields from the reply; a missing, null or empty value becomes the empty text,
    // so an answer without a key clears what an earlier one said.
    void getResponseVerifyCodeData(const platform::Value& reply);

    bool needsVerification() const { return needVerifyCode && *needVerifyCode == "true"; }
    bool needsImageCode() const { return needsVerification() && verifyCodeType == kImageType; }
    bool needsSlide() const { return needsVerification() && verifyCodeType == kSlideType; }

    static constexpr const char* kImageType = "image";
    static constexpr const char* kSlideType = "siller";
};
