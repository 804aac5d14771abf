#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <vector>

class Command;

// Told when a command is done; the operation is optional.
class CommandDelegate {
public:
    virtual ~CommandDelegate() = default;
    virtual bool respondsToCommandDidFinish() const { return true; }
    virtual void commandDidFinish(const std::shared_ptr<Command>& command) { (void)command; }
};

// One piece of background work that reports once when it is done: subclasses start it in execute()
// and call done() when it has finished. Completion always runs on the main queue: the delegate, then
// the call-back, then the call-backs of duplicates that were refused while this one ran, then the
// command leaves CommandManage's list. Subclasses derive from CommandOf<Self> so that "a command of
// the same class" (subclasses included) is known at run time.
class Command : public std::enable_shared_from_this<Command> {
public:
    using CallBackBlock = std::function<void(const std::shared_ptr<Command>& command)>;

    virtual ~Command();

    template <class T = Command> static std::shared_ptr<T> command() { return std::make_shared<T>(); }
    // Made with the class's constructor from a dictionary.
    template <class T> static std::shared_ptr<T> commandWithData(const platform::Value& data)
    {
        return std::make_shared<T>(data);
    }

    virtual void execute() { }
    // Silences the command: clears the delegate and the call-backs. The manager's list is not touched.
    virtual void cancel();
    // Schedules the completion on the main queue, keeping the command alive until it ran.
    void done();

    const platform::Value& userInfo() const { return userInfo_; }
    void setUserInfo(platform::Value userInfo) { userInfo_ = std::move(userInfo); }
    std::shared_ptr<CommandDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<CommandDelegate>& delegate) { delegate_ = delegate; }
    const CallBackBlock& callBackBlock() const { return callBackBlock_; }
    void setCallBackBlock(CallBackBlock block) { callBackBlock_ = std::move(block); }

    // A refused duplicate's call-back or observer, told with this command's result.
    void attachDuplicateCallBack(CallBackBlock block);
    void attachDuplicateObserver(const std::shared_ptr<CommandDelegate>& observer);

    // Whether `other` is an instance of this command's class or of a subclass of it. The base
    // compares exact types; CommandOf<Self> answers for its whole family.
    virtual bool isInstanceOfMyClass(const Command& other) const;

private:
    void complete();

    platform::Value userInfo_;
    std::weak_ptr<CommandDelegate> delegate_;
    CallBackBlock callBackBlock_;
    std::vector<CallBackBlock> duplicateCallBacks_;
    std::vector<std::weak_ptr<CommandDelegate>> duplicateObservers_;
};

template <class Self, class Base = Command> class CommandOf : public Base {
public:
    using Base::Base;
    bool isInstanceOfMyClass(const Command& other) const override
    {
        return dynamic_cast<const Self*>(&other) != nullptr;
    }
};
