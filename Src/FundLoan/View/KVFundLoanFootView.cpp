#include "Src/FundLoan/View/KVFundLoanFootView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<KVFundLoanFootView> KVFundLoanFootView::initWithFrame(
    const gfx::Rect& frame, std::function<void()> increase)
{
    auto view = std::shared_ptr<KVFundLoanFootView>(new KVFundLoanFootView(frame));
    const double width = frame.size.width;
    view->setBackgroundColor(gfx::Color::clearColor());
    auto middle = ui::View::create({ { 0, 0 }, { width, 104 } });
    middle->setBackgroundColor(gfx::Color::whiteColor());
    const char* titles[] = { "总额度", "已用额度" };
    for (int row = 0; row < 2; ++row) {
        auto title = ui::Label::create({ { 25, row * 52.0 }, { 100, 52 } });
        title->setText(titles[row]);
        title->setFont(gfx::Font::systemFontOfSize(15));
        title->setTextColor(gfx::Color::fromHex(0x333333));
        middle->addSubview(title);
        auto value = ui::Label::create({ { width - 30 - 180, row * 52.0 }, { 180, 52 } });
        value->setText("0.00元");
        value->setFont(gfx::Font::systemFontOfSize(15));
        value->setTextColor(gfx::Color::fromHex(0x666666));
        value->setTextAlignment(gfx::TextAlignment::Right);
        value->setAccessibilityIdentifier(row == 0 ? "fundLoan.total" : "fundLoan.used");
        middle->addSubview(value);
        (row == 0 ? view->allAmountLabel_ : view->usedAmountLabel_) = value;
        auto line = ui::ImageView::create({ { 0, row * 52.0 + 51.5 }, { width, 0.5 } });
        line->setImage(gfx::Image::imageNamed("fundLoan_Line"));
        line->setBackgroundColor(gfx::Color::fromHex(0xdddddd));
        middle->addSubview(line);
    }
    view->addSubview(middle);
    view->noticeLabel_ = ui::Label::create({ { 25, 104 + 50 }, { width - 30, 40 } });
    view->noticeLabel_->setText("朔月总额等于澄苑资产，充值澄苑可提高额度，最高上限50000元");
    view->noticeLabel_->setFont(gfx::Font::systemFontOfSize(12));
    view->noticeLabel_->setTextColor(gfx::Color::fromHex(0x333333));
    view->noticeLabel_->setAlpha(0.5);
    view->noticeLabel_->setNumberOfLines(0);
    view->noticeLabel_->setAccessibilityIdentifier("fundLoan.notice");
    view->addSubview(view->noticeLabel_);
    view->increaseBtn_ = ui::Button::create({ { 15, 104 + 50 + 40 + 15 }, { width - 30, 40 } });
    view->increaseBtn_->setTitle(std::string("提高额度"));
    view->increaseBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(18));
    view->increaseBtn_->setTitleColor(gfx::Color::whiteColor());
    view->increaseBtn_->setBackgroundColor(gfx::Color::fromHex(0xf2b100));
    view->increaseBtn_->layer().setCornerRadius(5);
    view->increaseBtn_->setAccessibilityIdentifier("fundLoan.increase");
    view->increaseBtn_->addAction(
        [increase](ui::Control&) {
            if (increase)
                increase();
        },
        ui::ControlEventTouchUpInside);
    view->addSubview(view->increaseBtn_);
    return view;
}
