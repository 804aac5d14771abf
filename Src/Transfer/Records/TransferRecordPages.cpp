#include "Src/Transfer/Records/TransferRecordPages.h"

#include "Src/Transfer/Records/KVTransferToBankCardHistoryListViewController.h"
#include "Src/Transfer/Records/TransferToAccountWriteUserInforViewController.h"
#include "Src/Transfer/Records/TransferToPluMoraBillViewController.h"

void TransferRecordPages::registerAll()
{
    KVTransferToBankCardHistoryListViewController::registerClass();
    TransferToAccountWriteUserInforViewController::registerClass();
    TransferToPluMoraBillViewController::registerClass();
}
