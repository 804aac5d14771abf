#pragma once

#include <map>
#include <string>
#include <vector>

// The app's built-in item tables: the 22 codes it serves natively, the built-in icon picture of each
// code (21; "xrlq" has none) and the dispatcher operation of each code (15). Made once, never changed;
// any thread.
class KVItemDefaultDataSource {
public:
    static const KVItemDefaultDataSource& shareInstance();

    const std::vector<std::string>& itemCodeArr() const { return itemCodeArr_; }
    const std::map<std::string, std::string>& iconImageNameDic() const { return iconImageNameDic_; }
    const std::map<std::string, std::string>& itemFunctionNameDic() const { return itemFunctionNameDic_; }

    bool isNativeCode(const std::string& code) const;
    // The entry of the code, empty without one.
    std::string iconImageNameForCode(const std::string& code) const;
    std::string functionNameForCode(const std::string& code) const;

private:
    KVItemDefaultDataSource();
    std::vector<std::string> itemCodeArr_;
    std::map<std::string, std::string> iconImageNameDic_;
    std::map<std::string, std::string> itemFunctionNameDic_;
};
