#include "Src/Transfer/Controller/TransferPages.h"

#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/UI/NavigationController.h"
#include "Src/Global/PageClass/KVNamedPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Neighbours/KVNeighbourPages.h"
#include "Src/RealName/Controller/RealNameHomePageViewController.h"
#include "Src/RealName/Model/RealNameHomePageService.h"
#include "Src/Transfer/Controller/KVTransferByCodeViewController.h"
#include "Src/Transfer/Controller/KVTransferConfirmViewController.h"
#include "Src/Transfer/Controller/KVTransferOverViewController.h"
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

void TransferPages::openRealNameHome(const std::shared_ptr<platform::ui::ViewController>& page)
{
    using platform::Value;
    displayImageGifOverFlowView(page);
    std::weak_ptr<platform::ui::ViewController> weak = page;
    RealNameHomePageService::beginRealNameMessageGetRequestWith(
        [weak](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            auto home = RealNameHomePageViewController::create();
            home->setIdNo(KVTransferRequestSupport::replyText(reply, "idNo"));
            if (auto type = RealNameHomePageService::mapState(reply))
                home->setRealNameType(*type);
            if (page->navigationController())
                page->navigationController()->pushViewController(home, true);
        },
        [weak](long, const std::string& message) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            presentSheet(
                page, KVTransferRequestSupport::isMissing(message) ? std::string("未知错误") : message, 200);
        });
}
