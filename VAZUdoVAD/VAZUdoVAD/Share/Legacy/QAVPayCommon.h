#pragma once

#include <string>
#include <vector>

// The legacy cashier's coordinator. Its ends report to the data centre's delegate and clear nothing.
// The three openings record which one was asked (with its animation type) until the legacy cashier's
// pages exist.
class QAVPayCommon {
public:
    static void showCashierWithoutPayMode();
    static void showCashierDeskViewByAnimationType(int animationType);
    static void showPayModeSelectedView();

    // didFinishSDKPayment with status "0000" and the order's pay order id.
    static void didPaymentOrderSuccess();
    static void didCanceSDKPayment();

    // "showCashierWithoutPayMode", "showCashierDeskViewByAnimationType:2", "showPayModeSelectedView".
    static const std::vector<std::string>& recordedOpenings();
    static void clearRecordedOpenings();
};
