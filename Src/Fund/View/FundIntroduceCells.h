/*
 * Declares the head and foot cells of the fund introduction. Both are made through a static
 * `create`, since their constructors are protected and their contents are added by a separate
 * private `build`. The head cell takes its yields through one setter and offers its labels and
 * bars for reading; the foot cell reports touches through a block the owner assigns.
 */
#pragma once

#include "Platform/UI/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
class ProgressView;
} // namespace platform::ui

// The introduction's comparison of the two companies' seven-day yields with a bank deposit: each bar at
// yield × 10 (a 10 % yield fills it), the bank's at 0.035 with "大约只有0.35%".
class FundIntroduceTopCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "topCellIdentifier";
    static constexpr const char* kBankText = "大约只有0.35%";
    // Matches `kBankText` on the shared bar scale: 0.35% is 0.0035, times 10. Change the two
    // together.
    static constexpr double kBankProgress = 0.035;
    static std::shared_ptr<FundIntroduceTopCell> create();
    // Static, so a caller can ask for the row height before a cell exists.
    static double height();

    // Takes yields as fraction texts, "0.0456" for 4.56%, and writes the bank row again with its
    // constants.
    void setfundSevenDayProfit(const std::string& guangfa, const std::string& huitianfu);
    const std::shared_ptr<platform::ui::Label>& guangfaProfit() const { return guangfaProfit_; }
    const std::shared_ptr<platform::ui::Label>& huitianfuProfit() const { return huitianfuProfit_; }
    const std::shared_ptr<platform::ui::Label>& bankProfit() const { return bankProfit_; }
    const std::shared_ptr<platform::ui::ProgressView>& guangfaProgress() const { return guangfaProgress_; }
    const std::shared_ptr<platform::ui::ProgressView>& huitianfuProgress() const
    {
        return huitianfuProgress_;
    }
    const std::shared_ptr<platform::ui::ProgressView>& bankProgress() const { return bankProgress_; }

protected:
    FundIntroduceTopCell();

private:
    void build();

    std::shared_ptr<platform::ui::Label> guangfaProfit_;
    std::shared_ptr<platform::ui::Label> huitianfuProfit_;
    std::shared_ptr<platform::ui::Label> bankProfit_;
    std::shared_ptr<platform::ui::ProgressView> guangfaProgress_;
    std::shared_ptr<platform::ui::ProgressView> huitianfuProgress_;
    std::shared_ptr<platform::ui::ProgressView> bankProgress_;
};

// The introduction's foot: a reminder, the start button (tag 100) and the agreements link (tag 101),
// both handed to `startMakeMoneyBlock`.
class FundIntroduceFootCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "footCellIdentifier";
    // The block receives just the button, so its tag is what tells the start button from the link.
    static constexpr int kStartTag = 100;
    static constexpr int kProtocolTag = 101;
    static std::shared_ptr<FundIntroduceFootCell> create();
    static double height();

    // May be left empty; touches then do nothing.
    std::function<void(platform::ui::Button&)> startMakeMoneyBlock;
    void buttonTouched(platform::ui::Button& button);
    const std::shared_ptr<platform::ui::Button>& startMakeMoneyBtn() const { return startMakeMoneyBtn_; }
    const std::shared_ptr<platform::ui::Button>& chengyuProtocol() const { return chengyuProtocol_; }

protected:
    FundIntroduceFootCell();

private:
    void build();

    std::shared_ptr<platform::ui::Label> reminderLabel_;
    std::shared_ptr<platform::ui::Button> startMakeMoneyBtn_;
    std::shared_ptr<platform::ui::Button> chengyuProtocol_;
};
