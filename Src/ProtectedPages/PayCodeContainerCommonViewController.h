#pragma once

#include "Src/Global/PageClass/KVNamedPage.h"

#include <memory>

// The pay container (payment code and scan sides), titled "付款码" until the QR-payment feature is
// built. Its page route "paycode" makes one whose side comes from the route parameter
// "payControllerType": 1 for "PayControllerTypePaymentCodeView", 2 for
// "PayControllerTypeScanQRCodeView", unset (0) for anything else.
class PayCodeContainerCommonViewController : public KVNamedPage {
public:
    static std::shared_ptr<PayCodeContainerCommonViewController> create();
    long payControllerType() const { return payControllerType_; }
    void setPayControllerType(long type) { payControllerType_ = type; }
    // Registers the class (once) and its page route (when the global namespace lacks it).
    static void load();

    static constexpr const char* kClassName = "PayCodeContainerCommonViewController";
    static constexpr const char* kRoutePattern = "paycode";

protected:
    PayCodeContainerCommonViewController();

private:
    long payControllerType_ = 0;
};
