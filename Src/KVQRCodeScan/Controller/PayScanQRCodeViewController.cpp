/*
 * Registers the scan tab's class on first creation, then hides the back button and clears the
 * background over what the base scan page sets up.
 */
#include "Src/KVQRCodeScan/Controller/PayScanQRCodeViewController.h"

#include "Platform/Graphics/Color.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <mutex>

using namespace platform;

std::shared_ptr<PayScanQRCodeViewController> PayScanQRCodeViewController::create()
{
    static std::once_flag once;
    // The factory calls create() again, so it must run only after this registration has returned:
    // a nested call_once on the same flag would deadlock.
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<PayScanQRCodeViewController>(kTabClassName,
            ScanQRCodeController::kClassName, [] { return PayScanQRCodeViewController::create(); });
    });
    return std::shared_ptr<PayScanQRCodeViewController>(new PayScanQRCodeViewController());
}

PayScanQRCodeViewController::PayScanQRCodeViewController()
{
    setIsHidenBackBtn(true);
}

void PayScanQRCodeViewController::viewDidLoad()
{
    ScanQRCodeController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::clearColor());
}
