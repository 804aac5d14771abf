#include "Src/Order/Model/KVBillKindHooks.h"

#include <map>

namespace {

struct Hooks {
    std::map<long, KVBillKindHooks::DetailQuery> detailQueries;
    std::map<long, KVBillKindHooks::Reissue> reissues;
    std::map<long, KVBillKindHooks::ProgressPage> progressPages;
};

Hooks& hooks()
{
    static Hooks installed;
    return installed;
}

template <class Hook> Hook find(const std::map<long, Hook>& hooks, long billMode)
{
    auto found = hooks.find(billMode);
    return found == hooks.end() ? Hook() : found->second;
}

} // namespace

void KVBillKindHooks::setDetailQuery(long billMode, DetailQuery query)
{
    hooks().detailQueries[billMode] = std::move(query);
}

void KVBillKindHooks::setReissue(long billMode, Reissue reissue)
{
    hooks().reissues[billMode] = std::move(reissue);
}

void KVBillKindHooks::setProgressPage(long billMode, ProgressPage page)
{
    hooks().progressPages[billMode] = std::move(page);
}

KVBillKindHooks::DetailQuery KVBillKindHooks::detailQuery(long billMode)
{
    return find(hooks().detailQueries, billMode);
}

KVBillKindHooks::Reissue KVBillKindHooks::reissue(long billMode)
{
    return find(hooks().reissues, billMode);
}

KVBillKindHooks::ProgressPage KVBillKindHooks::progressPage(long billMode)
{
    return find(hooks().progressPages, billMode);
}
