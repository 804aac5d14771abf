#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/UI/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

class WQActionSheet;

// Hears the sheet's outcome; both optional.
class WQActionSheetDelegate {
public:
    virtual ~WQActionSheetDelegate() = default;
    virtual void clickedButtonIndex(WQActionSheet& sheet, long index)
    {
        (void)sheet;
        (void)index;
    }
    virtual void actionSheetCancel(WQActionSheet& sheet) { (void)sheet; }
};

// The component's own action sheet: a rounded white panel of an optional title and buttons, and a
// separate cancel button, sliding up from the bottom over a dimmed background (a tap on which only
// hides it). Panels are 290/320 of the sheet's width.
class WQActionSheet : public platform::ui::View {
public:
    static std::shared_ptr<WQActionSheet> initWithTitle(std::optional<std::string> title,
        std::weak_ptr<WQActionSheetDelegate> delegate, std::optional<std::string> cancelButtonTitle,
        std::vector<std::string> otherButtonTitles);

    void addButtonWithTitle(std::string title) { buttonTitleArray_.push_back(std::move(title)); }
    void setTitle(std::optional<std::string> title);
    void setCancelButtonTitle(std::optional<std::string> title);
    void show();
    void hide();
    void setTitleColor(std::optional<platform::gfx::Color> color, double fontSize);
    void setButtonTitleColor(std::optional<platform::gfx::Color> color,
        std::optional<platform::gfx::Color> bgColor, double fontSize, long index);
    void setCancelButtonTitleColor(std::optional<platform::gfx::Color> color,
        std::optional<platform::gfx::Color> bgColor, double fontSize);

    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::ui::View>& backgroundView() const { return backgroundView_; }
    const std::vector<std::shared_ptr<platform::ui::Button>>& buttonArray() const { return buttonArray_; }
    const std::shared_ptr<platform::ui::Button>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    // The content's height once built.
    double contentHeight() const { return contentHeight_; }

protected:
    WQActionSheet();

private:
    void buildContent();
    void buttonPressed(long index);
    void cancelButtonPressed();
    std::weak_ptr<WQActionSheet> weakSelf();

    std::weak_ptr<WQActionSheetDelegate> delegate_;
    std::optional<std::string> title_;
    std::optional<std::string> cancelButtonTitle_;
    std::vector<std::string> buttonTitleArray_;
    std::shared_ptr<platform::ui::View> backgroundView_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::View> buttonView_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::vector<std::shared_ptr<platform::ui::Button>> buttonArray_;
    std::shared_ptr<platform::ui::Button> cancelButton_;
    double contentHeight_ = 0;
};
