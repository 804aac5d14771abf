/*
 * Keeps two page factories in one process-wide slot and calls them on request. install() has to
 * run first; until then both page functions return nullptr.
 */
#include "Src/CardManagement/Module/CardManagementEntries.h"

namespace {

struct Installed {
    CardManagementEntries::AddCardPage addCard;
    CardManagementEntries::QuickPayOnWithdrawCardPage quickPayOnWithdrawCard;
};

Installed& installed()
{
    // Built on first use, so it exists even if install() runs during static initialisation.
    static Installed entries;
    return entries;
}

} // namespace

void CardManagementEntries::install(AddCardPage addCard, QuickPayOnWithdrawCardPage quickPayOnWithdrawCard)
{
    // Replaces both factories together; an empty one switches its page off.
    installed() = { std::move(addCard), std::move(quickPayOnWithdrawCard) };
}

std::shared_ptr<platform::ui::ViewController> CardManagementEntries::addCardPage(
    const std::optional<std::string>& businessType, const std::string& pageTitle)
{
    const auto& entry = installed().addCard;
    // Calling an empty std::function would throw, hence the test.
    return entry ? entry(businessType, pageTitle) : nullptr;
}

std::shared_ptr<platform::ui::ViewController> CardManagementEntries::quickPayOnWithdrawCardPage(
    std::shared_ptr<WithdrawCashDTO> card, const std::string& pageTitle)
{
    const auto& entry = installed().quickPayOnWithdrawCard;
    return entry ? entry(std::move(card), pageTitle) : nullptr;
}
