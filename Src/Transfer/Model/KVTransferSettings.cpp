#include "Src/Transfer/Model/KVTransferSettings.h"

#include "KVCommonLibs/KVCommon/KVServiceHotline.h"

namespace {

struct TransferSettingValues {
    std::string hotline; // empty: the wallet's one hotline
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
    return KVServiceHotline::orShared(transferSettingValues().hotline);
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
