#include "Src/ProtectedPages/KVProtectedPages.h"

#include "Src/Application/Routes/ZtRoutes.h"
#include "Src/Coupon/Controller/CouponViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardPages.h"
#include "Src/WaterEletGas/Controller/LifePayPages.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/CampusCard/Controller/CampusCardPages.h"
#include "Src/MobileRecharge/Controller/PLMMobileRechargePages.h"
#include "Src/MerchantCode/Controller/MerchantCodePayViewController.h"
#include "Src/More/Help/HelperViewController.h"
#include "Src/More/MyQRCode/MyQRCodeViewController.h"
#include "Src/Neighbours/KVNeighbourPages.h"
#include "Src/KVQRCodeScan/Controller/PayCodeContainerCommonViewController.h"
#include "Src/KVQRCodeScan/Controller/ScanQRCodeController.h"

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
    MyQRCodeViewController::registerClass();
    CouponViewController::registerClass();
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
