#include "Src/NavigationController/KVProtocolNavigationController.h"

#include "Src/NavigationController/AddBankCardDelegate.h"
#include "Src/NavigationController/CompleteInfoDelegate.h"
#include "Src/NavigationController/FindComplexPayPasswordDelegate.h"
#include "Src/NavigationController/FindSimplePayPasswordDelegate.h"
#include "Src/NavigationController/RealNameDelegate.h"
#include "Src/NavigationController/SeniorRealNameDelegate.h"
#include "Src/NavigationController/TrustLoginDelegate.h"

std::shared_ptr<KVProtocolNavigationController> KVProtocolNavigationController::initWithRootViewController(
    std::shared_ptr<platform::ui::ViewController> root)
{
    auto navigation = std::shared_ptr<KVProtocolNavigationController>(new KVProtocolNavigationController);
    if (root)
        navigation->setViewControllers({ std::move(root) }, false);
    return navigation;
}

bool KVProtocolNavigationController::closeFlowFromTop(platform::ui::ViewController& page)
{
    auto flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(page.navigationController());
    if (!flow || flow->viewControllers().empty() || flow->viewControllers().back().get() != &page)
        return false;
    flow->dismissViewControllerAnimated(true);
    return true;
}

std::shared_ptr<KVProtocolNavigationController> KVProtocolNavigationController::flow()
{
    return std::static_pointer_cast<KVProtocolNavigationController>(shared_from_this());
}

void KVProtocolNavigationController::loadView()
{
    // The superclass already styles the bar; the flow applies the same style once more.
    KVAuthNavigationController::loadView();
    setNavBarBackgoundWithColor();
}

void KVProtocolNavigationController::reportRealNameResult(bool result, const platform::Value& data)
{
    const platform::Value& type = userInfo_[kRealNameTypeKey];
    const std::string name = type.isString() ? type.string() : std::string();
    if (name == kPrimaryRealname || name == kPrimaryRealnameFromBankCardClicked) {
        auto self = flow();
        if (auto delegate = realNameDelegate();
            delegate && delegate->respondsToRealNameFinishedByNavigationController())
            delegate->realNameFinishedByNavigationController(*self, result, data);
        return;
    }
    if (name == kCompleteAndPrimaryRealname) {
        reportCompleteInfoResult(result, data);
        return;
    }
    reportSeniorRealNameResult(result, data);
}

void KVProtocolNavigationController::reportCompleteInfoResult(bool result, const platform::Value& data)
{
    auto self = flow();
    if (auto delegate = completeInfoDelegate();
        delegate && delegate->respondsToCompleteInfoFinishedByNavigationController())
        delegate->completeInfoFinishedByNavigationController(*self, result, data);
}

void KVProtocolNavigationController::reportSeniorRealNameResult(bool result, const platform::Value& data)
{
    auto self = flow();
    if (auto delegate = seniorRealNameDelegate();
        delegate && delegate->respondsToSeniorRealNameFinishedByNavigationController())
        delegate->seniorRealNameFinishedByNavigationController(*self, result, data);
}

void KVProtocolNavigationController::reportTrustLoginResult(bool result)
{
    auto self = flow();
    if (auto delegate = trustLoginDelegate();
        delegate && delegate->respondsToTrustLoginFinishedByNavigationController())
        delegate->trustLoginFinishedByNavigationController(*self, result);
}

void KVProtocolNavigationController::reportFindSimplePayPasswordResult(
    bool result, const platform::Value& data)
{
    auto self = flow();
    if (auto delegate = findSimplePayPasswordDelegate();
        delegate && delegate->respondsToFindSimplePaypasswordFinishedByNavigationController())
        delegate->findSimplePaypasswordFinishedByNavigationController(*self, result, data);
}

void KVProtocolNavigationController::reportFindComplexPayPasswordResult(
    bool result, const platform::Value& data)
{
    auto self = flow();
    if (auto delegate = findComplexPayPasswordDelegate();
        delegate && delegate->respondsToFindComplexPaypasswordFinishedByNavigationController())
        delegate->findComplexPaypasswordFinishedByNavigationController(*self, result, data);
}

void KVProtocolNavigationController::reportAddBankCardResult(bool result, const platform::Value& data)
{
    auto self = flow();
    if (auto delegate = addBankCardDelegate();
        delegate && delegate->respondsToAddBankCardFinishedByNavigationController())
        delegate->addBankCardFinishedByNavigationController(*self, result, data);
}
