#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"

#include "VQX_IOS/VQXIOSKVDataCollection.h"

void WQStaticalTool::beginLogPage(const std::string& pageName)
{
    VQXIOSKVDataCollection::PagesInCollection(pageName);
}

void WQStaticalTool::endLogPage(const std::string& pageName)
{
    VQXIOSKVDataCollection::PagesOutCollection(pageName);
}
