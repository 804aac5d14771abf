#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQApplyInstallmentResponse.h"

WQApplyInstallmentResponse::WQApplyInstallmentResponse(const platform::Value& dictionary)
{
    if (!dictionary.isDictionary())
        return;
    if (dictionary["authCode"].isString())
        authCode = dictionary["authCode"].string();
    if (dictionary["rate"].isString())
        rate = dictionary["rate"].string();
}
