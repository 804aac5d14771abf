#pragma once

#include <string>

namespace sandbox {

class SandboxServer;

// The payment component's static pages on the static-resource host, under "/qavClientApp": the SMS
// help pages ("/html/remind/MobileMsg.html", "bankMobile.html", "QAVMobile.html") and the banks'
// quick-pay agreements ("/bank/QuickPayment/SigningDoc/<bank>.htm", with the generic
// "QAVQuickPayment.htm"); any other page is 404. Each page sets a white background of its own. Also the
// wallet mobile web's advanced real-name page the payment component opens.
class PaymentStaticPages {
public:
    static constexpr const char* kBasePath = "/qavClientApp";
    static constexpr const char* kHelpTitle = "收不到验证码";
    // The wallet mobile web's advanced real-name page on the content host; its link goes to "backUrl".
    static constexpr const char* kAdvancedRealAuthPath = "/qvwm/realAuth/requestAdvancedRealAuth.htm";

    static void install(SandboxServer& server);
};

} // namespace sandbox
