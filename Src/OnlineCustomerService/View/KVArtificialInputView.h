#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class Button;
class ImageView;
} // namespace platform::ui
class KVInputTextView;

// The human-agent chat's input bar: the growing text view on its stretched background, the emoji
// button on the left and the "more" button on the right, and a hairline along its top and bottom.
// The page owns the bar's height and the text view's height (its two height constants) and lays the
// bar out from them; the buttons stay at the bar's bottom as it grows. Main thread.
class KVArtificialInputView : public platform::ui::View {
public:
    static constexpr const char* kPlaceHolder = "请输入您要咨询的问题";
    static constexpr double kDefaultHeight = 50;
    static constexpr double kTextViewDefaultHeight = 36;
    static constexpr double kHairline = 0.5;
    static constexpr double kButtonSide = 34;

    // The bar as the page's interface lays it out, awakeFromNib run.
    static std::shared_ptr<KVArtificialInputView> create(const platform::gfx::Rect& frame);

    const std::shared_ptr<KVInputTextView>& mytextView() const { return mytextView_; }
    const std::shared_ptr<platform::ui::Button>& emojiBtn() const { return emojiBtn_; }
    const std::shared_ptr<platform::ui::Button>& addMoreBtn() const { return addMoreBtn_; }
    const std::shared_ptr<platform::ui::ImageView>& textViewImageView() const { return textViewImageView_; }
    double topLineImageHeightConstraint() const { return topLineImageHeightConstraint_; }
    double bottomLineImageHeightConstraint() const { return bottomLineImageHeightConstraint_; }

    // The text view's height inside the bar; its top keeps its place.
    double myTextViewHeightConstraint() const { return myTextViewHeightConstraint_; }
    void setMyTextViewHeightConstraint(double height);

    void layoutSubviews() override;

protected:
    explicit KVArtificialInputView(const platform::gfx::Rect& frame);
    void build();
    void awakeFromNib();

private:
    std::shared_ptr<KVInputTextView> mytextView_;
    std::shared_ptr<platform::ui::Button> emojiBtn_;
    std::shared_ptr<platform::ui::Button> addMoreBtn_;
    std::shared_ptr<platform::ui::ImageView> textViewImageView_;
    std::shared_ptr<platform::ui::View> topLine_;
    std::shared_ptr<platform::ui::View> bottomLine_;
    double topLineImageHeightConstraint_ = 1;
    double bottomLineImageHeightConstraint_ = 1;
    double myTextViewHeightConstraint_ = kTextViewDefaultHeight;
};
