#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMCashierInitModel.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMPayModeStamp.h"

using platform::Value;

std::optional<std::string> wqReadText(const Value& value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.isString())
        return value.string();
    return value.description();
}

bool wqReadFlag(const Value& value)
{
    if (value.isNumber())
        return value.doubleValue() != 0;
    if (!value.isString() || value.string().empty())
        return false;
    // The platform's boolean reading of a text: leading blanks, then Y, y, T, t or a digit 1 to 9.
    for (char c : value.string()) {
        if (c == ' ' || c == '\t')
            continue;
        if (c == '+' || c == '-' || c == '0')
            continue;
        return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
    }
    return false;
}

WQMQavAccountUserInfoList::WQMQavAccountUserInfoList(const Value& dictionary)
{
    isActivate_ = wqReadFlag(dictionary["isActivate"]);
    userName_ = wqReadText(dictionary["userName"]);
    memberId_ = wqReadText(dictionary["memberId"]);
    const Value& alias = dictionary["aliasType"];
    if (alias.isString() && !alias.string().empty())
        aliasType_ = alias.intValue();
}

WQMOrderInfo::WQMOrderInfo(const Value& dictionary)
{
    payOrderId_ = dictionary["payOrderId"];
    totalFee_ = dictionary["totalFee"];
    tradeOrderId_ = dictionary["tradeOrderId"];
    orderType_ = dictionary["orderType"];
    if (dictionary["merchantOrderIds"].isArray())
        merchantOrderIds_ = dictionary["merchantOrderIds"].arrayItems();
}

WQMSecurity::WQMSecurity(const Value& dictionary)
{
    isOpenPhonePwd_ = wqReadFlag(dictionary["isOpenPhonePwd"]);
    isReqPaymentPwd_ = wqReadFlag(dictionary["isReqPaymentPwd"]);
    isOpenJotPay_ = wqReadFlag(dictionary["isOpenJotPay"]);
    jotAmount_ = wqReadText(dictionary["jotAmount"]);
    isFirstSimplePwd_ = wqReadFlag(dictionary["isFirstSimplePwd"]);
    isFaceFreePwd_ = wqReadFlag(dictionary["isFaceFreePwd"]);
}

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

WQMPayModeStamp::WQMPayModeStamp(const Value& dictionary)
{
    channelCode_ = wqReadText(dictionary["payChannelCode"]);
    payTypeCode_ = wqReadText(dictionary["payTypeCode"]);
    name_ = wqReadText(dictionary["name"]);
    payMode_ = wqReadText(dictionary["payMode"]);
    isChecked_ = wqReadFlag(dictionary["isChecked"]);
    isUsable_ = wqReadFlag(dictionary["isUsable"]);
    if (!dictionary["supportInstallments"].isNull())
        supportInstallments_ = wqReadFlag(dictionary["supportInstallments"]);
    finalPayAmount_ = wqReadText(dictionary["finalPayAmount"]);
}

Value WQMPayModeStamp::toDictionary() const
{
    Value out = Value::dictionary();
    out.set("isChecked", isChecked_);
    out.set("isUsable", isUsable_);
    if (name_)
        out.set("name", *name_);
    if (payMode_)
        out.set("payMode", *payMode_);
    if (channelCode_)
        out.set("payChannelCode", *channelCode_);
    if (payTypeCode_)
        out.set("payTypeCode", *payTypeCode_);
    return out;
}
