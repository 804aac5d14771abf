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
    // The wallet mobile web's account-category page on the content host: the category of the wallet
    // session's account with the balance limit of each category, and a link to "backUrl" to raise it.
    static constexpr const char* kAccountCategoryPath = "/qvwm/category/doAccountCategoryInit.htm";

    // The wallet mobile web's steps for an account that must register, complete its profile or verify
    // its identity (on the content host, under "/qvwm/"): each page links to its "done" address, which
    // marks the account of the wallet session (profile completed: activated; identity: verified) and
    // redirects to the page's "backUrl" when that is one of the three success markers on the content
    // host (kRegistSuccessPath ...), which answer a plain page of their own.
    static constexpr const char* kRegistPagePath = "/qvwm/regist/doRegistInit.htm";
    static constexpr const char* kCompletePagePath = "/qvwm/complete/doCompleteUserInfoInit.htm";
    static constexpr const char* kIdentityPagePath = "/qvwm/identity/toIdentityVerification.htm";
    static constexpr const char* kRegistSuccessPath = "/paysdk/regist/success.html";
    static constexpr const char* kActivateSuccessPath = "/paysdk/activate/success.html";
    static constexpr const char* kAuthSuccessPath = "/paysdk/auth/success.html";

    static void install(SandboxServer& server);
};

} // namespace sandbox
