#pragma once

#include <memory>
#include <string>

class KVMPayRequest;
class VAZUdoVADDelegate;

// The payment component's public face: the app's pages hand an order over here and hear the outcome
// through their VAZUdoVADDelegate. Class operations only; everything runs on the main thread.
class VAZUdoVAD {
public:
    VAZUdoVAD() = delete;

    static std::string getSDKVersion();
};
