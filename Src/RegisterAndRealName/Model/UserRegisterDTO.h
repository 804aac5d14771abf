#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <string>

// The registration form: the number (blanks removed), the passwords, an image code and the SMS
// request's action and scene.
class UserRegisterDTO : public CommonDTO {
public:
    std::string registerId;
    std::string registerPassword;
    std::string registerPasswordVerify;
    std::string vcodeimg2;
    std::string actionType; // "sendVerifyCode", or "reSendVerifyCode" for a repeated request
    std::string type; // the SMS scene, "FTIS-M-001" for registration
};

// The fields a later registration step collects.
class RegisteInfoDTO : public CommonDTO {
public:
    std::string userName;
    std::string loginPassword;
    std::string payPassword;
    std::string realName;
    std::string idNum;
};
