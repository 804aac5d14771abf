#include "VQX_IOS/qxPerformance/QxCombinationDictionary.h"

#include "VQX_IOS/QxRecordArchiver.h"

QxCombinationDictionary::Entry* QxCombinationDictionary::find(std::string_view key)
{
    for (auto& [name, entry] : entries_) {
        if (name == key)
            return &entry;
    }
    return nullptr;
}

const QxCombinationDictionary::Entry* QxCombinationDictionary::find(std::string_view key) const
{
    for (const auto& [name, entry] : entries_) {
        if (name == key)
            return &entry;
    }
    return nullptr;
}

std::shared_ptr<Qx_Pf_Info> QxCombinationDictionary::record(std::string_view key) const
{
    const Entry* entry = find(key);
    return entry ? entry->record : nullptr;
}

std::shared_ptr<QxCombinationDictionary::List> QxCombinationDictionary::list(std::string_view key) const
{
    const Entry* entry = find(key);
    return entry ? entry->list : nullptr;
}

void QxCombinationDictionary::setRecord(std::string key, std::shared_ptr<Qx_Pf_Info> record)
{
    if (Entry* entry = find(key)) {
        *entry = Entry { std::move(record), nullptr };
        return;
    }
    entries_.emplace_back(std::move(key), Entry { std::move(record), nullptr });
}

void QxCombinationDictionary::setList(std::string key, std::shared_ptr<List> list)
{
    if (Entry* entry = find(key)) {
        *entry = Entry { nullptr, std::move(list) };
        return;
    }
    entries_.emplace_back(std::move(key), Entry { nullptr, std::move(list) });
}

bool QxCombinationDictionary::contains(std::string_view key) const
{
    return find(key) != nullptr;
}

std::vector<std::string> QxCombinationDictionary::keys() const
{
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_)
        names.push_back(name);
    return names;
}

platform::Value QxCombinationDictionary::archive() const
{
    platform::Value::Dictionary archived;
    for (const auto& [name, entry] : entries_) {
        if (entry.record)
            archived.set(name, QxRecordArchiver::archive(*entry.record));
        else if (entry.list)
            archived.set(name, QxRecordArchiver::archiveList(*entry.list));
    }
    return platform::Value(std::move(archived));
}

QxCombinationDictionary QxCombinationDictionary::unarchive(const platform::Value& archived)
{
    QxCombinationDictionary dictionary;
    for (const auto& [name, value] : archived.dictionaryItems()) {
        if (value.isArray()) {
            dictionary.setList(name, std::make_shared<List>(QxRecordArchiver::unarchiveList(value)));
        } else if (auto record = QxRecordArchiver::unarchive(value)) {
            dictionary.setRecord(name, std::move(record));
        }
    }
    return dictionary;
}

std::string QxCombinationDictionary::describe() const
{
    std::string line;
    for (const auto& [name, entry] : entries_) {
        Qx_Pf_Info::JointSourceStr(line, name);
        Qx_Pf_Info::JointSourceStr(line, "=");
        std::string value;
        if (entry.record)
            value = entry.record->description();
        else if (entry.list)
            value = Qx_Pf_Info::format_info(*entry.list);
        Qx_Pf_Info::JointSourceStr(line, value);
    }
    return line;
}
