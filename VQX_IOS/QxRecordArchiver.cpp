/*
 * Converts records to dictionaries tagged with their class name, and builds the right class again
 * from that tag. Saving goes from `dataWithList` through `archiveList` to `archive` for each
 * record; loading goes from `listWithData` through `unarchiveList` to `unarchive`, which looks the
 * tag up in a table of makers. A class has to be in that table to be read back, although it can be
 * archived without being there.
 */
#include "VQX_IOS/QxRecordArchiver.h"

#include "VQX_IOS/Qx_IOS_AppStartAndEndInfo.h"
#include "VQX_IOS/Qx_IOS_AppVersion.h"
#include "VQX_IOS/Qx_IOS_CombinationAllInfoToString.h"
#include "VQX_IOS/Qx_IOS_CustomInfo.h"
#include "VQX_IOS/Qx_IOS_Location.h"
#include "VQX_IOS/Qx_IOS_PageInfo.h"
#include "VQX_IOS/Qx_IOS_SystemInfo.h"
#include "VQX_IOS/VQx_IOS_AppStartAndEndInfo.h"
#include "VQX_IOS/VQx_IOS_AppVersion.h"
#include "VQX_IOS/VQx_IOS_CombinationAllInfoToString.h"
#include "VQX_IOS/VQx_IOS_CustomInfo.h"
#include "VQX_IOS/VQx_IOS_DnsAndIpInfo.h"
#include "VQX_IOS/VQx_IOS_OrderInfo.h"
#include "VQX_IOS/VQx_IOS_PageInfo.h"
#include "VQX_IOS/VQx_IOS_RegisterInfo.h"
#include "VQX_IOS/VQx_IOS_SearchInfo.h"
#include "VQX_IOS/VQx_IOS_SystemInfo.h"
#include "VQX_IOS/VQx_IOS_VoiceSearchInfo.h"
#include "VQX_IOS/qxPerformance/KVWebViewRecords.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_ApplicationSessionInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashCustomInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashExtraInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CustomInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_DNSIPISHijack.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_HttpInvokeInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_Perf_Info.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_SystemInfo.h"

#include "Platform/Foundation/KeyedArchive.h"

#include <functional>
#include <string_view>
#include <unordered_map>

namespace {

using Maker = std::function<std::shared_ptr<Qx_Pf_Info>()>;

template <class Record> std::pair<std::string_view, Maker> maker()
{
    // The key is a view that owns no text, so kClassName must outlive the table. It must also
    // equal what className() returns, since `archive` writes that name and `unarchive` searches
    // for it here. The Decoding tag selects the constructor for a record whose fields
    // initWithCoder fills in afterwards.
    return { Record::kClassName, [] { return std::make_shared<Record>(Qx_Pf_Info::Decoding {}); } };
}

// Every record class the managers keep in their queues.
const std::unordered_map<std::string_view, Maker>& makers()
{
    // Built once, on first use, with thread-safe initialisation, and only read after that. Names
    // must be distinct, because the map keeps one entry per name. When a new record class is
    // queued, add it here, or its stored records are dropped at the next load.
    static const std::unordered_map<std::string_view, Maker> table {
        maker<VQx_IOS_PageInfo>(),
        maker<VQx_IOS_CustomInfo>(),
        maker<VQx_IOS_OrderInfo>(),
        maker<VQx_IOS_RegisterInfo>(),
        maker<VQx_IOS_SearchInfo>(),
        maker<VQx_IOS_VoiceSearchInfo>(),
        maker<VQx_IOS_AppStartAndEndInfo>(),
        maker<VQx_IOS_DnsAndIpInfo>(),
        maker<VQx_IOS_SystemInfo>(),
        maker<VQx_IOS_AppVersion>(),
        maker<VQx_IOS_CombinationAllInfoToString>(),
        maker<Qx_IOS_PageInfo>(),
        maker<Qx_IOS_CustomInfo>(),
        maker<Qx_IOS_AppStartAndEndInfo>(),
        maker<Qx_IOS_Location>(),
        maker<Qx_IOS_SystemInfo>(),
        maker<Qx_IOS_AppVersion>(),
        maker<Qx_IOS_CombinationAllInfoToString>(),
        maker<Qx_Pf_CrashCustomInfo>(),
        maker<Qx_Pf_CrashInfo>(),
        maker<Qx_Pf_CrashExtraInfo>(),
        maker<Qx_Pf_ApplicationSessionInfo>(),
        maker<Qx_Pf_SystemInfo>(),
        maker<KVWebViewPageTimingDTO>(),
        maker<KVWebViewAjaxRequestDTO>(),
        maker<KVWebViewJSErrorDTO>(),
        maker<KVWebViewSaveDataStruct>(),
        maker<Qx_Pf_HttpInvokeInfo>(),
        maker<Qx_Pf_CustomInfo>(),
        maker<Qx_Pf_Perf_Info>(),
        maker<Qx_Pf_DNSIPISHijack>(),
    };
    return table;
}

} // namespace

platform::Value QxRecordArchiver::archive(const Qx_Pf_Info& record)
{
    platform::Value::Dictionary coder;
    coder.set(kClassKey, platform::Value(record.className()));
    // The record writes its fields into the same dictionary that holds the tag, so no field may
    // use kClassKey as its own key.
    record.encodeWithCoder(coder);
    return platform::Value(std::move(coder));
}

std::shared_ptr<Qx_Pf_Info> QxRecordArchiver::unarchive(const platform::Value& archived)
{
    if (!archived.isDictionary())
        return nullptr;
    auto found = makers().find(archived[kClassKey].string());
    if (found == makers().end())
        return nullptr;
    // The maker gives a record of the concrete class, so the virtual-looking base pointer returned
    // here can later be cast back to that class by QxQueueStore::load.
    auto record = found->second();
    record->initWithCoder(archived.dictionaryItems());
    return record;
}

platform::Value QxRecordArchiver::archiveList(const Qx_Pf_Info::List& records)
{
    platform::Value::Array items;
    items.reserve(records.size());
    for (const auto& record : records) {
        // Null entries are left out, so the stored list can be shorter than the queue; the order
        // of the others is kept.
        if (record)
            items.push_back(archive(*record));
    }
    return platform::Value(std::move(items));
}

Qx_Pf_Info::List QxRecordArchiver::unarchiveList(const platform::Value& archived)
{
    Qx_Pf_Info::List records;
    for (const auto& item : archived.arrayItems()) {
        // One unreadable item does not spoil the list: of three items whose second has an unknown
        // class, the first and third come back in order.
        if (auto record = unarchive(item))
            records.push_back(std::move(record));
    }
    return records;
}

platform::Data QxRecordArchiver::dataWithList(const Qx_Pf_Info::List& records)
{
    return platform::KeyedArchive::archive(archiveList(records));
}

std::optional<Qx_Pf_Info::List> QxRecordArchiver::listWithData(const platform::Data& data)
{
    auto value = platform::KeyedArchive::unarchive(data);
    // No value at all and a value that is not an array both count as unreadable, and
    // QxQueueStore::load then treats the list as missing. An empty array is different: it gives an
    // empty list, not nullopt.
    if (!value || !value->isArray())
        return std::nullopt;
    return unarchiveList(*value);
}
