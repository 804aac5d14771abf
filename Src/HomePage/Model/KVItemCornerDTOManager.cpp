/*
 * Answers whether a corner mark was seen from a list in memory, and passes changes on to the
 * table's object. readDataFromDB has to fill the list before queries reflect the stored rows. The
 * lock covers the list alone: table calls are made outside it, so a slow statement does not hold
 * up a reader.
 */
#include "Src/HomePage/Model/KVItemCornerDTOManager.h"

#include "Src/HomePage/Model/KVFuctionItemDAO.h"

#include <algorithm>

KVItemCornerDTOManager::KVItemCornerDTOManager()
    : fuctionItemDAO_(std::make_unique<KVFuctionItemDAO>())
{
}

KVItemCornerDTOManager& KVItemCornerDTOManager::shareInstance()
{
    static KVItemCornerDTOManager instance;
    return instance;
}

KVFuctionItemDAO& KVItemCornerDTOManager::fuctionItemDAO()
{
    return *fuctionItemDAO_;
}

void KVItemCornerDTOManager::readDataFromDB()
{
    // The rows are fetched before the lock is taken, so readers wait just for the move.
    auto rows = fuctionItemDAO_->queryAllData();
    std::lock_guard lock(mutex_);
    itemCornerArr_ = std::move(rows);
}

bool KVItemCornerDTOManager::queryDataWithFunctionCode(
    const std::string& code, const std::string& cornerImageUrlStr) const
{
    std::lock_guard lock(mutex_);
    // Saves computing a digest when nothing could match.
    if (itemCornerArr_.empty())
        return false;
    const std::string digest = KVItemCornerDTO::digestOfAddress(cornerImageUrlStr);
    // Code and digest must both match, so a new picture for a known code counts as unseen.
    return std::any_of(itemCornerArr_.begin(), itemCornerArr_.end(), [&](const KVItemCornerDTO& corner) {
        return corner.appFunctionCode == code && corner.cornerImageUrlMD5 == digest;
    });
}

void KVItemCornerDTOManager::insertDataWithFunctionCode(
    const std::string& code, const std::string& cornerImageUrlStr)
{
    {
        std::lock_guard lock(mutex_);
        const std::string digest = KVItemCornerDTO::digestOfAddress(cornerImageUrlStr);
        // An existing entry gets the new digest instead of a second entry; the delete method
        // relies on this, as it erases one match.
        auto found = std::find_if(itemCornerArr_.begin(), itemCornerArr_.end(),
            [&](const KVItemCornerDTO& corner) { return corner.appFunctionCode == code; });
        if (found != itemCornerArr_.end())
            found->cornerImageUrlMD5 = digest;
        else
            itemCornerArr_.push_back({ code, digest });
    }
    // The table's object is given the address itself, not the digest.
    fuctionItemDAO_->insertDataWithFunctionCode(code, cornerImageUrlStr);
}

void KVItemCornerDTOManager::deleteDataWithFunctionCode(const std::string& code)
{
    {
        std::lock_guard lock(mutex_);
        auto found = std::find_if(itemCornerArr_.begin(), itemCornerArr_.end(),
            [&](const KVItemCornerDTO& corner) { return corner.appFunctionCode == code; });
        // This leaves the whole method, so the table is reached only for a code the list holds.
        if (found == itemCornerArr_.end())
            return;
        itemCornerArr_.erase(found);
    }
    fuctionItemDAO_->deleteDatWithFunctionCode(code);
}

std::vector<KVItemCornerDTO> KVItemCornerDTOManager::itemCornerArr() const
{
    std::lock_guard lock(mutex_);
    return itemCornerArr_;
}

void KVItemCornerDTOManager::reset()
{
    std::lock_guard lock(mutex_);
    itemCornerArr_.clear();
}
