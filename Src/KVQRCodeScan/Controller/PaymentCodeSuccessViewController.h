#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
class View;
} // namespace platform::ui

// The native result of a payment-code payment: the amount in a thin grey frame, the trade mode on a
// line framed at its bottom, left and right, and a button that returns to the navigation's root.
// Opened by its class name; the caller fills the two texts. Main thread.
class PaymentCodeSuccessViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "PaymentCodeSuccessViewController";
    static constexpr const char* kTitle = "付款成功";
    static constexpr const char* kButtonTitle = "完成";

    static std::shared_ptr<PaymentCodeSuccessViewController> create();
    static void registerClass();

    void setTradeAmount(const std::string& amount);
    void setTradeMode(const std::string& mode);
    const std::shared_ptr<platform::ui::Label>& tradeAmountLbl() const { return tradeAmountLbl_; }
    const std::shared_ptr<platform::ui::Label>& tradeModeLbl() const { return tradeModeLbl_; }
    const std::shared_ptr<platform::ui::Button>& paySuccessBtn() const { return paySuccessBtn_; }
    // The trade-mode label's four frame lines, in the order top, bottom, left, right.
    const std::vector<std::shared_ptr<platform::ui::View>>& tradeModeLines() const { return lines_; }

    void paySuccessAction();
    void drawLineTop(bool top, bool bottom, bool left, bool right);

protected:
    PaymentCodeSuccessViewController();
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::ui::Label> tradeAmountLbl_;
    std::shared_ptr<platform::ui::Label> tradeModeLbl_;
    std::shared_ptr<platform::ui::Button> paySuccessBtn_;
    std::vector<std::shared_ptr<platform::ui::View>> lines_;
    std::string amount_;
    std::string mode_;
};
