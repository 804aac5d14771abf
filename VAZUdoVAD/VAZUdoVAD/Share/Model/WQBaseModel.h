#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A record filled from a server dictionary by name. A subclass registers a setter per property (under
// the setter's name, "setName:") and, where the keys differ from the names, answers a map from
// property name to a key path ("a.b" walks nested dictionaries) or to {"WQClassKey": a registered
// record class, "WQPathKey": the key path of an array of nested records}. Without a map every key of
// the data maps to itself. Entries without a setter, with an unknown class or whose path holds no
// array are skipped; a null becomes an absent value. Setters run on the main thread; a filling thread
// other than the main one waits for each.
class WQBaseModel {
public:
    static constexpr const char* kClassKey = "WQClassKey";
    static constexpr const char* kPathKey = "WQPathKey";
    using Setter = std::function<void(const platform::Value& value)>;
    using NestedSetter = std::function<void(std::vector<std::shared_ptr<WQBaseModel>> records)>;
    using Factory = std::function<std::shared_ptr<WQBaseModel>()>;

    virtual ~WQBaseModel() = default;

    // Registers a record class under its name for nested entries.
    static void registerClass(const std::string& name, Factory factory);
    // Makes a record of a registered class and fills it; none for an unknown name.
    static std::shared_ptr<WQBaseModel> initWithDataDic(
        const std::string& className, const platform::Value& data);

    virtual platform::Value attributeMapDictionary() const { return platform::Value(); }
    void setAttributes(const platform::Value& data);
    static std::string setterSeletorWithAttibuteName(const std::string& name);

protected:
    void addSetter(const std::string& name, Setter setter);
    void addNestedSetter(const std::string& name, NestedSetter setter);

private:
    std::map<std::string, Setter> setters_;
    std::map<std::string, NestedSetter> nestedSetters_;
};
