/*
 * Sends the content fields set beforehand to one of two platform kits and turns the kits' answers
 * into three outcome texts. A share passes the check of its way, then the check for the app,
 * becomes a kit request and ends as an entry in shares_. Answers come back through handOpenURL,
 * which picks the kit by URL prefix and lends it the responder, and the responder passes the text
 * on to the delegate. The fields are not cleared by a send, so a later share reuses whatever its
 * caller did not set again.
 */
#include "KVCommonLibs/KVFoundation/ShareKit/ShareKit.h"

#include "Kits/WXApiKit/WXApi.h"
#include "Kits/WeiboSDKKit/WeiboSDK.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Graphics/Image.h"

namespace {

// The platforms' answers, as their kits hand them over, turned into the outcome texts.
class ShareKitResponder : public WXApiDelegate, public WeiboSDKDelegate {
public:
    void onResp(const WXBaseResp& response) override
    {
        ShareKit::sharedInstance().shareResponseMessage(ShareKit::weixinOutcome(response.errCode));
    }
    void didReceiveWeiboResponse(const WBBaseResponse& response) override
    {
        ShareKit::sharedInstance().shareResponseMessage(ShareKit::weiboOutcome(response.statusCode));
    }
};

ShareKitResponder& shareResponder()
{
    // A function-local static lives until the program exits, so the reference given to a kit stays
    // valid after handleOpenURL returns.
    static ShareKitResponder responder;
    return responder;
}

// A picture name that names something: not empty and not one of the null markers.
bool sharePicturePresent(const std::string& name)
{
    // For the chat ways a name refused here turns a link share into a text share; for the
    // micro-blog it only leaves the picture's size unset.
    return !name.empty() && !platform::isNullWord(name) && name != "<null>";
}

} // namespace

ShareKit& ShareKit::sharedInstance()
{
    // Never deleted, so other static objects may still use the manager while the program exits.
    static ShareKit* kit = new ShareKit;
    return *kit;
}

void ShareKit::registerAppWithWeiXinAppID(const std::string& weiXinAppID, const std::string& sinaWeiBoAppKey)
{
    // The ids are settings, not secrets.
    const bool chat = WXApi::registerApp(weiXinAppID);
    // Both registrations run before the results are combined; calling them inside the && would
    // skip the second one when the first fails.
    const bool microBlog = WeiboSDK::registerApp(sinaWeiBoAppKey);
    registered_ = chat && microBlog;
}

void ShareKit::setInstalled(bool chatInstalled, bool microBlogInstalled)
{
    WXApi::setAppInstalled(chatInstalled);
    WeiboSDK::setAppInstalled(microBlogInstalled);
}

bool ShareKit::isInstalled(int way) const
{
    if (way == 2)
        return WeiboSDK::isWeiboAppInstalled();
    // Any way but 2 ends up here, so callers must rule out unknown numbers themselves.
    return WXApi::isWXAppInstalled() && WXApi::isWXAppSupportApi();
}

std::string ShareKit::weixinOutcome(long errorCode)
{
    // The two platforms number their answers differently: -1 is a failure here but a cancel in
    // weiboOutcome, so the mappings must not be merged.
    return errorCode == 0 ? kSuccessText : errorCode == -2 ? kCancelText : kFailureText;
}

std::string ShareKit::weiboOutcome(long statusCode)
{
    return statusCode == 0 ? kSuccessText : statusCode == -1 ? kCancelText : kFailureText;
}

void ShareKit::shareResponseMessage(const std::string& message)
{
    // The locked pointer keeps the delegate alive until its call returns.
    if (auto listener = delegate_.lock())
        listener->shareKitResponseMessage(message);
}

bool ShareKit::handOpenURL(const std::string& url)
{
    // Only a platform's own return, and only one that carries its response code, is taken.
    if (url.rfind("wx", 0) == 0)
        return WXApi::handleOpenURL(url, shareResponder());
    if (url.rfind("wb", 0) == 0)
        return WeiboSDK::handleOpenURL(url, shareResponder());
    return false;
}

void ShareKit::chooseShareWay(int way)
{
    if (way < 0 || way > 2)
        return;
    const bool installed = isInstalled(way);
    if (!installed) {
        if (missingAppAlert_)
            missingAppAlert_(way == 2 ? kNoWeiboText : kNoWeixinText);
        return;
    }
    if (way == 2) {
        WBSendMessageToWeiboRequest request;
        request.message.text = content_;
        request.message.imageName = imageName_;
        // The picture is encoded only to learn its byte count; a name without a picture leaves the
        // size at the request's default.
        if (auto picture
            = sharePicturePresent(imageName_) ? platform::gfx::Image::imageNamed(imageName_) : nullptr)
            request.message.imageDataSize = picture->jpegData(0.5).size();
        WeiboSDK::sendRequest(request);
    } else {
        SendMessageToWXReq request;
        // The way doubles as the kit's scene number, which is why 0 and 1 cannot be renumbered
        // freely.
        request.scene = way;
        if (sharePicturePresent(imageName_)) {
            // A link with its thumbnail; the timeline shows no description.
            request.message.title = title_;
            if (way != WXSceneTimeline)
                request.message.description = content_;
            request.message.thumbImageName = imageName_;
            request.message.thumbWidth = linkThumbWidth_;
            request.message.thumbHeight = linkThumbHeight_;
            request.message.webpageUrl = url_;
        } else {
            // Without a thumbnail the share is the text alone.
            request.bText = true;
            request.text = content_;
        }
        WXApi::sendReq(request);
    }
    Share share { way, title_, content_, imageName_, url_, installed };
    share.thumbWidth = linkThumbWidth_;
    share.thumbHeight = linkThumbHeight_;
    shares_.push_back(share);
}

void ShareKit::chooseShareImageWay(int way)
{
    // Pictures go to a chat contact or the timeline only.
    if (way != 0 && way != 1)
        return;
    if (!isInstalled(way)) {
        if (missingAppAlert_)
            missingAppAlert_(kNoWeixinText);
        return;
    }
    SendMessageToWXReq request;
    request.scene = way;
    // The timeline's picture is titled with the text; a contact's has title and text.
    request.message.title = way == WXSceneTimeline ? content_ : title_;
    request.message.description = way == WXSceneTimeline ? std::string() : content_;
    request.message.thumbImageName = imageName_;
    // Picture shares have their own thumbnail size, apart from linkThumbWidth_ and
    // linkThumbHeight_, so neither kind of share disturbs the other.
    request.message.thumbWidth = thumbWidth_;
    request.message.thumbHeight = thumbHeight_;
    request.message.isImage = true;
    request.message.imageDataSize = imageBytes_;
    WXApi::sendReq(request);
    // The entry mirrors the request: with title "A" and content "B", way 0 records "A" and "B",
    // way 1 records "B" and an empty content.
    Share share { way, way == 0 ? title_ : content_, way == 0 ? content_ : std::string(), imageName_, {},
        true };
    share.picture = true;
    share.thumbWidth = thumbWidth_;
    share.thumbHeight = thumbHeight_;
    share.imageBytes = imageBytes_;
    shares_.push_back(share);
}
