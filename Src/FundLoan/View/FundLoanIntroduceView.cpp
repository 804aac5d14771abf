#include "Src/FundLoan/View/FundLoanIntroduceView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

#include <algorithm>
#include <cmath>

using namespace platform;

std::shared_ptr<FundLoanIntroduceView> FundLoanIntroduceView::initWithFrame(
    const gfx::Rect& frame, std::function<void()> next)
{
    auto view = std::shared_ptr<FundLoanIntroduceView>(new FundLoanIntroduceView(frame));
    const auto screen = ui::Screen::mainScreen().bounds().size;
    const double sx = screen.width / 375.0;
    const double sy = screen.height / 667.0;
    const double width = frame.size.width;
    view->setBackgroundColor(gfx::Color::whiteColor());
    auto image = ui::ImageView::create({ { (width - 240 * sx) / 2, 50 * sy }, { 240 * sx, 210 * sy } });
    image->setImage(gfx::Image::imageNamed("fundLoan_introduce"));
    view->addSubview(image);
    double y = image->frame().origin.y + image->frame().size.height + 40 * sy;
    view->themeLabel_ = ui::Label::create({ { 10, y }, { width - 20, 20 } });
    view->themeLabel_->setText("先买后付，购物理财两不误");
    view->themeLabel_->setFont(gfx::Font::systemFontOfSize(18));
    view->themeLabel_->setTextColor(gfx::Color::fromHex(0xfea600));
    view->themeLabel_->setTextAlignment(gfx::TextAlignment::Center);
    view->addSubview(view->themeLabel_);
    y += 20 + 20;
    view->introduceLabel_ = ui::Label::create({ { 14, y }, { width - 20, 60 } });
    view->introduceLabel_->setText(
        "用现有澄苑资产进行质押，支付后对应的澄苑金额冻结30天，但仍可享受对应基金产生的收益，30天后自动"
        "扣减澄苑份额用于还款。");
    view->introduceLabel_->setFont(gfx::Font::systemFontOfSize(14));
    view->introduceLabel_->setTextColor(gfx::Color::fromHex(0x666666));
    view->introduceLabel_->setNumberOfLines(0);
    // Sixty points hold the text on a wide screen; a narrower one wraps it onto more lines, which the
    // label grows to show whole.
    const double textHeight = std::ceil(view->introduceLabel_->sizeThatFits({ width - 20, 1000 }).height);
    const double introduceHeight = std::max(60.0, textHeight);
    view->introduceLabel_->setFrame({ { 14, y }, { width - 20, introduceHeight } });
    view->addSubview(view->introduceLabel_);
    y += introduceHeight + 50 * sy;
    view->nextBtn_ = ui::Button::create({ { 10, y }, { width - 20, 40 } });
    view->nextBtn_->setTitle(std::string("立即开通"));
    view->nextBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(15));
    view->nextBtn_->setTitleColor(gfx::Color::whiteColor());
    view->nextBtn_->setBackgroundImage(gfx::Image::imageNamed("makesure_button_able.png"));
    view->nextBtn_->setBackgroundColor(gfx::Color::fromHex(0x228FFF));
    view->nextBtn_->layer().setCornerRadius(8);
    view->nextBtn_->setAccessibilityIdentifier("fundLoan.open");
    view->nextBtn_->addAction(
        [next](ui::Control&) {
            if (next)
                next();
        },
        ui::ControlEventTouchUpInside);
    view->addSubview(view->nextBtn_);
    return view;
}
