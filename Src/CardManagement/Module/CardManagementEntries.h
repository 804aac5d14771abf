#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class ViewController;
}
class WithdrawCashDTO;

// How other features (the balance's withdrawal and its card list) start adding a card without depending
// on the bank-card pages: the bank-card feature sets the pages when it registers them. Without them
// there is no page. Main thread.
namespace CardManagementEntries {

// The card-number page that starts adding a quick-pay card from a bank-card page, for `businessType`
// ("quickpay", "withdraw" or none), named by `pageTitle` (none: its own name).
using AddCardPage = std::function<std::shared_ptr<platform::ui::ViewController>(
    const std::optional<std::string>& businessType, const std::string& pageTitle)>;
// The name the withdrawal pages give the page that adds a withdrawal card.
constexpr const char* kAddWithdrawCardPageTitle = "银行卡-添加银行卡-提现卡/快捷卡-提现卡-添加提现卡流程";
// The page that opens quick pay on a withdrawal card the user already holds, named by `pageTitle`.
using QuickPayOnWithdrawCardPage = std::function<std::shared_ptr<platform::ui::ViewController>(
    std::shared_ptr<WithdrawCashDTO> card, const std::string& pageTitle)>;

void install(AddCardPage addCard, QuickPayOnWithdrawCardPage quickPayOnWithdrawCard);
std::shared_ptr<platform::ui::ViewController> addCardPage(
    const std::optional<std::string>& businessType, const std::string& pageTitle = {});
std::shared_ptr<platform::ui::ViewController> quickPayOnWithdrawCardPage(
    std::shared_ptr<WithdrawCashDTO> card, const std::string& pageTitle);

} // namespace CardManagementEntries
