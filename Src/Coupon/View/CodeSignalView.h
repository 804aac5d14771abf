#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// The invitation page's content, built in code and found by tags: 100 the share button, 101 the
// rules button, 103 the commission button, 104 the label of the code. The code sits on a badge as
// wide as the code needs (150 points for four characters, 20 more or less for each character more or
// less); the side margins are 15 points on the narrow 640-pixel screens and 23 on others.
class CodeSignalView : public platform::ui::View {
public:
    static std::shared_ptr<CodeSignalView> create(const platform::gfx::Rect& frame);

    static constexpr long kShareTag = 100;
    static constexpr long kRulesTag = 101;
    static constexpr long kChargeTag = 103;
    static constexpr long kCodeTag = 104;

    // The badge's width for a code of `characters` UTF-16 units.
    static double badgeWidth(long characters) { return 150 + 20.0 * (characters - 4); }
    // The side margin for the current screen mode.
    static double sideMargin();

    // Shows the code on the badge, resized to it.
    void setCode(const std::string& code);

    double SignalCodeImageWidth() const { return badgeWidth_; }
    double imageView1leaderSpace() const { return margin_; }
    double lable3TailSpace() const { return margin_; }
    const std::shared_ptr<platform::ui::ImageView>& CodeSignalImage() const { return codeSignalImage_; }
    std::shared_ptr<platform::ui::Button> button(long tag) const;
    std::shared_ptr<platform::ui::Label> codeLabel() const;

    void layoutSubviews() override;

protected:
    using View::View;

private:
    void build();

    double badgeWidth_ = 150;
    double margin_ = 23;
    std::shared_ptr<platform::ui::ImageView> codeSignalImage_;
    std::shared_ptr<platform::ui::Label> heading_;
    std::shared_ptr<platform::ui::Label> codeCaption_;
    std::shared_ptr<platform::ui::Label> chargeCaption_;
    std::shared_ptr<platform::ui::Label> note_;
};
