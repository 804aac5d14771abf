#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <string>

class KVMPayRequest;
class VAZUdoVADDelegate;
namespace platform::ui {
class ViewController;
}

// The payment component's public face: the app's pages hand an order over here and hear the outcome
// through their VAZUdoVADDelegate, which must be a view controller (every page of the component is
// presented on it; any other delegate gets nothing). Orders with a merchant app id take the 2.0
// cashier; the others, and the older entries, the legacy cashier. Class operations only; main thread.
class VAZUdoVAD {
public:
    VAZUdoVAD() = delete;

    static constexpr const char* kDelegateMustBeViewController
        = "The delegate must be sub class of UIViewController";
    static constexpr long kProductionEnvironment = 3;

    static std::string getSDKVersion();

    // The main entry: the 2.0 cashier for a non-empty merchant app id, else the legacy one.
    static void submitOrderRequest(
        const KVMPayRequest& request, const std::shared_ptr<VAZUdoVADDelegate>& delegate);
    // Always the legacy cashier, with the older (V1) description.
    static void submitOrderRequestV1_0(
        const KVMPayRequest& request, const std::shared_ptr<VAZUdoVADDelegate>& delegate);
    // Always the legacy cashier through its "new" initialisation.
    static void submitNewOrderRequest(
        const KVMPayRequest& request, const std::shared_ptr<VAZUdoVADDelegate>& delegate);
    // The legacy initialisation and opening of a description; payType: the order has a pay order id.
    static void submitOrder(
        const std::string& description, bool payType, const std::shared_ptr<VAZUdoVADDelegate>& delegate);
    static void submitNewOrder(
        const std::string& description, bool payType, const std::shared_ptr<VAZUdoVADDelegate>& delegate);

    // The security-check overlay ("正在安全检测...") on the view controller's view, and its removal.
    static void showSafetyCheckLoadingWithDelegate(
        const std::shared_ptr<platform::ui::ViewController>& controller);
    static void dismissHuDWithDelegate(const std::shared_ptr<platform::ui::ViewController>& controller);
    // Takes away at once the component's pop-up that the controller shows; nothing when none shows.
    static void dismissPopupOfViewController(platform::ui::ViewController& controller);

    // Stored; nothing in the component reads it.
    static void setSDKUserType(long type);
    // Debug logging; off until the host switches it on.
    static void enableDebugMode(bool on);
    // 0 test, 1 pre-production, 2 SDB, 3 production: all six addresses and the key at once (from
    // VAZUdoVADSettings). Any other number keeps the values in force.
    static void setSDKRemoteAPIEnv(long env);
    // The environment chosen last (the launch's choice), -1 before any.
    static long sdkRemoteAPIEnv();
    // A sample order text in the legacy merchant form (placeholder values), 1,111 characters.
    static std::string parserData(const platform::Value& ignored = {});
};
