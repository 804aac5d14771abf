#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Sms/WQSmsHelpCard.h"

#include <memory>
#include <string>

namespace platform::net {
class URLSession;
}

// The help card of the 2.0 and transfer SMS pages for a code that does not arrive: "收不到验证码?",
// the help page of the static-page server and "完成", which runs the opener's dismiss block. The page
// is fetched without local cache through the component's session and shown with the reply's MIME
// type ("text/html" when it has none) and encoding; each load gets the light grey background. Only
// http(s) addresses load, with the standard TLS checks, and the page gets no native bridge.
class WQMessageToastView : public WQSmsHelpCard {
public:
    static constexpr const char* kHelpPath = "/html/remind/MobileMsg.html";

    // The path goes right after the static-page base of the selected server environment.
    static std::shared_ptr<WQMessageToastView> initWithURL(const std::string& path);
    ~WQMessageToastView() override;

    // What the last fetch handed to the web view ("" before it answered).
    const std::string& loadedMimeType() const { return loadedMimeType_; }

protected:
    explicit WQMessageToastView(std::string url);
    void loadHelpPage(const platform::net::URL& address) override;

private:
    std::shared_ptr<platform::net::URLSession> session_;
    std::string loadedMimeType_;
};
