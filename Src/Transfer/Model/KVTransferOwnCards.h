#pragma once

#include "Src/Transfer/Model/KVTransferHistoryService.h"

#include <functional>
#include <memory>
#include <string>

// What the payee-card picker ("收款银行卡") takes from the bank-card feature, which builds on the
// transfer pages and hands these in when its pages register: the query of the user's own quick-pay
// cards and the icon address of a bank from its abbreviation at a size in pixels. Without a query the
// picker's own-card segment fails with its list message; without an icon naming rows show no icon.
// Main thread.
namespace KVTransferOwnCards {

using Query = std::function<void(std::weak_ptr<KVQuickPayBankCardQueryDelegate>)>;
using BankIconAddress = std::function<std::string(const std::string& abbreviation, int pixel)>;

void setQuery(Query query);
const Query& query();
void setBankIconAddress(BankIconAddress address);
const BankIconAddress& bankIconAddress();

} // namespace KVTransferOwnCards
