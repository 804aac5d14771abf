#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class OrderBaseDTO;

// The process-wide store of the rows of the bill list now shown, in the server's groups: the headings
// in the order they first arrived (one table section each) and the rows of each heading in arrival
// order. A group that goes on over two pages continues its section. Main thread only; two bill lists
// alive at once share it.
class OrderBaseManagerDTO : public CommonDTO {
public:
    static OrderBaseManagerDTO& shareInstance();
    OrderBaseManagerDTO(const OrderBaseManagerDTO&) = delete;
    OrderBaseManagerDTO& operator=(const OrderBaseManagerDTO&) = delete;

    std::vector<std::string> orderDateArr;
    std::map<std::string, std::vector<std::shared_ptr<OrderBaseDTO>>> orderDataDic;

    void resetData();
    // Adds one page of the list reply (its array of groups).
    void encodeFromArray(const platform::Value& groups, std::int64_t orderMode);
    // The rows of the section at `index`; empty for a heading without rows.
    const std::vector<std::shared_ptr<OrderBaseDTO>>& rowsOfSection(std::size_t index) const;
    std::size_t rowCount() const;

private:
    // Only the one instance exists: the store is shared by every bill list.
    OrderBaseManagerDTO() = default;
};
