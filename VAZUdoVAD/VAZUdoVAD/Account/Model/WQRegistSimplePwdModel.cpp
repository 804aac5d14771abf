#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQRegistSimplePwdModel.h"

#include "Platform/Foundation/ValueText.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"

std::string wqRegistText(const std::optional<std::string>& text)
{
    if (!text || platform::isNullWord(*text))
        return {};
    return *text;
}

platform::Value WQRegistSimplePwdModel::toDictionary() const
{
    return platform::Value::dictionary(
        { { "payOrderId", wqRegistText(WQDataCenter::sharedInstance().orderInfo_payOrderId()) },
            { "paymentSimplepwd", wqRegistText(paymentSimplepwd_) }, { "uuid", wqRegistText(uuid_) } });
}
