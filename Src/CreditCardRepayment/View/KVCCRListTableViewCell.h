#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <vector>

class EGOImageView;
class KVMyCreditCardQueryDTO;

namespace platform::ui {
class Button;
class Label;
class ImageView;
} // namespace platform::ui

// The card-coloured layer of a saved card: a two-colour gradient from the top-left corner to the middle
// of the right edge, stops at 0.5 and 1.0; no colours leave it clear.
class KVCCRGradientView : public platform::ui::View {
public:
    static std::shared_ptr<KVCCRGradientView> create(const platform::gfx::Rect& frame);
    const std::vector<platform::gfx::Color>& colors() const { return colors_; }
    void setColors(std::vector<platform::gfx::Color> colors);
    void drawRect(platform::gfx::DrawingContext& context, const platform::gfx::Rect& rect) override;

private:
    KVCCRGradientView()
        : View({})
    {
    }
    std::vector<platform::gfx::Color> colors_;
};

// One saved card of the repayment home page, 130 points high.
class KVCCRListTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "bankListCellIdentifier";
    static constexpr double kHeight = 130;

    static std::shared_ptr<KVCCRListTableViewCell> create();
    void updateCellWith(const KVMyCreditCardQueryDTO& card);
    // The gradient of a colour code: "1" to "4" their pairs, anything else none.
    static std::vector<platform::gfx::Color> colorsOfCode(const std::string& code);
    void setBackgroundViewColor(const std::string& code);

    const std::shared_ptr<platform::ui::Button>& huanKuan() const { return huanKuan_; }
    const std::shared_ptr<platform::ui::Label>& bankNameLabel() const { return bankNameLabel_; }
    const std::shared_ptr<platform::ui::Label>& tailLabel() const { return tailLabel_; }
    const std::shared_ptr<platform::ui::Label>& holderLabel() const { return holderLabel_; }
    const std::shared_ptr<platform::ui::Label>& remindLabel() const { return remindLabel_; }
    const std::shared_ptr<KVCCRGradientView>& gradientView() const { return gradientView_; }
    const std::shared_ptr<EGOImageView>& iconView() const { return iconView_; }

private:
    KVCCRListTableViewCell();
    void build();

    std::shared_ptr<platform::ui::ImageView> backgroundImage_;
    std::shared_ptr<KVCCRGradientView> gradientView_;
    std::shared_ptr<EGOImageView> iconView_;
    std::shared_ptr<platform::ui::Label> bankNameLabel_;
    std::shared_ptr<platform::ui::Label> tailLabel_;
    std::shared_ptr<platform::ui::Label> holderLabel_;
    std::shared_ptr<platform::ui::Button> huanKuan_;
    std::shared_ptr<platform::ui::View> remindStrip_;
    std::shared_ptr<platform::ui::Label> remindLabel_;
};
