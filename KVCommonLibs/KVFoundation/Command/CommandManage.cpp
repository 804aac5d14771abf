#include "KVCommonLibs/KVFoundation/Command/CommandManage.h"

#include <algorithm>

CommandManage& CommandManage::sharedInstance()
{
    static CommandManage instance;
    return instance;
}

std::shared_ptr<Command> CommandManage::runningCommandOfClassOf(const Command& command)
{
    for (const auto& running : sharedInstance().commandQueue()) {
        if (command.isInstanceOfMyClass(*running))
            return running;
    }
    return nullptr;
}

void CommandManage::excuteCommand(
    const std::shared_ptr<Command>& command, Command::CallBackBlock completeBlock)
{
    if (!command)
        return;
    if (auto running = runningCommandOfClassOf(*command)) {
        running->attachDuplicateCallBack(std::move(completeBlock));
        return;
    }
    sharedInstance().startCommand(command, std::move(completeBlock));
}

void CommandManage::excuteCommand(
    const std::shared_ptr<Command>& command, const std::shared_ptr<CommandDelegate>& observer)
{
    if (!command)
        return;
    if (auto running = runningCommandOfClassOf(*command)) {
        running->attachDuplicateObserver(observer);
        return;
    }
    sharedInstance().startCommand(command, observer);
}

void CommandManage::cancelCommand(const std::shared_ptr<Command>& command)
{
    if (!command)
        return;
    command->cancel();
    sharedInstance().removeCommand(command);
}

void CommandManage::cancelCommandByObserver(const std::shared_ptr<CommandDelegate>& observer)
{
    if (!observer)
        return;
    for (const auto& command : sharedInstance().commandQueue()) {
        if (command->delegate() == observer)
            cancelCommand(command);
    }
}

void CommandManage::startCommand(
    const std::shared_ptr<Command>& command, Command::CallBackBlock completeBlock)
{
    {
        std::lock_guard lock(mutex_);
        commandQueue_.push_back(command);
    }
    command->setCallBackBlock(std::move(completeBlock));
    command->execute();
}

void CommandManage::startCommand(
    const std::shared_ptr<Command>& command, const std::shared_ptr<CommandDelegate>& observer)
{
    {
        std::lock_guard lock(mutex_);
        commandQueue_.push_back(command);
    }
    command->setDelegate(observer);
    command->execute();
}

std::vector<std::shared_ptr<Command>> CommandManage::commandQueue() const
{
    std::lock_guard lock(mutex_);
    return commandQueue_;
}

void CommandManage::removeCommand(const std::shared_ptr<Command>& command)
{
    std::shared_ptr<Command> removed; // released outside the lock: its destructor may call back
    std::lock_guard lock(mutex_);
    auto found = std::find(commandQueue_.begin(), commandQueue_.end(), command);
    if (found != commandQueue_.end()) {
        removed = *found;
        commandQueue_.erase(found);
    }
}

void CommandManage::reset()
{
    std::vector<std::shared_ptr<Command>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(commandQueue_);
    }
}
