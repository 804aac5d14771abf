#pragma once

#include "KVCommonLibs/KVBase/View/CommonView.h"
#include "Platform/Graphics/AttributedString.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class LifePayServiceDTO;

namespace platform::ui {
class Button;
class ImageView;
class Label;
class TextField;
class TextFieldDelegate;
} // namespace platform::ui

// A bill's head: region, company, bill number, holder (masked) and arrears on a background image,
// each line's caption grey and its value black; an amount line (an entry field in the fee mode where
// the customer chooses the amount) and the button "立即缴费", which sends the owner's action.
class PayHeadView : public CommonView {
public:
    using Pressed = std::function<void(platform::ui::Button& button)>;
    static constexpr long kCaptionLength = 5;

    static std::shared_ptr<PayHeadView> initWithOwnerWithEvent(Pressed pressed);

    // The five lines setItem shows, in order.
    static std::vector<std::string> itemLines(const LifePayServiceDTO& item);
    // "%0.2f元" of a text of fen; "--" when there is none.
    static std::string arrearsText(const std::string& fen);
    // The first `index` characters grey, the rest black.
    static platform::gfx::AttributedString chargeMutableAttributedStr(const std::string& text, long index);

    void setItem(const LifePayServiceDTO& item);
    // In fee mode "5" an entry field for the amount, else "缴费金额：" with `payAmount`.
    void creatChargeInputPayView(const std::string& modeCode, const std::string& payAmount,
        std::weak_ptr<platform::ui::TextFieldDelegate> fieldDelegate = {});

    const std::vector<std::shared_ptr<platform::ui::Label>>& lineLabels() const { return lineLabels_; }
    const std::shared_ptr<platform::ui::Label>& amountLabel() const { return amountLabel_; }
    const std::shared_ptr<platform::ui::TextField>& amountField() const { return amountField_; }
    const std::shared_ptr<platform::ui::Button>& payButton() const { return payButton_; }

protected:
    explicit PayHeadView(const platform::gfx::Rect& frame);

private:
    void build();

    Pressed pressed_;
    std::shared_ptr<platform::ui::ImageView> backgroundView_;
    std::vector<std::shared_ptr<platform::ui::Label>> lineLabels_;
    std::shared_ptr<platform::ui::Label> amountLabel_;
    std::shared_ptr<platform::ui::ImageView> fieldBackground_;
    std::shared_ptr<platform::ui::TextField> amountField_;
    std::shared_ptr<platform::ui::Button> payButton_;
};
