#include "KVRedPaper/View/KVRedPaperCustomNaviView.h"

#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;

std::shared_ptr<KVRedPaperCustomNaviView> KVRedPaperCustomNaviView::initWithFrame(const Rect& frame)
{
    std::shared_ptr<KVRedPaperCustomNaviView> view(new KVRedPaperCustomNaviView(frame));
    view->build();
    return view;
}

void KVRedPaperCustomNaviView::build()
{
    setBackgroundColor(Color::clearColor());
    const double width = platform::ui::Screen::mainScreen().bounds().size.width;
    const double height = frame().size.height;
    backButton_ = platform::ui::Button::create(Rect(0, 0, 60, height));
    backButton_->setImage(platform::gfx::Image::imageNamed("KVCommonLibs.bundle/Images/order_backbtn_icon"));
    backButton_->setImageEdgeInsets({ 0, -25, 0, 0 });
    backButton_->setBackgroundColor(Color::clearColor());
    backButton_->setExclusiveTouch(true);
    backButton_->setMultipleTouchEnabled(false);
    addSubview(backButton_);

    rightBarBtn_ = platform::ui::Button::create(Rect(width - 75, 0, 60, height));
    rightBarBtn_->setTitle("我的红包");
    rightBarBtn_->setTitleColor(Color::whiteColor());
    rightBarBtn_->titleLabel()->setFont(Font::systemFontOfSize(14));
    rightBarBtn_->setBackgroundColor(Color::clearColor());
    rightBarBtn_->setExclusiveTouch(true);
    rightBarBtn_->setMultipleTouchEnabled(false);
    addSubview(rightBarBtn_);

    // Beside the back button: the title's text stays clear of it on the narrowest screen.
    setBtn_ = platform::ui::Button::create(Rect(50, 0, 40, height));
    setBtn_->setTitle("设置");
    setBtn_->setTitleColor(Color::whiteColor());
    setBtn_->titleLabel()->setFont(Font::systemFontOfSize(14));
    setBtn_->setBackgroundColor(Color::clearColor());
    setBtn_->setExclusiveTouch(true);
    setBtn_->setMultipleTouchEnabled(false);
    addSubview(setBtn_);

    const double backRight = backButton_->frame().maxX();
    auto title = platform::ui::Label::create(Rect(backRight, 11.5, width - 2 * backRight, 21));
    title->setText("拼手气红包");
    title->setFont(Font::boldSystemFontOfSize(20));
    title->setTextColor(Color::whiteColor());
    title->setTextAlignment(platform::gfx::TextAlignment::Center);
    addSubview(title);

    openNumLabel_ = platform::ui::Label::create(Rect(rightBarBtn_->frame().maxX() - 3, 7.5, 15, 15));
    openNumLabel_->setBackgroundColor(redPaperColor("FFC946"));
    openNumLabel_->layer().setCornerRadius(7.5);
    openNumLabel_->layer().setMasksToBounds(true);
    openNumLabel_->setFont(Font::boldSystemFontOfSize(9));
    openNumLabel_->setTextColor(redPaperColor("F15641"));
    openNumLabel_->setTextAlignment(platform::gfx::TextAlignment::Center);
    openNumLabel_->setHidden(true);
    addSubview(openNumLabel_);
}

std::string KVRedPaperCustomNaviView::badgeText(long count)
{
    if (count == 0)
        return {};
    if (count >= 100)
        return "•••";
    return std::to_string(count);
}

void KVRedPaperCustomNaviView::setOpenNumLabelWithNum(long count)
{
    openNumLabel_->setHidden(count == 0);
    if (count != 0)
        openNumLabel_->setText(badgeText(count));
}
