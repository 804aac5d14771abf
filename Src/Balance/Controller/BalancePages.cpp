#include "Src/Balance/Controller/BalancePages.h"

#include "Src/Balance/Controller/KVBanlanceViewController.h"
#include "Src/Balance/Controller/KVTakeCashViewController.h"
#include "Src/Balance/Controller/MyWithdrawCashCardViewController.h"
#include "Src/Balance/Controller/RechargeViewController.h"
#include "Src/Balance/Model/BalanceEntries.h"
#include "Src/Global/PageClass/KVNamedPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Neighbours/KVNeighbourPages.h"

#include <mutex>

void BalancePages::registerAll()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The stand-ins first, so these replace them.
        KVNeighbourPages::registerAll();
        KVBanlanceViewController::registerClass();
        RechargeViewController::registerClass();
        KVTakeCashViewController::registerClass();
        MyWithdrawCashCardViewController::registerClass();
        BalanceEntries::setWithdrawCardList([](int kind, BalanceEntries::CardChosen chosen) {
            auto list = MyWithdrawCashCardViewController::initWithdrawCashCardType(kind);
            list->receiveObject(std::move(chosen));
            return std::static_pointer_cast<platform::ui::ViewController>(list);
        });
    });
}
