/*
 * Keeps one process-wide function that builds the card list page; withdrawCardList calls it and
 * returns null while none is set.
 */
#include "Src/Balance/Model/BalanceEntries.h"

namespace {

BalanceEntries::WithdrawCardList& installedWithdrawCardList()
{
    // A local static exists from first use, whatever the start-up order.
    static BalanceEntries::WithdrawCardList list;
    return list;
}

} // namespace

void BalanceEntries::setWithdrawCardList(WithdrawCardList list)
{
    installedWithdrawCardList() = std::move(list);
}

std::shared_ptr<platform::ui::ViewController> BalanceEntries::withdrawCardList(int kind, CardChosen chosen)
{
    const auto& list = installedWithdrawCardList();
    return list ? list(kind, std::move(chosen)) : nullptr;
}
