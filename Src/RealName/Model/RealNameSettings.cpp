#include "Src/RealName/Model/RealNameSettings.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "KVCommonLibs/KVCommon/KVServiceHotline.h"
#include "Src/Global/CertificatePhoto/CertificateDocuments.h"
#include "Platform/Net/URL.h"

#include <algorithm>
#include <mutex>

namespace {

struct RealNameSettingValues {
    std::mutex mutex;
    // Empty: the static host of the environment in use, as the other features' documents.
    std::string staticBase;
    int yearSpan = 20;
    std::vector<std::string> uploadHosts { "mias.plumora.com", "csi.plumora.com" };
    std::string signingSecret;
    std::string hotline; // empty: the wallet's one hotline
    RealNameSettings::FTPAccount ftp;
};

RealNameSettingValues& realNameSettingValues()
{
    static RealNameSettingValues values;
    return values;
}

} // namespace

std::string RealNameSettings::staticResourceBaseURL()
{
    {
        auto& values = realNameSettingValues();
        std::lock_guard lock(values.mutex);
        if (!values.staticBase.empty())
            return values.staticBase;
    }
    // A fixed host nobody points at the back end in use left the agreement and help pages empty.
    std::string base = KVNetworkSettings::staticBaseURL();
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/qavClientApp";
}

void RealNameSettings::setStaticResourceBaseURL(std::string url)
{
    auto& values = realNameSettingValues();
    std::lock_guard lock(values.mutex);
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    values.staticBase = std::move(url);
}

int RealNameSettings::expiryYearSpan()
{
    auto& values = realNameSettingValues();
    std::lock_guard lock(values.mutex);
    return values.yearSpan;
}

void RealNameSettings::setExpiryYearSpan(int years)
{
    auto& values = realNameSettingValues();
    std::lock_guard lock(values.mutex);
    values.yearSpan = years < 0 ? 0 : years;
}

std::vector<std::string> RealNameSettings::uploadHosts()
{
    auto& values = realNameSettingValues();
    std::lock_guard lock(values.mutex);
    return values.uploadHosts;
}

void RealNameSettings::setUploadHosts(std::vector<std::string> hosts)
{
    auto& values = realNameSettingValues();
    std::lock_guard lock(values.mutex);
    values.uploadHosts = std::move(hosts);
}

bool RealNameSettings::isAllowedUploadAddress(const std::string& url)
{
    const auto parsed = platform::net::URL::parse(url);
    if (!parsed || parsed->scheme() != "https" || parsed->host().empty())
        return false;
    const auto hosts = uploadHosts();
    return std::find(hosts.begin(), hosts.end(), parsed->host()) != hosts.end();
}

// The certificate photo chooser, shared with the unfreeze appeal, keeps this one.
bool RealNameSettings::savesCameraPhotos()
{
    return CertificateDocuments::savesCameraPhotos();
}

void RealNameSettings::setSavesCameraPhotos(bool saves)
{
    CertificateDocuments::setSavesCameraPhotos(saves);
}

std::string RealNameSettings::unfreezeSigningSecret()
{
    auto& values = realNameSettingValues();
    std::lock_guard lock(values.mutex);
    return values.signingSecret;
}

void RealNameSettings::setUnfreezeSigningSecret(std::string secret)
{
    auto& values = realNameSettingValues();
    std::lock_guard lock(values.mutex);
    values.signingSecret = std::move(secret);
}

std::string RealNameSettings::serviceHotline()
{
    auto& values = realNameSettingValues();
    std::lock_guard lock(values.mutex);
    return KVServiceHotline::orShared(values.hotline);
}

void RealNameSettings::setServiceHotline(std::string number)
{
    auto& values = realNameSettingValues();
    std::lock_guard lock(values.mutex);
    values.hotline = std::move(number);
}

RealNameSettings::FTPAccount RealNameSettings::ftpAccount()
{
    auto& values = realNameSettingValues();
    std::lock_guard lock(values.mutex);
    return values.ftp;
}

void RealNameSettings::setFTPAccount(FTPAccount account)
{
    auto& values = realNameSettingValues();
    std::lock_guard lock(values.mutex);
    values.ftp = std::move(account);
}

void RealNameSettings::reset()
{
    setFTPAccount({});
    setServiceHotline("");
    setUnfreezeSigningSecret("");
    setUploadHosts({ "mias.plumora.com", "csi.plumora.com" });
    setSavesCameraPhotos(false);
    setStaticResourceBaseURL("");
    setExpiryYearSpan(20);
}
