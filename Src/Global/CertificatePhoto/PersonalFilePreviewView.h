#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

class PersonalFilePreViewModel;
class PersonalFilePreviewView;

class PersonalFilePreViewDelegate {
public:
    virtual ~PersonalFilePreViewDelegate() = default;
    // The user asks to choose a photo for this slot.
    virtual void beginChooseFileForView(PersonalFilePreviewView& view) { (void)view; }
};

// The card of one certificate photo slot: the sample (or chosen) picture under a tint, and by state
// the add icon with the prompt (1), the replace icon in the corner (2), or the add-again icon, the
// "审核未通过" mark and the prompt (3). Another state leaves icons and texts as they were.
class PersonalFilePreviewView : public platform::ui::View {
public:
    static constexpr const char* kDenyText = "审核未通过";
    static std::shared_ptr<PersonalFilePreviewView> create(
        const platform::gfx::Rect& frame = {}, std::shared_ptr<PersonalFilePreViewModel> model = nullptr);

    // Nothing for a null model: the view keeps its model and its look.
    void bindDataWithViewModel(std::shared_ptr<PersonalFilePreViewModel> model);
    void subviewHide();
    const std::shared_ptr<PersonalFilePreViewModel>& viewModel() const { return viewModel_; }
    void setDelegate(std::weak_ptr<PersonalFilePreViewDelegate> delegate) { delegate_ = std::move(delegate); }
    void handleTapGesture();

    const std::shared_ptr<platform::ui::ImageView>& backImgview() const { return backImgview_; }
    const std::shared_ptr<platform::ui::View>& blurView() const { return blurView_; }
    const std::shared_ptr<platform::ui::ImageView>& addImgview() const { return addImgview_; }
    const std::shared_ptr<platform::ui::ImageView>& addAgainImgview() const { return addAgainImgview_; }
    const std::shared_ptr<platform::ui::Label>& promptLabel() const { return promptLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& replaceImgview() const { return replaceImgview_; }
    const std::shared_ptr<platform::ui::ImageView>& denyImgview() const { return denyImgview_; }
    const std::shared_ptr<platform::ui::Label>& denyLabel() const { return denyLabel_; }

protected:
    explicit PersonalFilePreviewView(const platform::gfx::Rect& frame);
    void layoutSubviews() override;

private:
    void setupContentView();

    std::shared_ptr<platform::ui::ImageView> backImgview_;
    std::shared_ptr<platform::ui::View> blurView_;
    std::shared_ptr<platform::ui::ImageView> addImgview_;
    std::shared_ptr<platform::ui::ImageView> addAgainImgview_;
    std::shared_ptr<platform::ui::Label> promptLabel_;
    std::shared_ptr<platform::ui::ImageView> replaceImgview_;
    std::shared_ptr<platform::ui::ImageView> denyImgview_;
    std::shared_ptr<platform::ui::Label> denyLabel_;
    std::shared_ptr<PersonalFilePreViewModel> viewModel_;
    std::weak_ptr<PersonalFilePreViewDelegate> delegate_;
};
