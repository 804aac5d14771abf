#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQApplyInstallmentRequest.h"

platform::Value WQApplyInstallmentRequest::toDictionary() const
{
    platform::Value parameters = platform::Value::dictionary();
    if (amount)
        parameters.set("amount", *amount);
    if (installmentNum)
        parameters.set("installmentNum", *installmentNum);
    if (payOrderId)
        parameters.set("payOrderId", *payOrderId);
    platform::Value ids = platform::Value::array();
    for (const auto& id : merchantOrderIds)
        ids.append(platform::Value(id));
    parameters.set("merchantOrderIds", ids);
    return parameters;
}
