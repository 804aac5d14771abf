#include "Src/FundLoan/View/FundLoanOpenFootView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace platform;

namespace {

std::shared_ptr<ui::Button> footButton(const gfx::Rect& frame, std::function<void()> action)
{
    auto button = ui::Button::create(frame);
    button->addAction(
        [action](ui::Control&) {
            if (action)
                action();
        },
        ui::ControlEventTouchUpInside);
    return button;
}

} // namespace

std::shared_ptr<FundLoanOpenFootView> FundLoanOpenFootView::initWithFrame(
    const gfx::Rect& frame, Actions actions)
{
    auto view = std::shared_ptr<FundLoanOpenFootView>(new FundLoanOpenFootView(frame));
    view->setBackgroundColor(gfx::Color::whiteColor());
    view->rememberProtocolBtn_ = footButton({ { 10, 30 }, { 15, 15 } }, actions.rememberProtocol);
    view->rememberProtocolBtn_->setImage(gfx::Image::imageNamed("selectedIcon.png"));
    view->rememberProtocolBtn_->setAccessibilityIdentifier("fundLoanOpen.agree");
    view->addSubview(view->rememberProtocolBtn_);
    view->rememberProtocolLbl_ = ui::Label::create({ { 35, 30 }, { 90, 15 } });
    view->rememberProtocolLbl_->setText("我已阅读并同意");
    view->rememberProtocolLbl_->setFont(gfx::Font::systemFontOfSize(12));
    view->rememberProtocolLbl_->setTextColor(gfx::Color::lightGrayColor());
    view->addSubview(view->rememberProtocolLbl_);
    view->linkUrlBtn_ = footButton({ { 35 + 90 - 10, 29 }, { 80, 20 } }, actions.gotoFundLoanProtocolCtr);
    view->linkUrlBtn_->setTitle(std::string("《服务协议》"));
    view->linkUrlBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(12));
    view->linkUrlBtn_->setTitleColor(gfx::Color::fromHex(0x4d98e2));
    view->addSubview(view->linkUrlBtn_);
    const double width = ui::Screen::mainScreen().bounds().size.width;
    view->nextBtn_
        = footButton({ { 10, 30 + 15 + 50 }, { width - 30, 40 } }, actions.beginOpenFundLoanRequest);
    view->nextBtn_->setTitle(std::string("确认开通"));
    view->nextBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(15));
    view->nextBtn_->setTitleColor(gfx::Color::whiteColor());
    view->nextBtn_->setBackgroundImage(gfx::Image::imageNamed("KVnext_button"));
    view->nextBtn_->setBackgroundImage(
        gfx::Image::imageNamed("KVnext_button_pressed"), ui::ControlStateHighlighted);
    view->nextBtn_->setBackgroundColor(gfx::Color::fromHex(0x228FFF));
    view->addSubview(view->nextBtn_);
    return view;
}

void FundLoanOpenFootView::drawLineTop(bool top, bool bottom, bool left, bool right)
{
    const auto size = frame().size;
    const gfx::Rect lines[]
        = { { { 0, 0 }, { size.width, 0.5 } }, { { 0, size.height - 0.5 }, { size.width, 0.5 } },
              { { 0, 0 }, { 0.5, size.height } }, { { size.width - 10.5, 0 }, { 0.5, size.height } } };
    const bool shown[] = { top, bottom, left, right };
    for (int i = 0; i < 4; ++i) {
        auto line = ui::View::create(lines[i]);
        line->setBackgroundColor(gfx::Color::fromHex(0xdddddd));
        line->setHidden(!shown[i]);
        addSubview(line);
    }
}
