#pragma once

#include <string>

// The redemption form the transfer-out pages fill. `password` is the pay password as typed, kept only
// until the request is built; the request carries its MD5.
struct FundRedemptionDTO {
    std::string redemptionAmount; // fen, digits
    std::string transWay; // "01" the balance, "02" a bank card
    std::string cardId;
    std::string ipAdress;
    std::string partnerCode;
    std::string partnerOrderNo;
    std::string msg;
    std::string userName;
    std::string password;
    std::string way;
    std::string productId;
};
