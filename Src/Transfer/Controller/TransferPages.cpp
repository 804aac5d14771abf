#include "Src/Transfer/Controller/TransferPages.h"

#include "Src/Global/PageClass/KVNamedPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Neighbours/KVNeighbourPages.h"
#include "Src/Transfer/Controller/KVTransferByCodeViewController.h"
#include "Src/Transfer/Controller/KVTransferConfirmViewController.h"
#include "Src/Transfer/Controller/KVTransferOverViewController.h"
#include "Src/Transfer/Controller/KVTransferToBankDetailViewController.h"
#include "Src/Transfer/Controller/KVTransferHistoryContactViewController.h"
#include "Src/Transfer/Controller/KVTransferToAccountWriteInfoViewController.h"
#include "Src/Transfer/Controller/TransferAccountsHomepageViewController.h"
#include "Src/Transfer/Controller/KVTransferWriteInfoViewController.h"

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

std::shared_ptr<platform::ui::ViewController> TransferPages::historyContactPage(std::function<void()> picked)
{
    registerAll();
    auto page = KVTransferHistoryContactViewController::create();
    page->receiveObject(std::move(picked));
    return page;
}

std::shared_ptr<platform::ui::ViewController> TransferPages::cardTransferPage(bool fromTransferAccount)
{
    registerAll();
    auto page = KVTransferWriteInfoViewController::create();
    page->setIsFromTransferAccount(fromTransferAccount);
    return page;
}
