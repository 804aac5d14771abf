#pragma once

#include "Platform/UI/View.h"

#include <memory>

class EGOImageView;
class KVMyCreditCardQueryDTO;

namespace platform::ui {
class Button;
class Label;
class Switch;
} // namespace platform::ui

// The card detail's content: the card head (icon, "%@  尾号%@", holder), the records row, the reminder
// switch, the reminder-day row and "立即还款", which takes the day row's place while it is hidden.
class KVCreditCardManagementView : public platform::ui::View {
public:
    static constexpr double kSlideDuration = 0.3;
    static std::shared_ptr<KVCreditCardManagementView> create(double width);

    void showCard(const KVMyCreditCardQueryDTO& card);
    void setDayText(const std::string& day);
    // Shows or hides the day row over 0.3 s, "立即还款" moving with it.
    void showDayRow(bool show, bool animated = true);
    bool isDayRowShown() const { return dayRowShown_; }

    const std::shared_ptr<platform::ui::Label>& bankLabel() const { return bankLabel_; }
    const std::shared_ptr<platform::ui::Label>& holderLabel() const { return holderLabel_; }
    const std::shared_ptr<platform::ui::Button>& recordBtn() const { return recordBtn_; }
    const std::shared_ptr<platform::ui::Switch>& switchBtn() const { return switchBtn_; }
    const std::shared_ptr<platform::ui::Button>& alertBtn() const { return alertBtn_; }
    const std::shared_ptr<platform::ui::Label>& dayLabel() const { return dayLabel_; }
    const std::shared_ptr<platform::ui::Button>& repaymentBtn() const { return repaymentBtn_; }

protected:
    using View::View;

private:
    std::shared_ptr<EGOImageView> icon_;
    std::shared_ptr<platform::ui::Label> bankLabel_;
    std::shared_ptr<platform::ui::Label> holderLabel_;
    std::shared_ptr<platform::ui::Button> recordBtn_;
    std::shared_ptr<platform::ui::Switch> switchBtn_;
    std::shared_ptr<platform::ui::Button> alertBtn_;
    std::shared_ptr<platform::ui::Label> dayLabel_;
    std::shared_ptr<platform::ui::Button> repaymentBtn_;
    bool dayRowShown_ = true;
};
