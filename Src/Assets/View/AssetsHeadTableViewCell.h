#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

class EGOImageView;
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

class AssetsHeadTableViewCellDelegate {
public:
    virtual ~AssetsHeadTableViewCellDelegate() = default;
    virtual void headAllBtnsInput(platform::ui::Button& button) = 0;
};

// The head row of the Mine tab: the avatar button (tag 5000), the masked login name, the real-name
// level, and the bank-card (1000) and coupon (1001) buttons, all reported to the delegate.
class AssetsHeadTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "AssetsHeadTableViewCell";
    static constexpr long kFaceTag = 5000;
    static constexpr long kBankCardTag = 1000;
    static constexpr long kCouponTag = 1001;
    static std::shared_ptr<AssetsHeadTableViewCell> create();

    void setDelegate(std::weak_ptr<AssetsHeadTableViewCellDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    // `hidden` is not used: the head shows no amounts.
    void setHeadCellContent(bool hidden, const std::string& faceUrl);
    void headAllBtns(platform::ui::Button& sender);

    const std::shared_ptr<platform::ui::Label>& userNameLb() const { return userNameLb_; }
    const std::shared_ptr<platform::ui::Label>& userTypeLb() const { return userTypeLb_; }
    const std::shared_ptr<platform::ui::Button>& faceBtn() const { return faceBtn_; }
    const std::shared_ptr<EGOImageView>& faceImage() const { return faceImage_; }
    const std::shared_ptr<platform::ui::Button>& bankCardBtn() const { return bankCardBtn_; }
    const std::shared_ptr<platform::ui::Button>& couponBtn() const { return couponBtn_; }
    // The level text of a signed-in user, or nothing to leave the label as it is.
    static std::optional<std::string> levelText(bool active, long identifyFlag);
    // The avatar address to load: `faceUrl`, else the user's own; only https addresses are kept.
    static std::string avatarAddress(const std::string& faceUrl, const std::string& userImageURL);

protected:
    AssetsHeadTableViewCell();
    void build();
    void layoutSubviews() override;

private:
    std::weak_ptr<AssetsHeadTableViewCellDelegate> delegate_;
    std::shared_ptr<platform::ui::Label> userNameLb_;
    std::shared_ptr<platform::ui::Label> userTypeLb_;
    std::shared_ptr<platform::ui::Button> faceBtn_;
    std::shared_ptr<EGOImageView> faceImage_;
    std::shared_ptr<platform::ui::Button> bankCardBtn_;
    std::shared_ptr<platform::ui::Button> couponBtn_;
};
