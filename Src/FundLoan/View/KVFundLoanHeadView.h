#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class Label;
}

// The loan home's blue head: "可用额度（元）" over the available limit.
class KVFundLoanHeadView : public platform::ui::View {
public:
    static std::shared_ptr<KVFundLoanHeadView> initWithFrame(const platform::gfx::Rect& frame);
    const std::shared_ptr<platform::ui::Label>& noticeLabel() const { return noticeLabel_; }
    const std::shared_ptr<platform::ui::Label>& accountLabel() const { return accountLabel_; }

private:
    explicit KVFundLoanHeadView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }
    std::shared_ptr<platform::ui::Label> noticeLabel_;
    std::shared_ptr<platform::ui::Label> accountLabel_;
};
