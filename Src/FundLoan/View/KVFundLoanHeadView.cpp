#include "Src/FundLoan/View/KVFundLoanHeadView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<KVFundLoanHeadView> KVFundLoanHeadView::initWithFrame(const gfx::Rect& frame)
{
    auto view = std::shared_ptr<KVFundLoanHeadView>(new KVFundLoanHeadView(frame));
    const double width = frame.size.width;
    view->setBackgroundColor(gfx::Color::fromHex(0x2d83d3));
    view->noticeLabel_ = ui::Label::create({ { (width - 120) / 2, 30 }, { 120, 16 } });
    view->noticeLabel_->setText("可用额度（元）");
    view->noticeLabel_->setFont(gfx::Font::systemFontOfSize(13));
    view->noticeLabel_->setTextColor(gfx::Color::whiteColor());
    view->noticeLabel_->setTextAlignment(gfx::TextAlignment::Center);
    view->addSubview(view->noticeLabel_);
    view->accountLabel_ = ui::Label::create({ { 10, 30 + 16 + 10 }, { width - 20, 64 } });
    view->accountLabel_->setFont(gfx::Font::systemFontOfSize(50));
    view->accountLabel_->setTextColor(gfx::Color::fromHex(0xffd259));
    view->accountLabel_->setTextAlignment(gfx::TextAlignment::Center);
    view->accountLabel_->setAccessibilityIdentifier("fundLoan.available");
    view->addSubview(view->accountLabel_);
    return view;
}
