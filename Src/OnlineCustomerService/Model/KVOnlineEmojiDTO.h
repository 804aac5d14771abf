#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "Platform/Foundation/Value.h"

// The emoji panel's record: one list, empty when made; the panel keeps it and nothing reads it.
class KVOnlineEmojiDTO : public CommonDTO {
public:
    platform::Value dataArr = platform::Value::array();
};
