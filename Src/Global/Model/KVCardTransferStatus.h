#pragma once

#include <optional>
#include <string>

// The status names of an order that moves money to a bank card: the card transfers' and the credit-card
// repayments' records read the same codes of the back end. A code outside the table has no name.
class KVCardTransferStatus {
public:
    static std::optional<std::string> name(const std::string& code);
};
