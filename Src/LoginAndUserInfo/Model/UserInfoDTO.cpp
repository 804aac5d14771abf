#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageLoader.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/Config/Config.h"

void UserInfoDTO::encodeFromDictionary(const platform::Value& reply)
{
    CommonDTO::encodeFromDictionary(reply);
    auto take = [&](std::string_view key, std::string& field) {
        if (auto text = platform::presentWithoutNullWord(platform::presentTextOrDescription(reply, key)))
            field = *text;
    };
    take("alias", logonId_);
    take("name", userName_);
    take("name", nickName_);
    take("birthDate", birthDate_);
    take("bindMobile", phoneNo_);
    take("custNo", bazarAccount_);
    if (auto text
        = platform::presentWithoutNullWord(platform::presentTextOrDescription(reply, "accountFreezeStatus")))
        isAccountFreeze_ = *text != "0";
    if (auto text
        = platform::presentWithoutNullWord(platform::presentTextOrDescription(reply, "isExistsAdvanced")))
        isExistsAdvanced_ = *text != "0";
    if (auto text
        = platform::presentWithoutNullWord(platform::presentTextOrDescription(reply, "limitLoginStatus")))
        isFoundFreeze_ = *text == "0";
    take("accountBalance", plumoraBalance_);
    take("accountFreezeStatus", accountFreezeStatus_);
    if (auto text
        = platform::presentWithoutNullWord(platform::presentTextOrDescription(reply, "isUserInfoFull"))) {
        qavStatuss_ = *text;
        isActive_ = qavStatuss_ == "1";
    }
    if (auto text
        = platform::presentWithoutNullWord(platform::presentTextOrDescription(reply, "isCompleteInfo")))
        isCompleteInfo_ = *text == "true";
    if (auto text
        = platform::presentWithoutNullWord(platform::presentTextOrDescription(reply, "isExsitRemainPIC")))
        isExsitRemainPIC_ = *text == "true";
    take("bindMobile", isBindMobile_);
    take("emailStatus", emailStatus_);
    take("accountNo", qavAccoutNO_);
    take("cipher", codeSignal_);
    if (auto text = platform::presentWithoutNullWord(platform::presentTextOrDescription(reply, "idNo"))) {
        qavAccoutIdNo_ = *text;
        birthDate_ = getBirthDate(qavAccoutIdNo_);
    }
    // Unguarded: a text or a number, else none.
    custNum_ = EncodeStringFromDictionary(reply, "custNo");
    simplepwdStatus_ = EncodeStringFromDictionary(reply, "simplepwdStatus");
    if (auto text
        = platform::presentWithoutNullWord(platform::presentTextOrDescription(reply, "userIconURL"))) {
        userImageURL_ = *text;
        // Loaded into the image cache now, so the lock pages show the head at once later.
        if (!userImageURL_.empty())
            (void)EGOImageLoader::sharedImageLoader().dataForURL(userImageURL_, {});
        auto& defaults = platform::UserDefaults::standard();
        defaults.setObject(userImageURL_, kSysHeadIdKey);
        defaults.synchronize();
    }
    take("authFlag", authFlag_);
    take("province", province_);
    take("city", city_);
    take("district", district_);
    take("address", address_);
    take("occupation", occupation_);
    take("plicFlag", plicFlag_);

    if (authFlag_ == "0") {
        IDIdentifyStatusFlag_ = 0;
        Export_User_IdentifyFlag_ = 2;
    } else if (authFlag_ == "2") {
        IDIdentifyStatusFlag_ = 2;
        Export_User_IdentifyFlag_ = 3;
    } else if (authFlag_ == "3") {
        IDIdentifyStatusFlag_ = 3;
        Export_User_IdentifyFlag_ = 2;
    } else if (authFlag_ == "5") {
        IDIdentifyStatusFlag_ = 5;
        Export_User_IdentifyFlag_ = 1;
    } else {
        IDIdentifyStatusFlag_ = 4;
        Export_User_IdentifyFlag_ = 1;
        PLATFORM_LOG_TEXT(platform::LogFlag::Info, "The default user identify status.");
    }

    auto& config = Config::currentConfig();
    config.setAlias(logonId_);
    config.setAccountBalance(plumoraBalance_);
    config.setNickName(nickName_);

    const auto units = platform::Text::toUTF16(birthDate_);
    if (units.size() >= 4) {
        auto birthday = platform::Text::fromUTF16(units.substr(0, 2)) + "-"
            + platform::Text::fromUTF16(units.substr(2, 2));
        auto& defaults = platform::UserDefaults::standard();
        defaults.setObject(birthday, kBirthdayKey);
        defaults.synchronize();
    }
}

std::string UserInfoDTO::getBirthDate(const std::optional<std::string>& idNumber)
{
    if (!idNumber || idNumber->empty())
        return {};
    const auto units = platform::Text::toUTF16(*idNumber);
    if (units.size() == 15)
        return platform::Text::fromUTF16(units.substr(8, 4));
    if (units.size() == 18)
        return platform::Text::fromUTF16(units.substr(10, 4));
    return {};
}
