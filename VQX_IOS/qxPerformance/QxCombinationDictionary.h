#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The dictionary inside a combined record: section keys, in insertion order, mapped to the session's
// system record ("SystemKey") or to a list of behaviour records, newest first. Lists are shared
// objects: a copy of the dictionary shares its lists with the source, as a mutable copy of the
// platform's dictionary shares the values, while keys added to the copy stay in the copy.
class QxCombinationDictionary {
public:
    using List = Qx_Pf_Info::List;
    struct Entry {
        std::shared_ptr<Qx_Pf_Info> record; // the system record
        std::shared_ptr<List> list; // or a list of records
    };

    std::shared_ptr<Qx_Pf_Info> record(std::string_view key) const;
    std::shared_ptr<List> list(std::string_view key) const;
    void setRecord(std::string key, std::shared_ptr<Qx_Pf_Info> record);
    void setList(std::string key, std::shared_ptr<List> list);
    bool contains(std::string_view key) const;
    std::size_t size() const { return entries_.size(); }
    std::vector<std::string> keys() const;
    const std::vector<std::pair<std::string, Entry>>& entries() const { return entries_; }

    // The archived form: each value is an archived record or an array of them.
    platform::Value archive() const;
    // Entries that do not read back as records are left out.
    static QxCombinationDictionary unarchive(const platform::Value& archived);

    // "key|=|value" pieces, the value being the system record's line or the list's joined lines; for
    // the log lines that show what a combined record holds.
    std::string describe() const;

private:
    Entry* find(std::string_view key);
    const Entry* find(std::string_view key) const;
    std::vector<std::pair<std::string, Entry>> entries_;
};
