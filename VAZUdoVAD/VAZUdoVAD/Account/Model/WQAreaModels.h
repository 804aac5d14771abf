#pragma once

#include "Platform/Foundation/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The records of the component's area file "wqarea.json": provinces ("p", cities under "c"), cities
// ("n", districts under "a") and districts ("s"). A list that is missing or no array stays empty and
// its non-object entries are skipped; a missing or null name stays unset.
class WQDistrictModel {
public:
    explicit WQDistrictModel(const platform::Value& dictionary);
    const std::optional<std::string>& name() const { return name_; }

private:
    std::optional<std::string> name_;
};

class WQCityModel {
public:
    explicit WQCityModel(const platform::Value& dictionary);
    const std::optional<std::string>& name() const { return name_; }
    const std::vector<WQDistrictModel>& districtList() const { return districtList_; }
    // "朝阳区 has 0 district": for debugging.
    std::string debugDescription() const;

private:
    std::optional<std::string> name_;
    std::vector<WQDistrictModel> districtList_;
};

class WQProvinceModel {
public:
    explicit WQProvinceModel(const platform::Value& dictionary);
    const std::optional<std::string>& name() const { return name_; }
    const std::vector<WQCityModel>& cityList() const { return cityList_; }
    // No city carries a district: a municipality, whose second level holds its districts (also true
    // without cities). Always read from the city list.
    bool isAutonomousDistrictGovernment() const;
    // The province has no cities at all.
    bool isOtherPlace() const { return cityList_.empty(); }
    std::string debugDescription() const;

private:
    std::optional<std::string> name_;
    std::vector<WQCityModel> cityList_;
};

class WQAreaJsonModel {
public:
    // A value that is no object gives an empty model.
    explicit WQAreaJsonModel(const platform::Value& dictionary);
    const std::vector<WQProvinceModel>& provincelist() const { return provincelist_; }

    // The model of the component bundle's "wqarea.json"; null (after a log line) when the file is
    // missing, unreadable or no JSON.
    static std::shared_ptr<WQAreaJsonModel> loadFromBundle();
    static std::shared_ptr<WQAreaJsonModel> loadFromFile(const std::string& path);

private:
    std::vector<WQProvinceModel> provincelist_;
};

// The picker's selection: -1 in a column means nothing is chosen there.
struct WQAreaPickerPathIndex {
    int64_t proviceIndex = -1;
    int64_t cityIndex = -1;
    int64_t districtIndex = -1;
};

// The picker's answer. isDirectlyUnderGovernment tells that the city name is in fact a district of a
// municipality, so the caller sends the province as the city.
struct WQAreapickerResult {
    std::string provinceName;
    std::string cityName;
    std::string districtName;
    bool isDirectlyUnderGovernment = false;
};
