#pragma once

#include "Platform/Foundation/Value.h"

class KVProtocolNavigationController;

// Told when a primary real-name flow ended. The first argument is the flow's navigation controller, the flag
// the result, the data an object or null. A delegate may adopt the protocol without answering the operation:
// it then says so in `respondsToRealNameFinishedByNavigationController`, and the finishing page does not call
// it.
class RealNameDelegate {
public:
    virtual ~RealNameDelegate() = default;
    virtual bool respondsToRealNameFinishedByNavigationController() const { return true; }
    virtual void realNameFinishedByNavigationController(
        KVProtocolNavigationController& navigationController, bool result, const platform::Value& data)
    {
        (void)navigationController, (void)result, (void)data;
    }
};
