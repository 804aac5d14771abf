/*
 * Turns a share choice into an entry of shares_, and a platform's return URL into a message for
 * the delegate. A link share may end in a missing-app alert instead of an entry; an image share is
 * appended without that check. For a return URL, shareQueryNumber reads the code, weixinOutcome or
 * weiboOutcome picks the text, and shareResponseMessage hands it to the delegate if that is still
 * alive.
 */
#include "Src/Neighbours/ShareKit.h"

#include "Src/Neighbours/NeighbourCallLog.h"

#include <cerrno>
#include <cstdlib>
#include <optional>

ShareKit& ShareKit::sharedInstance()
{
    static ShareKit* kit = new ShareKit;
    return *kit;
}

void ShareKit::registerAppWithWeiXinAppID(const std::string& weiXinAppID, const std::string& sinaWeiBoAppKey)
{
    // The ids are settings, not secrets; only their presence is recorded.
    registered_ = !weiXinAppID.empty() && !sinaWeiBoAppKey.empty();
    NeighbourCallLog::shared().record("ShareKit registerAppWithWeiXinAppID");
}

namespace {

// The whole-number value of `key=` in the URL's query, when it has one.
std::optional<long> shareQueryNumber(const std::string& url, const std::string& key)
{
    const auto query = url.find('?');
    if (query == std::string::npos)
        return std::nullopt;
    std::size_t start = query + 1;
    while (start < url.size()) {
        std::size_t end = url.find('&', start);
        if (end == std::string::npos)
            end = url.size();
        const std::string pair = url.substr(start, end - start);
        // Comparing the "=" as well makes the whole key match: for errCode, the pair "errCodeX=1"
        // is passed over, while "errCode=-2" leaves "-2" to parse.
        if (pair.size() > key.size() && pair.compare(0, key.size() + 1, key + "=") == 0) {
            const std::string digits = pair.substr(key.size() + 1);
            char* stop = nullptr;
            errno = 0;
            const long value = std::strtol(digits.c_str(), &stop, 10);
            // The number must fill the whole value and fit a long: "", "12a" and an overflowing
            // number give nothing, and a later pair with the same key is not tried.
            if (digits.empty() || errno != 0 || *stop != '\0')
                return std::nullopt;
            return value;
        }
        start = end + 1;
    }
    return std::nullopt;
}

} // namespace

std::string ShareKit::weixinOutcome(long errorCode)
{
    // Cancel is -2 here but -1 in weiboOutcome; in both, any other non-zero code is a failure.
    return errorCode == 0 ? kSuccessText : errorCode == -2 ? kCancelText : kFailureText;
}

std::string ShareKit::weiboOutcome(long statusCode)
{
    return statusCode == 0 ? kSuccessText : statusCode == -1 ? kCancelText : kFailureText;
}

void ShareKit::shareResponseMessage(const std::string& message)
{
    if (auto listener = delegate_.lock())
        listener->shareKitResponseMessage(message);
}

bool ShareKit::handOpenURL(const std::string& url)
{
    NeighbourCallLog::shared().record("ShareKit handOpenURL");
    // Only a platform's own return, and only one that carries its response code, is taken.
    if (url.rfind("wx", 0) == 0) {
        const auto code = shareQueryNumber(url, "errCode");
        if (!code)
            return false;
        // For errCode=-2 the delegate gets kCancelText. The URL counts as handled even when no
        // delegate is alive to hear it.
        shareResponseMessage(weixinOutcome(*code));
        return true;
    }
    if (url.rfind("wb", 0) == 0) {
        const auto code = shareQueryNumber(url, "statusCode");
        if (!code)
            return false;
        shareResponseMessage(weiboOutcome(*code));
        return true;
    }
    return false;
}

void ShareKit::chooseShareWay(int way)
{
    // Ways 0 and 1 need the chat app and way 2 the microblog app; other numbers leave no entry and
    // no log line.
    if (way < 0 || way > 2)
        return;
    bool installed = way == 2 ? microBlogInstalled_ : chatInstalled_;
    // The share is dropped only when there is an alert to show; without one it is still appended,
    // with its installed value false.
    if (!installed && missingAppAlert_) {
        missingAppAlert_(way == 2 ? kNoWeiboText : kNoWeixinText);
        NeighbourCallLog::shared().record(
            "ShareKit chooseShareWay " + std::to_string(way) + " not installed");
        return;
    }
    Share share { way, title_, content_, imageName_, url_, installed };
    share.thumbWidth = linkThumbWidth_;
    share.thumbHeight = linkThumbHeight_;
    shares_.push_back(share);
    NeighbourCallLog::shared().record("ShareKit chooseShareWay " + std::to_string(way));
}

void ShareKit::chooseShareImageWay(int way)
{
    // Way 0 keeps title and content apart; any other way puts the content in the title's place and
    // leaves the content empty.
    Share share { way, way == 0 ? title_ : content_, way == 0 ? content_ : std::string(), imageName_, {},
        chatInstalled_ };
    share.picture = true;
    share.thumbWidth = thumbWidth_;
    share.thumbHeight = thumbHeight_;
    share.imageBytes = imageBytes_;
    shares_.push_back(share);
    NeighbourCallLog::shared().record("ShareKit chooseShareImageWay " + std::to_string(way));
}
