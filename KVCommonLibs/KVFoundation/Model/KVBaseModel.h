#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A model filled from a dictionary through a map from property names to key paths ("info.name"), or
// to list mappings {"WQClassKey": element class name, "WQPathKey": key path of a list}. Without a map
// every key of the data maps to the property of the same name. Properties are reached through their
// setter names ("setName:"); a model answers the setters it has. Element classes of list mappings are
// found by name in the ClassRegistry (registered for KVBaseModel). Setters always run on the main
// thread: a filling thread waits for each.
class KVBaseModel : public std::enable_shared_from_this<KVBaseModel> {
public:
    virtual ~KVBaseModel() = default;

    template <class T> static std::shared_ptr<T> initWithDataDic(const platform::Value& dataDic)
    {
        auto model = std::make_shared<T>();
        model->setAttributes(dataDic);
        return model;
    }

    // The map; the null value (none) in the base.
    virtual platform::Value attributeMapDictionary() const { return {}; }
    void setAttributes(const platform::Value& dataDic);

    // "set" + the first character in upper case + the rest + ":".
    static std::string setterSeletorWithAttibuteName(std::string_view attributeName);

    static constexpr const char* kClassKey = "WQClassKey";
    static constexpr const char* kPathKey = "WQPathKey";

protected:
    // Sets the property of `setter` (null clears it); false when the model has no such setter.
    virtual bool setValueForSetter(const std::string& setter, const platform::Value& value);
    // Sets a list property of element models; false when the model has no such setter.
    virtual bool setModelsForSetter(
        const std::string& setter, std::vector<std::shared_ptr<KVBaseModel>> models);
    // Whether the model has the setter (asked before the value is read).
    virtual bool respondsToSetter(const std::string& setter) const;
};
