#include "Src/Transfer/Controller/TransferPages.h"

#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/UI/NavigationController.h"
#include "Src/Global/PageClass/KVNamedPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Neighbours/KVNeighbourPages.h"
#include "Src/Global/PageClass/KVObjectReceiver.h"
#include "Src/Transfer/Controller/KVTransferByCodeViewController.h"
#include "Src/Transfer/Controller/KVTransferConfirmViewController.h"
#include "Src/Transfer/Controller/KVTransferOverViewController.h"
#include "Src/Transfer/Controller/KVTransferServiceProtocolViewController.h"
#include "Src/Transfer/Controller/KVTransferToBankDetailViewController.h"
#include "Src/Transfer/Controller/KVTransferContactListViewController.h"
#include "Src/Transfer/Controller/KVTransferHistoryContactViewController.h"
#include "Src/Transfer/Controller/KVTransferReceiveBankCardViewController.h"
#include "Src/Transfer/Controller/KVTransferToAccountWriteInfoViewController.h"
#include "Src/Transfer/Controller/TransferAccountsHomepageViewController.h"
#include "Src/Transfer/Controller/KVTransferWriteInfoViewController.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <mutex>

void TransferPages::registerAll()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVNeighbourPages::registerAll();
        TransferAccountsHomepageViewController::registerClass();
        KVTransferToAccountWriteInfoViewController::registerClass();
        TransferSuccessViewController::registerClass();
        KVTransferByCodeViewController::registerClass();
        KVTransferHistoryContactViewController::registerClass();
        KVTransferContactListViewController::registerClass();
        KVTransferReceiveBankCardViewController::registerClass();
        KVTransferWriteInfoViewController::registerClass();
        KVTransferConfirmViewController::registerClass();
        KVTransferToBankDetailViewController::registerClass();
        KVTransferOverViewController::registerClass();
        KVTransferServiceProtocolViewController::registerClass();
    });
}

std::shared_ptr<platform::ui::ViewController> TransferPages::successPage()
{
    return TransferSuccessViewController::create();
}

std::shared_ptr<platform::ui::ViewController> TransferPages::historyContactPage(
    std::function<void()> picked, std::function<void(const PLMMobilQueryNumPriceInfoDTO&)> addressBookPicked)
{
    registerAll();
    auto page = KVTransferHistoryContactViewController::create();
    page->receiveObject(std::move(picked));
    page->receiveAddressBookContact(std::move(addressBookPicked));
    return page;
}

std::shared_ptr<platform::ui::ViewController> TransferPages::cardTransferPage(bool fromTransferAccount)
{
    registerAll();
    auto page = KVTransferWriteInfoViewController::create();
    page->setIsFromTransferAccount(fromTransferAccount);
    return page;
}

void TransferPages::collectPaidOrder(const std::shared_ptr<platform::ui::ViewController>& page,
    const std::shared_ptr<KVMPayResult>& result, const char* productId)
{
    using platform::Value;
    removeImageGifOverFlowView(page);
    VQXIOSKVDataCollection::CustomEventCollection("order",
        Value::array({ Value("orderId"), Value("productId") }),
        Value::array({ Value(result ? result->payOrderID() : std::string()), Value(productId) }));
}

void TransferPages::pushAddressBookPicker(const std::shared_ptr<platform::ui::ViewController>& page,
    std::function<void(const std::string& mobileNum)> picked)
{
    auto picker = KVPageClassRegistry::makePage(kAddressBookPickerClass);
    auto receiver = std::dynamic_pointer_cast<KVObjectReceiver>(picker);
    if (!receiver || !page->navigationController())
        return;
    receiver->receiveObject([picked = std::move(picked)](const platform::Value& contact) {
        if (picked)
            picked(platform::textOrNumber(contact, "mobileNum"));
    });
    page->navigationController()->pushViewController(picker, true);
}
