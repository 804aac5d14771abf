#pragma once

#include "KVCommonLibs/KVBase/View/KVRefreshHeader.h"

// The task detail page's pull-to-refresh header: 50 points high, no automatic alpha change, and
// nothing shown of its own (the page's red background shows through while pulling).
class KVRedPaperDetailRefreshHead : public KVRefreshHeader {
protected:
    friend class KVRefreshHeader;
    KVRedPaperDetailRefreshHead() = default;
    void prepare() override;
};
