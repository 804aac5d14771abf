#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>

// A page that hands one result back to its opener: `receiveObject` keeps a copy of the opener's block
// (replacing an earlier one), `sendObject` calls it (nothing without one). Openers that make the page
// by its class name reach it through this interface.
class KVObjectReceiver {
public:
    using ObjectBlock = std::function<void(const platform::Value& object)>;
    virtual ~KVObjectReceiver() = default;

    void receiveObject(ObjectBlock block) { objectBlock_ = std::move(block); }
    void sendObject(const platform::Value& object) const
    {
        if (!objectBlock_)
            return;
        // A copy runs: the block may release the page that holds it.
        auto block = objectBlock_;
        block(object);
    }
    bool hasObjectBlock() const { return static_cast<bool>(objectBlock_); }

private:
    ObjectBlock objectBlock_;
};
