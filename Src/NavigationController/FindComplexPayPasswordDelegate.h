#pragma once

#include "Platform/Foundation/Value.h"

class KVProtocolNavigationController;

// Told when finding the complex pay password ended. The first argument is the flow's navigation controller,
// the flag the result, the data an object or null. A delegate may adopt the protocol without answering the
// operation: it then says so in `respondsToFindComplexPaypasswordFinishedByNavigationController`, and the
// finishing page does not call it.
class FindComplexPayPasswordDelegate {
public:
    virtual ~FindComplexPayPasswordDelegate() = default;
    virtual bool respondsToFindComplexPaypasswordFinishedByNavigationController() const { return true; }
    virtual void findComplexPaypasswordFinishedByNavigationController(
        KVProtocolNavigationController& navigationController, bool result, const platform::Value& data)
    {
        (void)navigationController, (void)result, (void)data;
    }
};
