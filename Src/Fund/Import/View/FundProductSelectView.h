/*
 * Declares the fund picker and the interface through which it reports taps. A view comes from one
 * of two factories, and the one used decides which tile accessors are non-null; selection and
 * rates of the pair can be set afterwards.
 */
#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <memory>

class FundHomeDTO;
class FundSelectButton;
class OpenAccoutDTO;
namespace platform::ui {
class Label;
}

class fundProductSelectViewDelegate {
public:
    virtual ~fundProductSelectViewDelegate() = default;
    // For a tap, tag is kGuangfaTag, kHuitianfuTag or, from the single tile, 0.
    virtual void fundProductSelectView(class FundProductSelectView& view, long tag) = 0;
};

// The transfer-in page's fund choice: two tiles (1111 the first company, 2222 the second) to choose a
// company, or one selected tile (tag 0) for a known fund.
class FundProductSelectView : public platform::ui::View {
public:
    static constexpr long kGuangfaTag = 1111;
    static constexpr long kHuitianfuTag = 2222;
    // Marks neither tile and sets no rates; selectCompany() and selectOpenAccountFund() do that.
    static std::shared_ptr<FundProductSelectView> initWithUserAccountUnopen();
    static std::shared_ptr<FundProductSelectView> initWithUserAccountSingleOpend(const FundHomeDTO& record);
    void setDelegate(std::weak_ptr<fundProductSelectViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    // Null in a view made for a single fund, while fundButton() is null in a view with two tiles.
    const std::shared_ptr<FundSelectButton>& guangfaSelectButton() const { return guangfaSelectButton_; }
    const std::shared_ptr<FundSelectButton>& huitianfuSelectButton() const { return huitianfuSelectButton_; }
    const std::shared_ptr<FundSelectButton>& fundButton() const { return fundButton_; }

    void selectOpenAccountFund(const OpenAccoutDTO& record);
    // Marks the tile of the company whose record the page chose.
    void selectCompany(const std::string& companyId);
    // Selects and notifies the delegate, unlike selectCompany(), which only selects.
    void pressed(long tag);

private:
    explicit FundProductSelectView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }
    std::shared_ptr<FundSelectButton> makeTile(const platform::gfx::Rect& frame, long tag, const char* title);

    // Held weakly, so other code must keep the delegate alive; once it is gone, taps still move
    // the selection but go unreported.
    std::weak_ptr<fundProductSelectViewDelegate> delegate_;
    std::shared_ptr<platform::ui::Label> tipLabel_;
    std::shared_ptr<FundSelectButton> guangfaSelectButton_;
    std::shared_ptr<FundSelectButton> huitianfuSelectButton_;
    std::shared_ptr<FundSelectButton> fundButton_;
};
