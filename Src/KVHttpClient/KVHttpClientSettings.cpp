#include "Src/KVHttpClient/KVHttpClientSettings.h"

#include <mutex>

namespace {

struct Values {
    std::mutex mutex;
    std::string backEnd;
    std::string payPassport;
    std::string passport;
    std::string messageServer;
    std::string loginExpired;
    double scale = 2.0;

    Values() { setDefaults(); }
    void setDefaults()
    {
        backEnd = "https://mapi.wallet.invalid";
        payPassport = "https://paypassport.wallet.invalid";
        passport = "https://passport.wallet.invalid";
        messageServer = "https://im.wallet.invalid";
        loginExpired = "登录已过期，请重新登录";
        scale = 2.0;
    }
};

Values& values()
{
    static Values instance;
    return instance;
}

std::string get(std::string Values::*field)
{
    std::lock_guard lock(values().mutex);
    return values().*field;
}

void put(std::string Values::*field, std::string value)
{
    std::lock_guard lock(values().mutex);
    values().*field = std::move(value);
}

} // namespace

std::string KVHttpClientSettings::backEndBaseURL()
{
    return get(&Values::backEnd);
}
void KVHttpClientSettings::setBackEndBaseURL(std::string url)
{
    put(&Values::backEnd, std::move(url));
}
std::string KVHttpClientSettings::payPassportBaseURL()
{
    return get(&Values::payPassport);
}
void KVHttpClientSettings::setPayPassportBaseURL(std::string url)
{
    put(&Values::payPassport, std::move(url));
}
std::string KVHttpClientSettings::passportBaseURL()
{
    return get(&Values::passport);
}
void KVHttpClientSettings::setPassportBaseURL(std::string url)
{
    put(&Values::passport, std::move(url));
}
std::string KVHttpClientSettings::messageServerBaseURL()
{
    return get(&Values::messageServer);
}
void KVHttpClientSettings::setMessageServerBaseURL(std::string url)
{
    put(&Values::messageServer, std::move(url));
}
std::string KVHttpClientSettings::loginExpiredMessage()
{
    return get(&Values::loginExpired);
}
void KVHttpClientSettings::setLoginExpiredMessage(std::string message)
{
    put(&Values::loginExpired, std::move(message));
}

double KVHttpClientSettings::screenScale()
{
    std::lock_guard lock(values().mutex);
    return values().scale;
}

void KVHttpClientSettings::setScreenScale(double scale)
{
    std::lock_guard lock(values().mutex);
    values().scale = scale;
}

void KVHttpClientSettings::reset()
{
    std::lock_guard lock(values().mutex);
    values().setDefaults();
}
