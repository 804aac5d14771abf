/*
 * Keeps two lists of bill kinds, a built-in one filled at construction and one taken from the back
 * end. Titles are looked up in the built-in list but icons in the server's, so an icon look-up
 * gives the empty text until a server list has been set. `itemsFromReply` builds its list without
 * touching the shared one, which lets the swap be a separate step.
 */
#include "Src/Order/Model/OrderItemDataSource.h"

using platform::Value;

void OrderSelectItemDTO::encodeFromDictionary(const Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    readString(dictionary, "id", id);
    readString(dictionary, "title", title);
    readString(dictionary, "action", action);
    readString(dictionary, "iconnormal", iconnormal);
    readString(dictionary, "iconselct", iconselct);
    readString(dictionary, "typecode", typecode);
}

OrderItemDataSource& OrderItemDataSource::shareInstance()
{
    // Created on first use and not deleted, so references to it stay valid until the process ends.
    static OrderItemDataSource* instance = new OrderItemDataSource();
    return *instance;
}

OrderItemDataSource::OrderItemDataSource()
{
    setItemDefaultData();
}

void OrderItemDataSource::setItemDefaultData()
{
    struct Kind {
        const char* icon;
        const char* title;
        const char* code;
    };
    // The position here, from 0, is the order mode, and the code is the bill-list type: "还款"
    // stands at position 3 with code "5". Moving a row therefore changes the mode of the kinds
    // around it.
    static constexpr Kind kKinds[] = { { "icon_bill_all", "全部", "0" }, { "icon_bill_gouWu", "购物", "7" },
        { "icon_bill_mobilePay", "手机充值", "1" }, { "icon_bill_credit", "还款", "5" },
        { "icon_bill_transfer", "转账到银行卡", "4" }, { "icon_bill_transfer", "转账到普路摩", "6" },
        { "icon_bill_schoolCard", "校园一卡通", "3" }, { "icon_bill_lifepay", "生活缴费", "2" },
        { "icon_bill_redPacket", "红包", "8" } };
    itemDefaultDataArray_.clear();
    for (const auto& kind : kKinds) {
        auto item = std::make_shared<OrderSelectItemDTO>();
        item->iconnormal = kind.icon;
        item->title = kind.title;
        item->typecode = kind.code;
        itemDefaultDataArray_.push_back(std::move(item));
    }
}

std::optional<OrderSelectItemList> OrderItemDataSource::itemsFromReply(const Value& reply)
{
    const Value& result = reply["responseResult"];
    // An empty array still counts as a list and replaces the old one; a result that is no array
    // yields nothing.
    if (!reply.isDictionary() || !result.isArray())
        return std::nullopt;
    OrderSelectItemList items;
    for (const Value& element : result.arrayItems())
        items.push_back(encodeFromDictionary(element));
    return items;
}

void OrderItemDataSource::encodeItemFromDictionary(const Value& reply)
{
    if (auto items = itemsFromReply(reply))
        itemDataArray_ = std::move(*items);
}

std::shared_ptr<OrderSelectItemDTO> OrderItemDataSource::encodeFromDictionary(const Value& item)
{
    return CommonDTO::dtoFromDic<OrderSelectItemDTO>(item);
}

std::string OrderItemDataSource::imageNameFromTypeCode(const std::string& typeCode)
{
    const auto& items = shareInstance().itemDataArray_;
    if (items.empty())
        return {};
    for (const auto& item : items)
        if (item->typecode == typeCode)
            return item->iconnormal;
    // `front()` is valid because an empty list has already returned above.
    return items.front()->iconnormal;
}

std::string OrderItemDataSource::defaultTitleFromTypeCode(const std::string& typeCode)
{
    for (const auto& item : shareInstance().itemDefaultDataArray_)
        if (item->typecode == typeCode)
            return item->title;
    return {};
}
