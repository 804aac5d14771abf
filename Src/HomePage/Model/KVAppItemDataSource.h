#pragma once

#include "Platform/Foundation/Value.h"

// The all-apps item list: groups, each a dictionary whose "icons" entry is a list of item records
// (dictionaries answering "appFunctionCode"). Empty until the icon request fills it. Main thread.
class KVAppItemDataSource {
public:
    static KVAppItemDataSource& shareInstance();

    const platform::Value& itemDataArray() const { return itemDataArray_; }
    void setItemDataArray(platform::Value groups);
    // The first item, in list order, whose code is `code`; null when none.
    platform::Value itemWithCode(const std::string& code) const;

private:
    KVAppItemDataSource() = default;
    platform::Value itemDataArray_ = platform::Value::array();
};
