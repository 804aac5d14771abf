#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <cstdint>
#include <string>

// One bill row as the list reply delivers it. The bill-list type (0-8) is the list request's
// `productType` and the filter's type code; the order mode (0-9) is a kind's position in the built-in
// filter list and the key by which a row opens its detail (9: a kind without a detail of its own).
class OrderBaseDTO : public CommonDTO {
public:
    std::int32_t billListType = 0;
    std::string company;
    std::int64_t orderMode = 0;
    // The name of the default icon image of `billListType`.
    std::string iconImage;
    std::string orderName;
    std::string payAmount;
    std::string orderAmount;
    std::string discountAmount;
    std::string createTime;
    std::string orderStatus;
    std::string orderStatusColor;
    std::string oiStatus;
    std::string typeCode;
    std::string orderNo;
    std::string orderId;
    std::string toUserName;
    std::string payStatus;
    std::string businessType;
    std::string srcDataVersion;
    std::string inExpFlag;
    std::string goodsType;
    std::string merOrderNo;
    std::string ownerUserNo;
    std::string iconUrl;
    std::string acqType;
    std::string psTime;
    std::string refundAmount;
    std::string payAmountType;
    std::string discountAmountType;
    std::string goodsTypeName;

    // The order mode does not change the mapping; it is kept for the callers that pass it.
    void encodeFromDictionary(const platform::Value& dictionary, std::int64_t orderMode);
    void encodeFromDictionary(const platform::Value& dictionary) override
    {
        encodeFromDictionary(dictionary, 0);
    }

    // "yyyyMMddHHmmss" as "yyyy-MM-dd HH:mm:ss"; the empty text when it does not parse.
    static std::string convertTimeFormat(const std::string& text);
    static std::string getDeafultIconImageByBillListType(std::int64_t billListType);
    // Modes 0-8 by the built-in order; any other value gives 0.
    static long getBillListTypeByOrderModel(long orderModel);
    // Types 1-8 by the built-in order; any other value (0 included) gives 9.
    static long getOrderModeByBillListType(long billListType);
    // The built-in filter title of a bill-list type; the empty text outside 0-8.
    static std::string titleOfBillListType(long billListType);
};
