#include "PlumoraCommonLibs/Config/Config.h"

#include "Platform/Foundation/UserDefaults.h"

using platform::Value;

Config& Config::currentConfig()
{
    static Config instance;
    return instance;
}

Config::Config()
{
    defaults().registerDefaults(registeredDefaults());
}

void Config::relaunch()
{
    defaults().registerDefaults(registeredDefaults());
    defaultCity_.reset();
    registeMobileNum_.reset();
    locationCityName_.reset();
    fundLoanBalance_.reset();
    isShowMobileRechargeNewGuide_.reset();
    isShowAssetsNewGuide_.reset();
}

platform::UserDefaults& Config::defaults() const
{
    return platform::UserDefaults::standard();
}

Value::Dictionary Config::registeredDefaults()
{
    return Value::Dictionary {
        { "defaultCity", "" },
        { "username", "" },
        { "codeSignal", "" },
        { "iscodeSignalEnd", true },
        { "messageswitchCloseTime", 0.0 },
        { "isMessagesRemindOnce", true },
        { "password", "" },
        { "payMobileNum", "" },
        { "payMoneyNum", "5000" },
        { "isFirstSelectAddressBook", true },
        { "isBindMobile", false },
        { "helperVersion", "" },
        { "serverVersion", "" },
        { "latestRemindedAppVersion", "" },
        { "gestureCheckIndex", "0" },
        { "fastCardType", "0" },
        { "alias", "" },
        { "accountBalance", "" },
        { "yestodayIncome", "" },
        { "nickName", "" },
        { "locationCityName", "" },
        { "isFirstInsurance", true },
        { "shareQRCodeURL", "" },
        { "isFirstTouchSmallPay", true },
        { "isFirstTouchPhonePassword", true },
        { "fundLoanBalance", "" },
        { "tokenAPNS", "" },
        { "accountNo", "" },
        { "hasAutoLoginToken", false },
    };
}

std::string Config::keyForSetter(std::string_view setterName)
{
    std::string_view name = setterName;
    if (name.substr(0, 3) == "set")
        name.remove_prefix(3);
    if (!name.empty() && name.back() == ':')
        name.remove_suffix(1);
    std::string key(name);
    if (!key.empty() && key[0] >= 'A' && key[0] <= 'Z')
        key[0] = static_cast<char>(key[0] - 'A' + 'a');
    return key;
}

Value Config::valueForGetter(std::string_view getterName) const
{
    Value value = defaults().objectForKey(getterName);
    if (value.isData()) {
        if (auto unarchived = platform::KeyedArchive::unarchive(value.data()))
            return *unarchived;
        return {};
    }
    return value;
}

void Config::performSetter(std::string_view setterName, Value value)
{
    store(keyForSetter(setterName), std::move(value));
}

void Config::store(std::string_view key, Value value)
{
    if (value.isArray())
        value = Value(platform::KeyedArchive::archive(value));
    if (value.isNull())
        defaults().removeObjectForKey(key);
    else
        defaults().setObject(std::move(value), key);
    defaults().synchronize();
}

std::string Config::text(std::string_view key) const
{
    Value value = valueForGetter(key);
    if (value.isNull())
        return {};
    return value.isString() ? value.string() : value.description();
}

void Config::storeText(std::string_view key, std::optional<std::string> value)
{
    store(key, value ? Value(std::move(*value)) : Value());
}

void Config::storeFlag(std::string_view key, std::optional<bool> value)
{
    store(key, value ? Value(*value) : Value());
}

void Config::setMessageswitchCloseTime(std::optional<double> seconds)
{
    store("messageswitchCloseTime", seconds ? Value(*seconds) : Value());
}

std::optional<bool> Config::isShowNewGuide() const
{
    Value value = valueForGetter("isShowNewGuide");
    if (value.isNull())
        return std::nullopt;
    return value.boolValue();
}

std::optional<Value> Config::citySet() const
{
    Value value = valueForGetter("citySet");
    if (value.isNull())
        return std::nullopt;
    return value;
}

void Config::setCitySet(std::optional<platform::ValueSet> cities)
{
    if (!cities) {
        store("citySet", Value());
        return;
    }
    defaults().setObject(Value(platform::KeyedArchive::archive(*cities)), "citySet");
    defaults().synchronize();
}
