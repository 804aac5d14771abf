#pragma once

#include <functional>
#include <memory>
#include <string>

class KVMPayResult;
class PLMMobilQueryNumPriceInfoDTO;

namespace platform::ui {
class ViewController;
}

// The transfer pages the shell and the other features open by class name (the transfer home page,
// the transfer-to-account page), registered over the neighbours' stand-ins, and the pages these open
// (the history contacts, the transfer to a card).
namespace TransferPages {
void registerAll();
// "转账成功".
std::shared_ptr<platform::ui::ViewController> successPage();
// The history contacts; `picked` runs once a contact was written into the account form, and
// `addressBookPicked` gets a contact chosen in the address-book picker opened from there.
std::shared_ptr<platform::ui::ViewController> historyContactPage(std::function<void()> picked,
    std::function<void(const PLMMobilQueryNumPriceInfoDTO&)> addressBookPicked = {});
// The transfer to a bank card ("KVTransferWriteInfoViewController").
std::shared_ptr<platform::ui::ViewController> cardTransferPage(bool fromTransferAccount);

// The common start of a transfer page's answer to a paid cashier order: the page's loading overlay
// goes and the "order" event is collected with the order and the transfer's product id.
void collectPaidOrder(const std::shared_ptr<platform::ui::ViewController>& page,
    const std::shared_ptr<KVMPayResult>& result, const char* productId);
// Pushes the top-up feature's address-book picker ("手机联系人", made by its class name) on `page`'s
// navigation; `picked` gets the chosen contact's mobile number as the address book holds it. Nothing
// where the picker is not registered.
inline constexpr const char* kAddressBookPickerClass = "PLMPhoneAddressBookViewController";
void pushAddressBookPicker(const std::shared_ptr<platform::ui::ViewController>& page,
    std::function<void(const std::string& mobileNum)> picked);
} // namespace TransferPages
