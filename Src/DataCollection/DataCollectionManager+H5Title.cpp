/*
 * Forwards the address to the shared manager and returns its answer unchanged.
 */
#include "Src/DataCollection/DataCollectionManager+H5Title.h"

#include "Src/DataCollection/DataCollectionManager.h"

std::string DataCollectionManager_secondH5TitleFor(const std::string& url)
{
    return DataCollectionManager::sharedInstance().secondH5TitleFor(url);
}
