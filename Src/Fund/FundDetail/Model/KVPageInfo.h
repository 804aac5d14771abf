#pragma once

#include <cstdint>

// The page record of the paged fund queries: the page a result answers, the number of pages the server
// gives, and the records parsed from this reply. A failure, or a reply without records, is all zeros.
struct KVPageInfo {
    std::int64_t currentPage = 0;
    std::int64_t totalPage = 0;
    std::int64_t recordCount = 0;
};
