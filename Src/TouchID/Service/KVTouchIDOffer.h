#pragma once

#include <functional>
#include <memory>

class BBAlertView;

// The fingerprint offer after a first login or a registration: marks the name ("isGuideShow"), shows
// "检测到您的手机可以使用TouchID\n是否开启" with "立即开启", the finger picture and the close button
// "close_22"; "立即开启" runs the prompt without fallback. A match stores the switch on, records
// "107701" when asked, and shows "开启成功\n您的指纹可用于钱包登录" whose "好的" runs `enabled`; a
// failure stores it off. Main thread.
class KVTouchIDOffer {
public:
    static std::shared_ptr<BBAlertView> show(std::function<void()> enabled, bool recordClick);
    static void closeTouchIDAlert();

    static constexpr const char* kOfferMessage = "检测到您的手机可以使用TouchID\n是否开启";
    static constexpr const char* kOfferButton = "立即开启";
    static constexpr const char* kSuccessMessage = "开启成功\n您的指纹可用于钱包登录";
    static constexpr const char* kSuccessButton = "好的";
};
