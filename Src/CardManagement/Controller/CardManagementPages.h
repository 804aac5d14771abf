#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform::gfx {
struct Rect;
}
namespace platform::ui {
class Button;
class View;
class ViewController;
} // namespace platform::ui
class WithdrawCashDTO;

// The bank-card pages other features open by class name, registered over the neighbours' stand-ins,
// the add-card flow's entry, and what its pages share to look alike.
namespace CardManagementPages {
void registerAll();
// The card-number page that starts adding a quick-pay card. Every opener says who started the flow:
// `fastCardType` "1" the web container's card binding, "0" a bank-card page; `businessType` is
// "quickpay", "withdraw" or none.
std::shared_ptr<platform::ui::ViewController> addCardPage(
    const std::optional<std::string>& businessType, const std::string& fastCardType = "0");

// The page that opens quick pay on a withdrawal card the user already holds ("quickpay", `fastCardType`
// "0"), named for the reports by `pageTitle`.
std::shared_ptr<platform::ui::ViewController> quickPayOnWithdrawCardPage(
    std::shared_ptr<WithdrawCashDTO> card, const std::string& pageTitle);

// The agreement sheet of the holder-data pages: the wallet's quick-pay agreement and, when the bank has
// one, the bank's; the choice opens on the page's navigation stack.
void showAgreementSheet(platform::ui::ViewController& page, const std::string& bankURL);

// A card flow pushed on the registration that the login page presented: the login page and the
// registration close together, the gesture lock is set up from the tab bar, and the login page's finish
// block hears YES once a gesture is set. Answers whether the page's stack was such a flow. `protocolFlow`
// wraps the lock page in the flow navigation controller (else the login-checking one).
bool leaveRegistrationFlow(platform::ui::ViewController& page, bool protocolFlow);

// A full-width action button (41 points high) with the flow's artwork, disabled or not.
std::shared_ptr<platform::ui::Button> actionButton(
    const platform::gfx::Rect& frame, const std::string& title);
void setActionEnabled(platform::ui::Button& button, bool enabled);
// The note "信息已加密，仅用于银行验证" centred in a strip of the given frame.
std::shared_ptr<platform::ui::View> encryptionNote(const platform::gfx::Rect& frame);
// Every page of the flow sits on this grey.
void paintBackground(platform::ui::View& view);
} // namespace CardManagementPages
