#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// One app item of the icon configuration: its code, title, picture, address and kind ("1" a web item,
// "0" a native one). The least of the record the home feature decodes.
class KVHomeItemDTO : public CommonDTO {
public:
    void encodeFromDictionary(const platform::Value& dictionary) override;

    std::string appFunctionCode; // "appFunction"
    std::string appFunctionName;
    std::string iconImageUrlStr; // "appPicUrl"
    std::string contentUrlStr; // "url"
    std::string joinType;
};

// The all-apps item list, in which app links look items up by code: groups of a title and their items,
// replaced as a whole by each all-apps icon reply. The list is swapped under a lock and never changed
// once handed out, so readers on the main thread keep a consistent list.
class KVAppItemDataSource {
public:
    struct Group {
        std::string iconTypeCn;
        std::vector<std::shared_ptr<KVHomeItemDTO>> icons;
    };
    using Groups = std::vector<Group>;

    static KVAppItemDataSource& shareInstance();

    std::shared_ptr<const Groups> itemDataArray() const;
    void setItemDataArray(std::shared_ptr<const Groups> groups);
    // The first item of the code, the groups and their items in order.
    std::shared_ptr<KVHomeItemDTO> itemForCode(const std::string& code) const;
    // The groups of an "apppage" reply, or nothing when it has no "apppageIcons". Items are kept when
    // "joinType" is "1", or "0" with a code the app serves natively.
    static std::optional<Groups> encodeAllAppFromDictionary(const platform::Value& reply);

private:
    KVAppItemDataSource() = default;
    mutable std::mutex mutex_;
    std::shared_ptr<const Groups> groups_ = std::make_shared<Groups>();
};

// The icon configuration request of a page ("homepage", "lifepage", "apppage"): the service
// "getAppIconByType" with {"iconType": type} in `data`. A successful "apppage" reply
// ("responseCode" "0000") replaces the all-apps list. Main thread.
class KVHomeIconImageService {
public:
    using Success = std::function<void(const platform::Value& reply)>;
    using Failure = std::function<void(long code, const std::string& message)>;

    static void sendGetHomeIconImageRequsetWithIconType(
        const std::string& iconType, Success success, Failure failure);
    static constexpr const char* kIconPath = "preview/getAppIconByType.do";
};
