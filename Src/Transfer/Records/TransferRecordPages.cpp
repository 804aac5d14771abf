#include "Src/Transfer/Records/TransferRecordPages.h"

#include "Src/Transfer/Records/KVTransferToBankCardHistoryListViewController.h"

void TransferRecordPages::registerAll()
{
    KVTransferToBankCardHistoryListViewController::registerClass();
}
