#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One kind of the bill filter, as the kind list delivers it.
class OrderSelectItemDTO : public CommonDTO {
public:
    std::string id;
    std::string title;
    std::string action;
    // An address beginning "http", or the name of a built-in image.
    std::string iconnormal;
    // The stem of the built-in image of the chosen state ("%@_selected").
    std::string iconselct;
    std::string typecode;
    void encodeFromDictionary(const platform::Value& dictionary) override;
};

using OrderSelectItemList = std::vector<std::shared_ptr<OrderSelectItemDTO>>;

// The process-wide list of bill kinds: the built-in nine in order-mode order, and the server's list
// that the filter menu shows. Read on the main thread; a new server list is built elsewhere and
// swapped in on the main thread (setItemDataArray), so readers never see a list half made.
class OrderItemDataSource {
public:
    static OrderItemDataSource& shareInstance();

    const OrderSelectItemList& itemDefaultDataArray() const { return itemDefaultDataArray_; }
    const OrderSelectItemList& itemDataArray() const { return itemDataArray_; }
    void setItemDataArray(OrderSelectItemList items) { itemDataArray_ = std::move(items); }

    // The server list of a whole kind-list reply; nothing for a reply without "responseResult".
    // Pure: callable on any thread.
    static std::optional<OrderSelectItemList> itemsFromReply(const platform::Value& reply);
    // Rebuilds the server list from a reply (main thread); a reply without "responseResult" keeps it.
    void encodeItemFromDictionary(const platform::Value& reply);
    static std::shared_ptr<OrderSelectItemDTO> encodeFromDictionary(const platform::Value& item);
    // The icon of a type code in the server list: empty for an empty list, the first match's icon,
    // else the first item's icon.
    static std::string imageNameFromTypeCode(const std::string& typeCode);
    // The built-in title of a type code; the empty text for none.
    static std::string defaultTitleFromTypeCode(const std::string& typeCode);

private:
    OrderItemDataSource();
    void setItemDefaultData();

    OrderSelectItemList itemDefaultDataArray_;
    OrderSelectItemList itemDataArray_;
};
