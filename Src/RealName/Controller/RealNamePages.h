#pragma once

#include <memory>

namespace platform::ui {
class ViewController;
}

// Registers the real-name pages under the class names the shell opens them by (the identity page as
// "KVIdentityInfoViewController", the senior page, the bound-phone page and the "我的" tab's page),
// over the neighbours' named stand-ins. Idempotent; the app calls it at launch.
namespace RealNamePages {
void registerAll();
// The bound-phone page "绑定手机": the phone-binding feature's number page (a titled stand-in only where
// that feature is not linked in, as in this feature's own tests).
std::shared_ptr<platform::ui::ViewController> setBoundPhonePage();
} // namespace RealNamePages
