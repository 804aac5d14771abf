#include "Src/ProtectedPages/KVProtectedPages.h"

#include "Src/Application/Routes/ZtRoutes.h"
#include "Src/Coupon/Controller/CouponViewController.h"
#include "Src/Coupon/Controller/KVNewUserAreaViewController.h"
#include "Src/Coupon/Controller/KVCouponSuccessViewController.h"
#include "Src/Coupon/Controller/KVScanRedPacketStep.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardPages.h"
#include "Src/WaterEletGas/Controller/LifePayPages.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/CampusCard/Controller/CampusCardPages.h"
#include "Src/MobileRecharge/Controller/PLMMobileRechargePages.h"
#include "Src/MerchantCode/Controller/MerchantCodePayViewController.h"
#include "Src/More/Help/HelperViewController.h"
#include "Src/More/MyQRCode/MyQRCodeViewController.h"
#include "Src/Neighbours/KVNeighbourPages.h"
#include "Src/KVQRCodeScan/Controller/KVPaySuccessViewController.h"
#include "Src/KVQRCodeScan/Controller/PayCodeContainerCommonViewController.h"
#include "Src/KVQRCodeScan/Controller/PaymentCodeViewController.h"
#include "Src/KVQRCodeScan/Controller/ScanQRCodeController.h"
#include "Src/Transfer/Controller/KVTransferByCodeViewController.h"
#include "Src/Transfer/Model/KVTransferAccountInfoService.h"

#include <algorithm>

void KVProtectedPages::load()
{
    // The real pages first: the neighbours' stand-ins fill only names still free.
    PLMMobileRechargePages::registerAll();
    CampusCardPages::registerAll();
    KVNeighbourPages::registerAll();
    // The scan page is built: it takes its name over from the stand-in.
    ScanQRCodeController::registerClass();
    MerchantCodePayViewController::registerClass();
    // The scan pages open a merchant code's checkout for its record; a paid checkout ends on the
    // payment code's result page, or back home.
    ScanQRCodeController::setMerchantCodePage([](const QRCodeUserDTO& record) {
        auto page = MerchantCodePayViewController::create();
        page->setQrCodeDTO(record);
        return std::static_pointer_cast<platform::ui::ViewController>(page);
    });
    // A receiving code opens the transfer to its payee; a paid scan shows its reward first and a paid
    // payment code the coupon it won.
    ScanQRCodeController::setPayeeTransfer(&KVTransferByCodeViewController::openWithResolvedPayee);
    ScanQRCodeController::setPaymentReward(
        [](const std::shared_ptr<platform::ui::ViewController>& page, const std::string& payOrderId,
            std::function<void()> showOrder) {
            KVScanRedPacketStep::start(page, payOrderId, std::move(showOrder));
        });
    PaymentCodeViewController::setCouponWonPage(
        [](const std::string& discountAmount, const std::string& couponType, std::function<void()> closed) {
            auto page = KVCouponSuccessViewController::create();
            page->setDiscountAmount(discountAmount);
            page->setCouponType(couponType);
            std::weak_ptr<KVCouponSuccessViewController> weak = page;
            page->setDismissBlock([weak, closed] {
                if (auto coupon = weak.lock())
                    coupon->dismissViewControllerAnimated(true, closed);
            });
            return std::static_pointer_cast<platform::ui::ViewController>(page);
        });
    MerchantCodePayViewController::setAfterPayment(
        [](const std::string& returnUrl, const std::string& orderNo) {
            return std::static_pointer_cast<platform::ui::ViewController>(
                KVPaySuccessViewController::initWithUrl(
                    PaymentCodeViewController::resultPageURL(returnUrl, orderNo)));
        },
        &PaymentCodeViewController::returnHome);
    MyQRCodeViewController::registerClass();
    CouponViewController::registerClass();
    KVNewUserAreaViewController::registerClass();
    HelperViewController::registerClass();
    KVCreditCardPages::registerAll();
    LifePayPages::registerAll();
    // The page routes come with their classes, before the app's own "/:key"; a namespace emptied
    // since (a new launch in the same process) gets them again.
    PayCodeContainerCommonViewController::load();
    const auto patterns = ZtRoutes::globalRoutes()->routePatterns();
    if (std::find(patterns.begin(), patterns.end(), kRedPaperHomePattern) == patterns.end())
        ZtRoutes::kv_addRoute(kRedPaperHomePattern, [](const ZtRouteParameters&) {
            return KVPageClassRegistry::makePage("KVRedPaperLaunchViewController");
        });
}
