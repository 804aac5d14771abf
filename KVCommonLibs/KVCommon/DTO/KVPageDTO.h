#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <cstdint>
#include <string>

// The paging state of a list query; the page that owns it sets the fields before each request.
class KVPageDTO : public CommonDTO {
public:
    std::int32_t pageSize() const { return pageSize_; }
    void setPageSize(std::int32_t size) { pageSize_ = size; }
    // Counted from 1.
    std::int64_t currentPage() const { return currentPage_; }
    void setCurrentPage(std::int64_t page) { currentPage_ = page; }
    const std::string& accountId() const { return accountId_; }
    void setAccountId(std::string accountId) { accountId_ = std::move(accountId); }

private:
    std::int32_t pageSize_ = 0;
    std::int64_t currentPage_ = 0;
    std::string accountId_;
};
