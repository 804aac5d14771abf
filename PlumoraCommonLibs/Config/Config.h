#pragma once

#include "Platform/Foundation/KeyedArchive.h"
#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class UserDefaults;
}

// The process-wide settings. Stored properties live in the standard user defaults under a key equal
// to the property's name and are saved at once on every write; six properties live in memory only.
// The 29 defaults are registered on first use, so an unwritten key reads as its default. Any other
// name is served the same way by valueForGetter()/performSetter(): "setFooBar:" writes "fooBar".
// Lists and sets are stored as keyed archives and come back unarchived. Main thread.
class Config {
public:
    static Config& currentConfig();

    platform::UserDefaults& defaults() const;

    // The reader of any name: the stored value (archives unarchived), else the registered default.
    platform::Value valueForGetter(std::string_view getterName) const;
    // The writer of any name ("setName:" or "setName"): a list is archived; the null value removes the
    // key so that its default applies again. Saved at once.
    void performSetter(std::string_view setterName, platform::Value value);
    // "setUsername:" gives "username": only the first letter after "set" is lowered.
    static std::string keyForSetter(std::string_view setterName);

#define CONFIG_STORED_TEXT(name, setter)                                                                     \
    std::string name() const                                                                                 \
    {                                                                                                        \
        return text(#name);                                                                                  \
    }                                                                                                        \
    void setter(std::optional<std::string> value)                                                            \
    {                                                                                                        \
        storeText(#name, std::move(value));                                                                  \
    }
#define CONFIG_STORED_FLAG(name, setter)                                                                     \
    bool name() const                                                                                        \
    {                                                                                                        \
        return valueForGetter(#name).boolValue();                                                            \
    }                                                                                                        \
    void setter(std::optional<bool> value)                                                                   \
    {                                                                                                        \
        storeFlag(#name, value);                                                                             \
    }

    CONFIG_STORED_TEXT(username, setUsername)
    CONFIG_STORED_TEXT(codeSignal, setCodeSignal)
    CONFIG_STORED_FLAG(iscodeSignalEnd, setIscodeSignalEnd)
    double messageswitchCloseTime() const
    {
        return valueForGetter("messageswitchCloseTime").doubleValue();
    }
    void setMessageswitchCloseTime(std::optional<double> seconds);
    CONFIG_STORED_FLAG(isMessagesRemindOnce, setIsMessagesRemindOnce)
    CONFIG_STORED_TEXT(password, setPassword)
    CONFIG_STORED_TEXT(payMobileNum, setPayMobileNum)
    CONFIG_STORED_TEXT(payMoneyNum, setPayMoneyNum)
    CONFIG_STORED_FLAG(isFirstSelectAddressBook, setIsFirstSelectAddressBook)
    CONFIG_STORED_FLAG(isBindMobile, setIsBindMobile)
    CONFIG_STORED_TEXT(helperVersion, setHelperVersion)
    // No registered default: nothing until set.
    std::optional<bool> isShowNewGuide() const;
    void setIsShowNewGuide(std::optional<bool> value)
    {
        storeFlag("isShowNewGuide", value);
    }
    CONFIG_STORED_TEXT(serverVersion, setServerVersion)
    CONFIG_STORED_TEXT(latestRemindedAppVersion, setLatestRemindedAppVersion)
    CONFIG_STORED_TEXT(gestureCheckIndex, setGestureCheckIndex)
    CONFIG_STORED_TEXT(fastCardType, setFastCardType)
    CONFIG_STORED_TEXT(alias, setAlias)
    CONFIG_STORED_TEXT(accountBalance, setAccountBalance)
    CONFIG_STORED_TEXT(yestodayIncome, setYestodayIncome)
    CONFIG_STORED_TEXT(nickName, setNickName)
    // Stored as a keyed archive of a set; nothing until set.
    std::optional<platform::Value> citySet() const;
    void setCitySet(std::optional<platform::ValueSet> cities);
    CONFIG_STORED_FLAG(isFirstInsurance, setIsFirstInsurance)
    CONFIG_STORED_TEXT(shareQRCodeURL, setShareQRCodeURL)
    CONFIG_STORED_FLAG(isFirstTouchSmallPay, setIsFirstTouchSmallPay)
    CONFIG_STORED_FLAG(isFirstTouchPhonePassword, setIsFirstTouchPhonePassword)
    CONFIG_STORED_TEXT(tokenAPNS, setTokenAPNS)
    CONFIG_STORED_TEXT(accountNo, setAccountNo)
    CONFIG_STORED_FLAG(hasAutoLoginToken, setHasAutoLoginToken)

#undef CONFIG_STORED_TEXT
#undef CONFIG_STORED_FLAG

    // In memory only, empty at every launch.
    const std::optional<std::string>& defaultCity() const
    {
        return defaultCity_;
    }
    void setDefaultCity(std::optional<std::string> value)
    {
        defaultCity_ = std::move(value);
    }
    const std::optional<std::string>& registeMobileNum() const
    {
        return registeMobileNum_;
    }
    void setRegisteMobileNum(std::optional<std::string> value)
    {
        registeMobileNum_ = std::move(value);
    }
    const std::optional<std::string>& locationCityName() const
    {
        return locationCityName_;
    }
    void setLocationCityName(std::optional<std::string> value)
    {
        locationCityName_ = std::move(value);
    }
    const std::optional<std::string>& fundLoanBalance() const
    {
        return fundLoanBalance_;
    }
    void setFundLoanBalance(std::optional<std::string> value)
    {
        fundLoanBalance_ = std::move(value);
    }
    std::optional<bool> isShowMobileRechargeNewGuide() const
    {
        return isShowMobileRechargeNewGuide_;
    }
    void setIsShowMobileRechargeNewGuide(std::optional<bool> value)
    {
        isShowMobileRechargeNewGuide_ = value;
    }
    std::optional<bool> isShowAssetsNewGuide() const
    {
        return isShowAssetsNewGuide_;
    }
    void setIsShowAssetsNewGuide(std::optional<bool> value)
    {
        isShowAssetsNewGuide_ = value;
    }

    // The 29 registered defaults.
    static platform::Value::Dictionary registeredDefaults();
    // Registers the defaults again and empties the memory properties (a test's fresh launch after the
    // standard store was reset).
    void relaunch();

private:
    Config();
    std::string text(std::string_view key) const;
    void storeText(std::string_view key, std::optional<std::string> value);
    void storeFlag(std::string_view key, std::optional<bool> value);
    void store(std::string_view key, platform::Value value);

    std::optional<std::string> defaultCity_;
    std::optional<std::string> registeMobileNum_;
    std::optional<std::string> locationCityName_;
    std::optional<std::string> fundLoanBalance_;
    std::optional<bool> isShowMobileRechargeNewGuide_;
    std::optional<bool> isShowAssetsNewGuide_;
};
