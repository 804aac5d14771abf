#pragma once

#include "KVCommonLibs/KVBase/View/CommonView.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// A company's fund that the user does not hold: its seven-day yield and income of 10,000 units, the
// transfer-in button (tag 100: opens the account, then buys) and the agreements link (tag 101). Every
// button goes to `fundImportBlock`.
class FundUnOpenView : public CommonView {
public:
    static constexpr int kImportTag = 100;
    static constexpr int kProtocolTag = 101;
    static std::shared_ptr<FundUnOpenView> create(const platform::gfx::Rect& frame);
    // "%.4f%%" of the yield fraction × 100 and "%.4f" of the income.
    static std::string profitText(const std::string& yield);
    static std::string millionText(const std::string& income);

    std::function<void(platform::ui::Button&)> fundImportBlock;
    void setSevenDayProfit(const std::string& yield, const std::string& million);
    void buttonTouch(platform::ui::Button& button);

    const std::shared_ptr<platform::ui::Label>& svenDayProfit() const { return svenDayProfit_; }
    const std::shared_ptr<platform::ui::Label>& millionIncome() const { return millionIncome_; }
    const std::shared_ptr<platform::ui::Button>& importBtn() const { return importBtn_; }

protected:
    explicit FundUnOpenView(const platform::gfx::Rect& frame);

private:
    void build();

    std::shared_ptr<platform::ui::View> backView_;
    std::shared_ptr<platform::ui::Label> svenDayProfit_;
    std::shared_ptr<platform::ui::Label> millionIncome_;
    std::shared_ptr<platform::ui::Button> importBtn_;
    std::shared_ptr<platform::ui::Button> protocolBtn_;
};
