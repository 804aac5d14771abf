/*
 * Holds the current item groups behind a mutex that guards only the pointer. A reader copies the
 * pointer and walks the list unlocked, and its copy keeps that list alive after a replacement.
 */
#include "Src/HomePage/Model/KVAppItemDataSource.h"

#include "Src/HomePage/Model/KVHomeItemDTO.h"

KVAppItemDataSource& KVAppItemDataSource::shareInstance()
{
    static KVAppItemDataSource instance;
    return instance;
}

std::shared_ptr<const KVAppItemDataSource::Groups> KVAppItemDataSource::itemDataArray() const
{
    std::lock_guard lock(mutex_);
    return groups_;
}

void KVAppItemDataSource::setItemDataArray(std::shared_ptr<const Groups> groups)
{
    std::lock_guard lock(mutex_);
    // groups_ is never null, which itemForCode relies on when it dereferences it.
    groups_ = groups ? std::move(groups) : std::make_shared<Groups>();
}

std::shared_ptr<KVHomeItemDTO> KVAppItemDataSource::itemForCode(const std::string& code) const
{
    auto groups = itemDataArray();
    for (const auto& group : *groups) {
        for (const auto& item : group.icons) {
            if (item->appFunctionCode == code)
                return item;
        }
    }
    return nullptr;
}
