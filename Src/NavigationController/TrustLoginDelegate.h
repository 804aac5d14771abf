#pragma once

class KVProtocolNavigationController;

// Told when a trust-login web flow ended (NO when the user closed it). The first argument is the flow's
// navigation controller, the flag the result. A delegate may adopt the protocol without answering the
// operation: it then says so in `respondsToTrustLoginFinishedByNavigationController`, and the finishing page
// does not call it.
class TrustLoginDelegate {
public:
    virtual ~TrustLoginDelegate() = default;
    virtual bool respondsToTrustLoginFinishedByNavigationController() const { return true; }
    virtual void trustLoginFinishedByNavigationController(
        KVProtocolNavigationController& navigationController, bool result)
    {
        (void)navigationController, (void)result;
    }
};
