#include "Src/CreditCardRepayment/Controller/KVCreditCardPages.h"

#include "Src/CreditCardRepayment/Controller/KVCCRAddViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCCRBankListViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCCRHistoryListViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCCROverViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCCRViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardManagementViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardPayStatusViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardProtocolViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardRootViewController.h"
#include "Src/Global/PageClass/KVNamedPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

void KVCreditCardPages::registerAll()
{
    if (!KVPageClassRegistry::isRegistered("KVCreditCardRootViewController")
        || !KVPageClassRegistry::isRegistered("KVCCRViewController")) {
        KVPageClassRegistry::registerType<KVCreditCardRootViewController>(
            "KVCreditCardRootViewController", "", [] { return KVCreditCardRootViewController::create(); });
        KVPageClassRegistry::registerType<KVCCRViewController>(
            KVRepaymentCardForm::kClassName, "", [] { return KVCCRViewController::create(); });
        KVPageClassRegistry::registerType<KVCreditCardPayStatusViewController>(
            "KVCreditCardPayStatusViewController", "",
            [] { return KVCreditCardPayStatusViewController::create(); });
        KVPageClassRegistry::registerType<KVCreditCardProtocolViewController>(
            KVCreditCardProtocolViewController::kClassName, "",
            [] { return KVCreditCardProtocolViewController::create(); });
    }
    struct Named {
        const char* name;
        const char* title;
        const char* super;
    };
    if (!KVPageClassRegistry::isRegistered(KVCCRAddViewController::kClassName)) {
        KVPageClassRegistry::registerType<KVCCRAddViewController>(
            KVCCRAddViewController::kClassName, "", [] { return KVCCRAddViewController::create(); });
        KVPageClassRegistry::registerType<KVCCRBankListViewController>(
            KVCCRBankListViewController::kClassName, "",
            [] { return KVCCRBankListViewController::create(); });
    }
    if (!KVPageClassRegistry::isRegistered(KVCreditCardManagementViewController::kClassName))
        KVPageClassRegistry::registerType<KVCreditCardManagementViewController>(
            KVCreditCardManagementViewController::kClassName, "",
            [] { return KVCreditCardManagementViewController::create(); });
    if (!KVPageClassRegistry::isRegistered(KVCCRHistoryListViewController::kClassName))
        KVPageClassRegistry::registerType<KVCCRHistoryListViewController>(
            KVCCRHistoryListViewController::kClassName, "",
            [] { return KVCCRHistoryListViewController::create(); });
    if (!KVPageClassRegistry::isRegistered(KVCCROverViewController::kClassName))
        KVPageClassRegistry::registerType<KVCCROverViewController>(
            KVCCROverViewController::kClassName, "", [] { return KVCCROverViewController::create(); });
    for (const Named& n : { Named { "CardDetailViewController", "银行卡详情", "" } }) {
        if (!KVPageClassRegistry::isRegistered(n.name))
            KVNamedPage::registerNamedClass(n.name, n.title, n.super);
    }
}
