#include "Src/WaterEletGas/Model/CityDto.h"

#include "Platform/Foundation/KeyedArchive.h"
#include "PlumoraCommonLibs/Config/Config.h"

#include <mutex>

void CityDto::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        platform::KeyedArchive::registerClass({ kClassName, { "cityCode", "cityName" }, "cityCode" });
    });
}

platform::Value CityDto::encodeWithCoder() const
{
    return platform::KeyedArchive::object(kClassName, { { "cityCode", cityCode }, { "cityName", cityName } });
}

std::optional<CityDto> CityDto::initWithCoder(const platform::Value& object)
{
    if (!object.isDictionary())
        return std::nullopt;
    const platform::Value& name = object[platform::KeyedArchive::kClassKey];
    // A plain dictionary of the two keys (what earlier builds stored) reads as a city too.
    if (name.isString() ? name.string() != kClassName : !object.contains("cityCode"))
        return std::nullopt;
    CityDto city;
    if (object["cityCode"].isString())
        city.cityCode = object["cityCode"].string();
    if (object["cityName"].isString())
        city.cityName = object["cityName"].string();
    return city;
}

std::vector<CityDto> CityDto::storedCities()
{
    registerClass();
    std::vector<CityDto> cities;
    const auto stored = Config::currentConfig().citySet();
    if (!stored || !stored->isArray())
        return cities;
    for (std::size_t i = 0; i < stored->size(); ++i)
        if (auto city = initWithCoder((*stored)[i]))
            cities.push_back(std::move(*city));
    return cities;
}
