#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Keypad/WQIdentificationCardInputView.h"

#include "Platform/UI/PatternTextField.h"

#include <functional>
#include <memory>
#include <string>

// The screen-wide bar above a keyboard with the component's background and one button at the right.
std::shared_ptr<platform::ui::View> wqMakeDoneBar(const std::string& title, std::function<void()> action);

// The component's form field: a pattern-formatted field (separators as the user types, refused keys
// undone) that can carry a "完成" bar and the ID-card keypad, whose keys go through the field's
// delegate with the range (text length, 0) as a keyboard's would. It never logs what is typed.
class WQRexTextField : public platform::ui::PatternTextField, public WQIdentificationCardViewDelegate {
public:
    static std::shared_ptr<WQRexTextField> create(const platform::gfx::Rect& frame = {});

    void displayDoneItem(const std::string& title, std::function<void()> action);
    void addIdentificationCardInputView();
    void drawRect(platform::gfx::DrawingContext& context, const platform::gfx::Rect& rect) override;

    void identificationCardInputView(
        WQIdentificationCardInputView& inputView, const std::string& key) override;
    void identificationCardInputViewDidTapBackspace(WQIdentificationCardInputView& inputView) override;

protected:
    explicit WQRexTextField(const platform::gfx::Rect& frame);
};
