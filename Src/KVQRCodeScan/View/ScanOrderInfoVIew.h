#pragma once

#include "KVCommonLibs/KVBase/View/CommonView.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui
class ScanOrderInfoModel;

// The confirmation card of a scanned order: place, amount and order number on the card picture, and
// "立即付款" below it. Main thread.
class ScanOrderInfoVIew : public CommonView {
public:
    static std::shared_ptr<ScanOrderInfoVIew> initWithFrame(const platform::gfx::Rect& frame);

    // The amount line of an amount in fen: "￥" and yuan with thousands commas; text that is not a
    // number reads as 0.
    static std::string amountText(const std::string& fen);
    // Fills the three lines; without a model they are empty and the amount reads ￥0.00.
    void setItem(const ScanOrderInfoModel* item);

    const std::shared_ptr<platform::ui::ImageView>& backgroundImageView() const
    {
        return backgroundImageView_;
    }
    const std::shared_ptr<platform::ui::Label>& labelAmount() const { return labelAmount_; }
    const std::shared_ptr<platform::ui::Label>& labelOrderPlace() const { return labelOrderPlace_; }
    const std::shared_ptr<platform::ui::Label>& lableOrderNumber() const { return lableOrderNumber_; }
    const std::shared_ptr<platform::ui::Label>& lableOrderNumberTip() const { return lableOrderNumberTip_; }
    const std::shared_ptr<platform::ui::Button>& buttonPayfor() const { return buttonPayfor_; }

protected:
    explicit ScanOrderInfoVIew(const platform::gfx::Rect& frame);
    void build();

private:
    std::shared_ptr<platform::ui::ImageView> backgroundImageView_;
    std::shared_ptr<platform::ui::Label> labelAmount_;
    std::shared_ptr<platform::ui::Label> labelOrderPlace_;
    std::shared_ptr<platform::ui::Label> lableOrderNumber_;
    std::shared_ptr<platform::ui::Label> lableOrderNumberTip_;
    std::shared_ptr<platform::ui::Button> buttonPayfor_;
};
