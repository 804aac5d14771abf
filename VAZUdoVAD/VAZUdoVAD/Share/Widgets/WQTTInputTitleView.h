#pragma once

#include "Platform/UI/TextField.h"
#include "Platform/UI/View.h"

#include <memory>
#include <string>

// A bordered white input row of the account pages: its field shows the title as placeholder (no
// separate title), carries a "完成" keyboard bar and ends editing on Return. 44 points high, inset
// W x 0.03125 and W x 0.9375 wide, W the device width.
class WQTTInputTitleView : public platform::ui::View, public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kDoneTitle = "完成";

    static std::shared_ptr<WQTTInputTitleView> initWithTitle(const std::string& title);

    const std::shared_ptr<platform::ui::TextField>& inputField() const { return inputField_; }
    // The bar over the keyboard: "完成" ends editing of the field.
    std::shared_ptr<platform::ui::View> keyboadDoneView();
    void doneButtonPressed();

    bool textFieldShouldReturn(platform::ui::TextField& textField) override;

protected:
    WQTTInputTitleView();
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::TextField> inputField_;
};
