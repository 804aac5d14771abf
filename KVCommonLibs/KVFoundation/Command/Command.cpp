#include "KVCommonLibs/KVFoundation/Command/Command.h"

#include "KVCommonLibs/KVFoundation/Command/CommandManage.h"
#include "Platform/Foundation/RunLoop.h"

#include <typeinfo>

Command::~Command()
{
    cancel();
}

void Command::cancel()
{
    delegate_.reset();
    callBackBlock_ = nullptr;
    duplicateCallBacks_.clear();
    duplicateObservers_.clear();
}

void Command::done()
{
    auto self = shared_from_this();
    platform::RunLoop::main().post([self] { self->complete(); });
}

void Command::complete()
{
    auto self = shared_from_this();
    if (auto observer = delegate_.lock(); observer && observer->respondsToCommandDidFinish())
        observer->commandDidFinish(self);
    // Moved out first: a call-back may start or cancel commands.
    auto block = std::move(callBackBlock_);
    callBackBlock_ = nullptr;
    auto duplicates = std::move(duplicateCallBacks_);
    duplicateCallBacks_.clear();
    auto observers = std::move(duplicateObservers_);
    duplicateObservers_.clear();
    if (block)
        block(self);
    for (auto& duplicate : duplicates) {
        if (duplicate)
            duplicate(self);
    }
    for (auto& weakObserver : observers) {
        if (auto observer = weakObserver.lock(); observer && observer->respondsToCommandDidFinish())
            observer->commandDidFinish(self);
    }
    CommandManage::sharedInstance().removeCommand(self);
}

void Command::attachDuplicateCallBack(CallBackBlock block)
{
    if (block)
        duplicateCallBacks_.push_back(std::move(block));
}

void Command::attachDuplicateObserver(const std::shared_ptr<CommandDelegate>& observer)
{
    if (observer)
        duplicateObservers_.push_back(observer);
}

bool Command::isInstanceOfMyClass(const Command& other) const
{
    return typeid(other) == typeid(*this);
}
