#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <cstdint>
#include <optional>
#include <string>

// The signed-in user's record, decoded from every login reply and the user-information query. A key is
// read only when present and not null-like (the null object, "null", "(null)"); empty text passes.
// Decoding also writes the `Config` settings alias, accountBalance and nickName and the user defaults
// "sysHeadId" and "birthday". Not copyable; never persisted as a whole.
class UserInfoDTO : public CommonDTO {
public:
    UserInfoDTO() = default;
    UserInfoDTO(const UserInfoDTO&) = delete;
    UserInfoDTO& operator=(const UserInfoDTO&) = delete;

    void encodeFromDictionary(const platform::Value& dictionary) override;
    // Month and day of birth (four characters) of a 15- or 18-character ID number; otherwise empty.
    static std::string getBirthDate(const std::optional<std::string>& idNumber);

#define USERINFO_TEXT(name, setter)                                                                          \
    const std::string& name() const                                                                          \
    {                                                                                                        \
        return name##_;                                                                                      \
    }                                                                                                        \
    void setter(std::string value)                                                                           \
    {                                                                                                        \
        name##_ = std::move(value);                                                                          \
    }
#define USERINFO_FLAG(name, setter)                                                                          \
    bool name() const                                                                                        \
    {                                                                                                        \
        return name##_;                                                                                      \
    }                                                                                                        \
    void setter(bool value)                                                                                  \
    {                                                                                                        \
        name##_ = value;                                                                                     \
    }
    USERINFO_TEXT(logonId, setLogonId)
    USERINFO_TEXT(userName, setUserName)
    USERINFO_TEXT(nickName, setNickName)
    USERINFO_TEXT(birthDate, setBirthDate)
    USERINFO_TEXT(phoneNo, setPhoneNo)
    USERINFO_TEXT(isBindMobile, setIsBindMobile)
    USERINFO_TEXT(bazarAccount, setBazarAccount)
    USERINFO_TEXT(accountFreezeStatus, setAccountFreezeStatus)
    USERINFO_FLAG(isAccountFreeze, setIsAccountFreeze)
    USERINFO_FLAG(isExistsAdvanced, setIsExistsAdvanced)
    USERINFO_FLAG(isFoundFreeze, setIsFoundFreeze)
    USERINFO_TEXT(plumoraBalance, setPlumoraBalance)
    USERINFO_TEXT(qavStatuss, setQavStatuss)
    USERINFO_FLAG(isActive, setIsActive)
    USERINFO_FLAG(isCompleteInfo, setIsCompleteInfo)
    USERINFO_FLAG(isExsitRemainPIC, setIsExsitRemainPIC)
    USERINFO_TEXT(emailStatus, setEmailStatus)
    USERINFO_TEXT(qavAccoutNO, setQavAccoutNO)
    USERINFO_TEXT(codeSignal, setCodeSignal)
    USERINFO_TEXT(qavAccoutIdNo, setQavAccoutIdNo)
    USERINFO_TEXT(userImageURL, setUserImageURL)
    USERINFO_TEXT(authFlag, setAuthFlag)
    USERINFO_TEXT(province, setProvince)
    USERINFO_TEXT(city, setCity)
    USERINFO_TEXT(district, setDistrict)
    USERINFO_TEXT(address, setAddress)
    USERINFO_TEXT(occupation, setOccupation)
    USERINFO_TEXT(plicFlag, setPlicFlag)
    USERINFO_FLAG(isOpenAccount, setIsOpenAccount)
    USERINFO_FLAG(isRequstOpenaccount, setIsRequstOpenaccount)
    USERINFO_FLAG(isRedpacketTime, setIsRedpacketTime)
#undef USERINFO_TEXT
#undef USERINFO_FLAG

    // The customer number as text; none when the reply has no text or number under "custNo".
    const std::optional<std::string>& custNum() const
    {
        return custNum_;
    }
    void setCustNum(std::optional<std::string> value)
    {
        custNum_ = std::move(value);
    }
    const std::optional<std::string>& simplepwdStatus() const
    {
        return simplepwdStatus_;
    }
    void setSimplepwdStatus(std::optional<std::string> value)
    {
        simplepwdStatus_ = std::move(value);
    }
    std::int32_t IDIdentifyStatusFlag() const
    {
        return IDIdentifyStatusFlag_;
    }
    void setIDIdentifyStatusFlag(std::int32_t value)
    {
        IDIdentifyStatusFlag_ = value;
    }
    std::int32_t Export_User_IdentifyFlag() const
    {
        return Export_User_IdentifyFlag_;
    }
    void setExport_User_IdentifyFlag(std::int32_t value)
    {
        Export_User_IdentifyFlag_ = value;
    }

    static constexpr const char* kSysHeadIdKey = "sysHeadId";
    static constexpr const char* kBirthdayKey = "birthday";

private:
    std::string logonId_;
    std::string userName_;
    std::string nickName_;
    std::string birthDate_;
    std::string phoneNo_;
    std::string isBindMobile_;
    std::string bazarAccount_;
    std::optional<std::string> custNum_ = std::string();
    std::string accountFreezeStatus_;
    bool isAccountFreeze_ = false;
    bool isExistsAdvanced_ = false;
    bool isFoundFreeze_ = false;
    std::string plumoraBalance_;
    std::string qavStatuss_;
    bool isActive_ = false;
    bool isCompleteInfo_ = false;
    bool isExsitRemainPIC_ = false;
    std::string emailStatus_;
    std::string qavAccoutNO_;
    std::string codeSignal_;
    std::string qavAccoutIdNo_;
    std::optional<std::string> simplepwdStatus_ = std::string();
    std::string userImageURL_;
    std::string authFlag_;
    std::int32_t IDIdentifyStatusFlag_ = 0;
    std::int32_t Export_User_IdentifyFlag_ = 0;
    std::string province_;
    std::string city_;
    std::string district_;
    std::string address_;
    std::string occupation_;
    std::string plicFlag_ = "0";
    bool isOpenAccount_ = false;
    bool isRequstOpenaccount_ = true;
    bool isRedpacketTime_ = false;
};
