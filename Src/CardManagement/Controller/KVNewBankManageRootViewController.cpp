#include "Src/CardManagement/Controller/KVNewBankManageRootViewController.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Src/CardManagement/Controller/CardManagementPages.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <mutex>

using namespace platform;

std::shared_ptr<KVNewBankManageRootViewController> KVNewBankManageRootViewController::create()
{
    registerClass();
    auto page = std::shared_ptr<KVNewBankManageRootViewController>(new KVNewBankManageRootViewController());
    page->setTitle("银行卡");
    return page;
}

void KVNewBankManageRootViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVNewBankManageRootViewController>(
            kClassName, "", [] { return KVNewBankManageRootViewController::create(); });
    });
}

void KVNewBankManageRootViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    CardManagementPages::paintBackground(*view());
    const double W = ui::Screen::mainScreen().bounds().size.width;
    addButton_ = CardManagementPages::actionButton({ { 15, 64 + 30 }, { W - 30, 41 } }, "添加银行卡");
    std::weak_ptr<KVNewBankManageRootViewController> weak
        = std::static_pointer_cast<KVNewBankManageRootViewController>(sharedController());
    addButton_->addAction(
        [weak](ui::Control&) {
            if (auto s = weak.lock())
                s->addBankCard();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(addButton_);
}

void KVNewBankManageRootViewController::addBankCard()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(CardManagementPages::addCardPage(std::string("quickpay"), "0"), true);
}
