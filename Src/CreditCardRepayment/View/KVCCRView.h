#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>

class EGOImageView;
class KVMyCreditCardQueryDTO;

namespace platform::ui {
class Button;
class ImageView;
class Label;
class TextField;
} // namespace platform::ui

// The repayment form's content, top to bottom: the card strip, the SMS button (hidden until asked
// for), the amount row with its "完成" bar over the keyboard, the total row (hidden), the note, the
// repay button and the agreement tick with its link.
class KVCCRView : public platform::ui::View {
public:
    static constexpr double kHeight = 420;
    static std::shared_ptr<KVCCRView> create(double width);

    void fillCard(const KVMyCreditCardQueryDTO& card);
    void layoutShowSMSBtn(bool show);
    // The total row with the total and the fee text, or hidden.
    static constexpr double kFeeAnimationDuration = 0.3;
    // Shows (with its texts) or hides the total row, animated; the rows below follow.
    void showTotal(bool show, const std::string& totalText = {}, const std::string& feeText = {});
    void setAgreed(bool agreed);

    const std::shared_ptr<EGOImageView>& bankIcon() const { return bankIcon_; }
    const std::shared_ptr<platform::ui::Label>& bankLabel() const { return bankLabel_; }
    const std::shared_ptr<platform::ui::Label>& holderLabel() const { return holderLabel_; }
    const std::shared_ptr<platform::ui::Button>& smsButton() const { return smsButton_; }
    const std::shared_ptr<platform::ui::TextField>& amountField() const { return amountField_; }
    const std::shared_ptr<platform::ui::Button>& doneButton() const { return doneButton_; }
    const std::shared_ptr<platform::ui::View>& totalRow() const { return totalRow_; }
    const std::shared_ptr<platform::ui::Label>& totalLabel() const { return totalLabel_; }
    const std::shared_ptr<platform::ui::Label>& feeLabel() const { return feeLabel_; }
    const std::shared_ptr<platform::ui::Label>& noteLabel() const { return noteLabel_; }
    const std::shared_ptr<platform::ui::Button>& repaymentButton() const { return repaymentButton_; }
    const std::shared_ptr<platform::ui::Button>& agreeButton() const { return agreeButton_; }
    const std::shared_ptr<platform::ui::Button>& protocolButton() const { return protocolButton_; }

private:
    KVCCRView()
        : View({})
    {
    }
    void build(double width);
    void relayout();

    std::shared_ptr<EGOImageView> bankIcon_;
    std::shared_ptr<platform::ui::Label> bankLabel_;
    std::shared_ptr<platform::ui::Label> holderLabel_;
    std::shared_ptr<platform::ui::Button> smsButton_;
    std::shared_ptr<platform::ui::View> amountRow_;
    std::shared_ptr<platform::ui::TextField> amountField_;
    std::shared_ptr<platform::ui::Button> doneButton_;
    std::shared_ptr<platform::ui::View> totalRow_;
    long totalGeneration_ = 0;
    std::shared_ptr<platform::ui::Label> totalLabel_;
    std::shared_ptr<platform::ui::Label> feeLabel_;
    std::shared_ptr<platform::ui::Label> noteLabel_;
    std::shared_ptr<platform::ui::Button> repaymentButton_;
    std::shared_ptr<platform::ui::View> agreeRow_;
    std::shared_ptr<platform::ui::Button> agreeButton_;
    std::shared_ptr<platform::ui::Button> protocolButton_;
    double width_ = 320;
};
