#pragma once

#include <string>
#include <vector>

// One result of the phone-number fuzzy match: a known number, the name stored with it and the
// 0-based positions at which it differs from the typed number, in increasing order.
class PLMPhonenumberToleranceDTO {
public:
    const std::string& mobileNum() const { return mobileNum_; }
    void setMobileNum(std::string mobileNum) { mobileNum_ = std::move(mobileNum); }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::vector<unsigned long>& toleranceLocations() const { return toleranceLocations_; }
    std::vector<unsigned long>& mutableToleranceLocations() { return toleranceLocations_; }

private:
    std::string mobileNum_;
    std::string name_;
    std::vector<unsigned long> toleranceLocations_;
};
