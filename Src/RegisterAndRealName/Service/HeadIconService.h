#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// One system avatar: its id, title and picture address.
class HeadIconDTO : public CommonDTO {
public:
    void encodeFromDictionary(const platform::Value& dictionary) override;
    std::string sysHeadId;
    std::string title;
    std::string url;
};

// The process-wide avatar list, in the order of the last successful reply. A refill builds a new list
// and swaps it in whole, so a reader holding the old list never sees it change.
class HeadIconDataSource {
public:
    using List = std::vector<std::shared_ptr<HeadIconDTO>>;
    static HeadIconDataSource& shareInstance();
    std::shared_ptr<const List> itemDataArray() const;
    std::shared_ptr<HeadIconDTO> encodeFromDictionary(const platform::Value& element) const;
    // The list of a reply's "responseData" "list", or nothing when the reply has none.
    std::shared_ptr<const List> listFromReply(const platform::Value& reply) const;
    // Replaces the list when the reply carries one; keeps it otherwise.
    void encodeItemFromDictionary(const platform::Value& reply);
    void setItemDataArray(std::shared_ptr<const List> list);

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const List> items_ = std::make_shared<const List>();
};

// The avatar operations (GET under "headimg/"): "0000" is success; another reply gives the failure
// block its "errorCode" and "errorMessage"; a network failure no code and the client's message.
class HeadIconService {
public:
    using Failure = std::function<void(const std::string& code, const std::string& message)>;
    // Decodes the list off the main thread, swaps it in on the main queue, then calls success.
    static void requestSystemHeadIcon(std::function<void(HeadIconDataSource&)> success, Failure failure);
    static void requestMySystemHeadIcon(std::function<void(const std::string& url)> success, Failure failure);
    static void setSystemHeadIconWithId(
        const std::string& headId, std::function<void(const std::string& code)> success, Failure failure);
};
