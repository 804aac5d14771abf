#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <vector>

// One city of the stored set of known cities. It codes itself by the keys "cityCode" and "cityName"
// into keyed archives; two cities are one when their codes are equal (the name is not compared), so the
// stored set holds each code once.
class CityDto {
public:
    static constexpr const char* kClassName = "CityDto";

    std::string cityCode;
    std::string cityName;

    // Makes the class known to keyed archives; every reader and writer of the stored set calls it.
    static void registerClass();
    // The city as an archived object value, and back; none for a value that is no city.
    platform::Value encodeWithCoder() const;
    static std::optional<CityDto> initWithCoder(const platform::Value& object);

    bool operator==(const CityDto& other) const { return cityCode == other.cityCode; }

    // The stored set ("citySet" of the settings), in its own order; empty when nothing is stored.
    static std::vector<CityDto> storedCities();
};
