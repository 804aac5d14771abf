#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADSettings.h"

#include "Platform/Net/URL.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace {

// Public halves only: the matching private keys live with the servers.
constexpr const char* kTestPublicKey
    = "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAlKvOrk3HLXmRLHHabUuXZiU8j5fZOSAkH/"
      "5291LKkBta+YkcSz4ok7Nr7bDEHg0IIsTkFDcAbKhcyRyc1leU9zfO+"
      "9zFN9XTzphfqpBWTb28h2KXlw7j7Mo2YBDVoHSK27pzmnCbCNueaB4d/JI+IBU/"
      "qqG5MmllyvCBaec0eN0ryZyDd6reEAmfHQcCkinSQBEC0D97t2H4jBIcc1Yiqqt7GxB4MvGS5OlafMPcrbsKyWX9ejwogADGNdAmOE"
      "W1xwJOD8CzbaqFSFvZ94gqdzYVnOebYWMA0DEGkYESskoOfna+LSPt55ExpKxjnk+T9Ld2UH1wMwOoVyTeffSuawIDAQAB";
constexpr const char* kProductionPublicKey
    = "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAzsc9yFR0/Gu7Xyf9zm9nYIPi3ji63hZz68Wpdg/TrFxIaX0bXvnHVcwM/"
      "2dVFXXR0foiPma2BRihirYhyG8tWhvSMMa7/"
      "vpF1vV4xWwqLt6lKTtJSUc+SjthinjGPyIVcTC4lI0zDLOZFEOGpt9hLcjFaL4LKmJ4QprfUDEtXx+"
      "3sjKKZxCFqnR8YHAi5TrCu8lZ5xjQNR6lwPNDd49Ai541jNk+oofRzzt4abZFnYu8pzit1VvXpGAJvQQCki8/"
      "px+GLi+ajdr0pBIlnVg4So0iVjYjW9QJcJNd1csCebcdQ3C4zM5KaDp1K9fsBs3MQ3pb7tD8KxhiBDBOvZ7S1wIDAQAB";

std::array<VAZUdoVADSettings::Environment, VAZUdoVADSettings::kEnvironmentCount> defaultEnvironments()
{
    return { {
        { "https://sdkservice-sit.plumorapay.com/sdkservice",
            "https://static-sit.plumorapay.com/qavClientApp",
            "https://passport-sit.plumorapay.com/ids/trustLogin", "https://wap-sit.plumorapay.com/qvwm/",
            kTestPublicKey },
        { "https://sdkservice-pre.plumorapay.com/sdkservice",
            "https://static-pre.plumorapay.com/qavClientApp",
            "https://passport-pre.plumorapay.com/ids/trustLogin", "https://wap-pre.plumorapay.com/qvwm/",
            kTestPublicKey },
        { "https://sdkservice-sdb.plumorapay.com/sdkservice",
            "https://static-pre.plumorapay.com/qavClientApp",
            "https://passport-pre.plumorapay.com/ids/trustLogin", "https://wap-pre.plumorapay.com/qvwm/",
            kTestPublicKey },
        { "https://sdkservice.plumorapay.com/sdkservice", "https://static.plumorapay.com/qavClientApp",
            "https://passport.plumorapay.com/ids/trustLogin", "https://wap.plumorapay.com/qvwm/",
            kProductionPublicKey },
    } };
}

constexpr const char* kDefaultProductionWebBase = "https://sdkservice-web.plumorapay.com/sdkservice-web";
constexpr const char* kDefaultPayloadSalt = "wqKVMPay";
constexpr const char* kDefaultAppStoreId = "1031459265";
constexpr const char* kDefaultRegistrationURL = "https://m.kvwallet.com/qvwm/regist/doRegistInit.htm";

} // namespace

