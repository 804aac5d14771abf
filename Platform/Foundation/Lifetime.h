#pragma once

#include <memory>

namespace platform {

// How a callback that may outlive its owner (a reply, a timer, an observer's block) tells whether the
// owner is still there: the owner holds a Lifetime, the callback a Watch of it, and the callback does
// nothing once the lifetime ended: when the owner went (its destructor ends it) or said so with end().
// Checked on the thread the owner ends on, as each owner's callbacks are.
class Lifetime {
public:
    class Watch {
    public:
        Watch() = default; // watches nothing: never alive
        bool alive() const { return !token_.expired(); }

    private:
        friend class Lifetime;
        explicit Watch(std::weak_ptr<const char> token)
            : token_(std::move(token))
        {
        }
        std::weak_ptr<const char> token_;
    };

    Lifetime() = default;
    // A copy would be a second owner's lifetime that ends with the first: each owner has its own.
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    Watch watch() const { return Watch(token_); }
    // From now on every watch sees the owner gone, although it is still being taken down.
    void end() { token_.reset(); }
    bool ended() const { return !token_; }

private:
    std::shared_ptr<const char> token_ = std::make_shared<const char>(0);
};

} // namespace platform
