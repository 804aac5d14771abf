#include "KVCommonLibs/KVShared/Picker/KVAreaList.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Value.h"

#include <fstream>
#include <sstream>

using platform::Value;

KVAreaList KVAreaList::fromJSON(const std::string& text)
{
    KVAreaList list;
    auto parsed = Value::fromJSON(text);
    if (!parsed || !parsed->isDictionary() || !(*parsed)["citylist"].isArray())
        return list;
    for (const auto& p : (*parsed)["citylist"].arrayItems()) {
        if (!p.isDictionary() || !p["p"].isString())
            continue;
        Province province { p["p"].string(), {} };
        if (p["c"].isArray())
            for (const auto& c : p["c"].arrayItems()) {
                if (!c.isDictionary() || !c["n"].isString())
                    continue;
                City city { c["n"].string(), {} };
                if (c["a"].isArray())
                    for (const auto& a : c["a"].arrayItems())
                        if (a.isDictionary() && a["s"].isString())
                            city.districts.push_back(a["s"].string());
                province.cities.push_back(std::move(city));
            }
        list.provinces_.push_back(std::move(province));
    }
    return list;
}

const KVAreaList& KVAreaList::shared()
{
    static const KVAreaList list = [] {
        const std::string path = platform::Bundle::main().pathForResource("kvarea", "json");
        if (path.empty())
            return KVAreaList();
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return fromJSON(text.str());
    }();
    return list;
}

long KVAreaList::cityCount(long province) const
{
    if (province < 0 || province >= provinceCount())
        return 0;
    return static_cast<long>(provinces_[province].cities.size());
}

long KVAreaList::districtCount(long province, long city) const
{
    if (city < 0 || city >= cityCount(province))
        return 0;
    return static_cast<long>(provinces_[province].cities[city].districts.size());
}

std::string KVAreaList::provinceName(long province) const
{
    return province >= 0 && province < provinceCount() ? provinces_[province].name : std::string();
}

std::string KVAreaList::cityName(long province, long city) const
{
    return city >= 0 && city < cityCount(province) ? provinces_[province].cities[city].name : std::string();
}

std::string KVAreaList::districtName(long province, long city, long district) const
{
    return district >= 0 && district < districtCount(province, city)
        ? provinces_[province].cities[city].districts[district]
        : std::string();
}

std::optional<KVAreaList::Choice> KVAreaList::choice(long province, long city, long district) const
{
    if (district < 0 || district >= districtCount(province, city))
        return std::nullopt;
    return Choice { provinceName(province), cityName(province, city),
        districtName(province, city, district) };
}
