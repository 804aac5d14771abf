#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class KVHomeItemDTO;

// The all-apps item list, in which item routes look items up by code: groups of a title and their
// items, replaced as a whole by each all-apps icon reply. The list is swapped under a lock and never
// changed once handed out, so readers on the main thread keep a consistent list.
class KVAppItemDataSource {
public:
    struct Group {
        std::string iconTypeCn;
        std::vector<std::shared_ptr<KVHomeItemDTO>> icons;
    };
    using Groups = std::vector<Group>;

    static KVAppItemDataSource& shareInstance();

    std::shared_ptr<const Groups> itemDataArray() const;
    // Nothing empties the list.
    void setItemDataArray(std::shared_ptr<const Groups> groups);
    // The first item of the code, the groups and their items in order.
    std::shared_ptr<KVHomeItemDTO> itemForCode(const std::string& code) const;

private:
    KVAppItemDataSource() = default;
    mutable std::mutex mutex_;
    std::shared_ptr<const Groups> groups_ = std::make_shared<Groups>();
};
