#pragma once

#include "Platform/Foundation/Value.h"

class KVProtocolNavigationController;

// Told when finding the six-digit pay password ended. The first argument is the flow's navigation controller,
// the flag the result, the data an object or null. A delegate may adopt the protocol without answering the
// operation: it then says so in `respondsToFindSimplePaypasswordFinishedByNavigationController`, and the
// finishing page does not call it.
class FindSimplePayPasswordDelegate {
public:
    virtual ~FindSimplePayPasswordDelegate() = default;
    virtual bool respondsToFindSimplePaypasswordFinishedByNavigationController() const { return true; }
    virtual void findSimplePaypasswordFinishedByNavigationController(
        KVProtocolNavigationController& navigationController, bool result, const platform::Value& data)
    {
        (void)navigationController, (void)result, (void)data;
    }
};
