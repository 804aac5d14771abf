#pragma once

#include "Platform/UI/View.h"

#include <memory>

class WQTTInputTitleView;
namespace platform::ui {
class Label;
}

// The account form of the component's wallet login: the prompt "请登录您的普路摩账号进行支付" and the
// bordered account row under it. (0, 0, W, 114), W the device width, clear. Both parts are made on
// first access.
class WQLoginInputView : public platform::ui::View {
public:
    static std::shared_ptr<WQLoginInputView> create();

    const std::shared_ptr<platform::ui::Label>& pleaseInputLabel();
    const std::shared_ptr<WQTTInputTitleView>& accountInputView();

protected:
    WQLoginInputView();

private:
    std::shared_ptr<platform::ui::Label> pleaseInputLabel_;
    std::shared_ptr<WQTTInputTitleView> accountInputView_;
};
