#pragma once

#include "VQX_IOS/QxInfoWatchManager.h"
#include "VQX_IOS/VQx_IOS_CombinationAllInfoToString.h"
#include "VQX_IOS/VQx_IOS_CustomInfo.h"
#include "VQX_IOS/VQx_IOS_PageInfo.h"

#include <algorithm>
#include <string>
#include <vector>

namespace redpapertest {

// What the monitoring component filed: the click codes and the page records' names. An earlier app test
// of the process stops the component at its end, so a test that reads it runs it first and counts only
// what it adds itself (snapshot before, count after).
class MonitoringLedger {
public:
    static void ensureRunning()
    {
        if (!QxInfoWatchManager::shareInstance().serialQueue())
            QxInfoWatchManager::shareInstance().startPfWatch();
    }
    void snapshot()
    {
        clicksBefore_ = clicks();
        pagesBefore_ = pageNames();
    }
    long newClicks(const std::string& code) const { return added(clicks(), clicksBefore_, code); }
    long newPages(const std::string& name) const { return added(pageNames(), pagesBefore_, name); }

    // The click codes filed so far.
    static std::vector<std::string> clicks()
    {
        std::vector<std::string> codes;
        for (const auto& info : records("customKey")) {
            auto custom = std::dynamic_pointer_cast<VQx_IOS_CustomInfo>(info);
            const std::string text = custom ? custom->customString() : std::string();
            // "click|clickno$@$id|<code>$@$<page>"
            if (text.rfind("click|clickno", 0) == 0) {
                const auto bar = text.find('|', 6);
                codes.push_back(text.substr(bar + 1, 6));
            }
        }
        return codes;
    }
    // The names of the page records filed so far.
    static std::vector<std::string> pageNames()
    {
        std::vector<std::string> names;
        for (const auto& info : records("PageKey"))
            if (auto page = std::dynamic_pointer_cast<VQx_IOS_PageInfo>(info))
                names.push_back(page->pageName());
        return names;
    }

private:
    static std::vector<std::shared_ptr<Qx_Pf_Info>> records(const char* key)
    {
        QxInfoWatchManager::shareInstance().waitUntilFiled();
        std::vector<std::shared_ptr<Qx_Pf_Info>> all;
        for (const auto& combined :
            QxInfoWatchManager::shareInstance().QXCombinationAllInfoWatchRecordsQueue())
            if (auto list = combined->combinationDictionary().list(key))
                all.insert(all.end(), list->begin(), list->end());
        return all;
    }
    static long added(
        const std::vector<std::string>& now, const std::vector<std::string>& before, const std::string& item)
    {
        return static_cast<long>(
            std::count(now.begin(), now.end(), item) - std::count(before.begin(), before.end(), item));
    }

    std::vector<std::string> clicksBefore_;
    std::vector<std::string> pagesBefore_;
};

} // namespace redpapertest
