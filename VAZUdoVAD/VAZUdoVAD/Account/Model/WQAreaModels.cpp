#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQAreaModels.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/NSBundle+WQResources.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/ValueText.h"

namespace {

template <typename Record> std::vector<Record> wqAreaList(const platform::Value& dictionary, const char* key)
{
    std::vector<Record> list;
    const platform::Value& value = dictionary[key];
    if (!value.isArray())
        return list;
    for (const platform::Value& entry : value.arrayItems())
        if (entry.isDictionary())
            list.emplace_back(entry);
    return list;
}

} // namespace

WQDistrictModel::WQDistrictModel(const platform::Value& dictionary)
    : name_(platform::presentString(dictionary, "s"))
{
}

WQCityModel::WQCityModel(const platform::Value& dictionary)
    : name_(platform::presentString(dictionary, "n"))
    , districtList_(wqAreaList<WQDistrictModel>(dictionary, "a"))
{
}

std::string WQCityModel::debugDescription() const
{
    return name_.value_or("(null)") + " has " + std::to_string(districtList_.size()) + " district";
}

WQProvinceModel::WQProvinceModel(const platform::Value& dictionary)
    : name_(platform::presentString(dictionary, "p"))
    , cityList_(wqAreaList<WQCityModel>(dictionary, "c"))
{
}

bool WQProvinceModel::isAutonomousDistrictGovernment() const
{
    for (const WQCityModel& city : cityList_)
        if (!city.districtList().empty())
            return false;
    return true;
}

std::string WQProvinceModel::debugDescription() const
{
    return name_.value_or("(null)") + " has " + std::to_string(cityList_.size()) + " city";
}

WQAreaJsonModel::WQAreaJsonModel(const platform::Value& dictionary)
    : provincelist_(dictionary.isDictionary() ? wqAreaList<WQProvinceModel>(dictionary, "citylist")
                                              : std::vector<WQProvinceModel>())
{
}

std::shared_ptr<WQAreaJsonModel> WQAreaJsonModel::loadFromBundle()
{
    auto bundle = wq_ResourcesBundle();
    return loadFromFile(bundle ? bundle->pathForResource("wqarea", "json") : std::string());
}

std::shared_ptr<WQAreaJsonModel> WQAreaJsonModel::loadFromFile(const std::string& path)
{
    std::optional<platform::Value> parsed;
    if (!path.empty())
        if (auto data = platform::FileManager::contentsAtPath(path))
            parsed = platform::Value::fromJSON(*data);
    if (!parsed) {
        PLATFORM_LOG_ERROR("Can not load data from wqarea.json,please check KVMPay.bundle");
        return nullptr;
    }
    return std::make_shared<WQAreaJsonModel>(*parsed);
}
