#pragma once

#include "VQX_IOS/QxRecordArchiver.h"

#include "Platform/Foundation/UserDefaults.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

// How both managers keep their newest-first record queues: bounded in memory, and stored as one archive
// under a user-defaults key after every change.
class QxQueueStore {
public:
    template <class Record> static std::optional<std::vector<std::shared_ptr<Record>>> load(const char* key)
    {
        const platform::Value stored = platform::UserDefaults::standard().objectForKey(key);
        if (!stored.isData())
            return std::nullopt;
        auto records = QxRecordArchiver::listWithData(stored.data());
        if (!records)
            return std::nullopt; // data that cannot be read back counts as missing
        std::vector<std::shared_ptr<Record>> typed;
        for (const auto& record : *records) {
            if (auto cast = std::dynamic_pointer_cast<Record>(record))
                typed.push_back(std::move(cast));
        }
        return typed;
    }

    template <class Record>
    static void save(const char* key, const std::vector<std::shared_ptr<Record>>& records)
    {
        Qx_Pf_Info::List list(records.begin(), records.end());
        platform::UserDefaults::standard().setObject(
            platform::Value(QxRecordArchiver::dataWithList(list)), key);
    }

    // Puts a record at the head and drops the entries beyond `maxCount`, the oldest.
    template <class Entry>
    static void insertNewest(std::vector<Entry>& queue, Entry entry, std::size_t maxCount)
    {
        queue.insert(queue.begin(), std::move(entry));
        trim(queue, maxCount);
    }

    template <class Entry> static void trim(std::vector<Entry>& queue, std::size_t maxCount)
    {
        if (queue.size() > maxCount)
            queue.resize(maxCount);
    }
};
