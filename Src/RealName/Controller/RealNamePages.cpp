#include "Src/RealName/Controller/RealNamePages.h"

#include "Src/Global/PageClass/KVNamedPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/NavigationController/KVRealNameEntries.h"
#include "Src/Neighbours/KVNeighbourPages.h"
#include "Src/RealName/Controller/IdentityInformationViewController.h"
#include "Src/RealName/Controller/KVProtocolNavigationRootVC.h"
#include "Src/RealName/Controller/RealNameHomePageViewController.h"
#include "Src/RealName/Controller/SeniorRealNameViewController.h"
#include "Src/RealName/Controller/UIViewController+CompleteUserInfo.h"
#include "Src/RealName/Controller/VerifySuccessViewController.h"

#include <mutex>

void RealNamePages::registerAll()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The stand-ins first, so these replace them.
        KVNeighbourPages::registerAll();
        IdentityInformationViewController::registerClass();
        SeniorRealNameViewController::registerClass();
        // The quick-confirm pages end the bank-card verification on it.
        KVPageClassRegistry::registerType<VerifySuccessViewController>(
            VerifySuccessViewController::kClassName, "",
            [] { return VerifySuccessViewController::create(); });
        // The entries of the features that need a verified account or show the real-name state.
        KVRealNameEntries::install(&doWhenAccountNotActive,
            &KVProtocolNavigationRootVC::rootViewControllerWithType,
            &RealNameHomePageViewController::openFrom);
        // The number page of the bound phone, where its own pages are not linked in.
        if (!KVPageClassRegistry::isRegistered("SetBoundPhoneViewController"))
            KVNamedPage::registerNamedClass("SetBoundPhoneViewController", "绑定手机");
        // The identity-card page in the verify mode a refused payment asks for.
        KVRealNameEntries::setIdentityPage(
            [](int verifyMode) -> std::shared_ptr<platform::ui::ViewController> {
                auto identity = IdentityInformationViewController::create();
                identity->setGotoVerifyMode(verifyMode);
                return identity;
            });
        // The certificate photos, under the title the opener gives (the completion page's "留存证件").
        KVRealNameEntries::setSeniorRealNamePage(
            [](const std::string& title, bool pushType) -> std::shared_ptr<platform::ui::ViewController> {
                auto senior = SeniorRealNameViewController::create(title);
                senior->setIsPushType(pushType);
                return senior;
            });
    });
}

std::shared_ptr<platform::ui::ViewController> RealNamePages::setBoundPhonePage()
{
    registerAll();
    return KVPageClassRegistry::makePage("SetBoundPhoneViewController");
}
