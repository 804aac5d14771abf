#include "Src/HomePage/Model/KVAppItemDataSource.h"

KVAppItemDataSource& KVAppItemDataSource::shareInstance()
{
    static auto* instance = new KVAppItemDataSource;
    return *instance;
}

void KVAppItemDataSource::setItemDataArray(platform::Value groups)
{
    itemDataArray_ = groups.isArray() ? std::move(groups) : platform::Value::array();
}

platform::Value KVAppItemDataSource::itemWithCode(const std::string& code) const
{
    for (const auto& group : itemDataArray_.arrayItems()) {
        const platform::Value& icons = group["icons"];
        if (!icons.isArray())
            continue;
        for (const auto& item : icons.arrayItems()) {
            const platform::Value& itemCode = item["appFunctionCode"];
            if (itemCode.isString() && itemCode.string() == code)
                return item;
        }
    }
    return {};
}
