#pragma once

#include <functional>
#include <memory>
#include <string>

// Whom a timer of the shared timer queue calls: a target (not owned; reads as nothing once it is
// gone), the target's identity for cancelling, the operation's name and the call itself. A target
// that does not implement the operation has no call and is never called.
class KVTimerItem {
public:
    using Call = std::function<void(const std::shared_ptr<void>& target)>;

    std::shared_ptr<void> target() const { return target_.lock(); }
    const void* targetIdentity() const { return identity_; }
    void setTarget(const std::shared_ptr<void>& target, const void* identity)
    {
        target_ = target;
        identity_ = identity;
    }
    const std::string& selector() const { return selector_; }
    void setSelector(std::string selector, Call call)
    {
        selector_ = std::move(selector);
        call_ = std::move(call);
    }
    const Call& call() const { return call_; }

private:
    std::weak_ptr<void> target_;
    const void* identity_ = nullptr;
    std::string selector_;
    Call call_;
};
