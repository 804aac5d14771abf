/*
 * Registers the fund's page classes and then hands FundEntries two handlers. Through these, code
 * that knows FundEntries alone can open the transfer-in and the product choice without including
 * their controllers.
 */
#include "Src/Fund/Controller/FundPages.h"

#include "Src/Fund/Controller/FundTransferIntoEntry.h"
#include "Src/Fund/Controller/KVFundHomeViewController.h"
#include "Src/Fund/Controller/FundQuestionViewController.h"
#include "Src/Fund/Controller/KVFundIntoduceViewController.h"
#include "Src/Fund/Controller/PurchaseFundProtocolViewController.h"
#include "Src/Fund/FundDetail/Controller/FundDetailRootViewController.h"
#include "Src/Fund/FundDetail/Controller/FundSevenDaysViewController.h"
#include "Platform/UI/NavigationController.h"
#include "Src/Fund/Import/Controller/FundProductSelectViewController.h"
#include "Src/Fund/Model/FundEntries.h"

void FundPages::registerAll()
{
    KVFundHomeViewController::registerClass();
    KVFundIntoduceViewController::registerClass();
    FundQuestionViewController::registerClass();
    PurchaseFundProtocolViewController::registerClass();
    FundDetailRootViewController::registerClass();
    FundSevenDaysViewController::registerClass();
    FundEntries::setTransferIntoHandler(&FundTransferIntoEntry::open);
    FundEntries::setProductSelectHandler(
        [](const std::shared_ptr<platform::ui::ViewController>& source, int state,
            const std::shared_ptr<FundHomeDTO>& record, bool fromLicai) {
            // Without a source inside a navigation stack there is nowhere to push, so no page is
            // even created.
            if (!source || !source->navigationController())
                return;
            auto page = FundProductSelectViewController::initWithUserAccountState(state);
            // The record is optional; without one the page keeps its own initial state.
            if (record)
                page->setFundHomeDTO(record);
            // Record and flag are in place before the push, so the page has them when it appears.
            page->setIsFromeLicai(fromLicai);
            source->navigationController()->pushViewController(page, true);
        });
}
