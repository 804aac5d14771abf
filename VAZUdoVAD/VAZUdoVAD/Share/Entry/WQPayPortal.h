#pragma once

#include <memory>
#include <string>

class VAZUdoVADDelegate;

// Opens the 2.0 half-screen cashier for one order: keeps the order in the data centre so that the
// real-name pages can re-enter it, shows the logo overlay over the caller, asks the server for the
// cashier data and hands it to the flow coordinator, or routes a refusal to the page that resolves it
// ("0027"-"0029" the overseas-data prompt, "0052"/"0053" the advanced real-name dialog, "0405" the
// login page); any other refusal goes to the caller's didFailLoadSDKWithError with the server's
// message. Keeps no state of its own; main thread.
class WQPayPortal {
public:
    static void submitOrder(const std::string& description, long showCashierType,
        const std::shared_ptr<VAZUdoVADDelegate>& delegate);
};
