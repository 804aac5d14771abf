#pragma once

#include "Platform/Foundation/Value.h"

class KVProtocolNavigationController;

// Told when adding a bank card ended. The first argument is the flow's navigation controller, the flag the
// result, the data an object or null. A delegate may adopt the protocol without answering the operation: it
// then says so in `respondsToAddBankCardFinishedByNavigationController`, and the finishing page does not call
// it.
class AddBankCardDelegate {
public:
    virtual ~AddBankCardDelegate() = default;
    virtual bool respondsToAddBankCardFinishedByNavigationController() const { return true; }
    virtual void addBankCardFinishedByNavigationController(
        KVProtocolNavigationController& navigationController, bool result, const platform::Value& data)
    {
        (void)navigationController, (void)result, (void)data;
    }
};
