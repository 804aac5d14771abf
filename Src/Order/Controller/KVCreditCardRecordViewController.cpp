/*
 * Creates the page with its kind preset, registers it by name under its parent class, and
 * overrides the parent's navigation bar once the view has loaded.
 */
#include "Src/Order/Controller/KVCreditCardRecordViewController.h"

#include "Platform/UI/NavigationItem.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

std::shared_ptr<KVCreditCardRecordViewController> KVCreditCardRecordViewController::create()
{
    auto page = std::shared_ptr<KVCreditCardRecordViewController>(new KVCreditCardRecordViewController());
    page->setCurrentIndex(kRepaymentBillIndex);
    return page;
}

void KVCreditCardRecordViewController::registerClass()
{
    // The parent goes first because the child's registration names it; the two checks keep a
    // repeated call from registering either class twice.
    if (!KVPageClassRegistry::isRegistered(KVBillManageRootViewController::kClassName))
        KVBillManageRootViewController::registerClass();
    if (!KVPageClassRegistry::isRegistered(kClassName))
        KVPageClassRegistry::registerType<KVCreditCardRecordViewController>(
            kClassName, KVBillManageRootViewController::kClassName, [] { return create(); });
}

void KVCreditCardRecordViewController::viewDidLoad()
{
    // The parent's setup runs first, so the lines below override its navigation bar.
    KVBillManageRootViewController::viewDidLoad();
    // One kind only: the filter and the list's own title view go.
    navigationItem()->setRightBarButtonItems({});
    navigationItem()->setTitleView(nullptr);
    setTitle(kTitle);
}
