#pragma once

#include <functional>
#include <memory>

namespace platform::ui {
class ViewController;
}
class WithdrawCashDTO;

// How other features (the fund's transfer-out to a card) open the balance's list of withdrawal cards
// without depending on its pages: the balance sets the list when it registers its pages. The list of a
// kind (1 the fund's) hands the chosen card back; without one there is no list. Main thread.
namespace BalanceEntries {

using CardChosen = std::function<void(const std::shared_ptr<WithdrawCashDTO>& card)>;
using WithdrawCardList
    = std::function<std::shared_ptr<platform::ui::ViewController>(int kind, CardChosen chosen)>;

void setWithdrawCardList(WithdrawCardList list);
std::shared_ptr<platform::ui::ViewController> withdrawCardList(int kind, CardChosen chosen);

} // namespace BalanceEntries
