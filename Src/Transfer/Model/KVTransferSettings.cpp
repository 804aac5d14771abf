#include "Src/Transfer/Model/KVTransferSettings.h"

namespace {

struct TransferSettingValues {
    std::string hotline = KVTransferSettings::kDefaultHotline;
    std::string webSite = KVTransferSettings::kDefaultWebSite;
};

TransferSettingValues& transferSettingValues()
{
    static TransferSettingValues values;
    return values;
}

} // namespace

std::string KVTransferSettings::customerServiceHotline()
{
    return transferSettingValues().hotline;
}

void KVTransferSettings::setCustomerServiceHotline(std::string number)
{
    transferSettingValues().hotline = std::move(number);
}

std::string KVTransferSettings::webSiteAddress()
{
    return transferSettingValues().webSite;
}

void KVTransferSettings::setWebSiteAddress(std::string address)
{
    transferSettingValues().webSite = std::move(address);
}

void KVTransferSettings::reset()
{
    transferSettingValues() = TransferSettingValues();
}
