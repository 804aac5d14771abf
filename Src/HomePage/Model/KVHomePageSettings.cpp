/*
 * Holds the home feature's addresses and switches in one function-local static that the getters
 * and setters share. A setter that checks its address returns false and keeps the old value when
 * it refuses; setBazaroAppURL takes its text unchecked, as an app scheme is no https address.
 * backEndURL uses none of this state and passes its path on to the HTTP client's settings.
 */
#include "Src/HomePage/Model/KVHomePageSettings.h"

#include "Src/KVHttpClient/KVHttpClientSettings.h"

#include <utility>

namespace {

struct KVHomePageSettingValues {
    std::string contentHostBaseURL = "https://content.plumorawallet.com/";
    std::string imageHostBaseURL = "https://img.plumorawallet.com";
    std::string bazaroGuideURL = "https://t.plumorawallet.com/bazaro";
    std::string bazaroAppURL = "tessaro://";
    std::string bazaroDownloadURL = "https://t.plumorawallet.com/bazaro/download";
    bool allowsPlainHTTP = false;
    bool showsNewUserGuide = true;
};

// Built with the defaults on the first call; the reference lets setters change the one shared
// object.
KVHomePageSettingValues& homePageSettingValues()
{
    static KVHomePageSettingValues values;
    return values;
}

// An https address with something after the scheme.
bool isHttpsAddress(const std::string& url)
{
    return url.rfind("https://", 0) == 0 && url.size() > 8;
}

// The switch is read at the moment of setting, so it must be turned on before an http address is
// set; turning it off later leaves a stored address in place.
bool homePageSettingAccepts(const std::string& url)
{
    if (isHttpsAddress(url))
        return true;
    return homePageSettingValues().allowsPlainHTTP && url.rfind("http://", 0) == 0 && url.size() > 7;
}

} // namespace

std::string KVHomePageSettings::contentHostBaseURL()
{
    return homePageSettingValues().contentHostBaseURL;
}

bool KVHomePageSettings::setContentHostBaseURL(std::string url)
{
    if (!homePageSettingAccepts(url))
        return false;
    // An accepted address is never empty, so back() has a character to read.
    if (url.back() != '/')
        url.push_back('/');
    homePageSettingValues().contentHostBaseURL = std::move(url);
    return true;
}

std::string KVHomePageSettings::imageHostBaseURL()
{
    return homePageSettingValues().imageHostBaseURL;
}

bool KVHomePageSettings::setImageHostBaseURL(std::string url)
{
    if (!homePageSettingAccepts(url))
        return false;
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    homePageSettingValues().imageHostBaseURL = std::move(url);
    return true;
}

bool KVHomePageSettings::showsNewUserGuide()
{
    return homePageSettingValues().showsNewUserGuide;
}

void KVHomePageSettings::setShowsNewUserGuide(bool shows)
{
    homePageSettingValues().showsNewUserGuide = shows;
}

bool KVHomePageSettings::allowsPlainHTTP()
{
    return homePageSettingValues().allowsPlainHTTP;
}

void KVHomePageSettings::setAllowsPlainHTTP(bool allows)
{
    homePageSettingValues().allowsPlainHTTP = allows;
}

std::string KVHomePageSettings::bazaroGuideURL()
{
    return homePageSettingValues().bazaroGuideURL;
}

bool KVHomePageSettings::setBazaroGuideURL(std::string url)
{
    // The plain-HTTP switch does not reach this address or the download page; both need https.
    if (!isHttpsAddress(url))
        return false;
    homePageSettingValues().bazaroGuideURL = std::move(url);
    return true;
}

std::string KVHomePageSettings::bazaroAppURL()
{
    return homePageSettingValues().bazaroAppURL;
}

void KVHomePageSettings::setBazaroAppURL(std::string url)
{
    homePageSettingValues().bazaroAppURL = std::move(url);
}

std::string KVHomePageSettings::bazaroDownloadURL()
{
    return homePageSettingValues().bazaroDownloadURL;
}

bool KVHomePageSettings::setBazaroDownloadURL(std::string url)
{
    if (!isHttpsAddress(url))
        return false;
    homePageSettingValues().bazaroDownloadURL = std::move(url);
    return true;
}

void KVHomePageSettings::reset()
{
    homePageSettingValues() = KVHomePageSettingValues {};
}

std::string KVHomePageSettings::backEndURL(const std::string& path)
{
    return KVHttpClientSettings::backEndOperationURL(path);
}
