#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Sms/WQSmsHelpCard.h"

#include <memory>
#include <string>

// The legacy cashier's help card for a code that does not arrive: "收不到验证码?", the help page of the
// static-page server on a light grey background, and "完成", which runs the opener's dismiss block.
// The page is loaded over http(s) only and gets no native bridge.
class QAVMessageToastView : public WQSmsHelpCard {
public:
    // The path goes after the static-page base of the selected server environment.
    static std::shared_ptr<QAVMessageToastView> create(const std::string& path);

protected:
    explicit QAVMessageToastView(std::string url);
    void loadHelpPage(const platform::net::URL& address) override;
};
