#include "Src/Fund/Controller/FundPages.h"

#include "Src/Fund/Controller/FundTransferIntoEntry.h"
#include "Src/Fund/Controller/KVFundHomeViewController.h"
#include "Src/Fund/Model/FundEntries.h"

void FundPages::registerAll()
{
    KVFundHomeViewController::registerClass();
    FundEntries::setTransferIntoHandler(&FundTransferIntoEntry::open);
}
