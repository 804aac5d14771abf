#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

class EGOImageViewEx;
namespace platform::ui {
class Button;
class GradientLayer;
class ImageView;
class Label;
} // namespace platform::ui

class CardManageTableViewCellDelegate {
public:
    virtual ~CardManageTableViewCellDelegate() = default;
    virtual void ClickBtnToOpenFastPay(platform::ui::Button& button) = 0;
};

// One bank card record drawn as a coloured card face (108 points high on a 122-point row): the bank's
// logo on a white disc, its name, the card kind, the masked number, and the quick-pay badge or the
// "开通快捷支付" button. Filling it decides the card's kind (cardType 0 to 3). A reused cell starts from
// a clean face each time: the gradient and the kind text of the card before do not stay.
class CardManageTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "CardDisplayCell";
    static std::shared_ptr<CardManageTableViewCell> initWithStyle(
        platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    void setCardInfoDict(const platform::Value& record);
    void setBackgroundViewColor(const platform::Value& record);
    void FastPayBtnClicked(platform::ui::Button& button);

    long cardType() const { return cardType_; }
    std::weak_ptr<CardManageTableViewCellDelegate> CardManageDelegate;

    const std::shared_ptr<platform::ui::ImageView>& backgroudImageView() const { return backgroudImageView_; }
    const std::shared_ptr<platform::ui::GradientLayer>& gradientLayer() const { return gradientLayer_; }
    const std::shared_ptr<EGOImageViewEx>& bankLogoImageView() const { return bankLogoImageView_; }
    const std::shared_ptr<platform::ui::Label>& bankNameLabel() const { return bankNameLabel_; }
    const std::shared_ptr<platform::ui::Label>& cardTypeLabel() const { return cardTypeLabel_; }
    const std::shared_ptr<platform::ui::Label>& cardNumLabel() const { return cardNumLabel_; }
    const std::shared_ptr<platform::ui::View>& fastPayImageView() const { return fastPayImageView_; }
    const std::shared_ptr<platform::ui::Button>& fastPayBtn() const { return fastPayBtn_; }

protected:
    CardManageTableViewCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

private:
    void build();

    long cardType_ = 3;
    std::shared_ptr<platform::ui::ImageView> backgroudImageView_;
    std::shared_ptr<platform::ui::GradientLayer> gradientLayer_;
    std::shared_ptr<EGOImageViewEx> bankLogoImageViewBackGroud_;
    std::shared_ptr<EGOImageViewEx> bankLogoImageView_;
    std::shared_ptr<platform::ui::Label> bankNameLabel_;
    std::shared_ptr<platform::ui::Label> cardTypeLabel_;
    std::shared_ptr<platform::ui::Label> cardNumLabel_;
    std::shared_ptr<platform::ui::View> fastPayImageView_;
    std::shared_ptr<platform::ui::Button> fastPayBtn_;
};
