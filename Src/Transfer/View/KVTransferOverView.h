#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>

class KVTransferOverInfoDTO;
namespace platform::ui {
class Button;
class ImageView;
class Label;
class TextView;
} // namespace platform::ui

// The two steps of a paid order on a white card: step 1 "支付成功" with the pay time, step 2 the outcome
// (its icon, title and time), and for refunds a line of advice whose phone numbers can be tapped.
class KVTransferOverView : public platform::ui::View {
public:
    static std::shared_ptr<KVTransferOverView> initWithFrame(const platform::gfx::Rect& frame);

    void setOverInfoDTO(std::shared_ptr<KVTransferOverInfoDTO> record);
    const std::shared_ptr<KVTransferOverInfoDTO>& overInfoDTO() const { return overInfoDTO_; }
    // The text, with the label as high as the text needs within 165 points.
    void setSecondTimeLabelText(const std::string& text);
    void createInfoView();
    void addButton();
    static float getRightOffset(const platform::gfx::Rect& rect);
    static float getBottomOffset(const platform::gfx::Rect& rect);
    // An icon by name; without the picture, a round mark of the step's colour keeps it visible.
    static void setStepIcon(platform::ui::ImageView& view, const std::string& name);

    const std::shared_ptr<platform::ui::ImageView>& firstIconImageView() const { return firstIconImageView_; }
    const std::shared_ptr<platform::ui::Label>& firstTitleLabel() const { return firstTitleLabel_; }
    const std::shared_ptr<platform::ui::Label>& firstTimeLabel() const { return firstTimeLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& lineImageView() const { return lineImageView_; }
    const std::shared_ptr<platform::ui::ImageView>& secondIconImageView() const
    {
        return secondIconImageView_;
    }
    const std::shared_ptr<platform::ui::Label>& secondTitleLabel() const { return secondTitleLabel_; }
    const std::shared_ptr<platform::ui::Label>& secondTimeLabel() const { return secondTimeLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& infoImageView() const { return infoImageView_; }
    const std::shared_ptr<platform::ui::TextView>& infoTextView() const { return infoTextView_; }
    const std::shared_ptr<platform::ui::Button>& completeButton() const { return completeButton_; }
    // The name of the second icon's picture, empty when none.
    const std::string& secondIconName() const { return secondIconName_; }
    void setSecondIcon(const std::string& name);

protected:
    explicit KVTransferOverView(const platform::gfx::Rect& frame);

private:
    void build();

    std::shared_ptr<platform::ui::ImageView> firstIconImageView_;
    std::shared_ptr<platform::ui::Label> firstTitleLabel_;
    std::shared_ptr<platform::ui::Label> firstTimeLabel_;
    std::shared_ptr<platform::ui::ImageView> lineImageView_;
    std::shared_ptr<platform::ui::ImageView> secondIconImageView_;
    std::shared_ptr<platform::ui::Label> secondTitleLabel_;
    std::shared_ptr<platform::ui::Label> secondTimeLabel_;
    std::shared_ptr<platform::ui::ImageView> infoImageView_;
    std::shared_ptr<platform::ui::TextView> infoTextView_;
    std::shared_ptr<platform::ui::Button> completeButton_;
    std::shared_ptr<KVTransferOverInfoDTO> overInfoDTO_;
    std::string secondIconName_;
};
