#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The last footer of the card transfer's confirmation: "确认转账" and the agreement line "同意《服务协议》"
// with its check box. It adds no actions; the page wires them and sets the tick and the button's
// state from its own consent each time it builds one.
class KVTransferConfirmTableFooterView : public platform::ui::View {
public:
    static std::shared_ptr<KVTransferConfirmTableFooterView> initWithFrame(const platform::gfx::Rect& frame);

    const std::shared_ptr<platform::ui::Button>& confirmBtn() const { return confirmBtn_; }
    const std::shared_ptr<platform::ui::Button>& rememberProtocolBtn();
    const std::shared_ptr<platform::ui::Label>& rememberProtocolLbl();
    const std::shared_ptr<platform::ui::Button>& linkUrlBtn();
    // The tick and the button: "selectedIcon.png" and enabled while agreed, "unSelectedIcon.png" and
    // disabled otherwise.
    void setAgreed(bool agreed);
    bool isAgreed() const { return agreed_; }

protected:
    explicit KVTransferConfirmTableFooterView(const platform::gfx::Rect& frame);

private:
    void createTableFooterView();

    std::shared_ptr<platform::ui::Button> confirmBtn_;
    std::shared_ptr<platform::ui::Button> rememberProtocolBtn_;
    std::shared_ptr<platform::ui::Label> rememberProtocolLbl_;
    std::shared_ptr<platform::ui::Button> linkUrlBtn_;
    bool agreed_ = true;
};
