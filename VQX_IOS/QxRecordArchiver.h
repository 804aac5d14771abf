#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>

// Turns records and record queues into the keyed-archive form the managers keep under their
// user-defaults keys, and back. Each archived record names its class, so a queue reads back as the
// same kinds of records; a record of an unknown class is left out.
class QxRecordArchiver {
public:
    static constexpr const char* kClassKey = "$class";

    static platform::Value archive(const Qx_Pf_Info& record);
    static std::shared_ptr<Qx_Pf_Info> unarchive(const platform::Value& archived);
    static platform::Value archiveList(const Qx_Pf_Info::List& records);
    static Qx_Pf_Info::List unarchiveList(const platform::Value& archived);

    // The bytes stored under a key: the keyed archive of the archived queue.
    static platform::Data dataWithList(const Qx_Pf_Info::List& records);
    // Nothing when the bytes are no archive of a list.
    static std::optional<Qx_Pf_Info::List> listWithData(const platform::Data& data);
};