struct VAZUdoVADSettings::State {
    mutable std::mutex mutex;
    std::array<Environment, kEnvironmentCount> environments = defaultEnvironments();
    std::string productionWebBase = kDefaultProductionWebBase;
    std::string payloadSalt = kDefaultPayloadSalt;
    std::string appStoreId = kDefaultAppStoreId;
    std::string registrationURL = kDefaultRegistrationURL;
    std::string successMarkerHost;
    std::vector<std::string> allowedHosts;
    std::function<std::string()> rsaPublicKeySource;
};

VAZUdoVADSettings::VAZUdoVADSettings()
    : state_(std::make_unique<State>())
{
}

VAZUdoVADSettings& VAZUdoVADSettings::shared()
{
    static VAZUdoVADSettings* settings = new VAZUdoVADSettings;
    return *settings;
}

void VAZUdoVADSettings::reset()
{
    std::lock_guard lock(state_->mutex);
    State fresh;
    state_->environments = fresh.environments;
    state_->productionWebBase = fresh.productionWebBase;
    state_->payloadSalt = fresh.payloadSalt;
    state_->appStoreId = fresh.appStoreId;
    state_->registrationURL = fresh.registrationURL;
    state_->successMarkerHost = fresh.successMarkerHost;
    state_->allowedHosts.clear();
    state_->rsaPublicKeySource = nullptr;
}

std::function<std::string()> VAZUdoVADSettings::rsaPublicKeySource() const
{
    std::lock_guard lock(state_->mutex);
    return state_->rsaPublicKeySource;
}

void VAZUdoVADSettings::setRSAPublicKeySource(std::function<std::string()> source)
{
    std::lock_guard lock(state_->mutex);
    state_->rsaPublicKeySource = std::move(source);
}

VAZUdoVADSettings::Environment VAZUdoVADSettings::environment(long env) const
{
    std::lock_guard lock(state_->mutex);
    if (env < 0 || env >= kEnvironmentCount)
        env = kEnvironmentCount - 1;
    return state_->environments[static_cast<size_t>(env)];
}

void VAZUdoVADSettings::setEnvironment(long env, Environment values)
{
    if (env < 0 || env >= kEnvironmentCount)
        return;
    std::lock_guard lock(state_->mutex);
    state_->environments[static_cast<size_t>(env)] = std::move(values);
}

#define WQ_TEXT_SETTING(getter, setter, member)                                                              \
    std::string VAZUdoVADSettings::getter() const                                                            \
    {                                                                                                        \
        std::lock_guard lock(state_->mutex);                                                                 \
        return state_->member;                                                                               \
    }                                                                                                        \
    void VAZUdoVADSettings::setter(std::string value)                                                        \
    {                                                                                                        \
        std::lock_guard lock(state_->mutex);                                                                 \
        state_->member = std::move(value);                                                                   \
    }

WQ_TEXT_SETTING(productionWebBase, setProductionWebBase, productionWebBase)
WQ_TEXT_SETTING(payloadSalt, setPayloadSalt, payloadSalt)
WQ_TEXT_SETTING(appStoreId, setAppStoreId, appStoreId)
WQ_TEXT_SETTING(registrationURL, setRegistrationURL, registrationURL)
WQ_TEXT_SETTING(successMarkerHost, setSuccessMarkerHost, successMarkerHost)

#undef WQ_TEXT_SETTING

std::vector<std::string> VAZUdoVADSettings::allowedHosts() const
{
    std::lock_guard lock(state_->mutex);
    return state_->allowedHosts;
}

void VAZUdoVADSettings::setAllowedHosts(std::vector<std::string> hosts)
{
    std::lock_guard lock(state_->mutex);
    state_->allowedHosts = std::move(hosts);
}

bool VAZUdoVADSettings::isHostAllowed(const std::string& url) const
{
    std::lock_guard lock(state_->mutex);
    if (state_->allowedHosts.empty())
        return true;
    auto parsed = platform::net::URL::parse(url);
    if (!parsed)
        return false;
    const std::string host = parsed->host();
    return std::find(state_->allowedHosts.begin(), state_->allowedHosts.end(), host)
        != state_->allowedHosts.end();
}
