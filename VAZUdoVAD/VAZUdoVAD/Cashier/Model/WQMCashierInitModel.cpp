#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/ChannelSalesModeOutCardStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMOrderInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMQavAccountUserInfoList.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMSecurity.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQOrderRandomSales.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

using platform::Value;

namespace {

// Each element of a list by the record's reading (a non-object as an empty object); nothing for a
// value that is not a list.
template <typename Record> std::vector<std::shared_ptr<Record>> cashierInitList(const Value& value)
{
    static const Value emptyObject = Value::dictionary();
    std::vector<std::shared_ptr<Record>> list;
    if (!value.isArray())
        return list;
    list.reserve(value.size());
    for (const auto& item : value.arrayItems())
        list.push_back(std::make_shared<Record>(item.isDictionary() ? item : emptyObject));
    return list;
}

} // namespace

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
    payModeStamp_ = cashierInitList<WQMPayModeStamp>(dictionary["payModeStamp"]);
    qavAccountUserInfoList_
        = cashierInitList<WQMQavAccountUserInfoList>(dictionary["qavAccountUserInfoList"]);
    orderInfo_ = std::make_shared<WQMOrderInfo>(objectOrEmpty(dictionary["orderInfo"]));
    security_ = std::make_shared<WQMSecurity>(objectOrEmpty(dictionary["security"]));
    channelSalesModeOutCardStampList_
        = cashierInitList<ChannelSalesModeOutCardStamp>(dictionary["channelSalesModeOutCardStamp"]);
    isExistCoupon_ = wqReadFlag(dictionary["isExistCoupon"]);
    if (dictionary["notice"].isString())
        notice_ = dictionary["notice"].string();
    if (dictionary["noticeList"].isString())
        noticeList_ = dictionary["noticeList"].string();
    if (dictionary["orderRandomSales"].isDictionary())
        orderRandomSales_ = std::make_shared<WQOrderRandomSales>(dictionary["orderRandomSales"]);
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

std::string WQMCashierInitModel::cashierDeskBgImgName() const
{
    return currentViewScheme() == 0 ? "sample_view_bg" : "complex_view_bg";
}

Value WQMCashierInitModel::toDictionary() const
{
    Value modes = Value::array();
    for (const auto& mode : payModeStamp_)
        modes.append(mode->toDictionary());
    Value accounts = Value::array();
    for (const auto& account : qavAccountUserInfoList_)
        accounts.append(account->toDictionary());
    return Value::dictionary({ { "payModeStamp", modes }, { "qavAccountUserInfoList", accounts },
        { "orderInfo", orderInfo_->toDictionary() }, { "security", security_->toDictionary() } });
}
