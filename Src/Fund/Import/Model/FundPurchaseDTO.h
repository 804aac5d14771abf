#pragma once

#include <string>

// The purchase form: the company and product, the amount in fen (digits).
struct FundPurchaseDTO {
    std::string companyId;
    std::string productId;
    std::string purchaseMoney;
};
