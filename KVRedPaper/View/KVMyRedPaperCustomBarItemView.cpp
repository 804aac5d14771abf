#include "KVRedPaper/View/KVMyRedPaperCustomBarItemView.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;

std::string redPaperBadgeText(long number)
{
    if (number <= 0)
        return {};
    return number < 100 ? std::to_string(number) : "•••";
}

std::shared_ptr<KVMyRedPaperCustomBarItemView> KVMyRedPaperCustomBarItemView::initWithFrame(const Rect& frame)
{
    std::shared_ptr<KVMyRedPaperCustomBarItemView> view(new KVMyRedPaperCustomBarItemView(frame));
    view->rightBarBtn_ = platform::ui::Button::create(Rect(0, 0, 60, frame.size.height));
    view->rightBarBtn_->setBackgroundColor(Color::clearColor());
    view->rightBarBtn_->setTitle("我的红包");
    view->rightBarBtn_->setTitleColor(Color::whiteColor());
    view->rightBarBtn_->titleLabel()->setFont(Font::systemFontOfSize(14));
    view->addSubview(view->rightBarBtn_);
    const auto button = view->rightBarBtn_->frame();
    view->openNumLabel_ = platform::ui::Label::create(Rect(button.maxX() - 3, button.origin.y + 7.5, 15, 15));
    view->openNumLabel_->setBackgroundColor(*Color::fromHexString("FFC946"));
    view->openNumLabel_->layer().setCornerRadius(7.5);
    view->openNumLabel_->layer().setMasksToBounds(true);
    view->openNumLabel_->setFont(Font::boldSystemFontOfSize(9));
    view->openNumLabel_->setTextColor(*Color::fromHexString("F15641"));
    view->openNumLabel_->setTextAlignment(platform::gfx::TextAlignment::Center);
    view->openNumLabel_->setHidden(true);
    view->addSubview(view->openNumLabel_);
    // The badge reaches past the button: the view takes it in, so a bar that lays the view at its
    // edge leaves room for the whole badge.
    const double reach = view->openNumLabel_->frame().maxX();
    if (reach > frame.size.width)
        view->setFrame(Rect(frame.origin.x, frame.origin.y, reach, frame.size.height));
    return view;
}

void KVMyRedPaperCustomBarItemView::setOpenNumLabelWithNum(long number)
{
    const std::string text = redPaperBadgeText(number);
    openNumLabel_->setHidden(text.empty());
    if (!text.empty())
        openNumLabel_->setText(text);
}
