#pragma once

#include "Src/KVQRCodeScan/Controller/ScanQRCodeController.h"

#include <memory>

// The scan tab of the pay container: the scan page without a back button, inside the container, whose
// navigation it uses; it reads again each time the tab is shown.
class PayScanQRCodeViewController : public ScanQRCodeController {
public:
    static constexpr const char* kTabClassName = "PayScanQRCodeViewController";
    static std::shared_ptr<PayScanQRCodeViewController> create();

protected:
    PayScanQRCodeViewController();
    void viewDidLoad() override;
    bool isScanTab() const override { return true; }
};
