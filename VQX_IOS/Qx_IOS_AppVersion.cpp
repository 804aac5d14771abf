/*
 * Starts a version record from the device information, and prints, archives and copies it through
 * one field table.
 */
#include "VQX_IOS/Qx_IOS_AppVersion.h"

#include "VQX_IOS/QXIOSSystemInfo.h"

Qx_IOS_AppVersion::Qx_IOS_AppVersion()
{
    auto before = QXIOSSystemInfo::shareInstance().getBeforVersionOfApp();
    // The text from getBeforVersionOfApp() wins when it is set and not empty; otherwise the app's
    // short version is taken.
    currentVersion_
        = before && !before->empty() ? *before : QXIOSSystemInfo::shareInstance().AppShortVersion();
    previousVersion_ = "-";
}

const Qx_Pf_Info::TextFields<Qx_IOS_AppVersion>& Qx_IOS_AppVersion::fields()
{
    static const TextFields<Qx_IOS_AppVersion> list {
        { "currentVersion", &Qx_IOS_AppVersion::currentVersion_ },
        { "previousVersion", &Qx_IOS_AppVersion::previousVersion_ },
    };
    return list;
}

std::string Qx_IOS_AppVersion::description() const
{
    return lineOfTexts(*this, fields());
}

void Qx_IOS_AppVersion::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    Qx_Pf_Info::encodeWithCoder(coder);
    encodeTexts(*this, fields(), coder);
}

void Qx_IOS_AppVersion::initWithCoder(const platform::Value::Dictionary& coder)
{
    Qx_Pf_Info::initWithCoder(coder);
    decodeTexts(*this, fields(), coder);
}

std::shared_ptr<Qx_IOS_AppVersion> Qx_IOS_AppVersion::mutableCopy() const
{
    // The default constructor asks the device information again, but copyTexts then overwrites
    // both fields with this record's values.
    auto copy = std::make_shared<Qx_IOS_AppVersion>();
    copyTexts(*this, *copy, fields());
    return copy;
}
