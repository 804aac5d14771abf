/*
 * Holds the deployment values in one process-wide struct that the getters, setters and URL
 * builders share. The setters for phone numbers, web addresses and the store identifier check
 * their input first and leave the old value in place on refusal; the two for plain text take
 * anything. URLs are composed anew at each call, so a changed setting shows in the next one. The
 * click recorder lives in a static of its own, apart from those values. Nothing here locks, so
 * calls must stay on one thread.
 */
#include "Src/More/ServiceCenter/ServiceCenterSettings.h"

#include "KVCommonLibs/KVCommon/KVServiceHotline.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Graphics/Image.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

// The member defaults are also the state that reset() restores, so a new setting needs its default
// here.
struct ServiceCenterValues {
    std::string hotLine; // empty: the wallet's one hotline
    std::string secondHotLine; // empty: the same one hotline
    std::string weixinAccount = "plumorawallet";
    std::string weiboName = "@普路摩钱包";
    std::string weiboURL = "https://weibo.com/plumorawallet";
    std::string websiteName = "www.plumora.com";
    std::string websiteURL = "https://www.plumora.com";
    std::string storeIdentifier = "1012345678";
    std::string storeHost = "itunes.apple.com";
    std::string companyParagraph
        = "普路摩钱包由普路摩支付服务有限公司运营。公司持有支付业务许可证，为个人用户提供余额、转账、"
          "缴费、理财与付款码等服务，并以资金托管、风险监控和实名认证保障每一笔交易的安全。";
};

// A function-local static is built on first use, so it is ready even when another file's static
// initializer calls in early. The same holds for the values below.
std::function<void(const std::string&)>& serviceCenterClickRecorder()
{
    static std::function<void(const std::string&)> recorder;
    return recorder;
}

ServiceCenterValues& serviceCenterValues()
{
    static ServiceCenterValues values;
    return values;
}

// The first and last characters must be digits, with digits or hyphens between: "12-34" passes,
// while "-12", "12-", "+12" and an empty string fail. The empty test comes first because front()
// and back() need a character, and the unsigned char casts are needed because isdigit is undefined
// for negative values.
bool isPhoneNumberSetting(const std::string& number)
{
    if (number.empty() || !std::isdigit(static_cast<unsigned char>(number.front()))
        || !std::isdigit(static_cast<unsigned char>(number.back())))
        return false;
    return std::all_of(number.begin(), number.end(),
        [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '-'; });
}

// The rows open their pages in the web container: only an HTTPS address is taken.
bool isWebAddressSetting(const std::string& url)
{
    constexpr std::string_view kScheme = "https://";
    // The length must exceed the 8 characters of the prefix, so a bare scheme is refused. The
    // comparison is case-sensitive.
    return url.size() > kScheme.size() && url.compare(0, kScheme.size(), kScheme) == 0;
}

} // namespace

std::string ServiceCenterSettings::hotLine()
{
    return KVServiceHotline::orShared(serviceCenterValues().hotLine);
}
std::string ServiceCenterSettings::secondHotLine()
{
    // Unset, the number offered when the phone cannot call is the one the row shows.
    return serviceCenterValues().secondHotLine.empty() ? hotLine() : serviceCenterValues().secondHotLine;
}
// This getter and those below return references into the shared struct, so a held reference shows
// the new text after a setter or reset(). Copy it to keep the old one.
const std::string& ServiceCenterSettings::weixinAccount()
{
    return serviceCenterValues().weixinAccount;
}
const std::string& ServiceCenterSettings::weiboName()
{
    return serviceCenterValues().weiboName;
}
const std::string& ServiceCenterSettings::weiboURL()
{
    return serviceCenterValues().weiboURL;
}
const std::string& ServiceCenterSettings::websiteName()
{
    return serviceCenterValues().websiteName;
}
const std::string& ServiceCenterSettings::websiteURL()
{
    return serviceCenterValues().websiteURL;
}
const std::string& ServiceCenterSettings::storeIdentifier()
{
    return serviceCenterValues().storeIdentifier;
}
const std::string& ServiceCenterSettings::storeHost()
{
    return serviceCenterValues().storeHost;
}
const std::string& ServiceCenterSettings::companyParagraph()
{
    return serviceCenterValues().companyParagraph;
}

