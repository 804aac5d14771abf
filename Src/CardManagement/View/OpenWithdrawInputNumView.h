#pragma once

#include "Platform/UI/Responder.h"
#include "Platform/UI/View.h"

#include <memory>
#include <string>

class KVPatternTextField;
namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// The form of the withdrawal card-number page: the holder's name on file (not editable), the card
// number field (groups of four, 19 digits at most), the camera button, the name tip and "下一步". The
// page wires the controls; a touch that ends on the form closes the keyboard.
class OpenWithdrawInputNumView : public platform::ui::View {
public:
    static constexpr const char* kCardPattern = "^(\\d{4}(?: )){4}(\\d{3}(?: ))$";
    static std::shared_ptr<OpenWithdrawInputNumView> initWithFrame(
        const platform::gfx::Rect& frame, const std::string& holderName);

    const std::shared_ptr<platform::ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<KVPatternTextField>& cardNumField() const { return cardNumField_; }
    const std::shared_ptr<platform::ui::Label>& tipLabel() const { return tipLabel_; }
    const std::shared_ptr<platform::ui::Button>& btnCamera() const { return btnCamera_; }
    const std::shared_ptr<platform::ui::Button>& nextButton() const { return nextButton_; }

protected:
    explicit OpenWithdrawInputNumView(const platform::gfx::Rect& frame);
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

private:
    void build(const std::string& holderName);
    int yStart_ = 90;
    std::shared_ptr<platform::ui::ImageView> nameBgImage_;
    std::shared_ptr<platform::ui::Label> nameLabel_;
    std::shared_ptr<KVPatternTextField> cardNumField_;
    std::shared_ptr<platform::ui::Label> tipLabel_;
    std::shared_ptr<platform::ui::Button> btnCamera_;
    std::shared_ptr<platform::ui::Button> nextButton_;
};
