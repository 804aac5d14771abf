#pragma once

#include <cstdint>

// The share version of the process: 1 (version one of the success pages and share views) until the
// server's share-version reply sets it; not kept across launches. Main thread.
class KVRedPaperShareVersionDTO {
public:
    static KVRedPaperShareVersionDTO& sharedInstance();

    std::int64_t shareVersion() const { return shareVersion_; }
    void setShareVersion(std::int64_t version) { shareVersion_ = version; }

private:
    KVRedPaperShareVersionDTO() = default;

    std::int64_t shareVersion_ = 1;
};
