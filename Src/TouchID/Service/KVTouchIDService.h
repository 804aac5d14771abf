#pragma once

#include <functional>
#include <string>

// The fingerprint check over the platform's biometrics: whether it can be used, and one prompt with
// the reason "通过Home键验证已有手机指纹" whose answer reaches the blocks on the main queue.
class KVTouchIDService {
public:
    using Support = std::function<void(bool success, long errorCode)>;
    using NoSupport = std::function<void(long reason)>;

    static bool isSupportTouchID();
    // An empty title hides the fallback button. No framework: NoSupport(0); cannot evaluate: (1).
    static void startTouchIDWithTitle(const std::string& fallbackTitle, Support support, NoSupport noSupport);

    static constexpr const char* kReason = "通过Home键验证已有手机指纹";
};