bool ServiceCenterSettings::setHotLine(const std::string& number)
{
    if (!isPhoneNumberSetting(number))
        return false;
    serviceCenterValues().hotLine = number;
    return true;
}

bool ServiceCenterSettings::setSecondHotLine(const std::string& number)
{
    if (!isPhoneNumberSetting(number))
        return false;
    serviceCenterValues().secondHotLine = number;
    return true;
}

bool ServiceCenterSettings::setWeiboURL(const std::string& url)
{
    if (!isWebAddressSetting(url))
        return false;
    serviceCenterValues().weiboURL = url;
    return true;
}

bool ServiceCenterSettings::setWebsiteURL(const std::string& url)
{
    if (!isWebAddressSetting(url))
        return false;
    serviceCenterValues().websiteURL = url;
    return true;
}

// Any text is taken, even an empty one; the service centre's row then shows its title without a
// value.
void ServiceCenterSettings::setWeixinAccount(std::string account)
{
    serviceCenterValues().weixinAccount = std::move(account);
}

void ServiceCenterSettings::setCompanyParagraph(std::string text)
{
    serviceCenterValues().companyParagraph = std::move(text);
}

bool ServiceCenterSettings::setStoreIdentifier(const std::string& identifier)
{
    // The empty test is needed because all_of is true for an empty range.
    if (identifier.empty() || !std::all_of(identifier.begin(), identifier.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        return false;
    serviceCenterValues().storeIdentifier = identifier;
    return true;
}

std::string ServiceCenterSettings::hotLineURL()
{
    return "tel://" + hotLine();
}

std::string ServiceCenterSettings::storeURL()
{
    return "itms-apps://" + storeHost() + "/app/id" + storeIdentifier();
}

std::string ServiceCenterSettings::staticPageBase()
{
    std::string base = KVNetworkSettings::staticBaseURL();
    // Trailing slashes go before the path is added, so "host", "host/" and "host//" all give
    // "host/qavClientApp". The empty test keeps back() off an empty string.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/qavClientApp";
}

std::string ServiceCenterSettings::downloadPageURL()
{
    return staticPageBase() + "/html/qavdownloadtemp/index.html";
}

std::string ServiceCenterSettings::helpCentreURL()
{
    return staticPageBase() + "/html/help/index.html";
}

void ServiceCenterSettings::reset()
{
    // Assigns into the existing struct, so references handed out earlier stay valid and read the
    // defaults. The recorder is kept.
    serviceCenterValues() = ServiceCenterValues();
}

void ServiceCenterSettings::reportClick(const std::string& code)
{
    VQXIOSKVDataCollection::CustomEventCollection("click",
        platform::Value::array({ platform::Value("clickno") }),
        platform::Value::array({ platform::Value(code) }));
    // Calling an empty std::function throws, hence the test; setting an empty recorder turns the
    // extra report off.
    if (auto& recorder = serviceCenterClickRecorder())
        recorder(code);
}

void ServiceCenterSettings::setClickRecorder(std::function<void(const std::string&)> recorder)
{
    serviceCenterClickRecorder() = std::move(recorder);
}

// Returns null when the picture is not found, so callers must allow for that. Halves are cut to
// whole points: a 21-point width gives a left cap of 10.
std::shared_ptr<platform::gfx::Image> ServiceCenterSettings::buttonImage(const std::string& name)
{
    auto image = platform::gfx::Image::imageNamed(name);
    if (!image)
        return nullptr;
    return image->stretchableImageWithLeftCapWidth(
        static_cast<long>(image->size().width / 2), static_cast<long>(image->size().height / 2));
}
