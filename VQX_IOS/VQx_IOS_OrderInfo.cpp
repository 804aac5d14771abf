/*
 * Gives a paid order its output line, archive and copy, with one table deciding which texts take
 * part.
 */
#include "VQX_IOS/VQx_IOS_OrderInfo.h"

const Qx_Pf_Info::TextFields<VQx_IOS_OrderInfo>& VQx_IOS_OrderInfo::fields()
{
    // The order here sets the columns: pageID comes before productCode, whatever order the members
    // are declared in.
    static const TextFields<VQx_IOS_OrderInfo> list {
        { "watchTime", &VQx_IOS_OrderInfo::watchTime_ },
        { "orderSerial", &VQx_IOS_OrderInfo::orderSerial_ },
        { "pageID", &VQx_IOS_OrderInfo::pageID_ },
        { "productCode", &VQx_IOS_OrderInfo::productCode_ },
    };
    return list;
}

std::string VQx_IOS_OrderInfo::description() const
{
    return lineOfTexts(*this, fields());
}

void VQx_IOS_OrderInfo::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    Qx_Pf_Info::encodeWithCoder(coder);
    encodeTexts(*this, fields(), coder);
}

void VQx_IOS_OrderInfo::initWithCoder(const platform::Value::Dictionary& coder)
{
    Qx_Pf_Info::initWithCoder(coder);
    decodeTexts(*this, fields(), coder);
}

std::shared_ptr<VQx_IOS_OrderInfo> VQx_IOS_OrderInfo::mutableCopy() const
{
    auto copy = std::make_shared<VQx_IOS_OrderInfo>();
    // The table lists all four texts of the class, so the copy lacks none of them.
    copyTexts(*this, *copy, fields());
    return copy;
}
