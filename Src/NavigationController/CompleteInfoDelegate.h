#pragma once

#include "Platform/Foundation/Value.h"

class KVProtocolNavigationController;

// Told when a complete-information flow ended; on success the data holds "payPassword". The first argument is
// the flow's navigation controller, the flag the result, the data an object or null. A delegate may adopt the
// protocol without answering the operation: it then says so in
// `respondsToCompleteInfoFinishedByNavigationController`, and the finishing page does not call it.
class CompleteInfoDelegate {
public:
    virtual ~CompleteInfoDelegate() = default;
    virtual bool respondsToCompleteInfoFinishedByNavigationController() const { return true; }
    virtual void completeInfoFinishedByNavigationController(
        KVProtocolNavigationController& navigationController, bool result, const platform::Value& data)
    {
        (void)navigationController, (void)result, (void)data;
    }
};
