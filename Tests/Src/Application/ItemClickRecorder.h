#pragma once

#include "Src/HomePage/Model/KVItemDealModel.h"

#include <string>
#include <vector>

namespace apptest {

// Catches the click codes the home pages' item dispatcher reports, as "key=value", from its making
// until stop() (or its end, so a test that stops early leaves no recorder behind).
struct ItemClickRecorder {
    ItemClickRecorder()
    {
        KVItemDealModel::setEventRecorder([this](const std::string& key, const std::string& value) {
            clicks.push_back(key + "=" + value);
        });
    }
    ~ItemClickRecorder() { stop(); }
    ItemClickRecorder(const ItemClickRecorder&) = delete;
    ItemClickRecorder& operator=(const ItemClickRecorder&) = delete;
    void stop() { KVItemDealModel::setEventRecorder(nullptr); }

    std::vector<std::string> clicks;
};

} // namespace apptest
