#pragma once

#include <optional>
#include <string>
#include <vector>

// The contact-area list of the identity page: provinces, their cities and their districts, in
// display order, from the resource "kvarea" of type "json" ({"citylist": [{"p", "c": [{"n", "a":
// [{"s"}]}]}]}). A missing or broken file gives an empty list. Every read is bounds-checked: a row
// that does not exist has no name and a column of a missing parent is empty.
class KVAreaList {
public:
    struct City {
        std::string name;
        std::vector<std::string> districts;
    };
    struct Province {
        std::string name;
        std::vector<City> cities;
    };
    struct Choice {
        std::string province;
        std::string city;
        std::string district;
    };

    static KVAreaList fromJSON(const std::string& text);
    // The bundle's "kvarea.json", read once.
    static const KVAreaList& shared();

    long provinceCount() const { return static_cast<long>(provinces_.size()); }
    long cityCount(long province) const;
    long districtCount(long province, long city) const;
    std::string provinceName(long province) const;
    std::string cityName(long province, long city) const;
    std::string districtName(long province, long city, long district) const;
    // The three names at the rows, only when all three exist.
    std::optional<Choice> choice(long province, long city, long district) const;

private:
    std::vector<Province> provinces_;
};
