#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <string>

class EGOImageViewEx;
class WithdrawCashDTO;
namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// The known withdrawal card as quick pay is opened on it: the bank header, the holder's name and the
// card number in groups of four, read-only, and "下一步" (disabled until the owner's ready test).
class OpenFastInputNumFromDrawCardView : public platform::ui::View {
public:
    static std::shared_ptr<OpenFastInputNumFromDrawCardView> initWithFrame(
        const platform::gfx::Rect& frame, std::function<void()> nextButtonClick, const WithdrawCashDTO& card);

    // Spaces removed, then groups of four joined by single spaces; a short last group keeps the rest.
    static std::string normalNumToBankNum(const std::string& number);

    const std::shared_ptr<EGOImageViewEx>& bankLogoImageView() const { return bankLogoImageView_; }
    const std::shared_ptr<platform::ui::Label>& bankNameLabel() const { return bankNameLabel_; }
    const std::shared_ptr<platform::ui::Label>& bankCardTypeLabel() const { return bankCardTypeLabel_; }
    const std::shared_ptr<platform::ui::Label>& cardTextLabel() const { return cardTextLabel_; }
    const std::shared_ptr<platform::ui::Label>& nameTextLabel() const { return nameTextLabel_; }
    const std::shared_ptr<platform::ui::Button>& nextButton() const { return nextButton_; }
    // The card number and the name were given (present and not null-like).
    bool hasCardAndName() const { return hasCard_ && hasName_; }

protected:
    explicit OpenFastInputNumFromDrawCardView(const platform::gfx::Rect& frame);

private:
    void build(std::function<void()> nextButtonClick, const WithdrawCashDTO& card);

    std::shared_ptr<platform::ui::ImageView> backgroudImageView_;
    std::shared_ptr<platform::ui::ImageView> cardFieldImageView_;
    std::shared_ptr<platform::ui::ImageView> nameFieldImageView_;
    std::shared_ptr<EGOImageViewEx> bankLogoImageView_;
    std::shared_ptr<platform::ui::Label> bankNameLabel_;
    std::shared_ptr<platform::ui::Label> bankCardTypeLabel_;
    std::shared_ptr<platform::ui::Label> cardLabel_;
    std::shared_ptr<platform::ui::Label> cardTextLabel_;
    std::shared_ptr<platform::ui::Label> nameLabel_;
    std::shared_ptr<platform::ui::Label> nameTextLabel_;
    std::shared_ptr<platform::ui::Button> nextButton_;
    bool hasCard_ = false;
    bool hasName_ = false;
    int yStart_ = 0;
};
