#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui
class KVPatternTextField;

// The labelled input row of the pay-password and the bound-phone pages: a title, a pattern-formatted field
// and a button at the right (a show/hide toggle or an SMS-code button). The pages fill and wire it,
// change the four layout values and then call updaterightButton. No behaviour of its own.
class ModifyPasswordCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ModifyPasswordCellId";
    static std::shared_ptr<ModifyPasswordCell> create();

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<KVPatternTextField>& detailTextField() const { return detailTextField_; }
    const std::shared_ptr<platform::ui::Button>& rightButton() const { return rightButton_; }

    double rightButtonHight = 30;
    double rightButtonWidth = 30;
    double rightButtonTrailWidth = -5;
    double titleLabeWidth = 85;
    void updaterightButton();

protected:
    ModifyPasswordCell();
    void layoutSubviews() override;

private:
    void build();

    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<KVPatternTextField> detailTextField_;
    std::shared_ptr<platform::ui::Button> rightButton_;
};

// The title and value row with a disclosure arrow of the bound-phone and password home pages.
class ModifyBoundPhoneCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ModifyBoundPhoneCellId";
    static std::shared_ptr<ModifyBoundPhoneCell> create();

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& phoneLabel() const { return phoneLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& arrowImageView() const { return arrowImageView_; }
    // The row reads as its title, which sits in a label of its own rather than the text label.
    std::string displayedText() const override;

protected:
    ModifyBoundPhoneCell();
    void layoutSubviews() override;

private:
    void build();

    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> phoneLabel_;
    std::shared_ptr<platform::ui::ImageView> arrowImageView_;
};
