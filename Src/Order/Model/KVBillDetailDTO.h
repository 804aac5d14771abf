#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "Src/Transfer/Model/KVTransferOverInfoDTO.h"

#include <memory>
#include <string>
#include <vector>

// The keys of a shopping order's refund list; the empty text where the reply lacks one.
class KVRefundInfoDTO : public CommonDTO {
public:
    std::string orderCreateTime;
    std::string partnerMerchantNo;
    std::string businessNo;
};

// A ready-to-show bill detail, whatever its kind: the head (icon, kind name, signed amount, status
// with its colour, fee text), the title/content rows in display order, and the bottom section
// (`bottomType` 0 none, 1 progress with `overInfoDTO`, 2 refunds with `refundInfoDTO`, 3 an unpaid
// order that may be paid again). Each kind's builder makes one from its reply; the page only shows it.
class KVBillDetailDTO : public CommonDTO {
public:
    struct Row {
        std::string title;
        std::string value;
    };
    // A status colour: the blue (76, 157, 255) of waiting orders, the grey (153, 153, 153) of others.
    struct StatusColor {
        int red = 153;
        int green = 153;
        int blue = 153;
        bool operator==(const StatusColor&) const = default;
    };
    static constexpr StatusColor kBlue { 76, 157, 255 };
    static constexpr StatusColor kGrey { 153, 153, 153 };

    std::string orderNo;
    std::string iconName;
    std::string typeName;
    std::string amountText;
    // The amount without sign or grouping (the re-issue of an account transfer sends it).
    std::string billAmount;
    bool isShowFeeLabel = false;
    std::string feeText;
    std::string statusCode;
    std::string statusName;
    StatusColor statusColor = kGrey;
    std::vector<Row> rows;
    long bottomType = 0;
    std::shared_ptr<KVTransferOverInfoDTO> overInfoDTO;
    std::shared_ptr<KVRefundInfoDTO> refundInfoDTO;
    std::string payTypeSignCode;
    std::string payVersion;
    std::string errorMsg;
};
