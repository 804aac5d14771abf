#include "Src/LoginAndUserInfo/KVLoginSettings.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"

#include <mutex>

namespace {

// A test key of the login key's form; the real server's key is set at start-up.
constexpr const char* kBuiltInLoginPublicKey
    = "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAiRfKlZ4OLsUFxgOhZEqYaWhTOVE/"
      "KYazuVzMlfkWzeswuqL3rS1PoxVI0j/fK7yexvradItp4yqNqkqUgkQDGZZ8epwbQF8LclLc1g/nQeG3pYE912x/"
      "mIOTRboxSnUKuflwuTLOwcRNWSFqT5psk5X+X2yObdT+h3A7oV0ofbH7dVH7b53qpvbpLIR6Ut2+"
      "FZkSHky2TMvpMHXUBNLVmJ8tPp53K6dBIdS4V48zc0x1V9nJYk7r39yOc3POK7ncZC8F/IKWGZyxEGDCLBrBIKYgRp/"
      "+xJpRuMBNQ96muvVnw7fJzur+1rajTwL6AFKH8BoOhSBoO+seSaljYPSdsQIDAQAB";
constexpr const char* kBuiltInWebSite = "www.plumora.com";

struct LoginSettingsState {
    std::mutex mutex;
    std::string plainBase;
    std::string loginKey = kBuiltInLoginPublicKey;
    std::function<std::string()> loginKeySource;
    std::string webSite = kBuiltInWebSite;
};

LoginSettingsState& loginSettingsState()
{
    static LoginSettingsState state;
    return state;
}

std::string trimTrailingSlashes(std::string text)
{
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    return text;
}

bool endsWithText(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Base without its own "/ridozaze" plus the path with exactly one "/ridozaze/" before it.
std::string resolveBackEnd(std::string base, const std::string& path)
{
    base = trimTrailingSlashes(std::move(base));
    const std::string prefix = "/ridozaze";
    if (endsWithText(base, prefix))
        base.erase(base.size() - prefix.size());
    std::string rest = path;
    while (!rest.empty() && rest.front() == '/')
        rest.erase(0, 1);
    if (rest.rfind("ridozaze/", 0) == 0)
        rest.erase(0, 9);
    return base + prefix + "/" + rest;
}

} // namespace

std::string KVLoginSettings::backEndURL(const std::string& path)
{
    return resolveBackEnd(KVNetworkSettings::backEndBaseURL(), path);
}

std::string KVLoginSettings::plainBackEndURL(const std::string& path)
{
    auto plain = plainBackEndBaseURL();
    return resolveBackEnd(plain.empty() ? KVNetworkSettings::backEndBaseURL() : plain, path);
}

std::string KVLoginSettings::plainBackEndBaseURL()
{
    auto& state = loginSettingsState();
    std::lock_guard lock(state.mutex);
    return state.plainBase;
}

void KVLoginSettings::setPlainBackEndBaseURL(std::string url)
{
    auto& state = loginSettingsState();
    std::lock_guard lock(state.mutex);
    state.plainBase = std::move(url);
}

std::string KVLoginSettings::passportURL(const std::string& path)
{
    std::string base = trimTrailingSlashes(KVNetworkSettings::passportBaseURL());
    const std::string prefix = kPassportPathPrefix;
    if (endsWithText(base, prefix))
        base.erase(base.size() - prefix.size());
    std::string rest = path;
    if (rest.rfind(prefix + "/", 0) == 0)
        rest.erase(0, prefix.size());
    if (rest.empty() || rest.front() != '/')
        rest.insert(rest.begin(), '/');
    return base + prefix + rest;
}

std::string KVLoginSettings::loginPublicKey()
{
    auto& state = loginSettingsState();
    std::function<std::string()> source;
    {
        std::lock_guard lock(state.mutex);
        if (!state.loginKeySource)
            return state.loginKey;
        source = state.loginKeySource;
    }
    // Outside the lock: the source may take a while (it may make the key).
    return source();
}

void KVLoginSettings::setLoginPublicKeySource(std::function<std::string()> source)
{
    auto& state = loginSettingsState();
    std::lock_guard lock(state.mutex);
    state.loginKeySource = std::move(source);
}

void KVLoginSettings::setLoginPublicKey(std::string base64Key)
{
    auto& state = loginSettingsState();
    std::lock_guard lock(state.mutex);
    state.loginKey = std::move(base64Key);
}

std::string KVLoginSettings::walletWebSiteAddress()
{
    auto& state = loginSettingsState();
    std::lock_guard lock(state.mutex);
    return state.webSite;
}

void KVLoginSettings::setWalletWebSiteAddress(std::string address)
{
    auto& state = loginSettingsState();
    std::lock_guard lock(state.mutex);
    state.webSite = std::move(address);
}

void KVLoginSettings::reset()
{
    auto& state = loginSettingsState();
    std::lock_guard lock(state.mutex);
    state.plainBase.clear();
    state.loginKey = kBuiltInLoginPublicKey;
    state.loginKeySource = nullptr;
    state.webSite = kBuiltInWebSite;
}
