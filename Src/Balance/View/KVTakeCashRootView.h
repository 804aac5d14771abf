#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <string>

class EGOImageViewEx;
class WithdrawCashDTO;
class WithdrawLimitDTO;
namespace platform::ui {
class Button;
class ImageView;
class Label;
class TextField;
} // namespace platform::ui

// The withdrawal form: the card row with its arrival time (mode 1) or the large add-card button
// (mode 0), the amount field offering the most that can go, the per-withdrawal limit and "提现".
class KVTakeCashRootView : public platform::ui::View {
public:
    struct Actions {
        std::function<void()> addCardAction;
        std::function<void()> takeCashAction;
        std::function<void()> numberPadDoneClick;
    };
    static std::shared_ptr<KVTakeCashRootView> initWithFrame(
        const platform::gfx::Rect& frame, long mode, Actions actions, const std::shared_ptr<void>& owner);

    void refreshdata(const WithdrawCashDTO& card, const WithdrawLimitDTO& limits);
    void SetTakeCashBtnEnable();
    void SetTakeCashBtnNotEnable();

    // "本次最多可提现%.2f元" of the smaller of the balance and the limit (both in integer fen).
    static std::string placeholderText(
        const std::string& balanceYuan, const std::string& transactionLimitFen);
    // "每笔限额%@": "%.0lf元" of the limit in yuan, or "无限制".
    static std::string limitText(const std::string& transactionLimitFen);

    long mode() const { return mode_; }
    const std::shared_ptr<platform::ui::TextField>& moneyTextField() const { return moneyTextField_; }
    const std::shared_ptr<platform::ui::Button>& takeCashBtn() const { return takeCashBtn_; }
    const std::shared_ptr<platform::ui::Button>& addCardBtn() const { return addCardBtn_; }
    const std::shared_ptr<platform::ui::Label>& bankNameLabel() const { return bankNameLabel_; }
    const std::shared_ptr<platform::ui::Label>& bankAccountLabel() const { return bankAccountLabel_; }
    const std::shared_ptr<platform::ui::Label>& toAccountTimeLabel() const { return toAccountTimeLabel_; }
    const std::shared_ptr<platform::ui::Label>& takeCashTimesLabel() const { return takeCashTimesLabel_; }

private:
    KVTakeCashRootView()
        : View(platform::gfx::Rect {})
    {
    }
    long mode_ = 0;
    std::shared_ptr<platform::ui::View> headerView_;
    std::shared_ptr<platform::ui::Label> bankAccountLabel_;
    std::shared_ptr<EGOImageViewEx> bankIconImage_;
    std::shared_ptr<platform::ui::Label> bankNameLabel_;
    std::shared_ptr<platform::ui::Label> toAccountTimeLabel_;
    std::shared_ptr<platform::ui::Label> takeCashTimesLabel_;
    std::shared_ptr<platform::ui::Button> takeCashBtn_;
    std::shared_ptr<platform::ui::TextField> moneyTextField_;
    std::shared_ptr<platform::ui::Button> addCardBtn_;
};
