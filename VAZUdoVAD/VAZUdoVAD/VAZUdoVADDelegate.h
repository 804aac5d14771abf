#pragma once

#include <memory>
#include <optional>
#include <string>

class KVMPayResult;

// The caller of the payment component: a view controller that adopts this protocol (the component
// presents its pages on it). Each outcome is sent once per order. The component asks respondsTo()
// before every call, so an adopter may leave a method out by answering false for it.
class VAZUdoVADDelegate {
public:
    enum class Method { didFinishSDKPayment, didFailLoadSDKWithError, didCanceSDKPayment };

    virtual ~VAZUdoVADDelegate() = default;

    virtual void didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result) = 0;
    // The message may be absent.
    virtual void didFailLoadSDKWithError(const std::optional<std::string>& message) = 0;
    virtual void didCanceSDKPayment() = 0;

    virtual bool respondsTo(Method) const { return true; }
};
