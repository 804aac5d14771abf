#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>

// The scan tab of the pay container, without a back button. Until the camera scan is built here it
// tells the user to use the home page's scan button.
class PayScanQRCodeViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "PayScanQRCodeViewController";
    static std::shared_ptr<PayScanQRCodeViewController> create();

protected:
    PayScanQRCodeViewController();
    void viewDidLoad() override;
};
