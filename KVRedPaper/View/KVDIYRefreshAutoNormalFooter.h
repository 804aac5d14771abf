#pragma once

#include "KVCommonLibs/KVBase/View/KVRefreshAutoStateFooter.h"

// The module's load-more footer: "点击或上拉加载更多", "正在加载..." and "没有更多了..." in grey 13-point
// text.
class KVDIYRefreshAutoNormalFooter : public KVRefreshAutoStateFooter {
protected:
    friend class KVRefreshAutoStateFooter;
    KVDIYRefreshAutoNormalFooter() = default;
    void prepare() override;
};
