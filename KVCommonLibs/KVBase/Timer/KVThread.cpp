#include "KVCommonLibs/KVBase/Timer/KVThread.h"

#include "Platform/Foundation/DispatchQueue.h"

platform::DispatchQueue& KVThread::serialQueue()
{
    static std::shared_ptr<platform::DispatchQueue> queue
        = platform::DispatchQueue::createSerial("com.plumora.wallet.serialQueue");
    return *queue;
}

platform::DispatchQueue& KVThread::sharedOperationQueue()
{
    static std::shared_ptr<platform::DispatchQueue> queue
        = platform::DispatchQueue::createSerial("com.plumora.wallet.operationQueue");
    return *queue;
}
