#include "Src/Coupon/Model/ShareToOthersService.h"

#include "Platform/Foundation/Value.h"
#include "Platform/Graphics/Image.h"
#include "Src/Coupon/Model/CouponRequestSupport.h"
#include "Src/Coupon/Model/ShareDTO.h"

using platform::Value;
namespace support = CouponRequestSupport;

void ShareToOthersService::getShareResourceWithKey(
    const std::optional<std::string>& key, Success success, Failure failure)
{
    support::send(
        support::operationURL("preview/shareSetSearch.do"), "POST", "shareSetSearch",
        Value::dictionary({ { "activityKey", support::plain(key) } }),
        [success](const Value& reply) {
            if (!success)
                return;
            const bool shaped = reply.isDictionary() && support::isTrue(reply["success"])
                && support::text(reply, "errorCode") == "0000" && reply["respMsg"].isArray()
                && reply["respMsg"].size() > 0 && reply["respMsg"][0].isDictionary();
            std::shared_ptr<ShareDTO> share;
            if (shaped) {
                share = std::make_shared<ShareDTO>();
                share->initWithDictionaryData(reply["respMsg"][0]);
            }
            if (!share || !share->isUsable()) {
                const std::string message = support::text(reply, "errorMessage");
                success(false, message.empty() ? std::nullopt : std::optional<std::string>(message), nullptr);
                return;
            }
            share->image = platform::gfx::Image::imageNamed("redpacket_share");
            success(true, std::nullopt, share);
        },
        failure);
}
