#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQCashierSubmitPage.h"

#include "Platform/Graphics/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class WQCashierListView;
class WQConfirmPayButton;
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The first page of either half-screen cashier ("普路摩收银台"): the white panel that slides up inside
// the popup container with its close button, title and line, the pay-method row that opens the list,
// the confirm button, and a submission from here that holds the panel still while it is out. The page
// closes through its owner's handle, also when the cashier-destroying notification is posted. A cashier
// gives its frames, its accessibility ids and what its buttons do.
class WQHalfScreenCashierPage : public WQCashierSubmitPage {
public:
    ~WQHalfScreenCashierPage() override;

    void setCloseCashierDeskHandle(std::function<void()> handle)
    {
        closeCashierDeskHandle_ = std::move(handle);
    }
    void closeCashierDesk() override;
    virtual void changePayMethod() = 0;
    virtual void submitToPayAction() = 0;
    virtual std::shared_ptr<WQConfirmPayButton> confirmPaymentButton() = 0;

protected:
    using WQCashierSubmitPage::WQCashierSubmitPage;

    // Closes the page when the cashier is destroyed under it.
    void observeCashierDestroy();
    // The panel at `deskFrame` with its header (the line at `topLineFrame` where the cashier places it),
    // slid up from the bottom of the page.
    void installCashierPanel(const platform::gfx::Rect& deskFrame,
        const std::optional<platform::gfx::Rect>& topLineFrame, const std::string& closeButtonId);
    std::shared_ptr<WQCashierListView> makePayMethodView(const platform::gfx::Rect& frame);
    std::shared_ptr<WQConfirmPayButton> makeConfirmPaymentButton(
        const platform::gfx::Rect& frame, const std::string& accessibilityId);
    // Shows `block` on the panel at `frame`, or takes it off for an empty frame.
    void placeOnPanel(const std::shared_ptr<platform::ui::View>& block, const platform::gfx::Rect& frame);
    // Sends the request with the panel held still and the confirm button loading.
    void submitFromPanel(const platform::Value& request);

    void submissionEnded() override;
    const char* statisticsPageName() const override;

    std::shared_ptr<platform::ui::View> cashierContentView_;
    std::shared_ptr<platform::ui::Label> navTitleLable_;
    std::shared_ptr<platform::ui::Button> closeCashierDeskButton_;
    std::shared_ptr<platform::ui::View> topLineView_;

private:
    std::function<void()> closeCashierDeskHandle_;
};
