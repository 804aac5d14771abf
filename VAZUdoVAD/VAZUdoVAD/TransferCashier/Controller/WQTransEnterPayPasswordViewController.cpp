#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransEnterPayPasswordViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQCashierFlow.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransCashierController.h"
#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransSelectPayMethodController.h"

#include "Platform/Foundation/DispatchQueue.h"

using namespace platform;

std::shared_ptr<WQTransEnterPayPasswordViewController> WQTransEnterPayPasswordViewController::create()
{
    return std::shared_ptr<WQTransEnterPayPasswordViewController>(
        new WQTransEnterPayPasswordViewController());
}

WQTransEnterPayPasswordViewController::WQTransEnterPayPasswordViewController()
    : WQPayPasswordPage(WQCashierFlow::transfer(), "WQTransEnterPayPassword")
{
}

WQTransEnterPayPasswordViewController::~WQTransEnterPayPasswordViewController() = default;

std::shared_ptr<ui::ViewController> WQTransEnterPayPasswordViewController::payMethodListOf(
    const std::shared_ptr<ui::ViewController>& root)
{
    auto cashier = std::dynamic_pointer_cast<WQTransCashierController>(root);
    if (!cashier)
        return nullptr;
    auto list = cashier->selectPayMethodController();
    list->setIsFirstIn(false);
    return list;
}

void WQTransEnterPayPasswordViewController::forgetPassWord()
{
    WQTransCommon::forgetPasscodeHandel(*this);
    canclePayment();
}

void WQTransEnterPayPasswordViewController::clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex)
{
    const long tag = alertView.tag();
    if (answerOrderEndingAlert(tag))
        return;
    if (buttonIndex == 1) {
        if (tag == WQTransCommon::kTagOtherPayMethod) {
            changePayMethod();
            return;
        }
        std::weak_ptr<WQTransEnterPayPasswordViewController> weak
            = std::static_pointer_cast<WQTransEnterPayPasswordViewController>(sharedController());
        DispatchQueue::main().after(0.5, [weak] {
            if (auto page = weak.lock())
                page->forgetPassWord();
        });
        return;
    }
    if (tag == WQTransCommon::kTagCancelOrRecover || tag == WQTransCommon::kTagOtherPayMethod) {
        canclePayment();
        return;
    }
    clearPassWordFieldText();
    focusField();
}
