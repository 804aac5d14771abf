#pragma once

#include "KVCommonLibs/KVFoundation/Command/Command.h"

#include <memory>
#include <mutex>
#include <vector>

// Runs commands one per class: the list keeps the started commands alive until they are done or
// cancelled. A command whose class already has one running is not started; its call-back (or
// observer) is attached to the running command instead, so the caller still hears the result once.
// Starting and cancelling happen on the main thread.
class CommandManage {
public:
    static CommandManage& sharedInstance();

    // Class operations: the refusal test, then the shared instance's start.
    static void excuteCommand(const std::shared_ptr<Command>& command, Command::CallBackBlock completeBlock);
    static void excuteCommand(
        const std::shared_ptr<Command>& command, const std::shared_ptr<CommandDelegate>& observer);
    static void cancelCommand(const std::shared_ptr<Command>& command);
    // Every running command that is a T (subclasses included).
    template <class T> static void cancelCommandByClass()
    {
        for (const auto& command : sharedInstance().commandQueue()) {
            if (dynamic_cast<T*>(command.get()))
                cancelCommand(command);
        }
    }
    static void cancelCommandByObserver(const std::shared_ptr<CommandDelegate>& observer);
    // The first running command (in start order) that is a T, or nothing.
    template <class T> static std::shared_ptr<Command> isExcuteingCommand()
    {
        for (const auto& command : sharedInstance().commandQueue()) {
            if (dynamic_cast<T*>(command.get()))
                return command;
        }
        return nullptr;
    }
    // The first running command that is an instance of `command`'s class, or nothing.
    static std::shared_ptr<Command> runningCommandOfClassOf(const Command& command);

    // Instance operations: append, hand over the call-back or observer, execute.
    void startCommand(const std::shared_ptr<Command>& command, Command::CallBackBlock completeBlock);
    void startCommand(
        const std::shared_ptr<Command>& command, const std::shared_ptr<CommandDelegate>& observer);

    // A copy of the running commands, in start order.
    std::vector<std::shared_ptr<Command>> commandQueue() const;
    void removeCommand(const std::shared_ptr<Command>& command);
    // Drops every command without telling anyone (a test's teardown).
    void reset();

private:
    CommandManage() = default;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Command>> commandQueue_;
};
