/*
 * Looks up an activity's share settings by key, checks the reply and obtains the picture before
 * calling success. A refused or incomplete reply goes to the success block with false; the failure
 * block is left to the request helper. A missing picture does not spoil the result, because a
 * bundled one takes its place.
 */
#include "Src/Coupon/Model/ShareToOthersService.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "KVCommonLibs/KVFoundation/Additions/KVRemotePicture.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/URL.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "Src/Coupon/Model/CouponRequestSupport.h"
#include "Src/Coupon/Model/ShareDTO.h"

using platform::Value;
namespace support = CouponRequestSupport;

namespace {

// Lower case lets hosts be compared regardless of spelling. An address that cannot be parsed gives
// the empty text, which isFetchablePictureURL skips.
std::string stHostOf(const std::string& address)
{
    auto url = platform::net::URL::parse(address);
    return url ? platform::Text::lowercase(url->host()) : std::string();
}

// Fetches the picture off the main thread and answers on the main queue: the picture, or none.
void stLoadPicture(
    const std::string& address, std::function<void(std::shared_ptr<platform::gfx::Image>)> done)
{
    // The refusal is posted, not called directly, so `done` runs from the main loop in this case
    // too.
    if (!ShareToOthersService::isFetchablePictureURL(address)) {
        platform::RunLoop::main().post([done] { done(nullptr); });
        return;
    }
    KVLoadRemotePicture(address, ShareToOthersService::kPictureMaxBytes,
        ShareToOthersService::kPictureTimeout, std::move(done));
}

} // namespace

bool ShareToOthersService::isFetchablePictureURL(const std::string& address)
{
    if (!KVIsRemotePictureAddress(address))
        return false;
    auto url = platform::net::URL::parse(address);
    const std::string host = platform::Text::lowercase(url->host());
    if (host.empty())
        return false;
    // The picture's host must equal the back end's or the static server's in full; a subdomain of
    // either does not match. Both settings are read on each call, so a change applies to the next
    // check.
    for (const std::string& own :
        { stHostOf(KVHttpClientSettings::backEndBaseURL()), stHostOf(KVNetworkSettings::staticBaseURL()) })
        if (!own.empty() && own == host)
            return true;
    return false;
}

void ShareToOthersService::getShareResourceWithKey(
    const std::optional<std::string>& key, Success success, Failure failure)
{
    support::send(
        support::operationURL("preview/shareSetSearch.do"), "POST", "shareSetSearch",
        Value::dictionary({ { "activityKey", support::plain(key) } }),
        [success](const Value& reply) {
            // Without a success block no picture is fetched either.
            if (!success)
                return;
            // Each test guards the next: the array and its size are checked before the first
            // record is read. Later records are ignored.
            const bool shaped = reply.isDictionary() && support::isTrue(reply["success"])
                && support::text(reply, "errorCode") == "0000" && reply["respMsg"].isArray()
                && reply["respMsg"].size() > 0 && reply["respMsg"][0].isDictionary();
            std::shared_ptr<ShareDTO> share;
            if (shaped) {
                share = std::make_shared<ShareDTO>();
                share->initWithDictionaryData(reply["respMsg"][0]);
            }
            // A well-formed record without a title, text, link or picture address is refused like
            // a bad reply. An empty "errorMessage" is passed on as nothing.
            if (!share || !share->isUsable()) {
                const std::string message = support::text(reply, "errorMessage");
                success(false, message.empty() ? std::nullopt : std::optional<std::string>(message), nullptr);
                return;
            }
            // Capturing `share` by value keeps the record alive until the picture arrives.
            stLoadPicture(share->imgUrl, [success, share](std::shared_ptr<platform::gfx::Image> picture) {
                share->image = picture ? picture : platform::gfx::Image::imageNamed(kFallbackPicture);
                success(true, std::nullopt, share);
            });
        },
        failure);
}
