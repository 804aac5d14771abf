#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <memory>
#include <string>

class OrderBaseDTO;

// What the opener of a bill detail knows of the order: which numbers it holds depends on the bill
// mode the opener sets with it (0 order centre, 1 top-up, 2 repayment, 3 and 4 card transfer, 5
// account transfer, 6 campus card, 7 life payment, 8 red packet, 9 other kinds in the order centre,
// 10 shown from the list row alone).
class KVBillDetailInfoDTO : public CommonDTO {
public:
    std::string orderNo;
    std::shared_ptr<OrderBaseDTO> orderBaseDTO;
    std::string orderId;
    std::string outOrderNo;
    std::string payerUserNo;
    std::string transferAmount;
    std::string inExpFlag;
    std::string srcDataVersion;
    std::string businessType;
    bool isFromOrderList = false;
    std::string orderStatus;
    std::string orderStatusColor;
    std::string orderStatusCode;
};
