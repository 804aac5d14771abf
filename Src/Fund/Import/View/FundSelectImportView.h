#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <memory>

namespace platform::ui {
class TextField;
class TextFieldDelegate;
} // namespace platform::ui

// The transfer-in amount: a decimal-pad field whose every change runs `changed` (the page's
// `fundSelectImport`); the page is the field's delegate.
class FundSelectImportView : public platform::ui::View {
public:
    static std::shared_ptr<FundSelectImportView> initWithOwner(
        std::weak_ptr<platform::ui::TextFieldDelegate> owner, std::function<void()> changed);
    const std::shared_ptr<platform::ui::TextField>& purchaseMoneyTextField() const
    {
        return purchaseMoneyTextField_;
    }

private:
    explicit FundSelectImportView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }
    std::shared_ptr<platform::ui::TextField> purchaseMoneyTextField_;
};
