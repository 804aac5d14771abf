#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/UI/NavigationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQMBankBinVerityModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQSignFormParts.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The card check an add-card page runs on "下一步", the same on every cashier: the keyboard closes,
// the loading shows, the cashier's check request goes out with the number less its blanks; its answer
// becomes the card's bin record and the signing page for it is pushed, a refusal shows its message
// unless the page takes the code itself. The page (of a cashier's base table page) may be gone by the
// time the answer comes. Main thread.
namespace WQCardBinCheck {

using Reply = std::function<void(const platform::Value& reply)>;
using Refusal = std::function<void(const std::string& code, const std::optional<std::string>& message)>;
// The cashier's check request.
using Send = std::function<void(const platform::Value& parameters, Reply reply, Refusal refusal)>;
// The signing page for a checked card.
using SignPage = std::function<std::shared_ptr<platform::ui::ViewController>(
    const std::shared_ptr<WQMBankBinVerityModel>& card)>;

template <class Page>
void run(Page& page, const std::string& typedNumber, const platform::Value& parameters, const Send& send,
    SignPage signPage, std::function<bool(Page& page, const std::string& code)> takesRefusal = nullptr)
{
    page.tableView()->endEditing(true);
    page.showLoading();
    const std::string cardNo = WQSignFormParts::cardNumberWithoutBlanks(typedNumber);
    std::weak_ptr<Page> weak = std::static_pointer_cast<Page>(page.sharedController());
    send(
        parameters,
        [weak, cardNo, signPage](const platform::Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            auto card = std::make_shared<WQMBankBinVerityModel>(reply);
            card->setCardNumber(cardNo);
            auto sign = signPage(card);
            if (auto nav = page->navigationController())
                nav->pushViewController(sign, true);
        },
        [weak, takesRefusal](const std::string& code, const std::optional<std::string>& message) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            if (takesRefusal && takesRefusal(*page, code))
                return;
            page->presentSheet(message ? platform::Value(*message) : platform::Value());
        });
}

} // namespace WQCardBinCheck
