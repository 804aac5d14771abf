#pragma once

#include <functional>
#include <memory>

namespace platform::ui {
class ViewController;
}

// The transfer pages the shell and the other features open by class name (the transfer home page,
// the transfer-to-account page), registered over the neighbours' stand-ins, and the pages these open
// whose own features are not built yet (the history contacts, the transfer to a card), as named pages.
namespace TransferPages {
void registerAll();
// "转账成功".
std::shared_ptr<platform::ui::ViewController> successPage();
// The history contacts; `picked` runs once a contact was written into the account form.
std::shared_ptr<platform::ui::ViewController> historyContactPage(std::function<void()> picked);
// The transfer to a bank card ("KVTransferWriteInfoViewController").
std::shared_ptr<platform::ui::ViewController> cardTransferPage(bool fromTransferAccount);
} // namespace TransferPages
