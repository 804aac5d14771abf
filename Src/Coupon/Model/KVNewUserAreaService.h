#pragma once

#include <functional>
#include <optional>
#include <string>

// The new-user area's two requests, class operations whose blocks run on the main thread: the offer's
// picture and rules links, and the claim of the welcome coupons for the signed-in account.
class KVNewUserAreaService {
public:
    // (picture link, rules link); either is nothing when the reply leaves it out.
    using PictureSuccess = std::function<void(
        const std::optional<std::string>& picture, const std::optional<std::string>& rules)>;
    using MessageSuccess = std::function<void(const std::string& message)>;
    // (code, message): the code is always nothing here; the message is the server's or the client's.
    using Failure = std::function<void(const std::optional<std::string>& code, const std::string& message)>;

    static void sendGetCouponsListRequsetWithSuccess(PictureSuccess success, Failure failure);
    static void sendPutCouponsListRequsetWithSuccess(MessageSuccess success, Failure failure);

    // The claim's `data`: plain compact JSON, not encrypted, naming only the terminal and the device.
    static std::string claimData();

    static constexpr const char* kPicturePath = "preActivity/giveCouponsList.do";
    static constexpr const char* kPictureService = "giveCouponsList";
    static constexpr const char* kClaimPath = "coupons/putCouponsList.do";
    static constexpr const char* kClaimService = "putCouponsList";
    static constexpr const char* kTerminalId = "32";
    static constexpr const char* kTerminalChildId = "334";
};
