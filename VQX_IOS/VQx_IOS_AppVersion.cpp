/*
 * Records an app version change as two texts, filled on construction and then written as a line,
 * archived or copied through one field table.
 */
#include "VQX_IOS/VQx_IOS_AppVersion.h"

#include "VQX_IOS/QXIOSSystemInfo.h"

VQx_IOS_AppVersion::VQx_IOS_AppVersion()
{
    auto before = QXIOSSystemInfo::shareInstance().getBeforVersionOfApp();
    // A missing and an empty stored text are treated alike: both fall back to the app's short
    // version.
    currentVersion_
        = before && !before->empty() ? *before : QXIOSSystemInfo::shareInstance().AppShortVersion();
    previousVersion_ = "-";
}

const Qx_Pf_Info::TextFields<VQx_IOS_AppVersion>& VQx_IOS_AppVersion::fields()
{
    static const TextFields<VQx_IOS_AppVersion> list {
        { "currentVersion", &VQx_IOS_AppVersion::currentVersion_ },
        { "previousVersion", &VQx_IOS_AppVersion::previousVersion_ },
    };
    return list;
}

std::string VQx_IOS_AppVersion::description() const
{
    return lineOfTexts(*this, fields());
}

void VQx_IOS_AppVersion::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    Qx_Pf_Info::encodeWithCoder(coder);
    encodeTexts(*this, fields(), coder);
}

void VQx_IOS_AppVersion::initWithCoder(const platform::Value::Dictionary& coder)
{
    Qx_Pf_Info::initWithCoder(coder);
    decodeTexts(*this, fields(), coder);
}

std::shared_ptr<VQx_IOS_AppVersion> VQx_IOS_AppVersion::mutableCopy() const
{
    // The constructor queries the system information first; copyTexts then replaces both texts
    // with this record's own.
    auto copy = std::make_shared<VQx_IOS_AppVersion>();
    copyTexts(*this, *copy, fields());
    return copy;
}
