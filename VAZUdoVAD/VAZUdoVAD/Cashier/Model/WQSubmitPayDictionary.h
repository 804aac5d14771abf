#pragma once

#include "Platform/Foundation/Value.h"

class WQMPayModeStamp;

// The dictionary a cashier submits for the chosen pay method and period count ("pays/submitPays.do"):
// the order's ids, "orderType" "00", an empty "payPwd" (the password page fills it), "installment",
// "simplePass" from the data centre, and "payMode": the order's instant reduction (with a numeric
// "payMoney"), the method itself unless nothing is left to pay, the channel sale when it applies to
// the period count, then the coupons. Building it records the method's finalPayAmount as the data
// centre's payMoney.
class WQSubmitPayDictionary {
public:
    static platform::Value make(const WQMPayModeStamp& payMode, long installments);
    // The "payMode" list alone; stores nothing.
    static platform::Value payModeParts(const WQMPayModeStamp& payMode, long installments);
};
