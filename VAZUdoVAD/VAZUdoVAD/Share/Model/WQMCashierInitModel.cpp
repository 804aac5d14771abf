/*
 * Turns the cashier reply into model objects and derives from them the first account and the
 * password scheme. Both constructors create the order and the security settings, so these can be
 * used without a null check.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMCashierInitModel.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMOrderInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMQavAccountUserInfoList.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMSecurity.h"

using platform::Value;

WQMCashierInitModel::WQMCashierInitModel()
    : orderInfo_(std::make_shared<WQMOrderInfo>())
    , security_(std::make_shared<WQMSecurity>())
{
}

WQMCashierInitModel::~WQMCashierInitModel() = default;

WQMCashierInitModel::WQMCashierInitModel(const Value& dictionary)
{
    static const Value emptyObject = Value::dictionary();
    auto objectOrEmpty = [](const Value& v) -> const Value& { return v.isDictionary() ? v : emptyObject; };
    if (dictionary["payModeStamp"].isArray()) {
        for (const auto& item : dictionary["payModeStamp"].arrayItems())
            payModeStamp_.push_back(std::make_shared<WQMPayModeStamp>(objectOrEmpty(item)));
    }
    if (dictionary["qavAccountUserInfoList"].isArray()) {
        for (const auto& item : dictionary["qavAccountUserInfoList"].arrayItems())
            qavAccountUserInfoList_.push_back(
                std::make_shared<WQMQavAccountUserInfoList>(objectOrEmpty(item)));
    }
    orderInfo_ = std::make_shared<WQMOrderInfo>(objectOrEmpty(dictionary["orderInfo"]));
    security_ = std::make_shared<WQMSecurity>(objectOrEmpty(dictionary["security"]));
}

std::shared_ptr<WQMQavAccountUserInfoList> WQMCashierInitModel::qavAccountUserInfo() const
{
    return qavAccountUserInfoList_.empty() ? nullptr : qavAccountUserInfoList_.front();
}

// The order of the tests matters, as the first match wins. Face-free gives 3 even when a payment
// password is also required; a required password gives 0 with the phone password open and 1
// without it. An open phone password alone falls through to 2.
int WQMCashierInitModel::currentViewScheme() const
{
    if (security_->isFaceFreePwd())
        return 3;
    if (security_->isReqPaymentPwd() && security_->isOpenPhonePwd())
        return 0;
    if (security_->isReqPaymentPwd())
        return 1;
    return 2;
}
