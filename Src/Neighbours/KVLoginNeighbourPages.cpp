#include "Src/Neighbours/KVLoginNeighbourPages.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Label.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Neighbours/NeighbourCallLog.h"

void registerLoginNeighbourPages()
{
    if (!KVPageClassRegistry::isRegistered("UnfreezeViewController"))
        KVPageClassRegistry::registerClass(
            "UnfreezeViewController", "", [] { return UnfreezeViewController::create(); });
}

std::shared_ptr<UnfreezeViewController> UnfreezeViewController::create()
{
    registerLoginNeighbourPages();
    return std::shared_ptr<UnfreezeViewController>(new UnfreezeViewController());
}

std::shared_ptr<UnfreezeViewController> UnfreezeViewController::initWithUnfreezeInfo(
    const platform::Value& info)
{
    auto page = create();
    page->setUnfreezeInfoDic(info);
    return page;
}

UnfreezeViewController::UnfreezeViewController()
    : KVNamedPage("UnfreezeViewController", "账户解冻")
{
}
