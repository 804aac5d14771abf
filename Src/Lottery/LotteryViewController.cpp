/*
 * Opens a web page whose trust login is a background GET to the member passport. Only an accepting
 * reply moves the page on to the requested address; otherwise it stays where it is.
 */
#include "Src/Lottery/LotteryViewController.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/Net/URL.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/UIWebView/KVWebSettings.h"

std::shared_ptr<LotteryViewController> LotteryViewController::create()
{
    auto page = std::make_shared<LotteryViewController>();
    page->setTitle("彩票");
    return page;
}

// The target has its own "?" and "=", which are percent-encoded so that they aren't read as part
// of the outer query.
std::string LotteryViewController::lotteryLoginAddress()
{
    // The target goes in as one query value.
    return KVWebSettings::memberPassportBaseURL() + "/login?sysCode=tessaro&targetUrl="
        + platform::net::URL::percentEncode(
            KVWebSettings::lotterySiteURL() + "user/mobileLogin2.go?json=1", platform::net::URL::kUnreserved);
}

void LotteryViewController::requestTrustLogin(const std::string& url)
{
    // Weak, so a pending request does not keep a closed page alive.
    std::weak_ptr<LotteryViewController> weakSelf
        = std::static_pointer_cast<LotteryViewController>(sharedController());
    KVHttpClient::sendRequest(
        lotteryLoginAddress(), "GET", std::nullopt,
        [weakSelf, url](const platform::Value& reply) {
            auto self = weakSelf.lock();
            // The code counts as success both as the text "0" and as the number 0.
            const platform::Value& code = reply["@code"];
            if (self
                && ((code.isString() && code.string() == "0")
                    || (code.isNumber() && code.integerValue() == 0)))
                self->changeLocationURL(url);
        },
        [](long code, const std::string& message) {
            PLATFORM_LOG_TEXT(platform::LogFlag::Debug, "error = " + std::to_string(code) + " " + message);
        });
}
