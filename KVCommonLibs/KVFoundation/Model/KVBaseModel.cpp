#include "KVCommonLibs/KVFoundation/Model/KVBaseModel.h"

#include "Platform/Foundation/ClassRegistry.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"

using platform::Value;

namespace {

Value valueAtKeyPath(const Value& data, std::string_view path)
{
    const Value* current = &data;
    for (const auto& key : platform::Text::components(path, ".")) {
        if (!current->isDictionary())
            return {};
        current = &(*current)[key];
    }
    return *current;
}

void onMainThread(const std::function<void()>& work)
{
    if (platform::RunLoop::main().isCurrent())
        work();
    else
        platform::DispatchQueue::main().sync(work);
}

} // namespace

std::string KVBaseModel::setterSeletorWithAttibuteName(std::string_view attributeName)
{
    std::string first = platform::Text::uppercase(platform::Text::substringTo(attributeName, 1));
    return "set" + first + platform::Text::substringFrom(attributeName, 1) + ":";
}

void KVBaseModel::setAttributes(const Value& dataDic)
{
    Value map = attributeMapDictionary();
    if (!map.isDictionary()) {
        map = Value::dictionary();
        if (dataDic.isDictionary()) {
            for (const auto& [key, value] : dataDic.dictionaryItems())
                map.set(key, key);
        }
    }
    for (const auto& [property, mapping] : map.dictionaryItems()) {
        const std::string setter = setterSeletorWithAttibuteName(property);
        if (!respondsToSetter(setter))
            continue;
        if (mapping.isDictionary() && mapping.contains(kClassKey)) {
            std::vector<std::shared_ptr<KVBaseModel>> models;
            const Value list = valueAtKeyPath(dataDic, mapping[kPathKey].string());
            for (const auto& element : list.arrayItems()) {
                auto model = platform::ClassRegistry::create<KVBaseModel>(mapping[kClassKey].string());
                if (!model)
                    continue;
                model->setAttributes(element);
                models.push_back(std::move(model));
            }
            onMainThread([&] { setModelsForSetter(setter, std::move(models)); });
            continue;
        }
        Value value = valueAtKeyPath(dataDic, mapping.string());
        onMainThread([&] { setValueForSetter(setter, value); });
    }
}

bool KVBaseModel::setValueForSetter(const std::string&, const Value&)
{
    return false;
}

bool KVBaseModel::setModelsForSetter(const std::string&, std::vector<std::shared_ptr<KVBaseModel>>)
{
    return false;
}

bool KVBaseModel::respondsToSetter(const std::string&) const
{
    return false;
}
